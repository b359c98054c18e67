// The phase view's three cross-sections: the landfill cell from the rain on its cap down to the
// water table, the vertical pathway below it, and the aquifer. The link texts lie over them at
// fixed rows, black over the light layers and white over the dark ones, so each layer sits
// where its link is and the strip behind a text is kept calm.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>

#include "platform/Bitmaps.h"
#include "resources/PhaseResourceIds.h"
#include "resources/Resources.h"

namespace {

// Texture scatter. The program's own generator is left alone: drawing a picture must not move
// the state that a run's realisations start from.
double Jitter(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xFFFF) / 65535.0;
}

// Stones of a granular layer, scattered over the path; none inside the kept-clear rectangle.
void Stones(QPainter& p, const QPainterPath& area, const QRectF& clear, int count, QColor light, QColor dark, int salt,
            double size) {
    const QRectF box = area.boundingRect();
    p.save();
    p.setClipPath(area);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(box.left() + Jitter(i, salt) * box.width(), box.top() + Jitter(i, salt + 1) * box.height());
        if (clear.contains(c)) continue;
        const double r = size * (0.6 + 0.8 * Jitter(i, salt + 2));
        p.setBrush(Jitter(i, salt + 3) < 0.5 ? light : dark);
        p.drawEllipse(c, r, r * (0.6 + 0.3 * Jitter(i, salt + 4)));
    }
    p.restore();
}

// The inverted-triangle mark of a water level.
void WaterMark(QPainter& p, double x, double y, QColor colour) {
    p.save();
    p.setPen(QPen(colour, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(x - 6, y - 9), QPointF(x + 6, y - 9), QPointF(x, y - 1)}));
    p.drawLine(QPointF(x - 4, y + 3), QPointF(x + 4, y + 3));
    p.drawLine(QPointF(x - 2, y + 6), QPointF(x + 2, y + 6));
    p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor colour, double width) {
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::max(1e-9, std::hypot(d.x(), d.y()));
    const QPointF u = d / len, n(-u.y(), u.x());
    const double head = 3 + 2 * width;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to + u * 1.5, to - u * head + n * head * 0.6, to - u * head - n * head * 0.6}));
    p.restore();
}

// IDB_LANDFILL, 530 x 355: rain over the capped cell of waste, its drainage blanket and liner in an
// excavation, and the unsaturated ground below down to the water table. Text rows (picture y):
// infiltration 25-55, geometry 91-121, inventory 125-155, drainage 225-255, barrier 245-275,
// unsaturated zone 294-324; all centred on x = 261.
QImage LandfillSection() {
    constexpr int W = 530, H = 355;
    constexpr double ground = 70, linerBase = 274, linerTop = 250, drainTop = 226, waterTable = 344;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Sky, clouds and rain.
    QLinearGradient sky(0, 0, 0, ground);
    sky.setColorAt(0, QColor(178, 210, 238));
    sky.setColorAt(1, QColor(226, 238, 248));
    p.fillRect(QRectF(0, 0, W, ground + 1), sky);
    for (double cx : {92.0, 438.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 251, 253));
        p.drawEllipse(QPointF(cx - 26, 16), 22, 11);
        p.drawEllipse(QPointF(cx + 4, 11), 28, 14);
        p.drawEllipse(QPointF(cx + 32, 17), 20, 10);
        p.setBrush(QColor(226, 232, 240));
        p.drawRoundedRect(QRectF(cx - 46, 18, 96, 10), 5, 5);
        p.setPen(QPen(QColor(88, 128, 190), 1.3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 16; ++i) {
            const double x = cx - 44 + (i % 8) * 12 + (i / 8) * 6, y = 32 + (i / 8) * 14 + Jitter(i, 7) * 4;
            p.drawLine(QPointF(x, y), QPointF(x - 3, y + 8));
        }
    }
    // Infiltration through the cap, either side of its label.
    for (double x : {170.0, 352.0}) Arrow(p, QPointF(x, 30), QPointF(x - 4, 54), QColor(60, 100, 170), 1.6);

    // Natural ground round the cell, darker where it is the unsaturated zone proper.
    QLinearGradient soil(0, ground, 0, H);
    soil.setColorAt(0, QColor(178, 150, 108));
    soil.setColorAt(0.55, QColor(150, 120, 84));
    soil.setColorAt(0.62, QColor(112, 86, 60));
    soil.setColorAt(1, QColor(92, 70, 50));
    p.fillRect(QRectF(0, ground, W, H - ground), soil);
    QPainterPath groundPath;
    groundPath.addRect(QRectF(0, ground, W, H - ground));
    Stones(p, groundPath, QRectF(150, 290, 230, 40), 420, QColor(196, 170, 128), QColor(96, 74, 52), 11, 1.6);
    // Bedding lines of the unsaturated zone.
    p.setPen(QPen(QColor(78, 58, 40), 1, Qt::DashLine));
    for (double y : {292.0, 328.0}) p.drawLine(QPointF(0, y), QPointF(W, y + 3));

    // Excavation lined on its base and side slopes.
    const QPolygonF pit({QPointF(40, ground), QPointF(490, ground), QPointF(420, linerBase), QPointF(110, linerBase)});
    const double inset = 24;
    const double slope = (110.0 - 40.0) / (linerBase - ground);  // run per unit of depth
    const double side = inset * std::hypot(1.0, slope);          // horizontal width of the side lining
    const QPolygonF inner({QPointF(40 + side, ground), QPointF(490 - side, ground),
                           QPointF(420 - side + inset * slope, linerTop),
                           QPointF(110 + side - inset * slope, linerTop)});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(74, 66, 62));  // compacted clay
    p.drawPolygon(pit);
    p.setPen(QPen(QColor(70, 62, 58), 1));
    for (int i = 0; i < 12; ++i) {  // clay hatching, clear of the barrier label
        const double x = 120 + i * 26;
        if (x > 180 && x < 345) continue;
        p.drawLine(QPointF(x, linerBase - 4), QPointF(x + 10, linerTop + 6));
    }
    // The geomembrane on the clay.
    p.setPen(QPen(QColor(18, 18, 20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({inner[0], inner[3], inner[2], inner[1]}));

    // Drainage blanket with its collection pipes.
    const double drainSlope = slope;
    QPainterPath drain;
    drain.addPolygon(
        QPolygonF({QPointF(inner[3].x() - (linerTop - drainTop) * drainSlope, drainTop),
                   QPointF(inner[2].x() + (linerTop - drainTop) * drainSlope, drainTop), inner[2], inner[3]}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 210, 200));
    p.drawPath(drain);
    Stones(p, drain, QRectF(205, 230, 112, 18), 260, QColor(236, 234, 228), QColor(150, 146, 138), 23, 2.2);
    for (double x : {146.0, 380.0}) {
        p.setPen(QPen(QColor(40, 40, 44), 1.5));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(x, linerTop - 8), 6, 6);
        p.setPen(QPen(QColor(40, 40, 44), 1));
        for (int k = 0; k < 4; ++k) p.drawPoint(QPointF(x - 3 + 2 * k, linerTop - 8));
    }
    // Leachate standing on the liner.
    p.setPen(QPen(QColor(40, 96, 190), 1.5));
    p.drawLine(QPointF(316, linerTop - 6), QPointF(inner[2].x() + 4, linerTop - 6));
    WaterMark(p, 340, linerTop - 6, QColor(40, 96, 190));

    // Waste placed in lifts, each with its daily cover.
    const double wasteTop = ground - 2;
    QPainterPath waste;
    waste.addPolygon(QPolygonF({QPointF(inner[0].x(), wasteTop), QPointF(inner[1].x(), wasteTop),
                                QPointF(inner[2].x() + (linerTop - drainTop) * drainSlope, drainTop),
                                QPointF(inner[3].x() - (linerTop - drainTop) * drainSlope, drainTop)}));
    QPainterPath dome;  // the waste is filled up above ground under the cap
    dome.moveTo(inner[0].x(), wasteTop);
    dome.quadTo(265, 46, inner[1].x(), wasteTop);
    dome.closeSubpath();
    waste = waste.united(dome);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 203, 168));
    p.drawPath(waste);
    p.save();
    p.setClipPath(waste);
    for (int lift = 0; lift < 5; ++lift) {
        const double y = 100 + lift * 26;
        p.fillRect(QRectF(0, y, W, 3), QColor(190, 170, 132));
    }
    const QRectF labels(180, 92, 165, 62);
    for (int i = 0; i < 300; ++i) {
        const QPointF c(60 + Jitter(i, 31) * 410, 60 + Jitter(i, 32) * 170);
        if (labels.contains(c)) continue;
        const double w = 3 + Jitter(i, 33) * 7, h = 2 + Jitter(i, 34) * 3;
        const int shade = static_cast<int>(Jitter(i, 35) * 4);
        const QColor colours[] = {QColor(170, 150, 118), QColor(200, 184, 150), QColor(150, 160, 150),
                                  QColor(186, 140, 110)};
        p.setBrush(colours[shade]);
        p.save();
        p.translate(c);
        p.rotate(Jitter(i, 36) * 180);
        p.drawRect(QRectF(-w / 2, -h / 2, w, h));
        p.restore();
    }
    p.restore();

    // Cap: clay seal, then restoration soil and grass over the dome and the ground either side.
    QPainterPath capTop;
    capTop.moveTo(0, ground);
    capTop.lineTo(inner[0].x() - 14, ground);
    capTop.quadTo(265, 30, inner[1].x() + 14, ground);
    capTop.lineTo(W, ground);
    QPainterPath seal;
    seal.moveTo(inner[0].x() - 10, ground + 2);
    seal.quadTo(265, 40, inner[1].x() + 10, ground + 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 96, 64), 9, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(capTop.translated(0, 5));
    p.setPen(QPen(QColor(128, 128, 124), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(seal.translated(0, 9));
    p.setPen(QPen(QColor(82, 148, 62), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(capTop);
    p.setPen(QPen(QColor(60, 120, 46), 1));
    for (int i = 0; i < 70; ++i) {  // grass blades along the surface
        const double x = 4 + i * 7.5;
        double top = ground;
        if (x > inner[0].x() - 14 && x < inner[1].x() + 14) {
            const double t = (x - (inner[0].x() - 14)) / ((inner[1].x() + 14) - (inner[0].x() - 14));
            top = (1 - t) * (1 - t) * ground + 2 * t * (1 - t) * 30 + t * t * ground;
        }
        p.drawLine(QPointF(x, top), QPointF(x + 1.5, top - 4));
    }

    // Seepage down from the liner, either side of the zone's label.
    for (double x : {172.0, 356.0})
        Arrow(p, QPointF(x, linerBase + 8), QPointF(x, linerBase + 52), QColor(226, 214, 190), 1.6);

    // Water table at the foot of the section.
    QLinearGradient sat(0, waterTable, 0, H);
    sat.setColorAt(0, QColor(70, 112, 160));
    sat.setColorAt(1, QColor(50, 86, 132));
    p.fillRect(QRectF(0, waterTable, W, H - waterTable), sat);
    p.setPen(QPen(QColor(150, 200, 250), 1.5, Qt::DashLine));
    p.drawLine(QPointF(0, waterTable), QPointF(W, waterTable));
    WaterMark(p, 470, waterTable, QColor(170, 215, 255));

    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    return img;
}

// IDB_VERTICAL_PATHWAY, 530 x 116: the vertical pathway through the strata beneath the site, from the
// base of the unsaturated zone to the aquifer. Text row 53-83, centred on x = 261.
QImage VerticalPathwaySection() {
    constexpr int W = 530, H = 116;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    struct Stratum {
        double top, bottom;
        QColor colour;
        int pattern;  // 0 sandstone dots, 1 mudstone dashes, 2 limestone blocks
    };
    const Stratum strata[] = {
        {0, 34, QColor(104, 84, 66), 0},
        {34, 88, QColor(70, 64, 66), 1},
        {88, H, QColor(96, 96, 104), 2},
    };
    const QRectF label(170, 56, 184, 26);
    for (const Stratum& s : strata) {
        QPainterPath band;
        band.moveTo(0, s.top + 2);
        band.cubicTo(180, s.top - 3, 350, s.top + 5, W, s.top);
        band.lineTo(W, s.bottom);
        band.cubicTo(350, s.bottom + 5, 180, s.bottom - 3, 0, s.bottom + 2);
        band.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(s.colour);
        p.drawPath(band);
        p.save();
        p.setClipPath(band);
        if (s.pattern == 0) {
            Stones(p, band, label, 500, s.colour.lighter(135), s.colour.darker(130), 41, 1.2);
        } else if (s.pattern == 1) {
            p.setPen(QPen(s.colour.lighter(150), 1));
            for (int row = 0; row < 8; ++row)
                for (int x = (row % 2) * 10; x < W; x += 20) {
                    const QPointF a(x, s.top + 5 + row * 7);
                    if (label.contains(a)) continue;
                    p.drawLine(a, a + QPointF(10, 0));
                }
        } else {
            p.setPen(QPen(s.colour.darker(140), 1));
            for (int row = 0; row < 4; ++row) {
                const double y = s.top + row * 8;
                p.drawLine(QPointF(0, y), QPointF(W, y));
                for (int x = (row % 2) * 18; x < W; x += 36) p.drawLine(QPointF(x, y), QPointF(x, y + 8));
            }
        }
        p.restore();
    }
    p.setPen(QPen(QColor(40, 32, 28), 1));
    p.setBrush(Qt::NoBrush);
    for (const Stratum& s : strata) {
        if (s.top == 0) continue;
        QPainterPath line;
        line.moveTo(0, s.top + 2);
        line.cubicTo(180, s.top - 3, 350, s.top + 5, W, s.top);
        p.drawPath(line);
    }

    // Fractures that carry the leachate down, and the flow along them.
    p.setPen(QPen(QColor(24, 20, 18), 1.4));
    for (double x0 : {120.0, 410.0}) {
        QPainterPath crack;
        crack.moveTo(x0, 0);
        for (int k = 1; k <= 8; ++k)
            crack.lineTo(x0 + (k % 2 ? 6 : -4) + Jitter(k, static_cast<int>(x0)) * 4, k * H / 8.0);
        p.drawPath(crack);
    }
    for (double x : {136.0, 178.0, 346.0, 392.0})
        Arrow(p, QPointF(x, 8), QPointF(x, 44 + (x > 200 ? 8 : 0)), QColor(232, 206, 120), 1.8);
    for (double x : {150.0, 372.0}) Arrow(p, QPointF(x, 62), QPointF(x, 104), QColor(232, 206, 120), 1.8);

    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    return img;
}

// IDB_AQUIFER, 530 x 129: the saturated aquifer below the water table, the plume carried off
// by the groundwater and the abstraction borehole down-gradient. Text row 60-90, centred on
// x = 261.
QImage AquiferSection() {
    constexpr int W = 530, H = 129;
    constexpr double waterTable = 12, base = 114;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Unsaturated strip above the water table.
    p.fillRect(QRectF(0, 0, W, waterTable), QColor(112, 100, 92));
    // The saturated aquifer.
    QLinearGradient water(0, waterTable, 0, base);
    water.setColorAt(0, QColor(46, 92, 150));
    water.setColorAt(1, QColor(24, 58, 108));
    p.fillRect(QRectF(0, waterTable, W, base - waterTable), water);
    QPainterPath aquifer;
    aquifer.addRect(QRectF(0, waterTable, W, base - waterTable));
    Stones(p, aquifer, QRectF(180, 62, 165, 26), 700, QColor(86, 130, 182), QColor(30, 66, 116), 57, 1.3);

    // The plume: from under the site on the left, spreading and fading down-gradient.
    QPainterPath plume;
    plume.moveTo(30, waterTable + 2);
    plume.cubicTo(140, waterTable + 2, 300, waterTable + 4, 440, waterTable + 10);
    plume.cubicTo(460, 50, 420, 66, 380, 64);
    plume.cubicTo(250, 60, 120, 44, 30, 34);
    plume.closeSubpath();
    QLinearGradient fade(30, 0, 450, 0);
    fade.setColorAt(0, QColor(232, 170, 60, 210));
    fade.setColorAt(0.6, QColor(214, 160, 80, 120));
    fade.setColorAt(1, QColor(200, 160, 100, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawPath(plume);
    // Seepage arriving from the vertical pathway.
    for (double x : {50.0, 92.0}) Arrow(p, QPointF(x, 0), QPointF(x, waterTable + 12), QColor(240, 196, 110), 1.8);

    // Groundwater flow, clear of the label.
    for (double y : {48.0, 100.0})
        for (double x = 24; x < 420; x += 96) {
            if (y > 60 && y < 92 && x > 150 && x < 350) continue;
            Arrow(p, QPointF(x, y), QPointF(x + 52, y), QColor(190, 220, 250), 1.6);
        }

    // Water table.
    p.setPen(QPen(QColor(150, 200, 250), 1.5, Qt::DashLine));
    p.drawLine(QPointF(0, waterTable), QPointF(W, waterTable));
    WaterMark(p, 250, waterTable, QColor(190, 225, 255));

    // Abstraction borehole with its screen in the aquifer.
    constexpr double well = 478;
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.setBrush(QColor(200, 204, 210));
    p.drawRect(QRectF(well - 5, 0, 10, 98));
    p.setPen(QPen(QColor(40, 40, 46), 1.2));
    for (double y = 40; y < 96; y += 5) p.drawLine(QPointF(well - 5, y), QPointF(well + 5, y));
    Arrow(p, QPointF(well - 24, 70), QPointF(well - 8, 70), QColor(190, 220, 250), 1.6);

    // Aquitard at the base.
    p.fillRect(QRectF(0, base, W, H - base), QColor(86, 80, 78));
    p.setPen(QPen(QColor(60, 56, 54), 1));
    for (double x = -10; x < W; x += 12) p.drawLine(QPointF(x, H), QPointF(x + 14, base));
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    p.drawLine(QPointF(0, base), QPointF(W, base));

    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    return img;
}

}  // namespace

void RegisterPhaseResources() {
    RegisterImageBitmap(CPhaseWndIds::IDB_VERTICAL_PATHWAY, VerticalPathwaySection);
    RegisterImageBitmap(CPhaseWndIds::IDB_AQUIFER, AquiferSection);
    RegisterImageBitmap(CPhaseWndIds::IDB_LANDFILL, LandfillSection);
}
