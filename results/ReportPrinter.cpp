/*
 * Lays out and draws the pages of a report, while a body obtained from the chooser supplies their
 * content. BeginJob makes the fonts, measures the page and has the body paginate; PrintPage then
 * draws header, body and footer of one page. Cursor, page size and line height live in the model,
 * where the bodies can share them, and the text primitives move the cursor on. Within a body,
 * PrintText shows only a window of lines and, while measuring, notes texts instead of drawing
 * them.
 */
#include "results/ReportPrinter.h"

#include <algorithm>
#include <utility>

#include "base/DC.h"
#include "base/PrintInfo.h"
#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* kUnknownSelection = "Unknow Print Selection";
constexpr const char* kFace = "Arial";

PrintFont MakePrintFont(int height, int weight, bool italic) { return PrintFont{kFace, height, weight, italic}; }

void CreateFromSpec(CFont& font, const PrintFont& spec) {
    // Frees the font of an earlier job, since a font object must be empty before CreateFont
    // attaches a new handle.
    font.DeleteObject();
    font.CreateFont(spec.m_height, 0, 0, 0, spec.m_weight, spec.m_italic ? 1 : 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 4, spec.m_face.c_str());
}

}  // namespace

std::string ReportFileName(const std::string& path) {
    // Both separators count, so "a/b\c.txt" gives "c.txt". A path that ends in a separator gives
    // an empty name.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

CReportPrinter::CReportPrinter(CLandfillModel& model, ReportChooser choose)
    : m_model(model), m_choose(std::move(choose)) {}

// Frees the fonts of a job that was not ended.
CReportPrinter::~CReportPrinter() { EndJob(); }

int CReportPrinter::BeginJob(CDC* pDC, bool preview) {
    CLandfillModel& m = m_model;
    // Whole pixels per point: 600 dpi gives 8, not 8.33, so the 10 point fonts are 80 pixels high.
    const int ppp = pDC->GetDeviceCaps(LOGPIXELSY) / 72;
    m.m_fontSmall = MakePrintFont(static_cast<int>(ppp * 6.0), FW_NORMAL, false);
    m.m_fontBody = MakePrintFont(static_cast<int>(ppp * 10.0), FW_NORMAL, false);
    m.m_fontBold = MakePrintFont(static_cast<int>(ppp * 10.0), FW_BOLD, false);
    m.m_fontItalic = MakePrintFont(static_cast<int>(ppp * 10.0), FW_NORMAL, true);
    m.m_fontBoldItalic = MakePrintFont(static_cast<int>(ppp * 10.0), FW_BOLD, true);
    CreateFromSpec(m_fontSmall, m.m_fontSmall);
    CreateFromSpec(m_fontBody, m.m_fontBody);
    CreateFromSpec(m_fontBold, m.m_fontBold);
    CreateFromSpec(m_fontItalic, m.m_fontItalic);
    CreateFromSpec(m_fontBoldItalic, m.m_fontBoldItalic);

    m.m_pageWidth = pDC->GetDeviceCaps(HORZRES);
    m.m_pageHeight = pDC->GetDeviceCaps(VERTRES);
    // The body font must be selected before "#" is measured, because that character's size becomes
    // the unit of margins and lines.
    pDC->SelectObject(&m_fontBody);
    const CSize hash = pDC->GetTextExtent("#", 1);
    m.m_charWidth = hash.cx;
    // A device without a text height still gets lines, so that the division below holds.
    m.m_lineHeight = std::max(1, static_cast<int>(1.5 * hash.cy));
    // Four lines are held back: a page of 6000 pixels with lines of 120 has room for 50 and gets
    // 46.
    m.m_linesPerPage = m.m_pageHeight / m.m_lineHeight - 4;
    // Set before paginating, because PrintParagraph makes wider gaps for a printer and may wrap
    // differently.
    m.m_printToPrinter = !preview;
    return PaginateReport(pDC);
}

void CReportPrinter::EndJob() {
    for (CFont* f : {&m_fontSmall, &m_fontBody, &m_fontBold, &m_fontItalic, &m_fontBoldItalic}) f->DeleteObject();
}

int CReportPrinter::PaginateReport(CDC* pDC) {
    // The body lives only for this call and PrintBody asks for another, so whatever printing needs
    // from the pagination has to be kept outside it, as the page-start records are.
    if (std::unique_ptr<CReportBody> body = m_choose(*this, m_model.m_printSelection)) return body->Paginate(pDC);
    AfxMessageBox(kUnknownSelection, MB_OK);
    // One page, so that its header and footer are still drawn.
    m_model.m_pageStarts.assign(1, PageStart{});
    return 1;
}

int CReportPrinter::LeftMargin() const { return 8 * m_model.m_charWidth; }

void CReportPrinter::SetX(int characters) { m_model.m_printX = characters * m_model.m_charWidth; }

int CReportPrinter::BeginPagination(CDC* pDC) {
    CLandfillModel& m = m_model;
    m.m_pageStarts.clear();
    pDC->SelectObject(&m_fontSmall);
    m.m_printX = 8 * pDC->GetTextExtent("#", 1).cx;
    m.m_printY = 0;
    // The four are the title, the site line, the line with preparer and project title, and the
    // blank line that BeginBody leaves. A description that wraps to two lines makes a header of 6.
    // It is measured in the small font from the x at which PrintHeader starts it.
    const int header = 4 + PrintParagraph(pDC, m.m_projectInfo[3].c_str(), false);
    pDC->SelectObject(&m_fontBody);
    m_headerLines = header;
    return header;
}

void CReportPrinter::BeginBody(CDC* pDC, int firstLine, int endLine) {
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_fontBody);
    m_model.m_printX = LeftMargin();
    m_model.m_printY += m_model.m_lineHeight;
    m_bodyTop = m_model.m_printY;
    m_firstLine = std::max(0, firstLine);
    m_endLine = endLine;
    m_inBody = true;
}

// The first header line stands one small-font height below the top; the lines below it are
// body lines apart, so page line L (the title being line 1) has its top at hs + (L - 2) lines.
int CReportPrinter::FirstBodyLineTop(CDC* pDC) {
    CFont* previous = pDC->SelectObject(&m_fontSmall);
    const int hs = pDC->GetTextExtent("#", 1).cy;
    if (previous) pDC->SelectObject(previous);
    // Must agree with the steps of PrintHeader and BeginBody: a header of 6 lines puts the body
    // five line heights below hs.
    return hs + (m_headerLines - 1) * m_model.m_lineHeight;
}

int CReportPrinter::LastBodyLineTop(CDC* pDC) {
    // With 46 lines per page and a header of 6, 40 body lines remain and the last starts 39 lines
    // below the first.
    return FirstBodyLineTop(pDC) + (m_model.m_linesPerPage - m_headerLines - 1) * m_model.m_lineHeight;
}

// Starts the counts afresh. EndMeasure leaves them alone, so they can be read after it.
void CReportPrinter::BeginMeasure() {
    m_measuring = true;
    m_lowestText = 0;
    m_textsShown = 0;
    m_contentShown = 0;
    m_endsWithHeading = false;
}

void CReportPrinter::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
    CLandfillModel& m = m_model;
    const unsigned n = pInfo->m_nCurPage;
    if (n < 1 || n > m.m_pageStarts.size()) return;
    m.m_printToPrinter = !pInfo->m_bPreview;
    CFont* previous = pDC->SelectObject(&m_fontSmall);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    // Read anew for each page, as the width is reduced below; without this it would shrink from
    // page to page.
    m.m_pageWidth = pDC->GetDeviceCaps(HORZRES);
    m.m_pageHeight = pDC->GetDeviceCaps(VERTRES);
    PrintHeader(pDC);
    pDC->SelectObject(&m_fontBody);
    // The header had the full width. From here PrintParagraph, the value columns and the footer
    // work with a width 16 characters smaller.
    m.m_pageWidth -= 16 * m.m_charWidth;
    PrintBody(pDC, pInfo);
    // Otherwise PrintText would filter and shift the next page's header by this body's line
    // window.
    m_inBody = false;
    PrintFooter(pDC, pInfo);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    if (previous) pDC->SelectObject(previous);
}

void CReportPrinter::PrintHeader(CDC* pDC) {
    CLandfillModel& m = m_model;
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(static_cast<int>(0.5 * m.m_pageWidth), 0,
                 CString(theLanguageTable.GetText(m.m_printSelection == 0 ? kTextReportTitleModelReport
                                                                          : kTextReportTitleResultsReport)));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const CSize hash = pDC->GetTextExtent("#", 1);
    const int left = 8 * hash.cx;
    m.m_printX = left;
    m.m_printY = hash.cy;
    PrintText(pDC, FormatText(theLanguageTable.Lookup(kTextReportTitleSiteName), m.m_projectInfo[1]).c_str());
    NewPrintLine();
    m.m_printX = left;
    PrintText(pDC, FormatText(theLanguageTable.Lookup(kTextReportTitlePrepared), m.m_projectInfo[2]).c_str());
    // The project title shares the preparer's line from mid-page, so only x changes here.
    m.m_printX = static_cast<int>(0.5 * m.m_pageWidth);
    PrintText(pDC, FormatText(theLanguageTable.Lookup(kTextReportTitleProjectTitle), m.m_projectInfo[0]).c_str());
    NewPrintLine();
    m.m_printX = left;
    PrintParagraph(pDC, m.m_projectInfo[3].c_str(), true);
    // PrintParagraph has left y one line below the top of its last line, and the rule goes there.
    pDC->MoveTo(left, m.m_printY);
    pDC->LineTo(m.m_pageWidth - left, m.m_printY);
}

void CReportPrinter::PrintBody(CDC* pDC, CPrintInfo* pInfo) {
    if (std::unique_ptr<CReportBody> body = m_choose(*this, m_model.m_printSelection))
        body->PrintPage(pDC, pInfo);
    else
        AfxMessageBox(kUnknownSelection, MB_OK);
}

void CReportPrinter::PrintFooter(CDC* pDC, CPrintInfo* pInfo) {
    CLandfillModel& m = m_model;
    pDC->SelectObject(&m_fontSmall);
    const int ws = pDC->GetTextExtent("#", 1).cx;
    const int y = m.m_pageHeight - m.m_lineHeight;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(8 * ws, y, CString(ReportFileName(m.m_filePath)));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(static_cast<int>(0.5 * m.m_pageWidth), y, CString(m.m_footerText));
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(m.m_pageWidth, y,
                 CString(FormatText("Page %d of %d", static_cast<int>(pInfo->m_nCurPage),
                                    static_cast<int>(pInfo->GetMaxPage()))));
}

void CReportPrinter::PrintText(CDC* pDC, const CString& text) {
    CLandfillModel& m = m_model;
    int y = m.m_printY;
    bool shown = true;
    if (m_inBody && m.m_lineHeight > 0) {
        const int line = (m.m_printY - m_bodyTop) / m.m_lineHeight;
        shown = line >= m_firstLine && (m_endLine < 0 || line < m_endLine);
        y -= m_firstLine * m.m_lineHeight;
    }
    if (shown && m_measuring) {
        if (!text.IsEmpty()) {
            // The first text replaces the initial 0, so that a y below zero would count too.
            m_lowestText = m_textsShown == 0 ? y : std::max(m_lowestText, y);
            ++m_textsShown;
            if (!m_heading) ++m_contentShown;
            m_endsWithHeading = m_heading;
        }
    } else if (shown) {
        pDC->TextOut(m.m_printX, y, text);
    }
    // The cursor moves on for hidden and measured text as well, which keeps the layout the same
    // whether or not it is drawn.
    if (!text.IsEmpty()) m.m_printX += pDC->GetTextExtent(text).cx;
}

void CReportPrinter::PrintHeading(CDC* pDC, CFont& font, const CString& text) {
    // The flag is up just for this line, so that PrintText can tell headings from content and note
    // when a heading comes last.
    m_heading = true;
    PrintInFont(pDC, font, text);
    m_heading = false;
}

// The step to the next line stays that of the body font, whatever font is given.
void CReportPrinter::PrintInFont(CDC* pDC, CFont& font, const CString& text) {
    pDC->SelectObject(&font);
    PrintLine(pDC, text);
    pDC->SelectObject(&m_fontBody);
}

void CReportPrinter::PrintLine(CDC* pDC, const CString& text) {
    PrintText(pDC, text);
    NewPrintLine();
}

void CReportPrinter::NewPrintLine() {
    m_model.m_printX = LeftMargin();
    m_model.m_printY += m_model.m_lineHeight;
}

// Takes the text word by word and moves the cursor alike with and without drawing, so a dry run
// counts the lines that drawing will need. It starts at the current x, but later lines start at
// LeftMargin.
int CReportPrinter::PrintParagraph(CDC* pDC, const CString& text, bool draw) {
    CLandfillModel& m = m_model;
    const std::string& s = text.str();
    int lines = 0;
    size_t p = 0;
    while (p < s.size()) {
        // Without a further space, find gives npos, and the minimum turns that into the end of the
        // text.
        const size_t sp = std::min(s.find(' ', p), s.size());
        const size_t lf = s.find('\n', p);
        const bool lineBreak = lf != std::string::npos && lf < sp;
        size_t end = lineBreak ? lf : sp;
        // The carriage return of a CR LF pair is not printed; a lone line feed keeps the
        // character before it.
        if (lineBreak && end > p && s[end - 1] == '\r') --end;
        const CString word(s.substr(p, end - p));
        p = lineBreak ? lf + 1 : sp + 1;
        const int width = word.IsEmpty() ? 0 : pDC->GetTextExtent(word).cx;
        // Words are not split: one wider than the line goes to a new line and runs past the edge.
        if (m.m_printX + width > m.m_pageWidth) {
            m.m_printX = LeftMargin();
            m.m_printY += m.m_lineHeight;
            ++lines;
        }
        if (draw)
            PrintText(pDC, word);
        else
            m.m_printX += width;
        if (lineBreak) {
            m.m_printX = LeftMargin();
            m.m_printY += m.m_lineHeight;
            ++lines;
        } else {
            // A printer gets half a character on top of the space.
            if (m.m_printToPrinter) m.m_printX = static_cast<int>(m.m_printX + 0.5 * m.m_charWidth);
            if (draw)
                PrintText(pDC, " ");
            else
                m.m_printX += pDC->GetTextExtent(" ", 1).cx;
        }
    }
    // Closes the last line, which the count then includes: an empty text takes 1 line, and "a"
    // followed by a line feed takes 2.
    m.m_printX = LeftMargin();
    m.m_printY += m.m_lineHeight;
    return lines + 1;
}

void CReportPrinter::PrintLabelValue(CDC* pDC, const CString& label, const CString& value, bool newLine,
                                     double column) {
    CLandfillModel& m = m_model;
    const double c = LeftMargin() + column * m.m_pageWidth;
    PrintText(pDC, label);
    // With characters 50 wide, a page width of 4000 and column 0.5, the value starts at 400 + 2000
    // = 2400. A label that ends at 2500 pushes it to 2550.
    m.m_printX = static_cast<int>(std::max(c, static_cast<double>(m.m_printX + m.m_charWidth)));
    if (newLine)
        PrintLine(pDC, value);
    else
        PrintText(pDC, value);
}

void CReportPrinter::PrintLabelString(CDC* pDC, const CString& label, const std::string& value, bool newLine,
                                      double column) {
    PrintLabelValue(pDC, label, CString(value), newLine, column);
}

void CReportPrinter::PrintLabelDouble(CDC* pDC, const CString& label, double value, bool newLine, double column) {
    // "%g" keeps six significant digits, so 1234567 appears as 1.23457e+06.
    PrintLabelValue(pDC, label, CString(FormatText("%g", value)), newLine, column);
}

void CReportPrinter::PrintLabelInt(CDC* pDC, const CString& label, int value, bool newLine, double column) {
    PrintLabelValue(pDC, label, CString(FormatText("%d", value)), newLine, column);
}
