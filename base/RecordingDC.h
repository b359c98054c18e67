#pragma once
// A device context that records what is drawn instead of drawing it, with fixed font metrics
// (FixedMetrics.h), for tests of reports and drawings. Text records hold the resolved top-left
// corner of the text cell and its extent.
#include <optional>
#include <string>
#include <vector>

#include "base/DC.h"

struct DrawRecord {
    enum class Kind {
        Line,
        Rectangle,
        Ellipse,
        Polygon,
        FillRect,
        FrameRect,
        FillRgn,
        FrameRgn,
        PatBlt,
        SetPixel,
        StretchBlt,
        Text,
        StartPage,
        EndPage
    };
    Kind kind = Kind::Line;
    int page = 0;                // pages started before this record
    std::vector<CPoint> points;  // line ends, polygon corners, pixel
    CRect rect;                  // shape, destination or text cell
    CRect source;                // blit source
    std::string text;
    LOGFONT font;
    COLORREF colour = 0;  // text or pixel colour
    LOGPEN pen;
    LOGBRUSH brush;
    DrawModes modes;
    std::uint32_t rop = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

class CRecordingDevice : public CDrawDevice {
public:
    // Printer-like defaults: 600 dots per inch on a printable area of 8 x 11 inches.
    CRecordingDevice(int horzRes = 4800, int vertRes = 6600, int dpi = 600);

    int GetDeviceCaps(int index) const override;
    void SetClip(const CRect* clip) override;
    CRect GetClip() const override;
    void Line(CPoint from, CPoint to, const LOGPEN& pen, const DrawModes& m) override;
    void Rectangle(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void Ellipse(const CRect& r, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void Polygon(const std::vector<CPoint>& pts, const LOGPEN& pen, const LOGBRUSH& brush, const DrawModes& m) override;
    void FillRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) override;
    void FrameRect(const CRect& r, const LOGBRUSH& brush, const DrawModes& m) override;
    void FillRgn(const CRgn& rgn, const LOGBRUSH& brush, const DrawModes& m) override;
    void FrameRgn(const CRgn& rgn, const LOGBRUSH& brush, int w, int h, const DrawModes& m) override;
    void PatBlt(const CRect& r, const LOGBRUSH& brush, std::uint32_t rop, const DrawModes& m) override;
    void SetPixel(CPoint p, COLORREF colour) override;
    void StretchBlt(const CRect& dst, const CBitmapPixels& src, const CRect& srcRect, std::uint32_t rop) override;
    void Text(CPoint topLeft, const std::string& text, const TextStyle& style) override;
    CSize TextExtent(const std::string& text, const LOGFONT& font) const override;
    TEXTMETRIC TextMetrics(const LOGFONT& font) const override;
    void StartPage() override;
    void EndPage() override;

    std::vector<DrawRecord> m_records;
    int m_pages = 0;

private:
    DrawRecord& Add(DrawRecord::Kind kind);
    int m_horzRes;
    int m_vertRes;
    int m_dpi;
    std::optional<CRect> m_clip;
};

class CRecordingDC : public CDC {
public:
    CRecordingDC(int horzRes = 4800, int vertRes = 6600, int dpi = 600);
    const std::vector<DrawRecord>& Records() const { return m_recorder->m_records; }
    // The text records, optionally of one page (1-based; 0 for all).
    std::vector<DrawRecord> Texts(int page = 0) const;
    int PageCount() const { return m_recorder->m_pages; }
    void Clear();

private:
    std::shared_ptr<CRecordingDevice> m_recorder;
};
