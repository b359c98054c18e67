#pragma once
// Sub-records of model files of versions 2.02 to 2.04, read onto the current records. Fields
// the old layout lacks keep the values the record already holds. Per-contaminant tables are
// keyed by the file's contaminant id list; a table longer than the list is refused.
#include <vector>

#include "model/AquiferRecord.h"
#include "model/DrainageRecord.h"
#include "model/LegacyInput.h"
#include "model/LinerRecord.h"
#include "model/PathwayLayer.h"
#include "model/UnsaturatedZoneRecord.h"

// The two parameters of an unsaturated record that land only once the zone type is known.
struct LegacyZoneParameters {
    CDistribution a;  // the flux limit, and the conductivity of a zone of type 1
    CDistribution b;  // the conductivity of the other zone types
};

// Liner type of a liner code of the file: codes 0 to 6 are renumbered, others kept.
int LegacyLinerType(int code);

void ReadLegacyDrainage(LegacyInput& in, CDrainageRecord& d);
void ReadLegacyVerticalLayer(LegacyInput& in, const std::vector<int>& ids, CPathwayLayer& layer);
void ReadLegacyAquifer(LegacyInput& in, const std::vector<int>& ids, CAquiferRecord& aquifer);
LegacyZoneParameters ReadLegacyUnsaturatedZone(LegacyInput& in, const std::vector<int>& ids,
                                               CUnsaturatedZoneRecord& zone);
// From the liner code to the liner parameter.
void ReadLegacyLiner(LegacyInput& in, CLinerRecord& liner);
// K parameters into the map, entry j under id j.
void ReadLegacyContaminantTable(LegacyInput& in, const std::vector<int>& ids, ParameterMap& map);
