#pragma once
// Device contexts of a window's back buffer. A paint context takes the update area (erasing it
// when asked) and clips to it; a client context draws anywhere in the client area, at any time.
// What either draws is shown once the context ends.
#include <QPointer>

#include "base/DC.h"
#include "platform/WinTypes.h"

class CWnd;
class CWindowSurface;

struct PAINTSTRUCT {
    CRect rcPaint;
    BOOL fErase = FALSE;  // the background still needs erasing
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
    HWND m_hWnd = nullptr;

protected:
    CClientDC(CWnd* pWnd, bool paint);
    QPointer<CWindowSurface> m_surface;
};

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    PAINTSTRUCT m_ps;
};

// The whole window; with no frame of its own drawn here, the same as the client area.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};
