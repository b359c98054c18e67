#pragma once
// Edits the text of one justification record; OK writes it into the record.
#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "JustificationIds.h"

class CJustification;

class CJustificationEditDlg : public CDialog, public CJustificationEditIds {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr DWORD kHelpContext = 1050;

    explicit CJustificationEditDlg(CJustification* record, CWnd* pParent = nullptr);

    CJustification* m_record;
    CString m_text;
    CString m_hint;
    CButton m_ok;
    CButton m_cancel;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnHelpInfo(HELPINFO* info);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
