#pragma once
// Windows of the program's own classes (made by CWnd::Create): a back buffer that the widget
// shows, window scroll bars at the right and bottom edges, and the window class registry with
// its background brush. The paint and client contexts are in WindowDC.h.
#include <QScrollBar>
#include <QWidget>
#include <array>

#include "WindowSurface.h"
#include "WinTypes.h"

using HCURSOR = HICON;
using HBRUSH = const void*;

// Window classes: the returned name stays valid for the program's life. A background of
// (HBRUSH)(COLOR_x + 1) is that system colour, a CBrush* that brush, null none.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                HICON hIcon = nullptr);
inline constexpr UINT CS_VREDRAW = 0x1;
inline constexpr UINT CS_HREDRAW = 0x2;
inline constexpr UINT CS_DBLCLKS = 0x8;

// The widget of a window made by CWnd::Create.
class CBufferedWindow : public QWidget {
public:
    static constexpr int kBarThickness = 17;

    struct Bar {
        QScrollBar* widget = nullptr;
        int min = 0;
        int max = 100;
        unsigned page = 0;
        int pos = 0;
        bool shown = false;
        bool enabled = true;
    };

    CBufferedWindow(QWidget* parent, const char* className, DWORD style);

    CWindowSurface& Surface() { return m_surface; }
    // The client area: the widget less its visible scroll bars.
    QSize ClientSize() const;
    // Lays out the bars and sizes the buffer to the client area; a change of size invalidates all.
    void SyncSize();
    // nBar: 0 horizontal, 1 vertical; null when the window was made without that bar.
    Bar* ScrollBarState(int nBar);
    void UpdateScrollBar(int nBar);
    // Erases the given area with the class background (no background: nothing).
    void EraseBackground(CDC& dc, const CRect& area) const;
    bool HasBackground() const { return m_background != nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void OnScrollAction(int nBar, int action);
    void OnSliderReleased(int nBar);
    void SendScroll(int nBar, int code, int pos);
    CWindowSurface m_surface;
    std::array<Bar, 2> m_bars;
    std::array<bool, 2> m_hasBar{false, false};
    HBRUSH m_background = nullptr;
};

// Hooks of CWnd for buffered windows.
QWidget* CreateWindowWidget(QWidget* parent, const char* className, DWORD style);
CWindowSurface* WindowSurfaceOf(QWidget* w);
CSize WindowClientSize(QWidget* w);
CSize WindowResized(QWidget* w);
void RedrawWindowTree(QWidget* w, const CRect* rect, UINT flags);
// The default handling of WM_PAINT (begin and end a paint) and WM_ERASEBKGND (the class
// background); false and FALSE for windows without a buffer.
bool DefaultPaint(CWnd* wnd);
BOOL EraseWindowBackground(CWnd* wnd, CDC* dc);
