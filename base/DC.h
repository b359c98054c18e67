#pragma once
// The device context: selected pen, brush, font and bitmap, drawing modes and current position,
// over a drawing device (DrawDevice.h). Device pixels, y downwards; right and bottom edges and
// the end point of a line are excluded. A context without a device draws nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/CString.h"
#include "base/DrawDevice.h"
#include "base/GdiObjects.h"
#include "base/Geometry.h"

class CDC {
public:
    CDC();
    explicit CDC(std::shared_ptr<CDrawDevice> device);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A new device keeps the selected objects, modes and position.
    void SetDevice(std::shared_ptr<CDrawDevice> device);
    CDrawDevice* GetDevice() const { return m_device.get(); }
    const void* GetSafeHdc() const { return m_device.get(); }

    // A memory context: drawing goes into the bitmap selected into it, made like pDC's device.
    bool CreateCompatibleDC(CDC* pDC);
    bool DeleteDC();
    bool IsPrinting() const { return m_bPrinting; }
    bool m_bPrinting = false;

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return m_s.pen; }
    CBrush* GetCurrentBrush() const { return m_s.brush; }
    CFont* GetCurrentFont() const { return m_s.font; }
    CBitmap* GetCurrentBitmap() const { return m_s.bitmap; }

    int SetROP2(int mode);
    int GetROP2() const { return m_s.modes.rop2; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_s.modes.bkMode; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_s.modes.bkColour; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_s.textColour; }
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const { return m_s.textAlign; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_s.modes.polyFillMode; }
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_s.stretchMode; }

    // Saved states are numbered from 1; RestoreDC(-1) returns to the last one.
    int SaveDC();
    bool RestoreDC(int saved);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_s.position; }
    bool Polyline(const CPoint* points, int count);
    bool Rectangle(int l, int t, int r, int b);
    bool Rectangle(const CRect* r) { return r && Rectangle(r->left, r->top, r->right, r->bottom); }
    bool Rectangle(const CRect& r) { return Rectangle(&r); }
    bool Ellipse(int l, int t, int r, int b);
    bool Ellipse(const CRect* r) { return r && Ellipse(r->left, r->top, r->right, r->bottom); }
    bool Ellipse(const CRect& r) { return Ellipse(&r); }
    bool Polygon(const CPoint* points, int count);
    void FillRect(const CRect* r, CBrush* brush);
    void FrameRect(const CRect* r, CBrush* brush);
    void InvertRect(const CRect* r);
    // A dotted frame drawn with XOR: drawing it again removes it.
    void DrawFocusRect(const CRect* r);
    bool FillRgn(CRgn* rgn, CBrush* brush);
    bool FrameRgn(CRgn* rgn, CBrush* brush, int w, int h);
    bool PaintRgn(CRgn* rgn);
    bool PatBlt(int x, int y, int w, int h, std::uint32_t rop);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(CPoint p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
    bool SetPixelV(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    // The source is the bitmap selected into src; false when it has none.
    bool BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, std::uint32_t rop);
    bool StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, std::uint32_t rop);

    // (x, y) is the reference point of the text alignment: the top-left of the text cell by default.
    bool TextOut(int x, int y, const char* text, int count);
    bool TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
    bool GetTextMetrics(TEXTMETRIC* tm) const;
    // The selected font's description.
    const LOGFONT& GetFontSpec() const { return m_s.fontSpec; }

    int GetDeviceCaps(int index) const;
    int GetClipBox(CRect* box) const;
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const CRect* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    // Null: back to the clip the context was made with; a region clips to its bounding box.
    int SelectClipRgn(CRgn* rgn);

    // Page boundaries of a print job.
    int StartPage();
    int EndPage();

protected:
    // The clip the owner gives (a paint's update rectangle); IntersectClipRect narrows it.
    void SetBaseClip(const std::optional<CRect>& clip);

private:
    struct State {
        CPen* pen = nullptr;
        CBrush* brush = nullptr;
        CFont* font = nullptr;
        CBitmap* bitmap = nullptr;
        LOGPEN penSpec;
        LOGBRUSH brushSpec;
        LOGFONT fontSpec;
        DrawModes modes;
        COLORREF textColour = 0;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int stretchMode = BLACKONWHITE;
        CPoint position;
        std::optional<CRect> clip;
    };
    void ApplyClip();
    void BindBitmapDevice();
    TextStyle CurrentTextStyle() const;

    std::shared_ptr<CDrawDevice> m_device;
    std::shared_ptr<CDrawDevice> m_compatible;  // device a memory context was made from
    std::shared_ptr<CBitmapPixels> m_bitmapPixels;
    bool m_memory = false;
    std::optional<CRect> m_baseClip;
    State m_s;
    std::vector<State> m_saved;
};
