#pragma once
// The page machinery that both printed reports share: the fonts and page metrics of a print
// job, the division into pages (the model's page-start records), the page frame of header,
// rule and footer, the print cursor, and the primitives that print texts, label and value
// pairs and wrapped paragraphs. The report bodies come from the chooser the printer is given
// (ChoosePrintedReport for the program's two), which gets the print selection.
//
// Calling order: BeginJob once (fonts, metrics and the pagination), PrintPage for any page
// in any order and any number of times, EndJob.
#include <functional>
#include <memory>
#include <string>

#include "base/CString.h"
#include "base/GdiObjects.h"
#include "results/ReportBody.h"

class CDC;
class CLandfillModel;
class CPrintInfo;

class CReportPrinter;

// The body of the report a print selection names, on the given printer; null for none.
using ReportChooser = std::function<std::unique_ptr<CReportBody>(CReportPrinter& printer, int selection)>;

class CReportPrinter {
public:
    CReportPrinter(CLandfillModel& model, ReportChooser choose);
    ~CReportPrinter();
    CReportPrinter(const CReportPrinter&) = delete;
    CReportPrinter& operator=(const CReportPrinter&) = delete;

    // Makes the five fonts from the device's resolution, sets the page metrics and paginates
    // the selected report in the printer mode of the job; returns the page count.
    int BeginJob(CDC* pDC, bool preview);
    // The fonts go; the model keeps their descriptions and the page records.
    void EndJob();

    // Pagination of the selected report; the page count (1 for an unknown selection).
    int PaginateReport(CDC* pDC);
    // Page m_nCurPage (1-based) with its header and footer; nothing beyond the last record.
    void PrintPage(CDC* pDC, CPrintInfo* pInfo);

    // Primitives on the model's print cursor.
    void PrintText(CDC* pDC, const CString& text);
    void PrintLine(CDC* pDC, const CString& text);
    void NewPrintLine();
    // Wraps text at the page width; draws only when draw is set; the lines it took.
    int PrintParagraph(CDC* pDC, const CString& text, bool draw);
    // A label and its value in the value column (a fraction of the page width from the left
    // margin), or one character after a label that reaches past the column.
    void PrintLabelValue(CDC* pDC, const CString& label, const CString& value, bool newLine, double column);
    void PrintLabelString(CDC* pDC, const CString& label, const std::string& value, bool newLine, double column);
    void PrintLabelDouble(CDC* pDC, const CString& label, double value, bool newLine, double column);
    void PrintLabelInt(CDC* pDC, const CString& label, int value, bool newLine, double column);

    // Common start of both paginations: the records emptied, the header lines measured (the
    // result) and the body font selected.
    int BeginPagination(CDC* pDC);
    // Common start of both body renderers: left alignment, body font, a blank line under the rule.
    // The body lines from firstLine up to (not including) endLine of what the renderer draws are
    // shown, from the first body line on; a negative endLine shows all.
    void BeginBody(CDC* pDC, int firstLine = 0, int endLine = -1);
    // Top of the page's first and last body line: the line budget counts the header's lines too.
    int FirstBodyLineTop(CDC* pDC);
    int LastBodyLineTop(CDC* pDC);

    // While measuring nothing is drawn; the lowest shown text line and the number of texts shown
    // are noted instead.
    void BeginMeasure();
    void EndMeasure() { m_measuring = false, m_inBody = false; }
    bool Measuring() const { return m_measuring; }
    int LowestTextTop() const { return m_lowestText; }
    int TextsShown() const { return m_textsShown; }
    // Of the texts shown, those that are not headings, and whether the last one was a heading.
    int ContentShown() const { return m_contentShown; }
    bool EndsWithHeading() const { return m_endsWithHeading; }
    // A heading line in the font, then the body font again.
    void PrintHeading(CDC* pDC, CFont& font, const CString& text);
    // A line in the font that is not a heading (a note to the line before it).
    void PrintInFont(CDC* pDC, CFont& font, const CString& text);
    int LeftMargin() const;
    // x := n character widths.
    void SetX(int characters);

    CLandfillModel& Model() { return m_model; }
    CFont m_fontSmall;
    CFont m_fontBody;
    CFont m_fontBold;
    CFont m_fontItalic;
    CFont m_fontBoldItalic;

private:
    void PrintHeader(CDC* pDC);
    void PrintFooter(CDC* pDC, CPrintInfo* pInfo);
    void PrintBody(CDC* pDC, CPrintInfo* pInfo);
    CLandfillModel& m_model;
    ReportChooser m_choose;
    int m_headerLines = 0;
    bool m_measuring = false;
    int m_lowestText = 0;
    int m_textsShown = 0;
    int m_contentShown = 0;
    bool m_endsWithHeading = false;
    bool m_heading = false;  // a heading is being printed
    // The shown window of the body's lines (see BeginBody).
    int m_bodyTop = 0;
    int m_firstLine = 0;
    int m_endLine = -1;
    bool m_inBody = false;
};

// The file name part of a model path: after the last separator, either kind.
std::string ReportFileName(const std::string& path);
