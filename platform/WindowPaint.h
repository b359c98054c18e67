#pragma once
// Windows of the program's own classes (made by CWnd::Create): a back buffer that the widget
// shows, window scroll bars at the right and bottom edges, and the window class registry with
// its background brush. The paint and client contexts are in WindowDC.h.
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <memory>

#include "platform/WinTypes.h"
#include "platform/WindowSurface.h"

using HCURSOR = HICON;

// Window classes: the returned name stays valid for the program's life. A background of
// (HBRUSH)(COLOR_x + 1) is that system colour, a CBrush* that brush, null none.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                HICON hIcon = nullptr);
inline constexpr UINT CS_VREDRAW = 0x1;
inline constexpr UINT CS_HREDRAW = 0x2;
inline constexpr UINT CS_DBLCLKS = 0x8;

// The widget of a window made by CWnd::Create: a border of its style (WS_BORDER, WS_DLGFRAME,
// WS_EX_CLIENTEDGE, WS_EX_STATICEDGE) and scroll bars around a client area that shows the buffer.
// A class without a background brush gives a see-through buffer: what the window does not draw
// shows its parent, as an unerased window does.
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

    CBufferedWindow(QWidget* parent, const char* className, DWORD style, DWORD exStyle);
    ~CBufferedWindow() override;

    CWindowSurface& Surface() { return *m_surface; }
    QWidget* Client() const { return m_client; }
    // The client area: the widget less its border and visible scroll bars.
    QRect ClientRect() const;
    QSize ClientSize() const { return ClientRect().size(); }
    // Lays out client area and bars and sizes the buffer; a change of size invalidates all.
    void SyncSize();
    // The client size to report in WM_SIZE; false when it was reported already.
    bool TakeSizeReport(CSize* size);
    // nBar: 0 horizontal, 1 vertical; null when the window was made without that bar.
    Bar* ScrollBarState(int nBar);
    void UpdateScrollBar(int nBar);
    // Erases the given area with the class background; a see-through window becomes clear there.
    void EraseBackground(CDC& dc, const CRect& area);
    bool HasBackground() const { return m_background != nullptr; }
    bool SeeThrough() const { return m_background == nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void OnScrollAction(int nBar, int action);
    void OnSliderReleased(int nBar);
    void SendScroll(int nBar, int code, int pos);
    std::unique_ptr<CWindowSurface> m_surface;
    QWidget* m_client = nullptr;
    std::array<Bar, 2> m_bars;
    std::array<bool, 2> m_hasBar{false, false};
    HBRUSH m_background = nullptr;
    DWORD m_style;
    DWORD m_exStyle;
    int m_border = 0;
    CSize m_reported{-1, -1};
};

// Hooks of CWnd for buffered windows.
QWidget* CreateWindowWidget(QWidget* parent, const char* className, DWORD style, DWORD exStyle);
// The widget children and the client area belong to (the window's own widget for other windows).
QWidget* WindowClientWidget(QWidget* w);
CWindowSurface* WindowSurfaceOf(QWidget* w);
CSize WindowClientSize(QWidget* w);
// Lays out a buffered window after a resize of its widget; false when its client size is the one
// reported last (the client area's own resize, for instance).
bool WindowResized(QWidget* w, CSize* clientSize);
void RedrawWindowTree(QWidget* w, const CRect* rect, UINT flags);
// The default handling of WM_PAINT (begin and end a paint) and WM_ERASEBKGND (the class
// background); false and FALSE for windows without a buffer.
bool DefaultPaint(CWnd* wnd);
BOOL EraseWindowBackground(CWnd* wnd, CDC* dc);
