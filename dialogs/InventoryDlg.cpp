/*
 * Edits the model's contaminants one list row at a time, together with the hourly inflow of the
 * current phase. Selecting another row first stores the controls into the row being left and then
 * loads the new one, so the plain members belong to m_previousSelection between selections.
 * Contaminant edits go straight into the live model, and Cancel undoes them from the backup taken
 * on opening. The phase is edited as a copy, which Apply alone writes back along with the
 * model-wide switches.
 */
#include "dialogs/InventoryDlg.h"

#include <algorithm>

#include "base/TextFormat.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/PhaseWriteBack.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

using Ids = CInventoryIds;
constexpr CInputDialog::Label kLabels[] = {{Ids::IDC_FIXED_SOURCE, kTextInventoryFixedSourceConcentration},
                                           {Ids::IDC_TOTAL_INVENTORY, kTextInventorySourceConcentrations},
                                           {Ids::IDC_USE_KAPPA, kTextInventorySourceDepletionKappa},
                                           {Ids::IDC_MEAN_OF_DRAWS, kTextInventoryUseMeanDraws},
                                           {Ids::IDC_ADD, kTextInventoryAdd},
                                           {Ids::IDC_REMOVE, kTextInventoryRemove},
                                           {Ids::IDC_LIST_LABEL, kTextInventoryContaminants},
                                           {Ids::IDC_EXPONENTIAL, kTextInventoryExponentialDepletion},
                                           {Ids::IDC_INCLUDED, kTextInventoryIncludedRun},
                                           {Ids::IDC_DEPLETION_HALF_LIFE_LABEL, kTextInventoryDepletionHalfLife},
                                           {Ids::IDC_KAPPA_C_LABEL, kTextInventoryKappaC},
                                           {Ids::IDC_KAPPA_M_LABEL, kTextInventoryKappaM},
                                           {Ids::IDC_SOURCE_LABEL, kTextInventorySourceConcentration},
                                           {Ids::IDC_UNSATURATED_HALF_LIFE_LABEL, kTextInventoryHalfLifeUnsaturated},
                                           {Ids::IDC_SATURATED_HALF_LIFE_LABEL, kTextInventoryHalfLifeVertical},
                                           {Ids::IDC_AQUIFER_HALF_LIFE_LABEL, kTextInventoryHalfLifeAquifer},
                                           {Ids::IDC_ADD_BACKGROUND, kTextInventoryAddBackgroundConcentration},
                                           {Ids::IDC_KAPPA_LABEL, kTextInventoryKappaRelation},
                                           {Ids::IDC_HOURLY, kTextInventoryLiquidInflowWaste},
                                           {Ids::IDC_LINER_HALF_LIFE_LABEL, kTextInventoryHalfLifeLiner},
                                           {Ids::IDC_KAPPA_FORMULA, kTextInventoryKMLn}};

// At most n bytes of a UTF-8 name, cut before a character rather than inside one.
std::string Shortened(const std::string& name, size_t n) {
    // This return also keeps name[n] inside the string below. A byte of the form 10xxxxxx
    // continues a character, so the cut moves left until it meets a starting byte. For "abcé", 5
    // bytes, and n = 4, name[4] is the second byte of é; n drops to 3, where é starts, and "abc"
    // is returned.
    if (name.size() <= n) return name;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return name.substr(0, n);
}

// Leaves the box empty and marked valid, so that a refused entry of the previous row does not
// outlast its record.
void Unbind(CDistributionEdit& box) {
    box.SetParameter(nullptr);
    box.m_valid = true;
    box.SetWindowText("");
}

}  // namespace

BEGIN_MESSAGE_MAP(CInventoryDlg, CInputDialog)
    ON_LBN_SELCHANGE(CInventoryDlg::IDC_LIST, &CInventoryDlg::OnSelchangeContaminantList)
    ON_BN_CLICKED(CInventoryDlg::IDC_FIXED_SOURCE, &CInventoryDlg::OnFlagCheck)
    ON_BN_CLICKED(CInventoryDlg::IDC_MEAN_OF_DRAWS, &CInventoryDlg::OnFlagCheck)
    ON_BN_CLICKED(CInventoryDlg::IDC_EXPONENTIAL, &CInventoryDlg::OnFlagCheck)
    ON_BN_CLICKED(CInventoryDlg::IDC_ADD_BACKGROUND, &CInventoryDlg::OnAddBackgroundCheck)
    ON_BN_CLICKED(CInventoryDlg::IDC_HOURLY, &CInventoryDlg::OnHourlyCheck)
END_MESSAGE_MAP()

CInventoryDlg::CInventoryDlg(CLandfillModel* model, bool wizardMode, CWnd* pParent)
    : CInputDialog(IDD_INVENTORY, pParent, kHelpContext, wizardMode), m_model(model), m_phaseIndex(-1) {
    SetCaption(kTextInventoryTitle);
    SetLabels(kLabels);
    const int phases = static_cast<int>(model->m_phases.size());
    // Without phases the index stays -1, which later code tests before touching a phase. Going on
    // would also give std::clamp an upper bound of -1 below its lower bound of 0, which is
    // undefined.
    if (phases == 0) return;
    // A stored index out of range is pulled to the nearest phase: with 3 phases, 5 becomes 2 and
    // -1 becomes 0.
    m_phaseIndex = std::clamp(model->m_currentPhase, 0, phases - 1);
    m_phaseCopy = CPhase(model->m_phases[static_cast<size_t>(m_phaseIndex)]);
}

void CInventoryDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_SOURCE, m_sourceBox);
    DDX_Control(pDX, IDC_LINER_HALF_LIFE, m_linerHalfLifeBox);
    DDX_Control(pDX, IDC_UNSATURATED_HALF_LIFE, m_unsaturatedHalfLifeBox);
    DDX_Control(pDX, IDC_SATURATED_HALF_LIFE, m_saturatedHalfLifeBox);
    DDX_Control(pDX, IDC_AQUIFER_HALF_LIFE, m_aquiferHalfLifeBox);
    DDX_Control(pDX, IDC_BACKGROUND, m_backgroundBox);
    DDX_Control(pDX, IDC_HOURLY_INFLOW, m_hourlyInflowBox);
    // The checks first: a number that does not read leaves them read all the same.
    DDX_Check(pDX, IDC_TOTAL_INVENTORY, m_totalInventory);
    DDX_Check(pDX, IDC_USE_KAPPA, m_useKappa);
    DDX_Check(pDX, IDC_INCLUDED, m_included);
    DDX_Check(pDX, IDC_FIXED_SOURCE, m_fixedSource);
    DDX_Check(pDX, IDC_MEAN_OF_DRAWS, m_meanOfDraws);
    DDX_Check(pDX, IDC_EXPONENTIAL, m_exponentialDepletion);
    DDX_Check(pDX, IDC_ADD_BACKGROUND, m_addBackground);
    DDX_Check(pDX, IDC_HOURLY, m_hasHourlyInflow);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_DEPLETION_HALF_LIFE, m_depletionHalfLife);
    DDX_Text(pDX, IDC_KAPPA_C, m_kappaC);
    DDX_Text(pDX, IDC_KAPPA_M, m_kappaM);
}

BOOL CInventoryDlg::OnInitDialog() {
    CInputDialog::OnInitDialog();  // texts, then attaches the controls
    CLandfillModel& model = *m_model;
    // UpdateControls does not touch these four, so they stay disabled while the dialog is open.
    // The two checks among them still show the model's state and are read back with the rest.
    for (int id : {IDC_ADD, IDC_REMOVE, IDC_USE_KAPPA, IDC_TOTAL_INVENTORY}) GetDlgItem(id)->EnableWindow(FALSE);

    // Taken before a row is loaded, since from then on the boxes work on the model's own records.
    // The backup serves both to restore on Cancel and as the old state in InventoryChanged.
    m_backupCount = model.m_contaminantCount;
    m_backup = model.m_contaminants;

    m_useKappa = model.m_useKappa != 0 ? 1 : 0;
    // The check is the reverse of the stored option: option 0 ticks it, any other value leaves it
    // clear.
    m_totalInventory = model.m_inventoryOption == 0 ? 1 : 0;
    m_hasHourlyInflow = m_phaseCopy.m_hasHourlyInflow ? 1 : 0;
    m_hourlyInflowBox.SetParameter(&m_phaseCopy.m_hourlyInflow);
    m_hourlyInflowBox.Enable(m_hasHourlyInflow ? TRUE : FALSE);
    // Without a phase there is no inflow to edit.
    if (m_phaseIndex < 0) {
        GetDlgItem(IDC_HOURLY)->EnableWindow(FALSE);
        m_hourlyInflowBox.Enable(FALSE);
    }

    FillContaminantList();
    // The members have to be on screen before LoadSelection, which begins by reading the controls
    // back. Without this step the switches set above would be overwritten by what the controls
    // held before.
    UpdateData(FALSE);
    LoadSelection();
    return TRUE;
}

CString CInventoryDlg::RowText(int row) {
    const CContaminant& c = m_model->m_contaminants[static_cast<size_t>(row)];
    const char* inclusion = theLanguageTable.GetText(c.m_included ? kTextInventoryIncluded : kTextInventoryNotIncluded);
    // Tabs separate the columns and the number shown counts from 1, so row 0 begins with "1.".
    return CString(FormatText("%d.\t%s\t%s\t%s", row + 1, Shortened(c.m_name, kNameChars).c_str(), inclusion,
                              SourceEntry(c.m_id).GetText().c_str()));
}

void CInventoryDlg::FillContaminantList() {
    m_list.ResetContent();
    m_list.SetTabStops({20, 160, 204, 248, 292});
    const int count = static_cast<int>(m_model->m_contaminants.size());
    for (int i = 0; i < count; ++i) m_list.AddString(RowText(i));
    // Selecting in code sends no selection message, so OnInitDialog calls LoadSelection itself. In
    // an empty list nothing gets selected, GetCurSel gives -1, and LoadSelection takes its no-row
    // branch.
    m_list.SetCurSel(0);
    ShowCount();
}

int CInventoryDlg::CountIncluded() const {
    int n = 0;
    for (const CContaminant& c : m_model->m_contaminants)
        if (c.m_included) ++n;
    return n;
}

void CInventoryDlg::ShowCount() {
    SetDlgItemText(IDC_COUNT,
                   FormatText(theLanguageTable.GetText(kTextInventoryContaminantsIncluded), CountIncluded()).c_str());
}

// Swaps the row being edited. The controls still show the old row on entry although the list
// already marks the new one, so they are read first, stored second and refilled last.
void CInventoryDlg::LoadSelection() {
    const int count = static_cast<int>(m_model->m_contaminants.size());
    const int row = m_list.GetCurSel();
    if (!UpdateData(TRUE)) {
        // The entries shown stay with the row they belong to.
        if (m_previousSelection >= 0 && m_previousSelection < count) m_list.SetCurSel(m_previousSelection);
        return;
    }
    if (m_previousSelection >= 0 && m_previousSelection < count && m_previousSelection != row) {
        StoreSelection(m_previousSelection);
        // A list box cannot change a line's text in place, so the line is deleted and inserted
        // again at the same index. The other rows keep their numbers, and the selection is set
        // again afterwards.
        m_list.DeleteString(static_cast<UINT>(m_previousSelection));
        m_list.InsertString(m_previousSelection, RowText(m_previousSelection));
        m_list.SetCurSel(row);
    }

    // With no row selected, the boxes are detached and the fields emptied, so nothing typed
    // earlier remains on screen without a record behind it.
    if (row < 0 || row >= count) {
        for (CDistributionEdit* box : {&m_aquiferHalfLifeBox, &m_backgroundBox, &m_unsaturatedHalfLifeBox,
                                       &m_saturatedHalfLifeBox, &m_linerHalfLifeBox, &m_sourceBox}) {
            Unbind(*box);
            box->Enable(FALSE);
        }
        for (int id : {IDC_NAME, IDC_ADD_BACKGROUND, IDC_INCLUDED}) GetDlgItem(id)->EnableWindow(FALSE);
        m_included = m_addBackground = m_fixedSource = m_meanOfDraws = m_exponentialDepletion = 0;
        m_name = "";
        m_depletionHalfLife = m_kappaC = m_kappaM = 0;
        UpdateData(FALSE);
        UpdateControls();
    } else {
        CContaminant& c = m_model->m_contaminants[static_cast<size_t>(row)];
        m_included = c.m_included ? 1 : 0;
        m_name = c.m_name;
        m_addBackground = c.m_addBackground ? 1 : 0;
        // The boxes get pointers into m_contaminants, which is why StoreSelection does not copy
        // these values. The vector must not grow, shrink or be replaced while they are bound.
        m_aquiferHalfLifeBox.SetParameter(&c.m_aquiferHalfLife);
        m_unsaturatedHalfLifeBox.SetParameter(&c.m_unsaturatedHalfLife);
        m_saturatedHalfLifeBox.SetParameter(&c.m_saturatedHalfLife);
        m_linerHalfLifeBox.SetParameter(&c.m_linerHalfLife);
        m_backgroundBox.SetParameter(&c.m_background);
        m_sourceBox.SetParameter(&SourceEntry(c.m_id));
        m_fixedSource = c.m_fixedSource ? 1 : 0;
        m_meanOfDraws = c.m_meanOfDraws ? 1 : 0;
        m_exponentialDepletion = c.m_exponentialDepletion ? 1 : 0;
        m_depletionHalfLife = c.m_depletionHalfLife;
        m_kappaC = c.m_kappaC;
        m_kappaM = c.m_kappaM;
        // Has to come before UpdateControls, which takes the check states from the buttons and
        // would otherwise decide by the previous row.
        UpdateData(FALSE);
        // The inclusion is shown but cannot be clicked, and UpdateControls leaves this check
        // alone.
        GetDlgItem(IDC_INCLUDED)->EnableWindow(FALSE);
        UpdateControls();
    }
    // Reached only after a successful read; after a refused one the previous row stays the owner
    // of the members.
    m_previousSelection = row;
}

// Works out which fields can be edited from the selected row, the check buttons, the phase and the
// model's decay switches. Most fields also need the contaminant to be included.
void CInventoryDlg::UpdateControls() {
    // The result is kept for the end: showing the members after a failed read would replace the
    // text the user is still correcting with older values.
    const bool read = UpdateData(TRUE) != FALSE;
    const CLandfillModel& model = *m_model;
    const int row = m_list.GetCurSel();
    // The states come from the buttons themselves, so the enabling is right even when a number did
    // not read.
    const bool included = IsDlgButtonChecked(IDC_INCLUDED) != 0;
    const bool first = m_phaseCopy.m_id == 0;
    const bool kappa = IsDlgButtonChecked(IDC_USE_KAPPA) != 0;
    const bool fixed = IsDlgButtonChecked(IDC_FIXED_SOURCE) != 0;
    const bool exponential = IsDlgButtonChecked(IDC_EXPONENTIAL) != 0;
    // For an included contaminant in the first phase with kappa on, ticking exponential opens the
    // depletion half-life and closes kappa C and M; clearing it does the reverse. If the
    // contaminant is not included, every field passed through here is disabled.
    auto enable = [this, included](int id, bool on) { GetDlgItem(id)->EnableWindow(included && on ? TRUE : FALSE); };
    // Contaminants of the database keep their names; those the user added may be renamed.
    enable(IDC_NAME, row >= model.m_databaseContaminantCount);
    m_backgroundBox.Enable(included && IsDlgButtonChecked(IDC_ADD_BACKGROUND) ? TRUE : FALSE);
    m_aquiferHalfLifeBox.Enable(included && model.m_aquiferDecay ? TRUE : FALSE);
    m_unsaturatedHalfLifeBox.Enable(included && model.m_unsaturatedDecay ? TRUE : FALSE);
    m_saturatedHalfLifeBox.Enable(included && model.m_verticalDecay ? TRUE : FALSE);
    m_linerHalfLifeBox.Enable(included && model.m_linerDecay ? TRUE : FALSE);
    // Source depletion belongs to the first phase.
    enable(IDC_EXPONENTIAL, first && kappa);
    enable(IDC_MEAN_OF_DRAWS, first && !fixed);
    enable(IDC_FIXED_SOURCE, first);
    enable(IDC_DEPLETION_HALF_LIFE, first && kappa && exponential);
    enable(IDC_KAPPA_C, first && kappa && !exponential);
    enable(IDC_KAPPA_M, first && kappa && !exponential);
    GetDlgItem(IDC_ADD_BACKGROUND)->EnableWindow(included ? TRUE : FALSE);
    // The source value is for display only, whatever the row or the checks.
    m_sourceBox.Enable(FALSE);
    if (read) UpdateData(FALSE);
}

// Copies the plain members into the given contaminant. The caller must have read the controls
// successfully, and the members must still belong to this row. An index outside the list, such as
// -1 for no selection, is ignored.
void CInventoryDlg::StoreSelection(int row) {
    if (row < 0 || row >= static_cast<int>(m_model->m_contaminants.size())) return;
    CContaminant& c = m_model->m_contaminants[static_cast<size_t>(row)];
    c.m_included = m_included != 0;
    c.m_addBackground = m_addBackground != 0;
    c.m_fixedSource = m_fixedSource != 0;
    c.m_meanOfDraws = m_meanOfDraws != 0;
    c.m_exponentialDepletion = m_exponentialDepletion != 0;
    c.m_depletionHalfLife = m_depletionHalfLife;
    c.m_kappaC = m_kappaC;
    c.m_kappaM = m_kappaM;
    // The same limit as in UpdateControls, so a database name is not rewritten even though its
    // text was read.
    if (row >= m_model->m_databaseContaminantCount) c.m_name = m_name.str();
    ShowCount();
}

void CInventoryDlg::OnAddBackgroundCheck() {
    UpdateData(TRUE);
    m_backgroundBox.Enable(IsDlgButtonChecked(IDC_ADD_BACKGROUND) ? TRUE : FALSE);
}

void CInventoryDlg::OnHourlyCheck() {
    UpdateData(TRUE);
    m_hourlyInflowBox.Enable(IsDlgButtonChecked(IDC_HOURLY) ? TRUE : FALSE);
}

// Decides whether a justification is needed, comparing the contaminants with the backup and the
// phase copy's source concentrations with the live phase. It has to run before the phase is
// written back, when both sides would be equal.
bool CInventoryDlg::InventoryChanged() const {
    const CLandfillModel& model = *m_model;
    if ((m_useKappa != 0) != (model.m_useKappa != 0)) return true;
    const CPhase* live = m_phaseIndex >= 0 ? &model.m_phases[static_cast<size_t>(m_phaseIndex)] : nullptr;
    for (const CContaminant& c : model.m_contaminants) {
        const CContaminant* before = nullptr;
        // Records are matched by id, not by position. One without a counterpart in the backup is
        // skipped.
        for (const CContaminant& b : m_backup)
            if (b.m_id == c.m_id) {
                before = &b;
                break;
            }
        if (!before) continue;
        if (c.m_included != before->m_included) return true;
        if (live && Entry(live->m_sourceConcentrations, c.m_id) != Entry(m_phaseCopy.m_sourceConcentrations, c.m_id))
            return true;
        if (c.m_addBackground != before->m_addBackground) return true;
        // A background value counts only while it is added; switching it on or off has already
        // been caught above.
        if (c.m_addBackground && c.m_background != before->m_background) return true;
        // A half-life counts as changed only if the model uses decay in that zone: with liner
        // decay off, a different liner half-life alone does not ask for a justification.
        if (model.m_aquiferDecay && c.m_aquiferHalfLife != before->m_aquiferHalfLife) return true;
        if (model.m_unsaturatedDecay && c.m_unsaturatedHalfLife != before->m_unsaturatedHalfLife) return true;
        if (model.m_verticalDecay && c.m_saturatedHalfLife != before->m_saturatedHalfLife) return true;
        if (model.m_linerDecay && c.m_linerHalfLife != before->m_linerHalfLife) return true;
    }
    return false;
}

bool CInventoryDlg::Apply() {
    if (!UpdateData(TRUE)) return false;
    // The row on screen has not been stored yet, because LoadSelection stores a row only when it
    // is left. Without this call its last edits would be lost and InventoryChanged would not see
    // them.
    StoreSelection(m_list.GetCurSel());
    CLandfillModel& model = *m_model;
    if (InventoryChanged()) JustifyChangedGroups(model, &m_phaseCopy, 0, JustificationGroups::kSourceConcentrations);
    m_phaseCopy.m_hasHourlyInflow = m_hasHourlyInflow != 0;
    // A stored switch other than 0 or 1 stays as it was while its check agrees with it.
    if ((model.m_useKappa != 0) != (m_useKappa != 0)) model.m_useKappa = m_useKappa != 0 ? 1 : 0;
    // A stored option of 2 shows an unticked check; both sides are then false and the 2 survives.
    // Only a tick would turn it into 0.
    if ((model.m_inventoryOption == 0) != (m_totalInventory != 0)) model.m_inventoryOption = m_totalInventory ? 0 : 1;
    // Comes last, as the comparison above needs the live phase in its old state. Without a phase
    // there is nothing to write.
    if (m_phaseIndex >= 0) WritePhaseInputsBack(model.m_phases[static_cast<size_t>(m_phaseIndex)], m_phaseCopy);
    return true;
}

void CInventoryDlg::OnCancel() {
    // The boxes let go of the records before these are replaced.
    for (CDistributionEdit* box : {&m_aquiferHalfLifeBox, &m_backgroundBox, &m_unsaturatedHalfLifeBox,
                                   &m_saturatedHalfLifeBox, &m_linerHalfLifeBox})
        box->SetParameter(nullptr);
    CLandfillModel& model = *m_model;
    // The count and the records are restored together so that they keep matching. The phase needs
    // no undoing, since its copy is simply dropped.
    model.m_contaminantCount = m_backupCount;
    model.m_contaminants = m_backup;
    CInputDialog::OnCancel();
}
