#pragma once
// The defect densities of a geomembrane as rows of plain numbers: rows 1 and 2 (small and medium
// defects) show a minimum and a maximum, row 3 (large defects) also the most likely value. A row
// goes back into its density as a TRIANGULAR distribution.
#include <array>
#include <string>

#include "model/Geomembrane.h"

class CDataExchange;
class CParameter;

struct DefectRow {
    int minBox = 0;
    int modeBox = 0;  // 0: the row has no mode box
    int maxBox = 0;
    double min = 0;
    double mode = 0;
    double max = 0;

    // The values of a density in display units.
    void Load(const CParameter& density);
    void Exchange(CDataExchange* pDX);
    // The distribution text of the row; a row without a mode box peaks at its minimum.
    std::string DistributionText() const;
    // Parses the row into the density; an invalid row is stored with its error bits set.
    void StoreInto(CParameter& density) const;
};

using DefectRows = std::array<DefectRow, CGeomembrane::kPopulationCount>;

// Three rows from their box ids: {min, max} for rows 1 and 2, {min, mode, max} for row 3.
DefectRows MakeDefectRows(int min1, int max1, int min2, int max2, int min3, int mode3, int max3);
void LoadDefectRows(DefectRows& rows, const CGeomembrane& geomembrane);
// The scale switch: rows 1 and 2 change by 30, row 3 by 5; toward the finer scale when on.
void ScaleDefectRows(DefectRows& rows, bool finerScale);
// Parses the rows into the geomembrane's densities; true when one of its populations changed.
bool StoreDefectRows(const DefectRows& rows, CGeomembrane& geomembrane);
