// The plan view's context menus and pictures. Every picture is stretched to its place, so only
// its role and size matter: the site background, the phase fills and the aquifer button with
// the mask that leaves its corners to the plan.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/Bitmaps.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/PlanResourceIds.h"
#include "resources/Resources.h"

namespace {

QImage SiteBackground() {
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient meadow(0, 0, 0, 600);
    meadow.setColorAt(0, QColor(226, 238, 208));
    meadow.setColorAt(1, QColor(206, 226, 190));
    p.fillRect(img.rect(), meadow);
    // Faint tufts on a fixed lattice, shifted row by row so they do not line up.
    p.setPen(QColor(190, 212, 172));
    for (int y = 12; y < 600; y += 24)
        for (int x = (y / 24) % 2 * 16; x < 800; x += 32) {
            p.drawLine(x, y, x + 3, y - 4);
            p.drawLine(x + 3, y, x + 5, y - 5);
        }
    return img;
}

// A cell of waste: a plain fill with diagonal bands.
QImage PhaseFill(QColor base, QColor band) {
    QImage img(368, 230, QImage::Format_RGB32);
    img.fill(base);
    QPainter p(&img);
    p.setPen(QPen(band, 6));
    for (int x = -230; x < 368; x += 46) p.drawLine(x, 230, x + 230, 0);
    return img;
}

// The button drawn on a transparent ground, so that its corners can be left out.
QImage AquiferShape(bool hot) {
    QImage img(168, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, 44);
    water.setColorAt(0, hot ? QColor(110, 180, 240) : QColor(70, 130, 200));
    water.setColorAt(1, hot ? QColor(40, 110, 210) : QColor(30, 80, 160));
    p.setBrush(water);
    p.setPen(QPen(hot ? QColor(255, 255, 255) : QColor(20, 50, 110), 2));
    p.drawRoundedRect(QRectF(2, 2, 164, 40), 8, 8);
    // Three waves across the button.
    p.setPen(QPen(QColor(255, 255, 255, hot ? 255 : 200), 2));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        const double y = 13 + row * 9;
        wave.moveTo(16, y);
        for (int x = 16; x < 152; x += 16) wave.quadTo(x + 4, y - 4, x + 8, y), wave.quadTo(x + 12, y + 4, x + 16, y);
        p.drawPath(wave);
    }
    return img;
}

// The picture for a masked blit: black where the shape is not, so that OR-ing it onto the plan
// leaves the plan there; its soft edge is blended over the meadow's colour.
QImage AquiferButton(bool hot) {
    const QImage shape = AquiferShape(hot);
    QImage img(shape.size(), QImage::Format_RGB32);
    img.fill(QColor(216, 232, 199));
    QPainter(&img).drawImage(0, 0, shape);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(shape.pixel(x, y)) == 0) img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

// Black over the shape, white around it: AND-ing it clears the button's place only.
QImage AquiferMask() {
    const QImage shape = AquiferShape(false);
    QImage img(shape.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qAlpha(shape.pixel(x, y)) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

}  // namespace

void RegisterPlanResources() {
    using namespace menu;
    RegisterMenuResource(CPlanWndIds::IDR_PHASE_MENU,
                         {Popup("Phase", {
                                             Item("&Edit Phase...", ID_PLAN_EDIT_PHASE),
                                             Item("&Delete Phase...", ID_PLAN_DELETE_PHASE),
                                         })});
    RegisterMenuResource(CPlanWndIds::IDR_POINT_MENU,
                         {Popup("Receptor", {
                                                Item("&Edit Receptor Point...", ID_PLAN_EDIT_RECEPTOR),
                                                Separator(),
                                                Item("Contaminant &Plume...", ID_PLAN_CONTAMINANT_PLUME),
                                            })});
    RegisterMenuResource(CPlanWndIds::IDR_PLAN_MENU, {Popup("Plan", {
                                                                        Item("Zoom &In", ID_PLAN_ZOOM_IN),
                                                                        Item("Zoom &Out", ID_PLAN_ZOOM_OUT),
                                                                        Separator(),
                                                                        Item("&Show Grid", ID_PLAN_SHOW_GRID),
                                                                        Item("Sna&p", ID_PLAN_SNAP),
                                                                        Item("&Align Scale", ID_PLAN_ALIGN_SCALE),
                                                                        Separator(),
                                                                        Item("Plume &Legend...", ID_PLAN_PLUME_LEGEND),
                                                                        Item("Re&draw Plume", ID_PLAN_REDRAW_PLUME),
                                                                        Separator(),
                                                                        Item("&New Phase...", ID_PLAN_NEW_PHASE),
                                                                    })});

    RegisterImageBitmap(CPlanWndIds::IDB_SITE, SiteBackground);
    RegisterImageBitmap(CPlanWndIds::IDB_PHASE_HOT,
                        [] { return PhaseFill(QColor(246, 220, 130), QColor(228, 192, 96)); });
    RegisterImageBitmap(CPlanWndIds::IDB_PHASE, [] { return PhaseFill(QColor(200, 172, 126), QColor(178, 148, 104)); });
    RegisterImageBitmap(CPlanWndIds::IDB_AQUIFER_HOT, [] { return AquiferButton(true); });
    RegisterImageBitmap(CPlanWndIds::IDB_AQUIFER, [] { return AquiferButton(false); });
    RegisterImageBitmap(CPlanWndIds::IDB_AQUIFER_MASK, AquiferMask);
}
