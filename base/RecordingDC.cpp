/*
 * Turns each drawing or page call into one DrawRecord appended to a shared list, and paints
 * nothing. The device creates a record through Add, which stamps the current page, and the calling
 * method then fills in the fields its shape has; the rest keep their defaults. Measuring calls
 * answer from the fixed metrics and leave no record. CRecordingDC holds the same device it draws
 * through, so its accessors see records as soon as they are made.
 */
#include "base/RecordingDC.h"

#include <cmath>

#include "base/FixedMetrics.h"

// dpi must not be zero, because the page size in millimetres is found by dividing by it.
CRecordingDevice::CRecordingDevice(int horzRes, int vertRes, int dpi)
    : m_horzRes(horzRes), m_vertRes(vertRes), m_dpi(dpi) {}

int CRecordingDevice::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES: return m_horzRes;
    case VERTRES: return m_vertRes;
    case LOGPIXELSX:
    case LOGPIXELSY: return m_dpi;
    // Pixels to millimetres at 25.4 per inch, rounded to nearest: 4800 pixels at 600 dpi give
    // 203.2, so 203.
    case HORZSIZE: return static_cast<int>(std::lround(m_horzRes * 25.4 / m_dpi));
    case VERTSIZE: return static_cast<int>(std::lround(m_vertRes * 25.4 / m_dpi));
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    // The physical page equals the printable one, so a caller that derives margins from the
    // difference gets zero.
    case PHYSICALWIDTH: return m_horzRes;
    case PHYSICALHEIGHT: return m_vertRes;
    default: return 0;
    }
}

void CRecordingDevice::SetClip(const CRect* clip) {
    if (clip)
        m_clip = *clip;
    else
        m_clip.reset();
}

// The clip is stored as given and cut to the page only here: (-10, -10, 100, 100) reads back as
// (0, 0, 100, 100). It does not filter records, so shapes outside it are recorded too.
CRect CRecordingDevice::GetClip() const {
    const CRect page(0, 0, m_horzRes, m_vertRes);
    if (!m_clip) return page;
    CRect c;
    c.IntersectRect(*m_clip, page);
    return c;
}

// The reference points into the vector, so it holds only until the next record is added or the
// list is cleared.
DrawRecord& CRecordingDevice::Add(DrawRecord::Kind kind) {
    DrawRecord r;
    r.kind = kind;
    r.page = m_pages;
    m_records.push_back(std::move(r));
    return m_records.back();
}

void CRecordingDevice::Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::Line);
    r.points = {from, to};
    r.pen = pen;
    r.modes = m;
}

void CRecordingDevice::Rectangle(const CRect& rc, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::Rectangle);
    r.rect = rc;
    r.pen = pen;
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::Ellipse(const CRect& rc, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::Ellipse);
    r.rect = rc;
    r.pen = pen;
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::Polygon(const std::vector<CPoint>& pts, const LOGPEN& pen, const LOGBRUSH& brush,
                               const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::Polygon);
    r.points = pts;
    r.pen = pen;
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::FillRect(const CRect& rc, const LOGBRUSH& brush, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::FillRect);
    r.rect = rc;
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::FrameRect(const CRect& rc, const LOGBRUSH& brush, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::FrameRect);
    r.rect = rc;
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::FillRgn(const CRgn& rgn, const LOGBRUSH& brush, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::FillRgn);
    // Only the bounding box is kept; two regions of different shape with the same box give equal
    // rectangles.
    rgn.GetRgnBox(&r.rect);
    r.brush = brush;
    r.modes = m;
}

void CRecordingDevice::FrameRgn(const CRgn& rgn, const LOGBRUSH& brush, int w, int h, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::FrameRgn);
    rgn.GetRgnBox(&r.rect);
    r.brush = brush;
    r.modes = m;
    r.frameWidth = w;
    r.frameHeight = h;
}

void CRecordingDevice::PatBlt(const CRect& rc, const LOGBRUSH& brush, std::uint32_t rop, const DrawModes& m) {
    DrawRecord& r = Add(DrawRecord::Kind::PatBlt);
    r.rect = rc;
    r.brush = brush;
    r.rop = rop;
    r.modes = m;
}

void CRecordingDevice::SetPixel(CPoint p, COLORREF colour) {
    DrawRecord& r = Add(DrawRecord::Kind::SetPixel);
    r.points = {p};
    r.colour = colour;
}

// The bitmap's pixels are not kept, only where they came from and where they went.
void CRecordingDevice::StretchBlt(const CRect& dst, const CBitmapPixels&, const CRect& srcRect, std::uint32_t rop) {
    DrawRecord& r = Add(DrawRecord::Kind::StretchBlt);
    r.rect = dst;
    r.source = srcRect;
    r.rop = rop;
}

void CRecordingDevice::Text(CPoint topLeft, const std::string& text, const TextStyle& style) {
    DrawRecord& r = Add(DrawRecord::Kind::Text);
    // Uses the same measurement as TextExtent, so the recorded cell agrees with what the caller
    // measured for its layout.
    r.rect = CRect(topLeft, fixedmetrics::Extent(text, style.font));
    r.text = text;
    r.font = style.font;
    r.colour = style.colour;
    r.modes.bkMode = style.bkMode;
    r.modes.bkColour = style.bkColour;
}

CSize CRecordingDevice::TextExtent(const std::string& text, const LOGFONT& font) const {
    return fixedmetrics::Extent(text, font);
}

TEXTMETRIC CRecordingDevice::TextMetrics(const LOGFONT& font) const { return fixedmetrics::Metrics(font); }

void CRecordingDevice::StartPage() {
    // Counted before the record is added, so the StartPage record already bears the new page's
    // number; anything drawn before the first page has page 0.
    ++m_pages;
    Add(DrawRecord::Kind::StartPage);
}

void CRecordingDevice::EndPage() { Add(DrawRecord::Kind::EndPage); }

CRecordingDC::CRecordingDC(int horzRes, int vertRes, int dpi)
    : m_recorder(std::make_shared<CRecordingDevice>(horzRes, vertRes, dpi)) {
    SetDevice(m_recorder);
}

// Returns copies, which stay valid after Clear or further drawing. As 0 selects every page, text
// drawn before the first StartPage cannot be asked for alone.
std::vector<DrawRecord> CRecordingDC::Texts(int page) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : m_recorder->m_records)
        if (r.kind == DrawRecord::Kind::Text && (page == 0 || r.page == page)) out.push_back(r);
    return out;
}

// Page numbers start again at 1 with the next StartPage; the clip stays as it was.
void CRecordingDC::Clear() {
    m_recorder->m_records.clear();
    m_recorder->m_pages = 0;
}
