/*
 * Maps LOGFONT descriptions to Qt fonts and measures and draws text with them. ResolveFont is the
 * common path: it replaces the face name, converts the height to a pixel size and sets the style,
 * and the extent, metrics and drawing functions all start from it, so measured and drawn text
 * agree. Resolving a face name first registers the font files, once per run of the program.
 */
#include "platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <cmath>
#include <map>
#include <tuple>

#include "base/FixedMetrics.h"

namespace {

// Font em size per pixel of cell height, per family and style, measured once at a large size.
double EmPerCell(const QFont& base) {
    // Underline and strikeout are not in the key because they do not change the ascent or descent.
    // A family whose cell measures 1250 at 1000 pixels has the ratio 0.8, so a cell of 20 pixels
    // needs an em of 16.
    static std::map<std::tuple<QString, int, bool>, double> cache;
    const auto key = std::make_tuple(base.family(), base.weight(), base.italic());
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont f = base;
    f.setPixelSize(1000);
    QFontMetricsF fm(f);
    const double cell = fm.ascent() + fm.descent();
    const double ratio = cell > 0 ? 1000.0 / cell : 0.87;
    cache.emplace(key, ratio);
    return ratio;
}

// A positive lfHeight is the cell height and is returned as given, so the rounding of the em size
// cannot shift it by a pixel. Otherwise the height is measured from the font, and is at least 1.
int CellHeight(const LOGFONT& lf, const QFontMetricsF& fm) {
    if (lf.lfHeight > 0) return lf.lfHeight;
    return std::max(1, static_cast<int>(std::lround(fm.ascent() + fm.descent())));
}

}  // namespace

void RegisterProgramFonts() {
    static bool registered = false;
    // Fonts can be added only once a GUI application is there.
    if (registered || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // Set only after the check above, so a call made before the application exists does nothing
    // and a later one still registers the fonts.
    registered = true;
    // fonts-liberation2 first, the older fonts-liberation otherwise.
    static const char* const kFolders[] = {"/usr/share/fonts/truetype/liberation2/",
                                           "/usr/share/fonts/truetype/liberation/"};
    static const char* const kFaces[] = {"Sans", "Serif", "Mono"};
    static const char* const kStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};
    for (const char* face : kFaces) {
        for (const char* style : kStyles) {
            for (const char* folder : kFolders) {
                const QString file = QString("%1Liberation%2-%3.ttf").arg(folder, face, style);
                // The folders are tried separately for each face and style. A file that is missing
                // or fails to load passes the turn to the next folder, and one that is in neither
                // is skipped.
                if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0) break;
            }
        }
    }
}

QFont DialogFont() {
    RegisterProgramFonts();
    QFont font(ResolveFaceName("Arial"));
    font.setPixelSize(11);
    return font;
}

// The match is exact and case-sensitive. A face that is not in the table goes to Qt under its own
// name, and an empty one becomes the sans face.
QString ResolveFaceName(const std::string& face) {
    RegisterProgramFonts();
    static const std::map<std::string, QString> map = {
        {"", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Fixedsys", "Liberation Mono"},
        {"Terminal", "Liberation Mono"},
    };
    auto it = map.find(face);
    return it != map.end() ? it->second : QString::fromStdString(face);
}

QFont ResolveFont(const LOGFONT& lf) {
    QFont f(ResolveFaceName(lf.lfFaceName));
    // A weight of 0 means "don't care" in a LOGFONT and becomes normal; the clamp keeps others in
    // the range Qt accepts.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    int em;
    // A negative height is the em size itself, so -12 gives 12 pixels. A positive one is a cell
    // height and is scaled by the font's ratio, and 0 stands for a cell of 16. EmPerCell looks at
    // the family, weight and italic flag, so these must be set on f before this point.
    if (lf.lfHeight < 0)
        em = -lf.lfHeight;
    else
        em = static_cast<int>(std::lround((lf.lfHeight > 0 ? lf.lfHeight : 16) * EmPerCell(f)));
    f.setPixelSize(std::max(1, em));
    return f;
}

// The width is rounded once for the whole string, so adding up the extents of its pieces can give
// a slightly different number. Empty text has no width but keeps the full cell height.
CSize QtTextExtent(const std::string& text, const LOGFONT& lf, QPaintDevice* device) {
    const QFont f = ResolveFont(lf);
    const QFontMetricsF fm = device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    const double w = fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return CSize(static_cast<int>(std::lround(w)), CellHeight(lf, fm));
}

TEXTMETRIC QtTextMetrics(const LOGFONT& lf, QPaintDevice* device) {
    const QFont f = ResolveFont(lf);
    const QFontMetricsF fm = device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    TEXTMETRIC tm;
    tm.tmHeight = CellHeight(lf, fm);
    // The ascent is capped at the height and the descent takes the rest, so the two always add up
    // to tmHeight: a height of 20 with an ascent of 18.1 gives 18 and 2.
    tm.tmAscent = std::min(tm.tmHeight, static_cast<int>(std::lround(fm.ascent())));
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    // The part of the cell beyond the em: a cell of 20 with an em of 16 leaves 4.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - f.pixelSize());
    tm.tmExternalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
    tm.tmAveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    tm.tmMaxCharWidth = static_cast<int>(std::lround(fm.maxWidth()));
    tm.tmWeight = lf.lfWeight;
    return tm;
}

// The painter keeps the font, pen and composition mode set here; a caller that needs its old ones
// must save and restore them.
void DrawQtText(QPainter& painter, CPoint topLeft, const std::string& text, const TextStyle& style,
                QPaintDevice* device) {
    const QFont f = ResolveFont(style.font);
    const TEXTMETRIC tm = QtTextMetrics(style.font, device);
    painter.setFont(f);
    painter.setPen(QColor(GetRValue(style.colour), GetGValue(style.colour), GetBValue(style.colour)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Qt places text by its baseline, while topLeft is the corner of the cell, so the ascent is
    // added: a top of 100 and an ascent of 18 put the baseline at 118.
    painter.drawText(QPointF(topLeft.x, topLeft.y + tm.tmAscent),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
