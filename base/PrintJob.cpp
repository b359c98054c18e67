/*
 * Runs a print job by calling a view's steps in a fixed order. RunPrintJob prepares a session,
 * begins it, prints pages until the range or the view stops it, then ends it. The session and the
 * view share one CPrintInfo, through which the view steers the job. The begun and ended flags
 * confine PrintPage to the time between Begin and End.
 */
#include "base/PrintJob.h"

#include <algorithm>

// PrintPage sets the flag before this call, so with an unknown page count page 1 passes and page 2
// ends the job.
void CPrintSteps::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    if (pInfo && pInfo->GetMaxPage() == CPrintInfo::kUnknownMaxPage)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

CPrintSession::CPrintSession(CPrintSteps& steps, CDC& dc, CPrintInfo& info) : m_steps(steps), m_dc(dc), m_info(info) {}

CPrintSession::~CPrintSession() { End(); }

bool CPrintSession::Prepare() { return m_steps.OnPreparePrinting(&m_info) != 0; }

void CPrintSession::Begin() {
    if (m_begun) return;
    m_begun = true;
    m_dc.m_bPrinting = true;
    m_steps.OnBeginPrinting(&m_dc, &m_info);
}

bool CPrintSession::PrintPage(unsigned page) {
    if (!m_begun || m_ended) return false;
    m_info.m_nCurPage = page;
    m_info.m_bContinuePrinting = true;
    m_steps.OnPrepareDC(&m_dc, &m_info);
    if (!m_info.m_bContinuePrinting) return false;
    m_dc.StartPage();
    m_info.m_rectDraw = CRect(0, 0, m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES));
    m_steps.OnPrint(&m_dc, &m_info);
    m_dc.EndPage();
    return true;
}

void CPrintSession::End() {
    if (!m_begun || m_ended) return;
    m_ended = true;
    m_steps.OnEndPrinting(&m_dc, &m_info);
    m_dc.m_bPrinting = false;
}

unsigned CPrintSession::FirstPage() const { return std::max(1u, std::max(m_info.GetMinPage(), m_info.GetFromPage())); }

unsigned CPrintSession::LastPage() const {
    return std::min(std::min(m_info.GetMaxPage(), m_info.GetToPage()), CPrintInfo::kUnknownMaxPage);
}

int RunPrintJob(CPrintSteps& steps, CDC& dc, CPrintInfo& info) {
    CPrintSession session(steps, dc, info);
    if (!session.Prepare()) return -1;
    session.Begin();
    int printed = 0;
    // LastPage is read again on each pass, so a maximum page set by the view while printing still
    // moves the end.
    for (unsigned page = session.FirstPage(); page <= session.LastPage(); ++page) {
        if (!session.PrintPage(page)) break;
        ++printed;
    }
    session.End();
    return printed;
}
