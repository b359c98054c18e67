#pragma once
// Edits the distribution of one parameter through a form: the type from a list, its values in
// labelled boxes and a picture of the type's shape. The parameter changes only on a valid OK.
#include "base/CString.h"
#include "dialogs/DistributionPreviewWnd.h"
#include "model/Parameter.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "resources/DistributionIds.h"

class CDistributionDlg : public CDialog, public CDistributionIds {
    DECLARE_MESSAGE_MAP()
public:
    CDistributionDlg(CParameter* parameter, CWnd* pParent = nullptr);

    CParameter* m_parameter;
    CDistribution m_distribution;
    CComboBox m_typeCombo;
    CDistributionPreviewWnd m_preview;
    CEdit m_singleEdit, m_minEdit, m_modeEdit, m_maxEdit, m_meanEdit, m_sdEdit, m_rateEdit, m_trialsEdit,
        m_probabilityEdit;
    CStatic m_singleLabel, m_minLabel, m_modeLabel, m_maxLabel, m_meanLabel, m_sdLabel, m_rateLabel, m_trialsLabel,
        m_probabilityLabel;
    CButton m_ok, m_cancel, m_help;

    BOOL OnInitDialog() override;
    void OnSelendokType();
    void OnOK() override;
    void OnCancel() override { CDialog::OnCancel(); }

    void ShowFieldsForType(DistributionType type);
    void ShowValues();
    // Names the box whose text is no number and gives it the focus.
    void RefuseBox(int id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// A number typed into the dialog: spaces are dropped and the rest must be one finite number
// (false otherwise); an empty box reads as 0.0. The text is changed in place (spaces removed).
bool ParseNumber(CString& text, double& value);
