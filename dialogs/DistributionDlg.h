#pragma once
// Edits the distribution of one parameter through a form: the type from a list, its values in
// labelled boxes and a picture of the type's shape. The parameter changes only on a valid OK.
#include "CString.h"
#include "Controls.h"
#include "Dialog.h"
#include "DistributionPreviewWnd.h"
#include "Parameter.h"

class CDistributionDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    enum : int {
        IDC_TYPE = 1001, IDC_TYPE_LABEL = 1002, IDC_PREVIEW_FRAME = 1007,
        IDC_SINGLE = 1015, IDC_MAX = 1017, IDC_MIN = 1018, IDC_PROBABILITY = 1019, IDC_TRIALS = 1020,
        IDC_RATE = 1021, IDC_MODE = 1022, IDC_MEAN = 1023, IDC_SD = 1024,
        IDC_SINGLE_LABEL = 1016, IDC_MIN_LABEL = 1025, IDC_MAX_LABEL = 1026, IDC_RATE_LABEL = 1027,
        IDC_PROBABILITY_LABEL = 1028, IDC_MODE_LABEL = 1029, IDC_TRIALS_LABEL = 1030, IDC_MEAN_LABEL = 1031,
        IDC_SD_LABEL = 1032,
    };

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

    void ShowFieldsForType(int type);
    void ShowValues();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// A number typed into the dialog: spaces are dropped and the rest must be one finite number,
// else 0.0. The text is changed in place (spaces removed).
double ParseNumber(CString& text);
