#pragma once
// Cell geometry of a phase.
#include "model/Parameter.h"

class CompFile;

struct CGeometryRecord {
    int m_cellCount = 0;
    double m_cellBaseArea = 0;  // m2
    double m_cellTopArea = 0;   // m2, the infiltration area
    double m_cellLength = 0;    // m
    double m_cellWidth = 0;     // m
    double m_planArea = 0;      // ha, length x width / 10000 when a run starts
    CParameter m_breakoutHead;  // m, at most the waste thickness
    CParameter m_porosity;      // 0 to 1
    CParameter m_wasteDensity;

    bool operator==(const CGeometryRecord& o) const = default;
};

// Breakout head and porosity came with 2.5.6, the waste density with 2.5.7.
CompFile& operator>>(CompFile& file, CGeometryRecord& g);
