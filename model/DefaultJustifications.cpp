#include "model/DefaultJustifications.h"

#include <utility>

#include "language/LanguageTable.h"

CString g_justificationCategories[4];

void LoadJustificationCategories() {
    // text ids: 700039-700042
    constexpr int kFirstCategoryText = 700039;
    for (int i = 0; i < 4; ++i) g_justificationCategories[i] = theLanguageTable.GetText(kFirstCategoryText + i);
}

std::string DefaultJustificationText() {
    if (g_justificationCategories[0].IsEmpty()) LoadJustificationCategories();
    return g_justificationCategories[0].str();
}

namespace {

// (record id, label text id) pairs in creation order.
// text ids: 700000-700003, 700005-700006, 700026-700027
constexpr std::pair<int, int> kModelRecords[] = {
    {0, 700000}, {1, 700001}, {2, 700002}, {20, 700027}, {3, 700003}, {5, 700005}, {4, 700026}, {28, 700006},
};

// text ids: 700007-700025, 700029-700038, 700043
constexpr std::pair<int, int> kPhaseRecords[] = {
    {6, 700007},  {32, 700008}, {7, 700009},  {8, 700010},  {9, 700011},  {10, 700012}, {11, 700013},
    {12, 700014}, {13, 700015}, {14, 700016}, {15, 700017}, {16, 700018}, {17, 700019}, {35, 700020},
    {36, 700021}, {37, 700022}, {38, 700023}, {18, 700024}, {19, 700025}, {23, 700029}, {24, 700030},
    {25, 700031}, {26, 700032}, {27, 700033}, {39, 700043}, {29, 700034}, {30, 700035}, {31, 700036},
    {33, 700037}, {34, 700038},
};

template <size_t N>
std::vector<CJustification> Records(const std::pair<int, int> (&table)[N]) {
    const std::string text = DefaultJustificationText();
    std::vector<CJustification> records;
    records.reserve(N);
    for (const auto& [id, label] : table) records.emplace_back(id, theLanguageTable.Lookup(label), text);
    return records;
}

}  // namespace

std::vector<CJustification> DefaultModelJustifications() { return Records(kModelRecords); }
std::vector<CJustification> DefaultPhaseJustifications() { return Records(kPhaseRecords); }
