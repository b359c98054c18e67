#pragma once
// One phase of the landfill: its place on the plan, its inputs and the statistics of the last
// run. The series a run's stages hand on to one another, and its spool files, are the run's
// (engine/PhaseTables.h, engine/SpoolFiles.h).
#include <array>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "model/ContaminantMaps.h"
#include "model/DrainageRecord.h"
#include "model/GeometryRecord.h"
#include "model/Justification.h"
#include "model/LinerRecord.h"
#include "model/Parameter.h"
#include "model/PhaseFileIds.h"
#include "model/PhaseIdentity.h"
#include "model/PhasePlacement.h"
#include "model/PlanPoint.h"
#include "model/ResultStats.h"
#include "model/RunKind.h"
#include "model/SeriesId.h"
#include "model/SeriesStats.h"
#include "model/UnsaturatedZoneRecord.h"
#include "model/UnsaturatedZoneType.h"
#include "model/WasteRecord.h"

class CLandfillModel;
class CompFile;
class CString;

// The file ids are its own too (CPhase::kHeadFile); its identity and plan placement have headers
// of their own for the files that need only those.
class CPhase : public PhaseFileIds, public CPhaseIdentity, public CPhasePlacement {
public:
    CPhase();
    CPhase(double x, double y, double lx, double ly, std::string name);
    // A copy holds the inputs only: no results.
    CPhase(const CPhase& o);
    // Assignment carries everything over.
    CPhase& operator=(const CPhase& o);
    // Moving keeps everything, so phases keep their results when the model's list grows.
    CPhase(CPhase&& o) noexcept = default;
    CPhase& operator=(CPhase&& o) noexcept = default;
    virtual ~CPhase() = default;

    void SetDefaults();
    void ResetJustifications();
    bool IsEqual(const CPhase& other) const;
    CJustification* GetJustification(int id, const char* name);
    CJustification* FindJustification(const char* name, int id = -1);

    UnsaturatedZoneType ZoneType() const { return static_cast<UnsaturatedZoneType>(m_unsaturatedZoneType); }
    // Snaps to the site's grid, pushes the phase off the site's other phases, carries its
    // plan point along and shifts its aquifer path length. False when the phase could not be
    // freed from the others; it then stays where it was.
    bool MoveTo(PlanSite& site, double x, double y, bool extendPlan, bool avoidOverlap);
    void UpdateScreenRect(const PlanScale& scale);
    // The rectangle in whole metres that the overlap test uses.
    CRect MetreRect() const;

    // Plan size and hit test. SetSize takes the x length as its absolute value, carries the
    // plan point along and narrows the aquifer path length range by half the change in x
    // unless keepPathRange; the path width's limits follow the new size.
    void SetSize(PlanSite& site, double lengthX, double lengthY, bool keepPathRange);

    // Runs: appends one line per input problem of this phase for a run of that kind to
    // message; false when it did.
    bool Validate(CLandfillModel& model, RunKind kind, CString& message);
    // Results file: one block of statistics per phase. Entries that a cleared or shortened
    // container lacks are written as empty records.
    void WriteResults(CompFile& file, const CLandfillModel& model) const;
    // Reads a block of outputTimes output times into this phase and point, its plan point's
    // stand-in; sizes the containers to the model's contaminant list first.
    void ReadResults(CompFile& file, const CLandfillModel& model, int outputTimes, CPlanPoint& point);
    // Exchanges the statistics that the results file holds with another phase.
    void SwapFileResults(CPhase& other);

    // Inputs.
    CParameter m_aquiferPathWidth;
    CParameter m_aquiferPathLength;
    CParameter m_infiltration;
    CParameter m_infiltrationEarly;
    CParameter m_infiltrationLate;
    int m_infiltrationChangeYear = 0;
    int m_infiltrationRampStart = 250;
    int m_infiltrationRampEnd = 1000;
    bool m_infiltrationRamp = false;
    bool m_hasHourlyInflow = false;
    CParameter m_hourlyInflow;
    CGeometryRecord m_geometry;
    CDrainageRecord m_drainage;
    CDrainageRecord m_linerDrainage;
    CLinerRecord m_liner;
    CUnsaturatedZoneRecord m_unsaturatedZone;
    ParameterMap m_sourceConcentrations;
    ParameterMap m_unsaturatedKd;
    ParameterMap m_linerKd;
    SwitchMap m_linerKdFromOrganicCarbon;
    CWasteRecord m_waste;
    int m_unsaturatedZoneType = static_cast<int>(UnsaturatedZoneType::SinglePorosity);  // the code the files store

    // Statistics of the last run by series: [t] output time, [c] contaminant index. The slots of
    // the plan points' series stay empty; those are the points'.
    PerSeries<CSeriesStats> m_stats;

    std::vector<CJustification> m_justifications;
};

// The phase record of a model file; codes out of range refuse the file.
CompFile& operator>>(CompFile& file, CPhase& phase);
