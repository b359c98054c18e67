// The contaminant record of a model file.
#include "model/CompFile.h"
#include "model/Contaminant.h"
#include "model/Version.h"

// The order of the reads is the layout of the record, so swapping two of them would shift the
// values that follow into wrong members.
CompFile& operator>>(CompFile& file, CContaminant& c) {
    file >> c.m_id >> c.m_name >> c.m_included;
    file >> c.m_sourceConcentration >> c.m_unsaturatedKd >> c.m_saturatedKd >> c.m_aquiferKd;
    file >> c.m_logScale[0] >> c.m_logScale[1] >> c.m_logScale[2];
    file >> c.m_notInDatabase;
    file >> c.m_unsaturatedHalfLife >> c.m_saturatedHalfLife >> c.m_aquiferHalfLife;
    file >> c.m_addBackground >> c.m_background;
    file >> c.m_verticalOrganic >> c.m_aquiferOrganic >> c.m_fixedSource >> c.m_meanOfDraws >> c.m_exponentialDepletion;
    file >> c.m_depletionHalfLife >> c.m_kappaC >> c.m_kappaM;
    // A 2.5.3 file still lacks both liner fields; c then keeps the values it came with.
    if (file.m_fileVersion > CVersion(2, 5, 3)) file >> c.m_linerKd >> c.m_linerHalfLife;
    return file;
}
