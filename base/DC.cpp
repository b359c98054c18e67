/*
 * Turns drawing calls into calls on a CDrawDevice, adding the state the device does not hold:
 * selected objects, modes, text alignment, position and clip. That state sits in m_s, which SaveDC
 * pushes and RestoreDC brings back whole. Selecting an object stores both its pointer, to hand
 * back later, and a copy of its description, which drawing uses. The clip is the exception to
 * passing state with each call: the device keeps it, so ApplyClip must follow each change of clip
 * or device. A memory context gets its device only when a bitmap is selected into it.
 */
#include "base/DC.h"

#include <cstring>

#include "base/FixedMetrics.h"
#include "base/PixelDevice.h"
#include "base/Raster.h"

namespace {

template <class T>
T* Stock(int index) {
    return static_cast<T*>(GetStockObject(index));
}

}  // namespace

// Starts with stock objects selected, so the descriptions are filled before the first drawing call
// and the first SelectObject of a pen, brush or font has an old object to return.
CDC::CDC() {
    m_s.pen = Stock<CPen>(BLACK_PEN);
    m_s.brush = Stock<CBrush>(WHITE_BRUSH);
    m_s.font = Stock<CFont>(SYSTEM_FONT);
    m_s.penSpec = m_s.pen->Spec();
    m_s.brushSpec = m_s.brush->Spec();
    m_s.fontSpec = m_s.font->Spec();
}

CDC::CDC(std::shared_ptr<CDrawDevice> device) : CDC() { SetDevice(std::move(device)); }

CDC::~CDC() = default;

// The clip is sent again because the new device knows nothing of the one set here.
void CDC::SetDevice(std::shared_ptr<CDrawDevice> device) {
    m_device = std::move(device);
    ApplyClip();
}

// Refused when the context already has a device or is a memory context; DeleteDC makes it usable
// again. Until a bitmap is selected there is no device, so drawing goes nowhere.
bool CDC::CreateCompatibleDC(CDC* pDC) {
    if (m_device || m_memory) return false;
    m_memory = true;
    m_compatible = pDC ? pDC->m_device : nullptr;
    return true;
}

// Drops the device and the bitmap, but leaves the pen, brush, font, modes and clip as they are.
// The result tells whether there was anything to drop.
bool CDC::DeleteDC() {
    const bool had = m_device || m_memory;
    m_device.reset();
    m_compatible.reset();
    m_bitmapPixels.reset();
    m_memory = false;
    m_s.bitmap = nullptr;
    return had;
}

// The description is copied here, so a later change to the pen shows only after it is selected
// again. Null means the pen was refused and the old one stays.
CPen* CDC::SelectObject(CPen* pen) {
    if (!pen || !pen->GetSafeHandle()) return nullptr;
    CPen* old = m_s.pen;
    m_s.pen = pen;
    m_s.penSpec = pen->Spec();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->GetSafeHandle()) return nullptr;
    CBrush* old = m_s.brush;
    m_s.brush = brush;
    m_s.brushSpec = brush->Spec();
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->GetSafeHandle()) return nullptr;
    CFont* old = m_s.font;
    m_s.font = font;
    m_s.fontSpec = font->Spec();
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only a memory context takes a bitmap.
    if (!m_memory || !bitmap || !bitmap->GetSafeHandle()) return nullptr;
    // Null for the first bitmap selected, so here a null result does not by itself mean failure.
    CBitmap* old = m_s.bitmap;
    m_s.bitmap = bitmap;
    m_bitmapPixels = bitmap->Pixels();
    BindBitmapDevice();
    return old;
}

// Asks the device the context was made from for a bitmap device first, so that drawing matches it,
// and falls back to CPixelDevice when there is none or it declines. The device is given the same
// pixel buffer that m_bitmapPixels shares, which is how StretchBlt can later read what was drawn.
void CDC::BindBitmapDevice() {
    std::unique_ptr<CDrawDevice> dev;
    if (m_bitmapPixels) {
        if (m_compatible) dev = m_compatible->CreateBitmapDevice(m_bitmapPixels);
        if (!dev) dev = std::make_unique<CPixelDevice>(m_bitmapPixels);
    }
    SetDevice(std::shared_ptr<CDrawDevice>(std::move(dev)));
}

// Each cast picks the typed overload for the object's kind. A region is not selected this way;
// SelectClipRgn takes it.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object) return nullptr;
    switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region: return nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

// A mode out of range is ignored, yet the current one is still returned, so the caller cannot tell
// from the result.
int CDC::SetROP2(int mode) {
    const int old = m_s.modes.rop2;
    if (mode >= R2_BLACK && mode <= R2_WHITE) m_s.modes.rop2 = mode;
    return old;
}

int CDC::SetBkMode(int mode) {
    const int old = m_s.modes.bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE) m_s.modes.bkMode = mode;
    return old;
}

// Only the low 24 bits are kept, so a flag in the top byte of a COLORREF is lost: 0x02FF8040
// becomes 0xFF8040.
COLORREF CDC::SetBkColor(COLORREF colour) {
    const COLORREF old = m_s.modes.bkColour;
    m_s.modes.bkColour = colour & 0xFFFFFF;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    const COLORREF old = m_s.textColour;
    m_s.textColour = colour & 0xFFFFFF;
    return old;
}

unsigned CDC::SetTextAlign(unsigned flags) {
    const unsigned old = m_s.textAlign;
    m_s.textAlign = flags;
    return old;
}

int CDC::SetPolyFillMode(int mode) {
    const int old = m_s.modes.polyFillMode;
    if (mode == ALTERNATE || mode == WINDING) m_s.modes.polyFillMode = mode;
    return old;
}

int CDC::SetStretchBltMode(int mode) {
    const int old = m_s.stretchMode;
    m_s.stretchMode = mode;
    return old;
}

int CDC::SaveDC() {
    m_saved.push_back(m_s);
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int saved) {
    const int n = static_cast<int>(m_saved.size());
    // A negative number counts back from the newest: with three states saved, -1 gives 3 and -2
    // gives 2.
    const int target = saved < 0 ? n + 1 + saved : saved;
    if (target < 1 || target > n) return false;
    m_s = m_saved[static_cast<size_t>(target - 1)];
    // The restored state leaves the stack together with those saved after it; restoring 2 of 3
    // keeps only state 1.
    m_saved.resize(static_cast<size_t>(target - 1));
    ApplyClip();
    return true;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = m_s.position;
    m_s.position = CPoint(x, y);
    return old;
}

// The position moves even without a device, so later relative drawing and GetCurrentPosition stay
// consistent.
bool CDC::LineTo(int x, int y) {
    const CPoint to(x, y);
    if (m_device) m_device->Line(m_s.position, to, m_s.penSpec, m_s.modes);
    m_s.position = to;
    return true;
}

// Neither uses nor moves the current position, unlike LineTo.
bool CDC::Polyline(const CPoint* points, int count) {
    if (!points || count < 2) return false;
    if (m_device) {
        // Each segment leaves out its end point, as LineTo does, so no pixel is drawn twice.
        for (int i = 0; i + 1 < count; ++i) m_device->Line(points[i], points[i + 1], m_s.penSpec, m_s.modes);
    }
    return true;
}

bool CDC::Rectangle(int l, int t, int r, int b) {
    if (m_device) m_device->Rectangle(CRect(l, t, r, b), m_s.penSpec, m_s.brushSpec, m_s.modes);
    return true;
}

bool CDC::Ellipse(int l, int t, int r, int b) {
    if (m_device) m_device->Ellipse(CRect(l, t, r, b), m_s.penSpec, m_s.brushSpec, m_s.modes);
    return true;
}

bool CDC::Polygon(const CPoint* points, int count) {
    if (!points || count < 2) return false;
    if (m_device) m_device->Polygon(std::vector<CPoint>(points, points + count), m_s.penSpec, m_s.brushSpec, m_s.modes);
    return true;
}

// Uses the brush passed in, not the selected one, which stays selected.
void CDC::FillRect(const CRect* r, CBrush* brush) {
    if (m_device && r && brush && brush->GetSafeHandle()) m_device->FillRect(*r, brush->Spec(), m_s.modes);
}

void CDC::FrameRect(const CRect* r, CBrush* brush) {
    if (m_device && r && brush && brush->GetSafeHandle()) m_device->FrameRect(*r, brush->Spec(), m_s.modes);
}

void CDC::InvertRect(const CRect* r) {
    // DSTINVERT takes nothing from a brush, so an empty description will do.
    if (m_device && r) m_device->PatBlt(*r, LOGBRUSH{}, DSTINVERT, m_s.modes);
}

void CDC::DrawFocusRect(const CRect* r) {
    if (!m_device || !r || r->IsRectEmpty()) return;
    // Every other pixel of the one-pixel frame, inverted.
    raster::SpanSet dots;
    const CRect& f = *r;
    for (int x = f.left; x < f.right; ++x) {
        // A dot is set where x + y is even, so the pattern depends on the place and not on the
        // order of drawing. For (0, 0, 4, 3) the dots are x = 0 and 2 in rows 0 and 2, and (3, 1).
        // The test on the bottom row keeps a frame one pixel high from listing its row twice.
        if ((x + f.top) % 2 == 0) dots.Add(CRect(x, f.top, x + 1, f.top + 1));
        if (f.bottom - 1 > f.top && (x + f.bottom - 1) % 2 == 0) dots.Add(CRect(x, f.bottom - 1, x + 1, f.bottom));
    }
    // The corners belong to the rows above, so the columns leave out the first and last row.
    for (int y = f.top + 1; y < f.bottom - 1; ++y) {
        if ((f.left + y) % 2 == 0) dots.Add(CRect(f.left, y, f.left + 1, y + 1));
        if (f.right - 1 > f.left && (f.right - 1 + y) % 2 == 0) dots.Add(CRect(f.right - 1, y, f.right, y + 1));
    }
    for (const CRect& d : raster::ToRects(dots.Spans())) m_device->PatBlt(d, LOGBRUSH{}, DSTINVERT, m_s.modes);
}

// The result reports only whether the arguments were usable; without a device it is still true.
bool CDC::FillRgn(CRgn* rgn, CBrush* brush) {
    if (!rgn || !rgn->GetSafeHandle() || !brush || !brush->GetSafeHandle()) return false;
    if (m_device) m_device->FillRgn(*rgn, brush->Spec(), m_s.modes);
    return true;
}

bool CDC::FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) {
    if (!rgn || !rgn->GetSafeHandle() || !brush || !brush->GetSafeHandle()) return false;
    if (m_device) m_device->FrameRgn(*rgn, brush->Spec(), w, h, m_s.modes);
    return true;
}

bool CDC::PaintRgn(CRgn* rgn) {
    if (!rgn || !rgn->GetSafeHandle()) return false;
    if (m_device) m_device->FillRgn(*rgn, m_s.brushSpec, m_s.modes);
    return true;
}

bool CDC::PatBlt(int x, int y, int w, int h, std::uint32_t rop) {
    if (m_device) m_device->PatBlt(CRect(x, y, x + w, y + h), m_s.brushSpec, rop, m_s.modes);
    return true;
}

// Returns the masked colour that was asked for, not one read back from the device.
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    if (!m_device) return CLR_INVALID;
    m_device->SetPixel(CPoint(x, y), colour & 0xFFFFFF);
    return colour & 0xFFFFFF;
}

bool CDC::SetPixelV(int x, int y, COLORREF colour) { return SetPixel(x, y, colour) != CLR_INVALID; }

COLORREF CDC::GetPixel(int x, int y) const { return m_device ? m_device->GetPixel(CPoint(x, y)) : CLR_INVALID; }

bool CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, std::uint32_t rop) {
    return StretchBlt(x, y, w, h, src, xs, ys, w, h, rop);
}

bool CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, std::uint32_t rop) {
    // These operations need no source, so they are handled before src is checked and src may be
    // null.
    if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS)
        return PatBlt(x, y, w, h, rop);
    if (!src || !src->m_bitmapPixels) return false;
    if (!m_device) return true;
    const CRect dst(x, y, x + w, y + h);
    const CRect from(xs, ys, xs + ws, ys + hs);
    // Compares pixel buffers rather than contexts, so two contexts sharing one buffer are caught
    // too. Without the copy, overlapping areas could read pixels this call has already written.
    if (src->m_bitmapPixels == m_bitmapPixels) {
        const CBitmapPixels copy = *src->m_bitmapPixels;  // blit within one bitmap
        m_device->StretchBlt(dst, copy, from, rop);
    } else {
        m_device->StretchBlt(dst, *src->m_bitmapPixels, from, rop);
    }
    return true;
}

TextStyle CDC::CurrentTextStyle() const {
    TextStyle st;
    st.font = m_s.fontSpec;
    st.colour = m_s.textColour;
    st.bkMode = m_s.modes.bkMode;
    st.bkColour = m_s.modes.bkColour;
    return st;
}

bool CDC::TextOut(int x, int y, const char* text, int count) {
    if (!text) return false;
    const std::string s(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
    // Measured even without a device, so that the position below still advances.
    const CSize ext = GetTextExtent(s.c_str(), static_cast<int>(s.size()));
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    const unsigned align = m_s.textAlign;
    const bool useCp = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position is the reference point and x and y are ignored.
    CPoint ref = useCp ? m_s.position : CPoint(x, y);
    CPoint topLeft = ref;
    // Centre is tested before right because TA_CENTER contains the TA_RIGHT bit; TA_BASELINE
    // contains TA_BOTTOM in the same way. For text 40 wide at x = 100, centred starts at 80 and
    // right-aligned at 60.
    if ((align & TA_CENTER) == TA_CENTER)
        topLeft.x -= ext.cx / 2;
    else if (align & TA_RIGHT)
        topLeft.x -= ext.cx;
    if ((align & TA_BASELINE) == TA_BASELINE)
        topLeft.y -= tm.tmAscent;
    else if (align & TA_BOTTOM)
        topLeft.y -= ext.cy;
    if (m_device && !s.empty()) m_device->Text(topLeft, s, CurrentTextStyle());
    if (useCp) {
        // Centred text leaves the position alone; otherwise it moves by the width to the far side
        // of the text, ready for the next piece.
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT) {
            m_s.position.x -= ext.cx;
        } else {
            m_s.position.x += ext.cx;
        }
    }
    return true;
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    if (!text) return CSize();
    const std::string s(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
    // Empty text has no width but still a line's height, so layouts that stack lines keep their
    // spacing.
    if (s.empty()) {
        TEXTMETRIC tm;
        GetTextMetrics(&tm);
        return CSize(0, tm.tmHeight);
    }
    return m_device ? m_device->TextExtent(s, m_s.fontSpec) : fixedmetrics::Extent(s, m_s.fontSpec);
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return false;
    *tm = m_device ? m_device->TextMetrics(m_s.fontSpec) : fixedmetrics::Metrics(m_s.fontSpec);
    return true;
}

int CDC::GetDeviceCaps(int index) const { return m_device ? m_device->GetDeviceCaps(index) : 0; }

// The box is written before the device check, so a caller that ignores ERROR still gets a value.
int CDC::GetClipBox(CRect* box) const {
    CRect c = m_device ? m_device->GetClip() : CRect();
    if (box) *box = c;
    if (!m_device) return ERROR;
    return c.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

void CDC::ApplyClip() {
    if (!m_device) return;
    // No value means no limit, which differs from an empty rectangle. With both clips set the
    // overlap counts: base (0, 0, 100, 100) and own (50, 50, 200, 200) give (50, 50, 100, 100).
    std::optional<CRect> eff = m_baseClip;
    if (m_s.clip) {
        if (eff) {
            CRect c;
            c.IntersectRect(*eff, *m_s.clip);
            eff = c;
        } else {
            eff = m_s.clip;
        }
    }
    if (eff)
        m_device->SetClip(&*eff);
    else
        m_device->SetClip(nullptr);
}

// Kept outside m_s, so RestoreDC and SelectClipRgn cannot widen drawing beyond it.
void CDC::SetBaseClip(const std::optional<CRect>& clip) {
    m_baseClip = clip;
    ApplyClip();
}

// Can only narrow the context's own clip. It is stored without a device too, though the result is
// then ERROR.
int CDC::IntersectClipRect(int l, int t, int r, int b) {
    CRect add(l, t, r, b);
    if (m_s.clip) {
        CRect c;
        c.IntersectRect(*m_s.clip, add);
        m_s.clip = c;
    } else {
        m_s.clip = add;
    }
    ApplyClip();
    return GetClipBox(nullptr);
}

// Replaces the context's own clip instead of narrowing it, so it can also widen it, up to the base
// clip.
int CDC::SelectClipRgn(CRgn* rgn) {
    if (rgn) {
        CRect box;
        rgn->GetRgnBox(&box);
        m_s.clip = box;
    } else {
        m_s.clip.reset();
    }
    ApplyClip();
    return GetClipBox(nullptr);
}

// Zero means there is no device; 1 says only that the call was passed on.
int CDC::StartPage() {
    if (!m_device) return 0;
    m_device->StartPage();
    return 1;
}

int CDC::EndPage() {
    if (!m_device) return 0;
    m_device->EndPage();
    return 1;
}
