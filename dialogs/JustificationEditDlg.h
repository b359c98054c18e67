#pragma once
// Edits the text of one justification record; OK writes it into the record.
#include "base/CString.h"
#include "dialogs/InputDialog.h"
#include "platform/Controls.h"
#include "resources/JustificationIds.h"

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
