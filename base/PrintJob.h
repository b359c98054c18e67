#pragma once
// The printing steps of a view and the order in which a print job or a preview calls them:
// prepare, begin, then for every page prepare the context and print it, and end.
#include "base/DC.h"
#include "base/PrintInfo.h"

using BOOL = int;  // the printing steps keep the class library's signatures

class CPrintSteps {
public:
    virtual ~CPrintSteps() = default;
    // False cancels the job before anything else happens.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    // While printing: with no page count known, only page 1 is printed.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC*, CPrintInfo*) {}
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

    // A device for the job always exists on this platform (a PDF file or the preview).
    BOOL DoPreparePrinting(CPrintInfo* pInfo) { return pInfo != nullptr; }
};

// One job on one context: Begin once, any pages in any order, End once (also from the destructor).
class CPrintSession {
public:
    CPrintSession(CPrintSteps& steps, CDC& dc, CPrintInfo& info);
    ~CPrintSession();
    CPrintSession(const CPrintSession&) = delete;
    CPrintSession& operator=(const CPrintSession&) = delete;

    bool Prepare();
    void Begin();
    // False when the view's OnPrepareDC ended the job at this page; nothing is printed then.
    bool PrintPage(unsigned page);
    void End();

    // The pages the job covers once begun: from the first page to the last known one.
    unsigned FirstPage() const;
    unsigned LastPage() const;
    CDC& DC() { return m_dc; }
    CPrintInfo& Info() { return m_info; }

private:
    CPrintSteps& m_steps;
    CDC& m_dc;
    CPrintInfo& m_info;
    bool m_begun = false;
    bool m_ended = false;
};

// Prepare, begin, every page in order until the view stops, end. Returns the pages printed, or
// -1 when preparation cancelled the job.
int RunPrintJob(CPrintSteps& steps, CDC& dc, CPrintInfo& info);
