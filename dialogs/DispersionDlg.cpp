/*
 * Edits one or two dispersivities on private copies and hands them back when applied. Each
 * constructor fixes the mode, the labels, the target pointers and the starting copies in m_values.
 * The exchange then binds the boxes to those copies, and the boxes parse into them as the text
 * changes. Apply compares each copy with its target, writes it over, and asks for a justification
 * if something differed. Until then the targets keep their old values.
 */
#include "dialogs/DispersionDlg.h"

#include "dialogs/JustificationDlg.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CDispersionIds;

constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_FIRST_LABEL, kTextDispersionLongitudinalDispersivity}};
constexpr CInputDialog::Label kAquiferLabels[] = {{Ids::IDC_FIRST_LABEL, kTextDispersionLongitudinalDispersivity},
                                                  {Ids::IDC_SECOND_LABEL, kTextDispersionTransverseDispersivity}};

}  // namespace

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CPhase* phase, CParameter* value, CWnd* pParent)
    : CInputDialog(IDD_DISPERSION, pParent, kHelpContext), m_model(model), m_mode(kUnsaturatedZone), m_phase(phase) {
    SetLabels(kLabels);
    m_targets = {value, nullptr};
    if (value) m_values[0] = *value;
}

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CParameter* value, CWnd* pParent)
    : CInputDialog(IDD_DISPERSION, pParent, kHelpContext), m_model(model), m_mode(kVerticalPathway) {
    SetLabels(kLabels);
    m_targets = {value, nullptr};
    if (value) m_values[0] = *value;
}

CDispersionDlg::CDispersionDlg(CLandfillModel* model, CParameter* first, CParameter* second, CWnd* pParent)
    : CInputDialog(IDD_DISPERSION, pParent, kHelpContext), m_model(model), m_mode(kAquifer) {
    SetLabels(kAquiferLabels);
    m_targets = {first, second};
    if (first) m_values[0] = *first;
    if (second) m_values[1] = *second;
}

void CDispersionDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Distribution(pDX, IDC_FIRST, m_firstBox, &m_values[0]);
    // The second box is bound just for the aquifer; in the other modes m_values[1] has no target.
    if (m_mode == kAquifer) DDX_Distribution(pDX, IDC_SECOND, m_secondBox, &m_values[1]);
}

BOOL CDispersionDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    // The pathways' names in the modes' order.
    constexpr int kPathwayNames[] = {kTextDispersionUnsaturatedZone, kTextDispersionVerticalPathway,
                                     kTextDispersionAquifer};
    SetWindowText(CString(Text(kTextDispersionTitle)) + Text(kPathwayNames[m_mode]));
    if (m_mode == kAquifer) {
        GetDlgItem(IDC_SECOND_LABEL)->ShowWindow(SW_SHOW);
        GetDlgItem(IDC_SECOND)->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

bool CDispersionDlg::Apply() {
    // The values are already in m_values, since DDX_Distribution binds nothing in the saving
    // direction.
    UpdateData(TRUE);
    bool changed = false;
    const int count = m_mode == kAquifer ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        CParameter* target = m_targets[static_cast<size_t>(i)];
        // A null target is skipped, and its copy was never filled from a parameter.
        if (!target) continue;
        // The comparison has to come before the assignment, and |= keeps an earlier difference
        // when the second value is equal.
        changed |= *target != m_values[static_cast<size_t>(i)];
        *target = m_values[static_cast<size_t>(i)];
    }
    if (changed && m_model) {
        // The group goes in the last argument together with the phase for the unsaturated zone,
        // and in the third without a phase for the other two.
        switch (m_mode) {
        case kUnsaturatedZone: JustifyChangedGroups(*m_model, m_phase, 0, G::kUnsaturatedDispersion); break;
        case kVerticalPathway: JustifyChangedGroups(*m_model, nullptr, G::kVerticalDispersion, 0); break;
        default: JustifyChangedGroups(*m_model, nullptr, G::kAquiferDispersion, 0); break;
        }
    }
    return true;
}
