/*
 * Keeps one current cursor handle, the arrow at the start, and shows a newly set one at once on
 * the widget under the mouse.
 */
#include "platform/Cursors.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace {

struct StandardCursor {
    unsigned id;
    Qt::CursorShape shape;
};

// The handles are the entries themselves, so they stay valid for the program's life.
const StandardCursor kCursors[] = {
    {IDC_ARROW, Qt::ArrowCursor}, {IDC_IBEAM, Qt::IBeamCursor},     {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor}, {IDC_SIZEALL, Qt::SizeAllCursor},
};

HCURSOR g_current = const_cast<StandardCursor*>(&kCursors[0]);

}  // namespace

HCURSOR LoadStandardCursor(unsigned id) {
    for (const StandardCursor& c : kCursors)
        if (c.id == id) return const_cast<StandardCursor*>(&c);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_current;
    g_current = cursor;
    // Widget lookup needs the application object; until it exists only the handle is recorded.
    if (!QApplication::instance()) return previous;
    if (QWidget* under = QApplication::widgetAt(QCursor::pos())) {
        // A null handle is a valid choice: it hides the pointer over that widget.
        if (cursor)
            under->setCursor(static_cast<const StandardCursor*>(cursor)->shape);
        else
            under->setCursor(Qt::BlankCursor);
    }
    return previous;
}

HCURSOR GetCursor() { return g_current; }
