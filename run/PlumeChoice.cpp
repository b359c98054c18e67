/*
 * Turns the contaminant text into an index in the model and, with the plume settings in the model,
 * asks PlumeSettingsProblem whether they can be run. Both functions only read the model and put
 * their messages on standard error, so the caller has just the return value to act on.
 */
#include "run/PlumeChoice.h"

#include <cstdio>
#include <cstdlib>

#include "engine/OutputTimes.h"
#include "engine/PlumeGrid.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"

int ChooseContaminant(const CLandfillModel& model, const std::string& wanted) {
    int index = model.FindContaminant(wanted);
    // Digits count as an index only when no contaminant was found by that name. At most nine
    // digits pass, so the largest, 999999999, still fits an int.
    if (index < 0 && !wanted.empty() && wanted.find_first_not_of("0123456789") == std::string::npos &&
        wanted.size() < 10)
        index = std::atoi(wanted.c_str());
    const auto& all = model.m_contaminants;
    // A contaminant found by name but not included fails here too and gets the same listing as an
    // unknown one.
    if (index >= 0 && static_cast<size_t>(index) < all.size() && all[static_cast<size_t>(index)].m_included)
        return index;
    std::fprintf(stderr, "kelmora-run: \"%s\" is not an included contaminant; the included ones (name or index):\n",
                 wanted.c_str());
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].m_included) std::fprintf(stderr, "  %zu\t%s\n", i, all[i].m_name.c_str());
    return -1;
}

bool PlumeSettingsHold(const CLandfillModel& model) {
    const int problem = PlumeSettingsProblem(model);
    if (problem == 0) {
        // No bounds check here: this relies on problem code 0 meaning that the index is valid.
        const auto& contaminant = model.m_contaminants[static_cast<size_t>(model.m_plumeContaminant)];
        std::fprintf(stderr, "plume of %s in year %d\n", contaminant.m_name.c_str(), model.m_plumeYear);
        return true;
    }
    std::string text = theLanguageTable.Lookup(problem);
    if (problem == kTextRunPlumeYear || problem == kTextRunPlumeYearNotSlice) {
        std::string years;
        if (PlumeYearsAreSlices(model)) {
            for (const int year : model.m_timeSlices)
                if (year >= 0 && year <= kLastYear) years += (years.empty() ? "" : ", ") + std::to_string(year);
        } else {
            years = "0 to " + std::to_string(kLastYear);
        }
        text += " The years it can map: " + years + ".";
    }
    std::fprintf(stderr, "kelmora-run: %s\n", text.c_str());
    return false;
}
