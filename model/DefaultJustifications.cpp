/*
 * Supplies the starting justification records of a model and of a phase. Two constant tables pair
 * record ids with label text ids, and Records turns a table into objects, looking up the labels in
 * the loaded language at each call. The text given to the records comes from the shared
 * g_justificationCategories, which is filled once and then reused, so LoadJustificationCategories
 * must run again after a change of language.
 */
#include "model/DefaultJustifications.h"

#include <utility>

#include "language/LanguageTable.h"
#include "language/TextIds.h"

CString g_justificationCategories[4];

void LoadJustificationCategories() {
    // The position here is the category index: the first entry becomes the default text of new
    // records. The loop below relies on there being four entries, as many as the array has.
    constexpr int kCategoryTexts[] = {kTextJustifyStandardValueNo, kTextJustifyConservativeAssumption,
                                      kTextJustifyExpertJudgement, kTextJustifySiteSpecificData};
    for (int i = 0; i < 4; ++i) g_justificationCategories[i] = theLanguageTable.GetText(kCategoryTexts[i]);
}

std::string DefaultJustificationText() {
    // An empty first entry is taken to mean that nothing has been loaded, and then all four are
    // fetched, not just the first.
    if (g_justificationCategories[0].IsEmpty()) LoadJustificationCategories();
    return g_justificationCategories[0].str();
}

namespace {

// (record id, label text id) pairs in creation order.
constexpr std::pair<int, int> kModelRecords[] = {
    {0, kTextJustifyAquiferGeometry},
    {1, kTextJustifyAquiferHydraulics},
    {2, kTextJustifyAquiferDispersion},
    {20, kTextJustifyAquiferRetardation},
    {3, kTextJustifyVerticalPathway},
    {5, kTextJustifyVerticalPathwayDispersion},
    {4, kTextJustifyVerticalPathwayRetardation},
    {28, kTextJustifyContaminantInventory},
};

// Rows may be added without touching a count, but their order is the order of the records. A
// position is not an id: 32 stands second, after 6. No id occurs in both tables.
constexpr std::pair<int, int> kPhaseRecords[] = {
    {6, kTextJustifyCellGeometry},
    {32, kTextJustifyEngineeredBarrierType},
    {7, kTextJustifyCompositeLinerGeomembrane},
    {8, kTextJustifyCompositeLinerMineral},
    {9, kTextJustifyDoubleMineralLinerUpper},
    {10, kTextJustifyDoubleMineralLinerLower},
    {11, kTextJustifyDoubleGeomembraneLiner},
    {12, kTextJustifyPipedDrainageDrainSpacing},
    {13, kTextJustifyPipedDrainageBase},
    {14, kTextJustifyPipedDrainageDrainFailure},
    {15, kTextJustifyBlanketDrainage},
    {16, kTextJustifyManagedLeachateHead},
    {17, kTextJustifyDrainageLayerHydraulics},
    {35, kTextJustifyLinerDrainageDrainSpacing},
    {36, kTextJustifyLinerDrainageBase},
    {37, kTextJustifyLinerDrainageDrainFailure},
    {38, kTextJustifyLinerDrainageBlanket},
    {18, kTextJustifyUnsaturatedZoneRetardation},
    {19, kTextJustifyLinerRetardation},
    {23, kTextJustifyInfiltration},
    {24, kTextJustifySingleGeomembraneLiner},
    {25, kTextJustifyMineralLinerHydraulics},
    {26, kTextJustifyMineralLinerTransport},
    {27, kTextJustifySourceConcentrations},
    {39, kTextJustifyInflowDuringProvision},
    {29, kTextJustifyUnsaturatedZoneHydraulics},
    {30, kTextJustifyUnsaturatedZoneThickness},
    {31, kTextJustifyUnsaturatedZoneDispersion},
    {33, kTextJustifyDoubleCompositeLinerUpper},
    {34, kTextJustifyDoubleCompositeLinerLower},
};

template <size_t N>
std::vector<CJustification> Records(const std::pair<int, int> (&table)[N]) {
    // Fetched once before the loop, so the records of one set share the same text.
    const std::string text = DefaultJustificationText();
    std::vector<CJustification> records;
    records.reserve(N);
    for (const auto& [id, label] : table) records.emplace_back(id, theLanguageTable.Lookup(label), text);
    return records;
}

}  // namespace

std::vector<CJustification> DefaultModelJustifications() { return Records(kModelRecords); }
std::vector<CJustification> DefaultPhaseJustifications() { return Records(kPhaseRecords); }
