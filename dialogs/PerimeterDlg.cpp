#include "dialogs/PerimeterDlg.h"

#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

using Ids = CPerimeterIds;

constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_WIDTH_LABEL, kTextPerimeterWidthSite},
    {Ids::IDC_HEIGHT_LABEL, kTextPerimeterHeightSite},
    {Ids::IDC_FIT_TO_PHASES, kTextPerimeterFitSitePhases},
};

}  // namespace

BEGIN_MESSAGE_MAP(CPerimeterDlg, CInputDialog)
    ON_BN_CLICKED(CPerimeterDlg::IDC_FIT_TO_PHASES, &CPerimeterDlg::OnFitToPhases)
END_MESSAGE_MAP()

// No wizard page of the base's kind even in the wizard (no Back and Next; OK keeps its caption).
// No Help button; F1 opens the help.
CPerimeterDlg::CPerimeterDlg(CLandfillModel* model, bool inWizard, CWnd* pParent)
    : CInputDialog(IDD_PERIMETER, pParent, kHelpContext), m_model(model), m_inWizard(inWizard) {
    SetCaption(kTextPerimeterTitle);
    SetLabels(kLabels);
}

void CPerimeterDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIDTH, m_width);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
}

BOOL CPerimeterDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    m_width = m_model->m_worldWidth;
    m_height = m_model->m_worldHeight;
    if (m_inWizard) GetDlgItem(IDC_FIT_TO_PHASES)->EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

bool CPerimeterDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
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
    return true;
}

void CPerimeterDlg::OnFitToPhases() {
    m_model->FitPlan();
    EndDialog(IDOK);
}
