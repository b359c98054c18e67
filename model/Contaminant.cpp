/*
 * Decides whether two contaminant records hold the same data, by comparing them field by field.
 */
#include "model/Contaminant.h"

// The comparison takes in each data member of the class, m_id included, so a copy given a new id
// counts as different. A member added to the class must be added here too, or records that differ
// only in it would compare equal.
bool CContaminant::operator==(const CContaminant& o) const {
    return m_id == o.m_id && m_name == o.m_name && m_included == o.m_included &&
           m_sourceConcentration == o.m_sourceConcentration && m_unsaturatedKd == o.m_unsaturatedKd &&
           m_saturatedKd == o.m_saturatedKd && m_aquiferKd == o.m_aquiferKd && m_linerKd == o.m_linerKd &&
           m_unsaturatedHalfLife == o.m_unsaturatedHalfLife && m_saturatedHalfLife == o.m_saturatedHalfLife &&
           m_aquiferHalfLife == o.m_aquiferHalfLife && m_linerHalfLife == o.m_linerHalfLife &&
           m_background == o.m_background && m_logScale[0] == o.m_logScale[0] && m_logScale[1] == o.m_logScale[1] &&
           m_logScale[2] == o.m_logScale[2] && m_notInDatabase == o.m_notInDatabase &&
           m_addBackground == o.m_addBackground && m_verticalOrganic == o.m_verticalOrganic &&
           m_aquiferOrganic == o.m_aquiferOrganic && m_fixedSource == o.m_fixedSource &&
           m_meanOfDraws == o.m_meanOfDraws && m_exponentialDepletion == o.m_exponentialDepletion &&
           m_depletionHalfLife == o.m_depletionHalfLife && m_kappaC == o.m_kappaC && m_kappaM == o.m_kappaM;
}
