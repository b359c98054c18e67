#pragma once
// One substance of the waste inventory. Per-contaminant maps everywhere are keyed by m_id,
// never by the position in the model's list, so the list may be sorted freely.
#include <string>

#include "model/Parameter.h"

class CContaminant {
public:
    CContaminant() = default;
    CContaminant(const CContaminant&) = default;
    CContaminant& operator=(const CContaminant&) = default;
    virtual ~CContaminant() = default;

    bool operator==(const CContaminant& o) const;
    bool operator!=(const CContaminant& o) const { return !(*this == o); }

    std::string m_name;
    bool m_included = false;
    CParameter m_sourceConcentration;
    CParameter m_unsaturatedKd;
    CParameter m_saturatedKd;
    CParameter m_aquiferKd;
    CParameter m_linerKd;
    double m_logScale[3] = {0, 0, 0};
    bool m_notInDatabase = false;
    CParameter m_unsaturatedHalfLife;
    CParameter m_saturatedHalfLife;
    CParameter m_aquiferHalfLife;
    CParameter m_linerHalfLife;
    bool m_addBackground = false;
    CParameter m_background;
    bool m_verticalOrganic = false;
    bool m_aquiferOrganic = false;
    int m_id = 0;
    bool m_fixedSource = false;
    bool m_meanOfDraws = true;
    bool m_exponentialDepletion = false;
    double m_depletionHalfLife = 10.0;
    double m_kappaC = 0;
    double m_kappaM = 0;
};

class CompFile;
// The contaminant record of a model file.
CompFile& operator>>(CompFile& file, CContaminant& contaminant);
