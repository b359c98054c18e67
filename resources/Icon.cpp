// Icon 129: a landfill cell in section, drawn once.
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/Wnd.h"
#include "resources/Resources.h"

namespace {

// Paints a 32 by 32 pixmap on the first call and keeps the resulting icon in a function-local
// static, which ApplyProgramIcon then sets on each frame it is given. A QPixmap needs the Qt
// application object to exist, so the first call must come after that object is created; a
// namespace-scope icon would be built too early.
const QIcon& ProgramIcon() {
    static const QIcon icon = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(0, 0, 32, 14);  // sky
        p.setBrush(QColor(110, 160, 60));
        p.drawRect(0, 14, 32, 18);  // ground
        p.setBrush(QColor(130, 100, 70));
        // The shapes are painted back to front, so this one covers part of the ground. It narrows
        // from 20 pixels at ground level (y 14) to 12 at y 26, the row where the liner starts.
        p.drawPolygon(QPolygon({QPoint(6, 14), QPoint(26, 14), QPoint(22, 26), QPoint(10, 26)}));  // waste
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(9, 26, 14, 2);  // liner
        p.setBrush(QColor(40, 90, 200));
        p.drawRect(0, 29, 32, 3);  // aquifer
        return QIcon(pixmap);
    }();
    return icon;
}

}  // namespace

void ApplyProgramIcon(CWnd& frame) {
    // A frame that has no window yet is skipped and keeps no icon, so this call has an effect only
    // once the window has been created.
    if (frame.m_hWnd) frame.m_hWnd->setWindowIcon(ProgramIcon());
}
