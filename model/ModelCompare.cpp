// Whether the model differs from its file: the stored content compared field by field.
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

template <class T, class Same>
bool SameLists(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

// The file keeps of the run kind only whether it was head-only or hydraulics-only.
bool SameFileFlags(RunKind a, RunKind b) {
    return (a == RunKind::HeadOnly) == (b == RunKind::HeadOnly) &&
           (a == RunKind::HydraulicsOnly) == (b == RunKind::HydraulicsOnly);
}

// The host of the model loaded for the comparison: silent, but with the main window's client
// size, so that a reset lays out the plan as the model's own reset did.
class ComparisonHost : public ModelHost {
public:
    explicit ComparisonHost(ModelHost& real) : m_real(real) {}
    CSize MainClientSize() override { return m_real.MainClientSize(); }

private:
    ModelHost& m_real;
};

}  // namespace

bool CLandfillModel::IsEqual(const CLandfillModel& o) const {
    auto equal = [](const auto& a, const auto& b) { return a == b; };
    return m_version == o.m_version && m_filePath == o.m_filePath && m_footerText == o.m_footerText &&
           m_phaseCount == o.m_phaseCount &&
           SameLists(m_phases, o.m_phases, [](const CPhase& a, const CPhase& b) { return a.IsEqual(b); }) &&
           m_planPointCount == o.m_planPointCount && SameLists(m_planPoints, o.m_planPoints, equal) &&
           m_projectInfo == o.m_projectInfo && m_hasVerticalPathway == o.m_hasVerticalPathway &&
           m_verticalPathway == o.m_verticalPathway && m_aquifer == o.m_aquifer &&
           m_timeSlicePreset == o.m_timeSlicePreset && SameFileFlags(m_runKind, o.m_runKind) &&
           m_detailedTimeGrid == o.m_detailedTimeGrid && m_linerNoSorption == o.m_linerNoSorption &&
           m_linerDecay == o.m_linerDecay && m_unsaturatedNoSorption == o.m_unsaturatedNoSorption &&
           m_unsaturatedDecay == o.m_unsaturatedDecay && m_verticalNoSorption == o.m_verticalNoSorption &&
           m_verticalDecay == o.m_verticalDecay && m_aquiferNoSorption == o.m_aquiferNoSorption &&
           m_aquiferDecay == o.m_aquiferDecay && m_deterministicRun == o.m_deterministicRun &&
           m_timeSlices == o.m_timeSlices && m_contaminantCount == o.m_contaminantCount &&
           m_databaseContaminantCount == o.m_databaseContaminantCount &&
           SameLists(m_contaminants, o.m_contaminants, equal) && m_useKappa == o.m_useKappa &&
           m_inventoryOption == o.m_inventoryOption && m_defaultContaminant == o.m_defaultContaminant &&
           SameLists(m_justifications, o.m_justifications, equal) && m_worldWidth == o.m_worldWidth &&
           m_worldHeight == o.m_worldHeight;
}

bool CLandfillModel::IsModified() const {
    ComparisonHost host(Host());
    bool differs = true;
    try {
        CLandfillModel saved;
        saved.SetHost(&host);
        const bool read = m_untitled ? saved.ResetRecords() : saved.ReadFile(m_filePath.c_str(), false);
        // The file (or a new model) brings its own realisation count.
        if (read && saved.m_realisationsRead == m_realisationCount) differs = !IsEqual(saved);
    } catch (const std::exception&) {
    } catch (const _Exception&) {
    }
    return differs;
}
