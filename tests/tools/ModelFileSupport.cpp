/*
 * Fills a phase with recognisable values by walking through its geometry, drainage, liner,
 * unsaturated zone and waste records and passing single fields to the other overloads. The numbers
 * come from one running counter, so adding or moving a call shifts those of the fields after it.
 * Type codes and the per-contaminant switches are set directly instead.
 */
#include "tests/tools/ModelFileSupport.h"

#include "model/Phase.h"

void DistinctValues::operator()(CPhase& p, const std::vector<int>& ids) {
    auto& self = *this;
    self(p.m_name);
    // Appended, so the unique text set just before stays in front.
    p.m_name +=
        " Pr\xC3\xBC"
        "fung \xFF";  // bytes as they are, not necessarily UTF-8
    for (int* v : {&p.m_timeOffset, &p.m_infiltrationChangeYear, &p.m_infiltrationRampStart, &p.m_infiltrationRampEnd,
                   &p.m_provisionYears})
        self(*v);
    for (bool* b : {&p.m_infiltrationRamp, &p.m_hasHourlyInflow}) self(*b);
    for (CParameter* q : {&p.m_aquiferPathWidth, &p.m_aquiferPathLength, &p.m_infiltration, &p.m_infiltrationEarly,
                          &p.m_infiltrationLate, &p.m_hourlyInflow})
        self(*q);

    CGeometryRecord& g = p.m_geometry;
    self(g.m_cellCount);
    for (double* v : {&g.m_cellBaseArea, &g.m_cellTopArea, &g.m_cellLength, &g.m_cellWidth, &g.m_planArea}) self(*v);
    for (CParameter* q : {&g.m_breakoutHead, &g.m_porosity, &g.m_wasteDensity}) self(*q);

    self(p.m_drainage);
    self(p.m_linerDrainage);
    // The drainage overload leaves the kind alone, so it is set here, differently for the two
    // records so that a swap shows.
    p.m_drainage.m_drainageKind = CDrainageRecord::kBlanket;
    p.m_linerDrainage.m_drainageKind = CDrainageRecord::kPiped;

    CLinerRecord& liner = p.m_liner;
    liner.m_linerType = 6;
    for (CGeomembrane& sheet : liner.m_geomembranes)
        for (CDefectPopulation& d : sheet.m_populations) {
            self(d.m_density);
            self(d.m_size);
        }
    for (CParameterTriple* t : {&liner.m_geomembraneParams, &liner.m_compositeParams})
        for (CParameter& q : t->m_params) self(q);
    for (CPathwayLayer& layer : liner.m_mineralLayers) self(layer, ids);
    self(liner.m_liningOption);
    self(liner.m_liningFlag);
    self(liner.m_linerParameter);
    self(liner.m_defectGrowthStart);
    self(liner.m_defectDoublingTime);

    CUnsaturatedZoneRecord& zone = p.m_unsaturatedZone;
    self(zone.m_layer, ids);
    self(zone.m_porosity);
    for (CParameter& q : zone.m_fluxLimitParams.m_params) self(q);
    p.m_unsaturatedZoneType = 2;

    self(p.m_waste.m_wasteThickness);
    self(p.m_waste.m_fieldCapacity);
    for (int id : ids) {
        self(p.m_sourceConcentrations[id]);
        self(p.m_unsaturatedKd[id]);
        self(p.m_linerKd[id]);
        // Opposite parities keep the two switch lists apart: id 1 gives false here and true for
        // the sorption factor.
        p.m_linerKdFromOrganicCarbon[id] = id % 2 == 0;
        zone.m_useSorptionFactor[id] = id % 2 != 0;
    }
    for (double* v : {&p.m_x, &p.m_y, &p.m_lengthX, &p.m_lengthY}) self(*v);
    // The order in which arguments are evaluated is unspecified, so the four edges are distinct
    // but which gets which number may vary.
    p.m_screenRect =
        CRect(static_cast<int>(Next()), static_cast<int>(Next()), static_cast<int>(Next()), static_cast<int>(Next()));
    for (CJustification& j : p.m_justifications) self(j.m_text);
}
