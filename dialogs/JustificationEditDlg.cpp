/*
 * Lets the user edit the text of one justification record, which is changed only when OK succeeds
 * in reading the box.
 */
#include "dialogs/JustificationEditDlg.h"

#include "language/TextIds.h"
#include "model/Justification.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

constexpr CInputDialog::Label kLabels[] = {{CJustificationEditIds::IDC_HINT, kTextJustificationWhyInputsGroup}};

}  // namespace

// The record's name is the caption. No Help button; F1 opens the help.
CJustificationEditDlg::CJustificationEditDlg(CJustification* record, CWnd* pParent)
    : CInputDialog(IDD_JUSTIFICATION_EDIT, pParent, kHelpContext), m_record(record) {
    SetLabels(kLabels);
}

void CJustificationEditDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_text);
}

BOOL CJustificationEditDlg::OnInitDialog() {
    // The text is fetched before the base class call, whose data exchange fills the edit box from
    // m_text; loaded later, it would not appear.
    if (m_record) {
        m_text = m_record->m_text;
        SetWindowText(m_record->m_name.c_str());
    }
    CInputDialog::OnInitDialog();
    return TRUE;
}

bool CJustificationEditDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    if (m_record) m_record->m_text = m_text.str();
    return true;
}
