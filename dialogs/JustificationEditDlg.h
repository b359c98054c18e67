#pragma once
// Edits the text of one justification record; OK writes it into the record.
#include "CString.h"
#include "Controls.h"
#include "InputDialog.h"
#include "JustificationIds.h"

class CJustification;

class CJustificationEditDlg : public CInputDialog, public CJustificationEditIds {
public:
    static constexpr DWORD kHelpContext = 1050;

    explicit CJustificationEditDlg(CJustification* record, CWnd* pParent = nullptr);

    CJustification* m_record;
    CString m_text;

    BOOL OnInitDialog() override;
    bool Apply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
