#pragma once
// The engineered barrier of a phase.
#include <array>

#include "model/Geomembrane.h"
#include "model/LinerType.h"
#include "model/ParameterGroups.h"
#include "model/PathwayLayer.h"

class CompFile;

struct CLinerRecord {
    // A LinerType code, kept as the int the files store: an old file may hold a code outside the table.
    int m_linerType = static_cast<int>(LinerType::None);
    std::array<CGeomembrane, 2> m_geomembranes;  // upper (or only), lower
    CParameterTriple m_geomembraneParams;
    std::array<CPathwayLayer, 2> m_mineralLayers;
    CParameterTriple m_compositeParams;
    int m_liningOption = 1;     // scale switch of the composite liner, 0 or 1
    bool m_liningFlag = false;  // brings m_linerParameter into play
    CParameter m_linerParameter;
    int m_defectGrowthStart = 150;   // year from which defect areas grow
    int m_defectDoublingTime = 100;  // years

    LinerType Type() const { return static_cast<LinerType>(m_linerType); }

    // Defect counts are compared out, as the populations compare.
    bool operator==(const CLinerRecord& o) const = default;
};

// Before 2.5.4 each mineral layer was a triple of thickness, conductivity and bulk density;
// the defect growth fields came after 2.5.4.
CompFile& operator>>(CompFile& file, CLinerRecord& liner);
