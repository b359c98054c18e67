/*
 * Creates and clears the drawing objects and keeps the program-wide brushes, stock objects and
 * registered bitmaps. An object starts empty; a successful create call stores a description,
 * pixels or spans and sets m_created, which makes further create calls fail until DeleteObject
 * clears it. Colours lose their top byte and pixels get full alpha on the way in, so later code
 * meets one form. The shared objects live in function-local statics built on first use, and
 * callers receive pointers into them or shared pointers to their pixels.
 */
#include "base/GdiObjects.h"

#include <algorithm>
#include <map>

#include "base/BitmapRegistry.h"
#include "base/Raster.h"

// Black is also the proper answer for several known indices, so the result can't reveal an unknown
// one; GetSysColorBrush checks the range itself for that reason.
COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_ACTIVEBORDER: return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER: return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT:
    case COLOR_INACTIVECAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(0, 0, 0);
    }
}

// Clears only the flag, so Spec() of a pen, brush or font still returns the old description
// afterwards. The result tells whether there was anything to delete: a second call in a row
// returns false.
bool CGdiObject::DeleteObject() {
    const bool was = m_created;
    m_created = false;
    return was;
}

// A refused call leaves an existing pen as it was. A negative width is stored as 0, and a colour
// of 0xFFFFFFFF as 0xFFFFFF, white.
bool CPen::CreatePen(int style, int width, COLORREF colour) {
    if (m_created || style < PS_SOLID || style > PS_INSIDEFRAME) return false;
    m_spec = LOGPEN{style, std::max(width, 0), colour & 0xFFFFFF};
    m_created = true;
    return true;
}

bool CPen::CreatePenIndirect(const LOGPEN* lp) { return lp && CreatePen(lp->lopnStyle, lp->lopnWidth, lp->lopnColor); }

bool CBrush::CreateSolidBrush(COLORREF colour) {
    if (m_created) return false;
    m_spec = LOGBRUSH{BS_SOLID, colour & 0xFFFFFF, 0};
    m_created = true;
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
    if (m_created || hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return false;
    m_spec = LOGBRUSH{BS_HATCHED, colour & 0xFFFFFF, hatch};
    m_created = true;
    return true;
}

// An unknown index makes a black brush instead of failing, because GetSysColor falls back to
// black.
bool CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

HBRUSH GetSysColorBrush(int index) {
    // A map never moves its elements, so a handle given out earlier stays valid while brushes for
    // other colours are added.
    static std::map<int, CBrush> brushes;
    if (index < COLOR_SCROLLBAR || index > COLOR_INFOBK) return nullptr;
    CBrush& b = brushes[index];
    // A first lookup inserts an empty brush, which is filled here. The same test recreates a brush
    // that someone has deleted.
    if (!b.GetSafeHandle()) b.CreateSysColorBrush(index);
    return b;
}

// Handles come in two forms, told apart by value: small integers stand for a system colour index
// plus one, and larger values are object addresses. COLOR_WINDOW + 1 is 6, which gives the brush
// of index 5. Values 26 to 32 fall past the last colour and give null.
CBrush* CBrush::FromHandle(HBRUSH handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (!handle) return nullptr;
    if (value <= 32)
        return const_cast<CBrush*>(static_cast<const CBrush*>(GetSysColorBrush(static_cast<int>(value) - 1)));
    // GetSafeHandle made the handle from a CGdiObject pointer, so it is turned back into that type
    // before the kind is read. The object must still be alive. A handle of another kind, such as a
    // pen, gives null.
    auto* obj = const_cast<CGdiObject*>(static_cast<const CGdiObject*>(handle));
    return obj->GetKind() == Kind::Brush ? static_cast<CBrush*>(obj) : nullptr;
}

// Solid and hatched styles go through their own create calls and so get the same checks. An
// unknown style fails and leaves the brush empty.
bool CBrush::CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb || m_created) return false;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(lb->lbHatch, lb->lbColor);
    case BS_NULL:
        // A null brush paints nothing, so the caller's colour and hatch are dropped.
        m_spec = LOGBRUSH{BS_NULL, 0, 0};
        m_created = true;
        return true;
    default: return false;
    }
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                       int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                       const char* faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic != 0;
    lf.lfUnderline = underline != 0;
    lf.lfStrikeOut = strikeOut != 0;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // A std::string can't be built from a null pointer, so a null face name becomes an empty one.
    lf.lfFaceName = faceName ? faceName : "";
    return CreateFontIndirect(&lf);
}

bool CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf || m_created) return false;
    m_spec = *lf;
    m_created = true;
    return true;
}

// Returns 1 or 0, not a size; on failure the caller's structure is left untouched.
int CFont::GetLogFont(LOGFONT* lf) const {
    if (!m_created || !lf) return 0;
    *lf = m_spec;
    return 1;
}

bool CBitmap::LoadBitmap(unsigned id) {
    if (m_created) return false;
    auto found = FindBitmap(id);
    if (!found) return false;
    // Takes a private copy, because the registry's pixels are shared by every load of this id
    // while drawing changes a bitmap's own pixels. Without it, one user's drawing would show up in
    // the next load.
    m_pixels = std::make_shared<CBitmapPixels>(*found);
    m_created = true;
    return true;
}

bool CBitmap::CreateBitmap(int width, int height, std::uint32_t fill) {
    if (m_created || width <= 0 || height <= 0) return false;
    CBitmapPixels px;
    px.width = width;
    px.height = height;
    // The fill is in pixel order, 0xRRGGBB, not COLORREF order: 0xFF0000 is red. Widening to
    // size_t before multiplying keeps a large area from overflowing int.
    px.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u | (fill & 0xFFFFFF));
    m_pixels = std::make_shared<CBitmapPixels>(std::move(px));
    m_created = true;
    return true;
}

// The context is ignored, since bitmaps are 32-bit whatever the device; the new one starts black.
bool CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) { return CreateBitmap(width, height, 0); }

// The buffer must hold exactly width times height pixels, 6 for a 3 x 2 bitmap, because At()
// indexes it without checking.
bool CBitmap::CreateFromPixels(CBitmapPixels pixels) {
    if (m_created || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != static_cast<size_t>(pixels.width) * pixels.height)
        return false;
    for (auto& p : pixels.pixels) p |= 0xFF000000u;
    m_pixels = std::make_shared<CBitmapPixels>(std::move(pixels));
    m_created = true;
    return true;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
    if (!m_created || !bm) return 0;
    bm->bmType = 0;
    bm->bmWidth = m_pixels->width;
    bm->bmHeight = m_pixels->height;
    // Four bytes a pixel and no row padding, so 10 pixels take 40 bytes.
    bm->bmWidthBytes = m_pixels->width * 4;
    bm->bmPlanes = 1;
    bm->bmBitsPixel = 32;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const { return m_created ? CSize(m_pixels->width, m_pixels->height) : CSize(); }

// Gives up only this object's share of the pixels; a context that still holds them can go on
// drawing.
bool CBitmap::DeleteObject() {
    m_pixels.reset();
    return CGdiObject::DeleteObject();
}

// The corners may come in either order: (10, 10, 0, 0) makes the same region as (0, 0, 10, 10).
bool CRgn::CreateRectRgn(int l, int t, int r, int b) {
    if (m_created) return false;
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    raster::SpanSet set;
    set.Add(rc);
    m_spans = set.Spans();
    m_created = true;
    return true;
}

bool CRgn::CreateEllipticRgn(int l, int t, int r, int b) {
    if (m_created) return false;
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    m_spans = raster::EllipseSpans(rc);
    m_created = true;
    return true;
}

// The right end is excluded: a span from 2 to 5 holds x = 2, 3 and 4. An empty or deleted region
// has no spans and contains no point.
bool CRgn::PtInRegion(int x, int y) const {
    return std::any_of(m_spans.begin(), m_spans.end(),
                       [&](const Span& s) { return s.y == y && x >= s.x0 && x < s.x1; });
}

// The box is written even for an empty region, but not when none was created. A region counts as
// simple when its spans reduce to one rectangle.
int CRgn::GetRgnBox(CRect* box) const {
    if (!m_created) return ERROR;
    if (box) *box = raster::BoundingBox(m_spans);
    if (m_spans.empty()) return NULLREGION;
    return raster::ToRects(m_spans).size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::OffsetRgn(int dx, int dy) {
    if (!m_created) return ERROR;
    m_spans = raster::Offset(m_spans, dx, dy);
    return GetRgnBox(nullptr);
}

bool CRgn::DeleteObject() {
    // Spans() and PtInRegion don't look at m_created, so the spans must go for a deleted region to
    // read as empty.
    m_spans.clear();
    return CGdiObject::DeleteObject();
}

std::vector<CRgn::Span> CRgn::InteriorSpans(int w, int h) const { return raster::Interior(m_spans, w, h); }

std::vector<CRgn::Span> CRgn::FrameSpans(int w, int h) const { return raster::Frame(m_spans, w, h); }

namespace {

// The stock classes create their object in the constructor, so the statics below are ready as soon
// as they exist.
class StockPen : public CPen {
public:
    StockPen(int style, COLORREF c) { CreatePen(style, 1, c); }
};

class StockBrush : public CBrush {
public:
    explicit StockBrush(COLORREF c) { CreateSolidBrush(c); }
    // Without a colour this makes the null brush.
    StockBrush() {
        LOGBRUSH lb{BS_NULL, 0, 0};
        CreateBrushIndirect(&lb);
    }
};

class StockFont : public CFont {
public:
    StockFont(int height, int weight, int pitch, const char* face) {
        CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                   DEFAULT_QUALITY, pitch, face);
    }
};

}  // namespace

// The first call builds the whole set, and the addresses stay the same from then on. Nothing
// recreates a stock object after DeleteObject, so callers must not delete one. The result is a
// base pointer, to be cast to the kind the index names.
CGdiObject* GetStockObject(int index) {
    static StockBrush white(RGB(255, 255, 255)), ltgray(RGB(192, 192, 192)), gray(RGB(128, 128, 128)),
        dkgray(RGB(64, 64, 64)), black(RGB(0, 0, 0)), null;
    static StockPen whitePen(PS_SOLID, RGB(255, 255, 255)), blackPen(PS_SOLID, RGB(0, 0, 0)),
        nullPen(PS_NULL, RGB(0, 0, 0));
    // The system font is a bold sans serif with a 16-pixel cell, the dialog font an 8-point one.
    static StockFont system(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    static StockFont fixed(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    // Negative heights count the characters, not the cell: by the fixed metrics -11 gives a cell
    // of (11 * 115 + 50) / 100 = 13 pixels, and -12 below gives 14.
    static StockFont gui(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    static StockFont ansiVar(-12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    switch (index) {
    case WHITE_BRUSH: return &white;
    case LTGRAY_BRUSH: return &ltgray;
    case GRAY_BRUSH: return &gray;
    case DKGRAY_BRUSH: return &dkgray;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return &null;
    case WHITE_PEN: return &whitePen;
    case BLACK_PEN: return &blackPen;
    case NULL_PEN: return &nullPen;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return &fixed;
    case ANSI_VAR_FONT: return &ansiVar;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return &system;
    case DEFAULT_GUI_FONT: return &gui;
    default: return nullptr;
    }
}

namespace {

// A picture's maker and its cached result, which stays null until the first successful FindBitmap.
struct RegistryEntry {
    BitmapMaker maker;
    std::shared_ptr<const CBitmapPixels> made;
};

std::map<unsigned, RegistryEntry>& Registry() {
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed map.
    static std::map<unsigned, RegistryEntry> r;
    return r;
}

}  // namespace

// Registering an id again replaces its maker and drops the cached picture; holders of the old
// picture keep it.
void RegisterBitmap(unsigned id, BitmapMaker maker) { Registry()[id] = RegistryEntry{std::move(maker), nullptr}; }

// Runs the maker on the first request and hands out the same immutable picture after that. A
// picture of the wrong size isn't cached, so the next request runs the maker again.
std::shared_ptr<const CBitmapPixels> FindBitmap(unsigned id) {
    auto it = Registry().find(id);
    if (it == Registry().end() || !it->second.maker) return nullptr;
    if (!it->second.made) {
        CBitmapPixels px = it->second.maker();
        if (px.width <= 0 || px.height <= 0 || px.pixels.size() != static_cast<size_t>(px.width) * px.height)
            return nullptr;
        for (auto& p : px.pixels) p |= 0xFF000000u;
        it->second.made = std::make_shared<const CBitmapPixels>(std::move(px));
    }
    return it->second.made;
}
