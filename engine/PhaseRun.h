#pragma once
// The engine's state of one phase during a run; the run context holds one per phase of the model,
// in the same order.
#include <array>
#include <tuple>
#include <vector>

#include "model/Geomembrane.h"

// Drawn defect counts of one geomembrane, by population.
using DefectCounts = std::array<int, CGeomembrane::kPopulationCount>;

class CPhaseRun {
public:
    std::vector<int> m_defectSchedule;
    int m_nextDefectYear = -1;
    double m_mixingDepth = 0;
    double m_infiltrationFlux = 0;
    double m_storedWater = 0;
    double m_leakageRate = 0;
    double m_treatmentVolume = 0;
    double m_leakageArea = 0;
    double m_breakoutVolume = 0;
    double m_head = 0;
    double m_leakageVolume = 0;
    // Index in the phase's leakage values of the current output time, -1 for none.
    int m_currentLeakage = -1;
    bool m_steady = false;
    bool m_hasGeomembrane = false;
    double m_drainagePathLength = 0;
    // Drawn for the realisation being calculated, by geomembrane of the liner (upper, lower).
    std::array<DefectCounts, 2> m_defectCounts{};
};

// Every member in order, by reference. The binding names each one, so a member added to CPhaseRun
// stops this compiling until it is added here, and so to the copies that go through it.
template <class Run>
auto Members(Run& run) {
    auto& [defectSchedule, nextDefectYear, mixingDepth, infiltrationFlux, storedWater, leakageRate, treatmentVolume,
           leakageArea, breakoutVolume, head, leakageVolume, currentLeakage, steady, hasGeomembrane, drainagePathLength,
           defectCounts] = run;
    return std::tie(defectSchedule, nextDefectYear, mixingDepth, infiltrationFlux, storedWater, leakageRate,
                    treatmentVolume, leakageArea, breakoutVolume, head, leakageVolume, currentLeakage, steady,
                    hasGeomembrane, drainagePathLength, defectCounts);
}

// The leakage value of the current output time among the phase's values, or null.
inline double* CurrentLeakage(const CPhaseRun& run, std::vector<double>& ebsLeakage) {
    if (run.m_currentLeakage < 0 || run.m_currentLeakage >= static_cast<int>(ebsLeakage.size())) return nullptr;
    return &ebsLeakage[static_cast<size_t>(run.m_currentLeakage)];
}
