/*
 * Moves defect densities between a geomembrane's populations, plain numbers and edit boxes. Row i
 * belongs to population i throughout, and a modeBox of 0 marks a row without a most likely value.
 */
#include "dialogs/DefectRows.h"

#include "base/TextFormat.h"
#include "model/Parameter.h"
#include "platform/DataExchange.h"

void DefectRow::Load(const CParameter& density) {
    min = density.m_distribution.GetMin();
    mode = modeBox ? density.m_distribution.GetMode() : 0;
    max = density.m_distribution.GetMax();
}

void DefectRow::Exchange(CDataExchange* pDX) {
    DDX_Text(pDX, minBox, min);
    if (modeBox) DDX_Text(pDX, modeBox, mode);
    DDX_Text(pDX, maxBox, max);
}

std::string DefectRow::DistributionText() const {
    // Without a mode box the minimum serves as the mode: 2 and 25 give TRIANGULAR(2, 2, 25).
    return FormatText("TRIANGULAR(%f, %f, %f)", min, modeBox ? mode : min, max);
}

void DefectRow::StoreInto(CParameter& density) const {
    // Parse keeps the parameter's name, limits and unit factor and sets its error bits.
    density.m_distribution.Parse(DistributionText().c_str());
}

DefectRows MakeDefectRows(int min1, int max1, int min2, int max2, int min3, int mode3, int max3) {
    DefectRows rows;
    rows[0].minBox = min1, rows[0].maxBox = max1;
    rows[1].minBox = min2, rows[1].maxBox = max2;
    // Only the third row gets a mode box.
    rows[2].minBox = min3, rows[2].modeBox = mode3, rows[2].maxBox = max3;
    return rows;
}

void LoadDefectRows(DefectRows& rows, const CGeomembrane& geomembrane) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].Load(geomembrane.m_populations[i].m_density);
}

void ScaleDefectRows(DefectRows& rows, bool finerScale) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows 0 and 1 change by a factor of 30, row 2 by 5: ticked, 60 becomes 2 in the first two
        // and 10 becomes 2 in the third.
        const double f = i < 2 ? (finerScale ? 1.0 / 30 : 30.0) : (finerScale ? 0.2 : 5.0);
        rows[i].min *= f;
        rows[i].mode *= f;
        rows[i].max *= f;
    }
}

bool StoreDefectRows(const DefectRows& rows, CGeomembrane& geomembrane) {
    bool changed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        CDefectPopulation& population = geomembrane.m_populations[i];
        const CDefectPopulation before = population;
        rows[i].StoreInto(population.m_density);
        // The short circuit skips only the comparison; every row is stored.
        changed = changed || population != before;
    }
    return changed;
}
