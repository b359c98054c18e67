#pragma once
// Defects of a geomembrane: three populations (small, medium, large) of density and size.
#include <array>

#include "model/Parameter.h"

class CompFile;

struct CDefectPopulation {
    CParameter m_density;  // defects per hectare
    int m_count = 0;       // as the file has it; the engine draws its counts into the run's state
    CParameter m_size;     // area of one defect, mm2

    // The stored count is neither input nor read by a run.
    bool operator==(const CDefectPopulation& o) const { return m_density == o.m_density && m_size == o.m_size; }
    bool operator!=(const CDefectPopulation& o) const { return !(*this == o); }
};

struct CGeomembrane {
    enum { kSmall, kMedium, kLarge, kPopulationCount };

    CGeomembrane();

    std::array<CDefectPopulation, kPopulationCount> m_populations;

    bool operator==(const CGeomembrane& o) const { return m_populations == o.m_populations; }
};

CompFile& operator>>(CompFile& file, CDefectPopulation& d);
