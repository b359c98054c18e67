#include "PerimeterDlg.h"

#include "DataExchange.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "Resources.h"

BEGIN_MESSAGE_MAP(CPerimeterDlg, CDialog)
    ON_BN_CLICKED(CPerimeterDlg::IDC_FIT_TO_PHASES, &CPerimeterDlg::OnFitToPhases)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPerimeterDlg::CPerimeterDlg(CLandfillModel* model, bool inWizard, CWnd* pParent)
    : CDialog(IDD_PERIMETER, pParent), m_model(model), m_inWizard(inWizard) {}

void CPerimeterDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIDTH, m_width);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
}

BOOL CPerimeterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(theLanguageTable.GetText(224000));
    SetDlgItemText(IDC_WIDTH_LABEL, theLanguageTable.GetText(224001));
    SetDlgItemText(IDC_HEIGHT_LABEL, theLanguageTable.GetText(224002));
    SetDlgItemText(IDC_FIT_TO_PHASES, theLanguageTable.GetText(224003));
    SetDlgItemText(IDOK, theLanguageTable.GetText(200001));
    SetDlgItemText(IDCANCEL, theLanguageTable.GetText(200002));
    m_width = m_model->m_worldWidth;
    m_height = m_model->m_worldHeight;
    if (m_inWizard) GetDlgItem(IDC_FIT_TO_PHASES)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

void CPerimeterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CLandfillModel& m = *m_model;
    // Shrinking goes no further than the content needs: fit first, then take what is larger.
    if (m_width < m.m_worldWidth || m_height < m.m_worldHeight) m.FitPlan();
    if (m_width > m.m_worldWidth) m.m_worldWidth = m_width;
    if (m_height > m.m_worldHeight) m.m_worldHeight = m_height;

    // The whole site in view, in the site's own proportions.
    const double ratio = m.m_worldHeight > 0 ? m.m_worldWidth / m.m_worldHeight : 0;
    m.m_viewWidth = m.m_worldWidth;
    m.m_viewHeight = ratio > 0 ? m.m_viewWidth / ratio : 0;
    if (m.m_viewHeight < m.m_worldHeight) {
        m.m_viewHeight = m.m_worldHeight;
        m.m_viewWidth = ratio * m.m_viewHeight;
    }
    m.m_viewOriginY = 0;
    m.m_viewOriginX = 0;
    // The scale follows, as after fitting the plan: the site's height fills the window.
    const int clientHeight = m.ClientSize().cy;
    if (m.m_worldHeight > 0 && clientHeight > 0)
        m.m_metresPerPixelX = m.m_metresPerPixelY = m.m_worldHeight / clientHeight;
    m.Host().ResetPlanZoom();
    m.Host().RefreshPlanGeometry();
    EndDialog(IDOK);
}

void CPerimeterDlg::OnFitToPhases() {
    m_model->FitPlan();
    EndDialog(IDOK);
}

BOOL CPerimeterDlg::OnHelpInfo(HELPINFO* info) {
    if (info && info->iContextType == HELPINFO_WINDOW) WinHelp(kHelpContext, HELP_CONTEXT);
    return TRUE;
}
