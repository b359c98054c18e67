// The pictures of the engineered barrier dialog: a cross-section of each liner type as bands of
// material patterns, and the legend's swatch of each material, which the template shows in
// small controls of their own.
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "base/BitmapRegistry.h"
#include "platform/Bitmaps.h"
#include "platform/Controls.h"
#include "resources/Resources.h"

namespace {

// Draws the barrier pictures in code and registers them under numeric bitmap ids. A material
// selects an 8 by 8 tile, the tile fills a band, and bands stacked from the top make a
// cross-section, while a single band makes a legend swatch. RegisterBarrierBitmaps ties each id to
// a drawing function and each swatch control name to a factory that looks its bitmap up by id.
enum class Material { Waste, Drainage, Mineral, Geomembrane, Ground };

// A tile of each pattern, repeated over its band.
QImage Tile(Material m) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter p(&tile);
    switch (m) {
    case Material::Waste:
        // Dark red and white checks.
        p.fillRect(0, 0, 4, 4, QColor(128, 0, 0));
        p.fillRect(4, 4, 4, 4, QColor(128, 0, 0));
        break;
    case Material::Drainage:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 64, 220));
        p.drawRect(1, 1, 2, 2);
        p.drawRect(5, 5, 2, 2);
        break;
    case Material::Mineral:
        // The diagonal runs from corner to corner, so neighbouring tiles join it into unbroken
        // stripes.
        p.setPen(QColor(0, 140, 0));
        p.drawLine(0, 7, 7, 0);
        break;
    case Material::Geomembrane: tile.fill(QColor(230, 0, 0)); break;
    case Material::Ground:
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 4, 4, 0);
        p.drawLine(4, 0, 7, 3);
        p.drawLine(0, 4, 4, 7);
        p.drawLine(4, 7, 7, 4);
        break;
    }
    return tile;
}

// The texture is anchored at the painter's origin, not at the band: a band starting at y = 14
// begins with tile row 6.
void FillBand(QPainter& p, const QRect& r, Material m) { p.fillRect(r, QBrush(Tile(m))); }

int BandHeight(Material m) {
    switch (m) {
    case Material::Waste: return 14;
    case Material::Drainage: return 10;
    case Material::Mineral: return 14;
    case Material::Geomembrane: return 3;
    case Material::Ground: return 0;  // the rest of the picture
    }
    return 0;
}

// Bands from the top; the ground fills what is left. Lines separate the granular and mineral
// bands; a geomembrane is its own red line.
QImage CrossSection(int width, int height, const std::vector<Material>& bands) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    int y = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        // Ground takes all the remaining height, so it has to be the last band. With height 88,
        // waste, drainage and mineral end at 14, 24 and 38, which leaves 50 for the ground.
        const int h = bands[i] == Material::Ground ? height - y : BandHeight(bands[i]);
        FillBand(p, QRect(0, y, width, h), bands[i]);
        // True on both sides of a membrane: for waste, drainage, geomembrane, mineral, ground,
        // black lines appear at 14 and 41 but not at 24 or 27.
        const bool membraneEdge = bands[i] == Material::Geomembrane || (i > 0 && bands[i - 1] == Material::Geomembrane);
        if (i > 0 && !membraneEdge) {
            p.setPen(Qt::black);
            p.drawLine(0, y, width - 1, y);
        }
        y += h;
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // The pen adds a pixel to the right and bottom, so the size is reduced by one to keep the
    // frame inside the image.
    p.drawRect(0, 0, width - 1, height - 1);
    return img;
}

QImage Swatch(Material m) {
    QImage img(40, 8, QImage::Format_RGB32);
    QPainter p(&img);
    FillBand(p, img.rect(), m);
    return img;
}

// The id is a template argument because the registered factory receives just the parent. Without a
// bitmap for the id, the label stays empty.
template <unsigned Id>
QWidget* MakeSwatch(QWidget* parent) {
    auto* label = new QLabel(parent);
    if (auto px = FindBitmap(Id)) label->setPixmap(QPixmap::fromImage(BitmapToImage(*px)));
    return label;
}

}  // namespace

void RegisterBarrierBitmaps() {
    using M = Material;
    struct Picture {
        unsigned id;
        int width, height;
        std::vector<Material> bands;
    };
    const Picture pictures[] = {
        {160, 108, 56, {M::Waste, M::Ground}},
        {158, 108, 88, {M::Waste, M::Drainage, M::Mineral, M::Ground}},
        {161, 104, 94, {M::Waste, M::Drainage, M::Mineral, M::Drainage, M::Mineral, M::Ground}},
        {159, 109, 90, {M::Waste, M::Drainage, M::Geomembrane, M::Mineral, M::Ground}},
        {169, 107, 71, {M::Waste, M::Drainage, M::Geomembrane, M::Ground}},
        {163, 108, 79, {M::Waste, M::Drainage, M::Geomembrane, M::Drainage, M::Geomembrane, M::Ground}},
        {162,
         109,
         90,
         {M::Waste, M::Drainage, M::Geomembrane, M::Mineral, M::Drainage, M::Geomembrane, M::Mineral, M::Ground}},
    };
    // Captures a copy of the entry, bands included, so drawing does not depend on this local
    // table.
    for (const Picture& p : pictures)
        RegisterImageBitmap(p.id, [p] { return CrossSection(p.width, p.height, p.bands); });

    RegisterImageBitmap(170, [] { return Swatch(M::Waste); });
    // Mineral is 171 and drainage 172, so the legend, which lists drainage first, takes 172 before
    // 171.
    RegisterImageBitmap(171, [] { return Swatch(M::Mineral); });
    RegisterImageBitmap(172, [] { return Swatch(M::Drainage); });
    RegisterImageBitmap(173, [] { return Swatch(M::Ground); });
    RegisterImageBitmap(174, [] { return Swatch(M::Geomembrane); });
    // These names must match the ones the dialog template gives its custom controls.
    RegisterCustomControl("BarrierSwatch170", &MakeSwatch<170>);
    RegisterCustomControl("BarrierSwatch171", &MakeSwatch<171>);
    RegisterCustomControl("BarrierSwatch172", &MakeSwatch<172>);
    RegisterCustomControl("BarrierSwatch173", &MakeSwatch<173>);
    RegisterCustomControl("BarrierSwatch174", &MakeSwatch<174>);
}
