#pragma once
// The state of one print job or preview, shared by the printing steps of a view.
#include "base/CString.h"
#include "base/Geometry.h"

class CPrintInfo {
public:
    static constexpr unsigned kUnknownMaxPage = 0xFFFF;

    void SetMinPage(unsigned page) { m_nMinPage = page; }
    void SetMaxPage(unsigned page) { m_nMaxPage = page; }
    unsigned GetMinPage() const { return m_nMinPage; }
    unsigned GetMaxPage() const { return m_nMaxPage; }
    // The range the print dialog asked for; the whole document unless set.
    unsigned GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    unsigned GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }

    bool m_bPreview = false;
    bool m_bDirect = false;
    bool m_bContinuePrinting = true;
    unsigned m_nCurPage = 1;
    unsigned m_nNumPreviewPages = 1;
    unsigned m_nFromPage = 0;
    unsigned m_nToPage = 0;
    CRect m_rectDraw;  // the page's printable area in device units, set before each page
    CString m_strPageDesc = "Page %u\nPages %u-%u\n";

private:
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = kUnknownMaxPage;
};
