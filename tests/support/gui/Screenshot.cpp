/*
 * Grabs the window's widget into a pixmap and writes that as PNG; the result is false without a
 * widget or when saving fails.
 */
#include "tests/support/gui/Screenshot.h"

#include <QPixmap>
#include <QWidget>

#include "platform/Wnd.h"

bool SaveWindowImage(const CWnd& wnd, const std::string& pngPath) {
    if (!wnd.m_hWnd) return false;
    return wnd.m_hWnd->grab().save(QString::fromStdString(pngPath), "PNG");
}
