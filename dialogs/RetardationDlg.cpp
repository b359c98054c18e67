/*
 * Edits the sorption inputs of one target, which the constructor used decides: a phase's liner or
 * unsaturated zone, a vertical layer or an aquifer. LoadWorkingValues copies the values of each
 * contaminant into maps keyed by its id, and the controls work on those copies. OnSelchangeList
 * points the Kd and coefficient boxes at the entries of the selected contaminant, while the
 * sorption factor and bulk density are shared by all of them. Apply writes everything back and
 * asks for a justification when something changed. PlacesOf and the Target methods hide where each
 * kind of target stores its values.
 */
#include "dialogs/RetardationDlg.h"

#include "dialogs/JustificationDlg.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/AquiferRecord.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;
using Ids = CRetardationIds;

constexpr CInputDialog::Label kLabels[] = {
    {Ids::IDC_FACTOR_LABEL, kTextRetardationSorptionFactor},
    {Ids::IDC_USE_FACTOR, kTextRetardationKdSorptionFactor},
    {Ids::IDC_KD_LABEL, kTextRetardationKd},
    {Ids::IDC_COEFFICIENT_LABEL, kTextRetardationSorptionCoefficient},
    {Ids::IDC_BULK_DENSITY_LABEL, kTextRetardationDryBulkDensity},
};

// Adding uses the map's own insertion, which creates a default value for a new id. Otherwise a
// missing id gives null and the map does not grow.
template <class Map>
auto* Entry(Map& map, int id, bool add) {
    if (add) return &map[id];
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// The first n characters of a UTF-8 text, never cutting one in two.
std::string FirstCharacters(const std::string& text, int n) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. With n = 2, "aéb"
    // counts a and é, passes over the second byte of é and stops at b, giving three bytes. A text
    // of n characters or fewer comes back whole.
    size_t at = 0;
    for (int count = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && count++ == n) break;
    }
    return text.substr(0, at);
}

}  // namespace

BEGIN_MESSAGE_MAP(CRetardationDlg, CInputDialog)
    ON_BN_CLICKED(CRetardationDlg::IDC_USE_FACTOR, &CRetardationDlg::OnUseFactor)
    ON_LBN_SELCHANGE(CRetardationDlg::IDC_LIST, &CRetardationDlg::OnSelchangeList)
END_MESSAGE_MAP()

CRetardationDlg::CRetardationDlg(CLandfillModel* model, CPhase* phase, int context, CWnd* pParent)
    : CInputDialog(IDD_RETARDATION, pParent, kHelpContext),
      m_model(model),
      m_context(context == kLiner ? kLiner : kUnsaturatedZone),
      m_phase(phase) {
    SetLabels(kLabels);
}

CRetardationDlg::CRetardationDlg(CLandfillModel* model, CPathwayLayer* verticalLayer, CWnd* pParent)
    : CInputDialog(IDD_RETARDATION, pParent, kHelpContext),
      m_model(model),
      m_context(kVerticalPathway),
      m_layer(verticalLayer) {
    SetLabels(kLabels);
}

CRetardationDlg::CRetardationDlg(CLandfillModel* model, CAquiferRecord* aquifer, CWnd* pParent)
    : CInputDialog(IDD_RETARDATION, pParent, kHelpContext), m_model(model), m_context(kAquifer), m_aquifer(aquifer) {
    SetLabels(kLabels);
}

void CRetardationDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Check(pDX, IDC_USE_FACTOR, m_check);
    // These two pointers change with the selected row, so each UpdateData reads or fills the
    // entries of the contaminant shown at that moment. The factor and bulk density are bound to
    // fixed members.
    DDX_Distribution(pDX, IDC_KD, m_kdBox, m_shownKd);
    DDX_Distribution(pDX, IDC_COEFFICIENT, m_coefficientBox, m_shownCoefficient);
    DDX_Distribution(pDX, IDC_FACTOR, m_factorBox, &m_factor);
    DDX_Distribution(pDX, IDC_BULK_DENSITY, m_bulkDensityBox, &m_bulkDensity);
}

// Null for the aquifer, which keeps its values in its own record and is handled by the callers
// first. For the liner it is the first mineral layer.
CPathwayLayer* CRetardationDlg::TargetLayer() {
    switch (m_context) {
    case kUnsaturatedZone: return m_phase ? &m_phase->m_unsaturatedZone.m_layer : nullptr;
    case kVerticalPathway: return m_layer;
    case kLiner: return m_phase ? &m_phase->m_liner.m_mineralLayers[0] : nullptr;
    default: return nullptr;
    }
}

// Null when the dialog was given no object for its context. TargetBulkDensity below follows the
// same path, so the two are null together.
CParameter* CRetardationDlg::TargetFactor() {
    if (m_context == kAquifer) return m_aquifer ? &m_aquifer->m_sorptionFactor : nullptr;
    CPathwayLayer* layer = TargetLayer();
    return layer ? &layer->m_sorptionFactor : nullptr;
}

CParameter* CRetardationDlg::TargetBulkDensity() {
    if (m_context == kAquifer) return m_aquifer ? &m_aquifer->m_bulkDensity : nullptr;
    CPathwayLayer* layer = TargetLayer();
    return layer ? &layer->m_bulkDensity : nullptr;
}

// Reading (add false) leaves the target's maps as they are, so that opening and cancelling
// leaves no trace; writing adds the entries a contaminant lacks.
CRetardationDlg::Places CRetardationDlg::PlacesOf(CContaminant& contaminant, bool add) {
    const int id = contaminant.m_id;
    Places p{nullptr, nullptr, nullptr};
    // The vertical pathway and the aquifer keep Kd and the switch in the contaminant itself, so
    // those pointers are set whatever add says. The unsaturated zone and the liner keep them in
    // maps of the phase, where an entry may be absent.
    switch (m_context) {
    case kUnsaturatedZone:
        if (!m_phase) break;
        p.kd = Entry(m_phase->m_unsaturatedKd, id, add);
        p.useFactor = Entry(m_phase->m_unsaturatedZone.m_useSorptionFactor, id, add);
        break;
    case kVerticalPathway:
        p.kd = &contaminant.m_saturatedKd;
        p.useFactor = &contaminant.m_verticalOrganic;
        break;
    case kAquifer:
        p.kd = &contaminant.m_aquiferKd;
        p.useFactor = &contaminant.m_aquiferOrganic;
        if (m_aquifer) p.coefficient = Entry(m_aquifer->m_sorptionCoefficients, id, add);
        // Returns early because the coefficient came from the aquifer record; the other contexts
        // take theirs from the target layer after the switch.
        return p;
    case kLiner:
        if (!m_phase) break;
        p.kd = Entry(m_phase->m_linerKd, id, add);
        p.useFactor = Entry(m_phase->m_linerKdFromOrganicCarbon, id, add);
        break;
    default: break;
    }
    if (CPathwayLayer* layer = TargetLayer()) p.coefficient = Entry(layer->m_sorptionCoefficients, id, add);
    return p;
}

// Must hold before the target pointers are dereferenced. When it does, the phase, layer or aquifer
// exists, so PlacesOf with add true fills all three pointers.
bool CRetardationDlg::HasTarget() { return TargetFactor() != nullptr && m_model != nullptr; }

int CRetardationDlg::ShownId() const {
    if (m_currentRow < 0 || m_currentRow >= static_cast<int>(m_contaminantIds.size())) return -1;
    return m_contaminantIds[static_cast<size_t>(m_currentRow)];
}

CString CRetardationDlg::RowText(int row) const {
    if (row < 0 || row >= static_cast<int>(m_contaminantIds.size())) return CString();
    const int id = m_contaminantIds[static_cast<size_t>(row)];
    const auto name = m_names.find(id);
    const auto included = m_included.find(id);
    const auto useFactor = m_useFactor.find(id);
    const auto kd = m_kd.find(id);
    // With the factor in use, Kd is not what counts, so the row shows a fixed text in place of its
    // value.
    const bool factor = useFactor != m_useFactor.end() && useFactor->second;
    const std::string value = factor             ? theLanguageTable.Lookup(kTextRetardationFactorXCoefficient)
                              : kd != m_kd.end() ? kd->second.GetText()
                                                 : std::string();
    const bool in = included != m_included.end() && included->second;
    CString text;
    // The tabs split the row into three columns, placed by the tab stops set in OnInitDialog.
    text.Format("%s\t%s\t%s", FirstCharacters(name != m_names.end() ? name->second : "", kNameWidth),
                theLanguageTable.Lookup(in ? kTextInventoryIncluded : kTextInventoryNotIncluded), value);
    return text;
}

void CRetardationDlg::LoadWorkingValues() {
    m_names.clear();
    m_included.clear();
    m_kd.clear();
    m_coefficients.clear();
    m_useFactor.clear();
    m_contaminantIds.clear();
    // The maps and ids are already empty here, so a dialog without a target shows an empty list.
    if (!HasTarget()) return;
    for (CContaminant& c : m_model->m_contaminants) {
        const int id = c.m_id;
        // The position in this vector is the row in the list box, for contaminants not included as
        // well. Leaving some out of just one of the two would attach values to the wrong
        // contaminant.
        m_contaminantIds.push_back(id);
        m_names[id] = c.m_name;
        m_included[id] = c.m_included;
        const Places p = PlacesOf(c, false);
        // An absent entry is shown as a default parameter, the same value that Apply's insertion
        // creates, so leaving it alone does not count as a change.
        m_kd[id] = p.kd ? *p.kd : CParameter();
        m_coefficients[id] = p.coefficient ? *p.coefficient : CParameter();
        m_useFactor[id] = p.useFactor && *p.useFactor;
    }
    m_factor = *TargetFactor();
    m_bulkDensity = *TargetBulkDensity();
    // A factor above 1 shows as invalid.
    m_factor.m_distribution.m_upperLimit = 1.0;
}

BOOL CRetardationDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();
    LoadWorkingValues();
    // The pathways' names in the contexts' order.
    constexpr int kPathwayNames[] = {kTextDispersionUnsaturatedZone, kTextDispersionVerticalPathway,
                                     kTextDispersionAquifer};
    // The liner is picked out before the table is indexed, as the table has no entry for it.
    const int pathway = m_context == kLiner ? kTextRetardationMineralLiner : kPathwayNames[m_context];
    SetWindowText(CString(Text(kTextRetardationTitle)) + Text(pathway));
    m_factorBox.SetParameter(&m_factor);
    m_bulkDensityBox.SetParameter(&m_bulkDensity);

    m_list.ResetContent();
    const int stops[] = {140, 184};
    m_list.SetTabStops(2, stops);
    for (int row = 0; row < static_cast<int>(m_contaminantIds.size()); ++row) m_list.AddString(RowText(row));
    m_list.SetCurSel(0);
    // Fills the factor and bulk density boxes first, because OnSelchangeList begins by reading the
    // controls back into the members.
    UpdateData(FALSE);
    // No row has been shown yet, so OnSelchangeList must not store the check box as some
    // contaminant's switch.
    m_currentRow = -1;
    OnSelchangeList();
    return TRUE;
}

void CRetardationDlg::OnSelchangeList() {
    // Reads the boxes while the pointers still refer to the old contaminant. Done after they move,
    // its edits would land in the newly selected one.
    UpdateData(TRUE);
    const int selected = m_list.GetCurSel();
    const int rows = static_cast<int>(m_contaminantIds.size());
    if (m_currentRow >= 0 && m_currentRow < rows && m_currentRow != selected) {
        m_useFactor[m_contaminantIds[static_cast<size_t>(m_currentRow)]] = m_check != 0;
        // The row is replaced to show its new text. Going from row 2 to 5, the deletion moves the
        // selected row to 4 and the insertion returns it to 5; the selection is then set again.
        m_list.DeleteString(static_cast<UINT>(m_currentRow));
        m_list.InsertString(m_currentRow, RowText(m_currentRow));
        m_list.SetCurSel(selected);
    }
    if (selected < 0 || selected >= rows) {
        m_name.Empty();
        m_check = 0;
        // Cleared so that the next UpdateData cannot write to the contaminant shown before.
        m_shownKd = nullptr;
        m_shownCoefficient = nullptr;
        for (CDistributionEdit* box : {&m_kdBox, &m_coefficientBox}) {
            box->SetParameter(nullptr);
            box->m_valid = true;
            box->SetWindowText("");
        }
    } else {
        const int id = m_contaminantIds[static_cast<size_t>(selected)];
        m_name = m_names[id].c_str();
        m_check = m_useFactor[id] ? 1 : 0;
        m_shownKd = &m_kd[id];
        m_shownCoefficient = &m_coefficients[id];
        m_kdBox.SetParameter(m_shownKd);
        m_coefficientBox.SetParameter(m_shownCoefficient);
        GetDlgItem(IDC_NAME)->EnableWindow(m_included[id]);
    }
    m_currentRow = selected < rows ? selected : -1;
    // Must come before UpdateEnabling, which reads the controls back and would otherwise put the
    // old contaminant's texts into the new entries.
    UpdateData(FALSE);
    UpdateEnabling();
}

void CRetardationDlg::OnUseFactor() { UpdateEnabling(); }

void CRetardationDlg::UpdateEnabling() {
    UpdateData(TRUE);
    const int id = ShownId();
    // The id is tested first, so that -1 never becomes a key of the map. For an included
    // contaminant, Kd is open while the box is clear, the coefficient and factor while it is
    // ticked; for one not included, all of these are off.
    const bool editable = id >= 0 && m_included[id];
    GetDlgItem(IDC_USE_FACTOR)->EnableWindow(editable);
    m_kdBox.Enable(editable && !m_check);
    m_coefficientBox.Enable(editable && m_check);
    m_factorBox.Enable(editable && m_check);
}

bool CRetardationDlg::Apply() {
    UpdateData(TRUE);
    // OnSelchangeList stores the switch only when a row is left, so that of the row still shown is
    // stored here.
    if (const int id = ShownId(); id >= 0) m_useFactor[id] = m_check != 0;
    if (!HasTarget()) return true;
    bool changed = false;
    for (CContaminant& c : m_model->m_contaminants) {
        const int id = c.m_id;
        const Places p = PlacesOf(c, true);
        const CParameter& kd = m_kd[id];
        const CParameter& coefficient = m_coefficients[id];
        const bool useFactor = m_useFactor[id];
        // Compared before the writes below, which make both sides equal. One difference in one
        // contaminant is enough to keep changed set.
        changed |= *p.kd != kd || *p.coefficient != coefficient || *p.useFactor != useFactor;
        *p.kd = kd;
        *p.coefficient = coefficient;
        *p.useFactor = useFactor;
    }
    CParameter& factor = *TargetFactor();
    CParameter& bulkDensity = *TargetBulkDensity();
    changed |= factor != m_factor || bulkDensity != m_bulkDensity;
    factor = m_factor;
    bulkDensity = m_bulkDensity;
    // Runs after the new values are in place. The unsaturated zone and liner pass the phase with
    // their group as the last argument; the other two pass no phase and give their group as the
    // third.
    if (changed) {
        switch (m_context) {
        case kUnsaturatedZone: JustifyChangedGroups(*m_model, m_phase, 0, G::kUnsaturatedRetardation); break;
        case kLiner: JustifyChangedGroups(*m_model, m_phase, 0, G::kLinerRetardation); break;
        case kVerticalPathway: JustifyChangedGroups(*m_model, nullptr, G::kVerticalRetardation, 0); break;
        default: JustifyChangedGroups(*m_model, nullptr, G::kAquiferRetardation, 0); break;
        }
    }
    return true;
}
