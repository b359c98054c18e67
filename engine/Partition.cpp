/*
 * Gives each contaminant's partition value as either a sorption coefficient times a sorption
 * factor or a directly held Kd. The unsaturated value is returned, while the vertical and aquifer
 * values go into the workspace under the contaminant's id.
 */
#include "engine/Partition.h"

#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

// c is a position in m_contaminants, but the zone's tables are looked up by id. With the factor in
// use, a coefficient of 50 and a factor of 0.02 give 1.
double UnsaturatedPartition(const CLandfillModel& model, const CPhase& phase, int c) {
    const int id = model.m_contaminants[static_cast<size_t>(c)].m_id;
    const CUnsaturatedZoneRecord& zone = phase.m_unsaturatedZone;
    if (Entry(zone.m_useSorptionFactor, id))
        return Entry(zone.m_layer.m_sorptionCoefficients, id).Value() * zone.m_layer.m_sorptionFactor.Value();
    return Entry(phase.m_unsaturatedKd, id).Value();
}

void VerticalPartition(CRunWorkspace& ws, const CLandfillModel& model, RunObserver& observer) {
    if (!model.m_hasVerticalPathway) return;
    const CPathwayLayer& layer = model.m_verticalPathway;
    for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
        observer.PumpMessages();
        const CContaminant& contaminant = model.m_contaminants[c];
        // m_plumeContaminant is compared with the list position, not the id.
        if (model.m_plumeState != PlumeState::None && static_cast<int>(c) != model.m_plumeContaminant) continue;
        // Skipping writes nothing, so the workspace entry keeps its earlier value.
        if (!contaminant.m_included || model.m_verticalNoSorption) continue;
        const int id = contaminant.m_id;
        ws.m_verticalKd[id] = contaminant.m_verticalOrganic
                                  ? Entry(layer.m_sorptionCoefficients, id).Value() * layer.m_sorptionFactor.Value()
                                  : contaminant.m_saturatedKd.Value();
    }
}

// Handles one contaminant without checking inclusion or plume, unlike VerticalPartition, so that
// choice rests with the caller.
void AquiferPartition(CRunWorkspace& ws, const CLandfillModel& model, const CPhase& /*phase*/, int c) {
    if (model.m_aquiferNoSorption) return;
    const CContaminant& contaminant = model.m_contaminants[static_cast<size_t>(c)];
    const CAquiferRecord& aquifer = model.m_aquifer;
    const int id = contaminant.m_id;
    ws.m_aquiferKd[id] = contaminant.m_aquiferOrganic
                             ? Entry(aquifer.m_sorptionCoefficients, id).Value() * aquifer.m_sorptionFactor.Value()
                             : contaminant.m_aquiferKd.Value();
}
