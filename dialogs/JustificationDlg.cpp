/*
 * Builds a list of justification texts for the groups named in two bit masks and writes the edited
 * texts back to their records. The tables tie each mask bit to a record id, a label and a
 * condition; OnInitDialog adds a row for each entry whose bit is set and whose condition holds.
 * The row's item data packs the phase index with the record id. A double-click changes only the
 * list; Apply unpacks the item data to find the record again, so ItemData and Apply must agree on
 * the layout. JustifyChangedGroups is the entry for dialogs that changed some inputs.
 */
#include "dialogs/JustificationDlg.h"

#include "dialogs/JustificationEditDlg.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/DataExchange.h"
#include "resources/Resources.h"

namespace {

namespace G = JustificationGroups;

// One row of a group: its bit, the record id, the label text and when the row is shown.
template <class Context>
struct GroupRow {
    std::uint32_t bit;
    int record;
    int label;
    bool (*shown)(const Context&);
};

// What the condition of a model row can look at. The mask is included because VerticalShown
// depends on which groups were asked for as well as on the model.
struct ModelContext {
    const CLandfillModel& model;
    unsigned mask;
};

// What the condition of a phase row can look at. It holds references only, so the model and the
// phase must outlive it; OnInitDialog makes a new one for each phase.
struct PhaseContext {
    const CLandfillModel& model;
    const CPhase& phase;
    LinerType linerType() const { return phase.m_liner.Type(); }
    // Kind 1 brings up the three piped drainage rows, 2 the blanket row and 0 the drainage layer
    // hydraulics. With a head that is not calculated none of these appears and the managed head
    // row is shown instead.
    bool headCalculated(int kind) const {
        return phase.m_drainage.m_calculateHead && phase.m_drainage.m_drainageKind == kind;
    }
    // The liner type is tested first, so a drainage kind still stored for a liner without a
    // drainage layer brings up no row.
    bool linerDrained(int kind) const {
        return HasLinerDrainage(linerType()) && phase.m_linerDrainage.m_drainageKind == kind;
    }
};

bool Always(const ModelContext&) { return true; }
bool AlwaysPhase(const PhaseContext&) { return true; }
// The vertical rows of the menu's full list follow the model's vertical pathway; an input
// dialog that names them gets them in any case.
bool VerticalShown(const ModelContext& c) { return c.model.m_hasVerticalPathway || c.mask != G::kAllModelGroups; }

// The order here is the order in which rows are added. The second number is the key passed to
// GetJustification, so changing it would tie the row to another record. A set bit is not enough
// for a row: mask 0x80 adds nothing while m_aquiferNoSorption is set. Without a vertical pathway,
// mask 0xFF leaves out the vertical dispersion row, but mask 0x20 shows it.
const GroupRow<ModelContext> kModelRows[] = {
    {G::kAquiferGeometry, 0, kTextJustifyAquiferGeometry, Always},
    {G::kAquiferHydraulics, 1, kTextJustifyAquiferHydraulics, Always},
    {G::kAquiferDispersion, 2, kTextJustifyAquiferDispersion, Always},
    {G::kAquiferRetardation, 20, kTextJustifyAquiferRetardation,
     [](const ModelContext& c) { return !c.model.m_aquiferNoSorption; }},
    {G::kVerticalPathway, 3, kTextJustifyVerticalPathway, Always},
    {G::kVerticalDispersion, 5, kTextJustifyVerticalPathwayDispersion, VerticalShown},
    {G::kVerticalRetardation, 4, kTextJustifyVerticalPathwayRetardation,
     [](const ModelContext& c) { return VerticalShown(c) && !c.model.m_verticalNoSorption; }},
    {G::kInventory, 28, kTextJustifyContaminantInventory, Always},
};

// The conditions are lambdas without captures, as the plain function pointer in GroupRow requires;
// whatever they test must come in through PhaseContext. The liner rows exclude one another by
// type: with the full mask a Mineral liner gets records 25 and 26 but none of 7 to 11, 24, 33 or
// 34.
const GroupRow<PhaseContext> kPhaseRows[] = {
    {G::kInfiltration, 23, kTextJustifyInfiltration, AlwaysPhase},
    {G::kSourceConcentrations, 27, kTextJustifySourceConcentrations, AlwaysPhase},
    {G::kGeometry, 6, kTextJustifyCellGeometry, AlwaysPhase},
    {G::kPipedDrainSpacing, 12, kTextJustifyPipedDrainageDrainSpacing,
     [](const PhaseContext& c) { return c.headCalculated(1); }},
    {G::kPipedBaseSlopes, 13, kTextJustifyPipedDrainageBase, [](const PhaseContext& c) { return c.headCalculated(1); }},
    {G::kPipedDrainFailure, 14, kTextJustifyPipedDrainageDrainFailure,
     [](const PhaseContext& c) { return c.headCalculated(1); }},
    {G::kBlanketDrainage, 15, kTextJustifyBlanketDrainage, [](const PhaseContext& c) { return c.headCalculated(2); }},
    {G::kDrainageLayerHydraulics, 17, kTextJustifyDrainageLayerHydraulics,
     [](const PhaseContext& c) { return c.headCalculated(0); }},
    {G::kManagedHead, 16, kTextJustifyManagedLeachateHead,
     [](const PhaseContext& c) { return !c.phase.m_drainage.m_calculateHead; }},
    {G::kBarrierType, 32, kTextJustifyEngineeredBarrierType, AlwaysPhase},
    {G::kMineralHydraulics, 25, kTextJustifyMineralLinerHydraulics,
     [](const PhaseContext& c) { return c.linerType() == LinerType::Mineral; }},
    {G::kMineralTransport, 26, kTextJustifyMineralLinerTransport,
     [](const PhaseContext& c) { return c.linerType() == LinerType::Mineral; }},
    {G::kDoubleMineralUpper, 9, kTextJustifyDoubleMineralLinerUpper,
     [](const PhaseContext& c) { return c.linerType() == LinerType::DoubleMineral; }},
    {G::kDoubleMineralLower, 10, kTextJustifyDoubleMineralLinerLower,
     [](const PhaseContext& c) { return c.linerType() == LinerType::DoubleMineral; }},
    {G::kCompositeGeomembrane, 7, kTextJustifyCompositeLinerGeomembrane,
     [](const PhaseContext& c) { return c.linerType() == LinerType::Composite; }},
    {G::kCompositeMineral, 8, kTextJustifyCompositeLinerMineral,
     [](const PhaseContext& c) { return c.linerType() == LinerType::Composite; }},
    {G::kSingleGeomembrane, 24, kTextJustifySingleGeomembraneLiner,
     [](const PhaseContext& c) { return c.linerType() == LinerType::Geomembrane; }},
    {G::kDoubleGeomembrane, 11, kTextJustifyDoubleGeomembraneLiner,
     [](const PhaseContext& c) { return c.linerType() == LinerType::DoubleGeomembrane; }},
    {G::kDoubleCompositeUpper, 33, kTextJustifyDoubleCompositeLinerUpper,
     [](const PhaseContext& c) { return c.linerType() == LinerType::DoubleComposite; }},
    {G::kDoubleCompositeLower, 34, kTextJustifyDoubleCompositeLinerLower,
     [](const PhaseContext& c) { return c.linerType() == LinerType::DoubleComposite; }},
    {G::kLinerRetardation, 19, kTextJustifyLinerRetardation,
     [](const PhaseContext& c) { return HasMineralLayer(c.linerType()) && !c.model.m_linerNoSorption; }},
    {G::kLinerDrainSpacing, 35, kTextJustifyLinerDrainageDrainSpacing,
     [](const PhaseContext& c) { return c.linerDrained(1); }},
    {G::kLinerBaseSlopes, 36, kTextJustifyLinerDrainageBase, [](const PhaseContext& c) { return c.linerDrained(1); }},
    {G::kLinerDrainFailure, 37, kTextJustifyLinerDrainageDrainFailure,
     [](const PhaseContext& c) { return c.linerDrained(1); }},
    {G::kLinerBlanketDrainage, 38, kTextJustifyLinerDrainageBlanket,
     [](const PhaseContext& c) { return c.linerDrained(2); }},
    {G::kUnsaturatedHydraulics, 29, kTextJustifyUnsaturatedZoneHydraulics, AlwaysPhase},
    {G::kUnsaturatedThickness, 30, kTextJustifyUnsaturatedZoneThickness, AlwaysPhase},
    {G::kUnsaturatedDispersion, 31, kTextJustifyUnsaturatedZoneDispersion, AlwaysPhase},
    {G::kUnsaturatedRetardation, 18, kTextJustifyUnsaturatedZoneRetardation, AlwaysPhase},
};

// Phase index in the upper 16 bits, record id in the lower 16. Phase 2 with record 27 gives
// 0x0002001B; a model row with record 28 gives 0xFFFF001C.
DWORD_PTR ItemData(unsigned index, unsigned id) { return static_cast<DWORD_PTR>((index << 16) | (id & 0xFFFF)); }

// A row splits at its first TAB into the label and the text.
bool SplitRow(const CString& row, CString& label, CString& text) {
    // Only the first TAB separates, so a label must not contain one, while later TABs stay in the
    // text: "A", TAB, "b", TAB, "c" gives label "A" and text "b", TAB, "c". Without a TAB the
    // outputs are left as they were.
    const int tab = row.Find('\t');
    if (tab < 0) return false;
    label = row.Left(tab);
    text = row.Mid(tab + 1);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CJustificationDlg, CInputDialog)
    ON_LBN_DBLCLK(CJustificationDlg::IDC_LIST, &CJustificationDlg::OnDblclkList)
END_MESSAGE_MAP()

// No Help button; F1 opens the help.
CJustificationDlg::CJustificationDlg(CLandfillModel* model, CPhase* phase, unsigned modelGroups,
                                     std::uint32_t phaseGroups, CWnd* pParent)
    : CInputDialog(IDD_JUSTIFICATION, pParent, kHelpContext),
      m_model(model),
      m_phase(phase),
      m_modelGroups(modelGroups & 0xFF),
      m_phaseGroups(phaseGroups) {
    SetCaption(kTextJustificationTitle);
}

void CJustificationDlg::DoDataExchange(CDataExchange* pDX) {
    CInputDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

CString CJustificationDlg::RowText(const CJustification& record) const {
    CString text = record.m_text;
    // A full mask on either side means the complete list, where no row is marked as changed.
    if (m_modelGroups == G::kAllModelGroups || m_phaseGroups == G::kAllPhaseGroups) return text;
    // The categories are loaded on first need; an empty first entry is taken to mean that this has
    // not happened yet.
    if (g_justificationCategories[0].IsEmpty()) LoadJustificationCategories();
    // A text equal to one of the first two categories, ignoring case, is shown without the mark.
    if (text.CompareNoCase(g_justificationCategories[0]) == 0 || text.CompareNoCase(g_justificationCategories[1]) == 0)
        return text;
    return text + theLanguageTable.GetText(kTextJustificationOutdated);
}

void CJustificationDlg::AddRow(const CString& label, const CJustification& record, DWORD_PTR data) {
    // The item data must go to the position AddString returns, since a list that sorts may not put
    // the new row last.
    const int at = m_list.AddString(label + "\t" + RowText(record));
    m_list.SetItemData(at, data);
}

BOOL CJustificationDlg::OnInitDialog() {
    // The base class comes first because the data exchange ties m_list to its control, and all
    // that follows works on that list.
    CInputDialog::OnInitDialog();
    m_list.ResetContent();
    const int stops[] = {180};
    m_list.SetTabStops(1, stops);
    if (!m_model) return TRUE;
    CLandfillModel& model = *m_model;

    if (m_modelGroups != 0) {
        const ModelContext context{model, m_modelGroups};
        for (const auto& row : kModelRows) {
            if (!(m_modelGroups & row.bit) || !row.shown(context)) continue;
            // The record is copied, so the list works on its own strings and the model's text
            // stays as it is until Apply.
            const CJustification record = *model.GetJustification(row.record, "");
            AddRow(theLanguageTable.Lookup(row.label), record, ItemData(kNoIndex, static_cast<unsigned>(row.record)));
        }
    }

    // A model without phases gets no phase rows, even when a phase was passed in.
    if (m_phaseGroups != 0 && !model.m_phases.empty()) {
        // A phase passed in is listed alone, under index 0 whatever its place in the model; Apply
        // goes by m_phase in that case and ignores the index.
        const size_t count = m_phase ? 1 : model.m_phases.size();
        for (size_t i = 0; i < count; ++i) {
            CPhase& phase = m_phase ? *m_phase : model.m_phases[i];
            const unsigned index = static_cast<unsigned>(i);
            // The header is added without a TAB. That is how OnDblclkList and Apply tell it from a
            // row that can be edited.
            const int header = m_list.AddString(phase.m_name.c_str());
            m_list.SetItemData(header, ItemData(index, kNoIndex));
            const PhaseContext context{model, phase};
            for (const auto& row : kPhaseRows) {
                if (!(m_phaseGroups & row.bit) || !row.shown(context)) continue;
                const CJustification record = *phase.GetJustification(row.record, "");
                AddRow(theLanguageTable.Lookup(row.label), record, ItemData(index, static_cast<unsigned>(row.record)));
            }
        }
    }
    return TRUE;
}

void CJustificationDlg::OnDblclkList() {
    const int sel = m_list.GetCurSel();
    if (sel < 0) return;
    CString row, label, text;
    m_list.GetText(sel, row);
    if (!SplitRow(row, label, text)) return;  // a phase's header row
    // The editor gets a temporary record: the label serves as its caption, and the id 0 is not
    // used to find anything. The real record is found only in Apply, through the item data.
    CJustification edited(0, label.str(), text.str());
    CJustificationEditDlg dlg(&edited, nullptr);
    if (dlg.DoModal() != IDOK) return;
    // The item data has to be read before the row is deleted, because it goes with the row.
    // Without it Apply could not tell which record the new row belongs to.
    const DWORD_PTR data = m_list.GetItemData(sel);
    m_list.DeleteString(static_cast<UINT>(sel));
    m_list.InsertString(sel, label + "\t" + CString(edited.m_text));
    m_list.SetItemData(sel, data);
    m_list.SetCurSel(sel);
}

bool CJustificationDlg::Apply() {
    if (m_model) {
        CLandfillModel& model = *m_model;
        // Rows are read from the list itself, so edited and untouched rows are treated alike. A
        // group that has no row keeps its record unchanged.
        for (int i = 0; i < m_list.GetCount(); ++i) {
            const DWORD_PTR data = m_list.GetItemData(i);
            // The cast to a signed 16-bit value turns the 0xFFFF of a model row into -1, the value
            // tested below; phase indices stay as they are, so 0x0002001B yields 2 and id 27.
            const auto index = static_cast<std::int16_t>((data >> 16) & 0xFFFF);
            const unsigned id = static_cast<unsigned>(data & 0xFFFF);
            CString row, label, text;
            m_list.GetText(i, row);
            if (!SplitRow(row, label, text)) continue;
            CJustification* record = nullptr;
            if (index == -1) {
                record = model.GetJustification(static_cast<int>(id), "");
            } else if (id != kNoIndex) {
                // A phase given to the constructor takes precedence. Otherwise the index is
                // checked against the phases the model has now, and a row that fits none of them
                // is skipped.
                CPhase* phase = m_phase;
                if (!phase && index >= 0 && static_cast<size_t>(index) < model.m_phases.size())
                    phase = &model.m_phases[static_cast<size_t>(index)];
                if (phase) record = phase->GetJustification(static_cast<int>(id), "");
            }
            if (!record) continue;
            record->m_name = label.str();
            record->m_text = text.str();
        }
    }
    return true;
}

void JustifyChangedGroups(CLandfillModel& model, CPhase* phase, unsigned modelGroups, std::uint32_t phaseGroups) {
    // With no group changed the user is not asked at all. Only the low 8 bits of the model mask
    // count, as in the constructor.
    if ((modelGroups & 0xFF) == 0 && phaseGroups == 0) return;
    CJustificationDlg dlg(&model, phase, modelGroups, phaseGroups, nullptr);
    dlg.DoModal();
}
