// The check before a run: every input the coming run will read must be complete and valid.
// Every test of a step is made even after one failed, since each refreshes its parameter's
// error bits, which the dialogs show.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// The per-contaminant Kd rule shared by the liner, unsaturated zone, vertical pathway and
// aquifer: each included contaminant needs a valid Kd from its own source, and the layer's
// sorption factor must be valid when any of them works from organic carbon. Entries missing
// from the maps are added with their defaults (false, an undefined parameter).
template <class UsesOrganic>
bool KdValid(std::vector<CContaminant>& contaminants, UsesOrganic usesOrganic, ParameterMap& coefficients,
             ParameterMap& kd, CParameter& sorptionFactor) {
    // The results are gathered with &=, which evaluates its right side even when ok is already
    // false. A && here would stop at the first bad Kd and leave the later parameters with stale
    // error bits.
    bool ok = true;
    bool organic = false;
    for (CContaminant& c : contaminants) {
        // An excluded contaminant is passed over before any map lookup, so it neither fails the
        // check nor gains an entry in the maps.
        if (!c.m_included) continue;
        if (usesOrganic(c)) {
            organic = true;
            ok &= coefficients[c.m_id].IsValid();
        } else {
            ok &= kd[c.m_id].IsValid();
        }
    }
    // The factor belongs to the layer, not to a contaminant, so it is tested once after the loop.
    // With three included contaminants of which one works from organic carbon it must be valid;
    // with none it is not looked at and cannot fail the run.
    if (organic) ok &= sorptionFactor.IsValid();
    return ok;
}

// Contaminant Kd values that live on the contaminant itself rather than in a phase map.
bool KdValid(std::vector<CContaminant>& contaminants, bool CContaminant::*organicFlag, CParameter CContaminant::*ownKd,
             ParameterMap& coefficients, CParameter& sorptionFactor) {
    // Same rule and same full evaluation as the overload above, but the flag and the Kd are
    // reached through member pointers, so one function serves both the vertical pathway and the
    // aquifer. Only the coefficients still come from a map keyed by contaminant id.
    bool ok = true;
    bool organic = false;
    for (CContaminant& c : contaminants) {
        if (!c.m_included) continue;
        if (c.*organicFlag) {
            organic = true;
            ok &= coefficients[c.m_id].IsValid();
        } else {
            ok &= (c.*ownKd).IsValid();
        }
    }
    if (organic) ok &= sorptionFactor.IsValid();
    return ok;
}

// Both ends are allowed: 0 and 1 pass, 1.01 and -0.01 do not.
bool FailureProbabilityOutOfRange(double p) { return p > 1 || p < 0; }

// The output times are built from the slices in their order, so an unsorted list gives nonsense.
bool TimeSlicesValid(const std::vector<int>& slices) {
    // Slices must lie in 0 to 20000 and rise strictly. For 30, 100, 100 the third fails, because
    // 100 is not greater than 100. An empty list passes, as the loop has nothing to reject.
    for (size_t i = 0; i < slices.size(); ++i) {
        if (slices[i] < 0 || slices[i] > 20000) return false;
        if (i > 0 && !(slices[i] > slices[i - 1])) return false;
    }
    return true;
}

std::string TimeSliceList(const std::vector<int>& slices) {
    std::string list;
    // The separator is chosen by whether the list is still empty, so 30 and 100 give "30, 100"
    // with no leading comma. The order is kept as entered, which lets the user see where it stops
    // rising.
    for (int t : slices) list += (list.empty() ? "" : ", ") + std::to_string(t);
    return list;
}

// Not-a-number passes every comparison the tests above make, and infinity some, so every
// number a run can read is also required to be finite.
bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}
bool Finite(const CParameter& p) {
    // All these numbers are tested without asking which of them the distribution uses, so a bad
    // number in any one of them stops the run.
    const CDistribution& d = p.m_distribution;
    return Finite({d.m_value, d.m_min, d.m_max, d.m_mode, d.m_mean, d.m_sd, d.m_lambda, d.m_binomialP, d.m_booleanP});
}
bool Finite(const ParameterMap& map) {
    // The walk is over the entries present, so an empty map passes and, unlike operator[], nothing
    // is added. Entries are tested whether or not their contaminant is included.
    for (const auto& entry : map)
        if (!Finite(entry.second)) return false;
    return true;
}
bool Finite(const CParameterTriple& t) {
    for (const CParameter& p : t.m_params)
        if (!Finite(p)) return false;
    return true;
}
bool Finite(const CPathwayLayer& l) {
    return Finite(l.m_thickness) && Finite(l.m_porosity) && Finite(l.m_hydraulicConductivity) &&
           Finite(l.m_dispersivity) && Finite(l.m_sorptionFactor) && Finite(l.m_sorptionCoefficients) &&
           Finite(l.m_bulkDensity);
}
bool Finite(const CLinerRecord& liner) {
    // Every defect population of every geomembrane is looked at, and every mineral layer after it,
    // without regard to the liner type. The checks by type come later, in CPhase::Validate.
    for (const CGeomembrane& g : liner.m_geomembranes)
        for (const CDefectPopulation& d : g.m_populations)
            if (!Finite(d.m_density) || !Finite(d.m_size)) return false;
    for (const CPathwayLayer& l : liner.m_mineralLayers)
        if (!Finite(l)) return false;
    return Finite(liner.m_geomembraneParams) && Finite(liner.m_compositeParams) && Finite(liner.m_linerParameter);
}

// A line for every group of inputs that holds a number that is not finite: the phase's
// groups with the texts of their checks, then the shared records and the contaminants.
bool FiniteInputs(CLandfillModel& model, CString& message) {
    // Lines are appended to the caller's message, which already holds the heading, so success is
    // carried by ok and not by whether the message is empty.
    bool ok = true;
    auto line = [&](bool finite, const std::string& text) {
        if (finite) return;
        message += "\n";
        message += text;
        ok = false;
    };
    for (const CPhase& p : model.m_phases) {
        // One line per group and phase, however many of its numbers are bad. The && chains in the
        // groups may stop early because Finite changes nothing in the parameters, unlike IsValid,
        // which refreshes error bits.
        auto group = [&](bool finite, int id) { line(finite, FormatText(theLanguageTable.GetText(id), p.m_name)); };
        const CGeometryRecord& g = p.m_geometry;
        group(Finite({g.m_cellBaseArea, g.m_cellTopArea, g.m_cellLength, g.m_cellWidth}) && Finite(g.m_breakoutHead) &&
                  Finite(g.m_porosity) && Finite(g.m_wasteDensity) && Finite({p.m_x, p.m_y, p.m_lengthX, p.m_lengthY}),
              kTextCheckCellGeometryIncomplete);
        group(Finite(p.m_infiltration) && Finite(p.m_infiltrationEarly) && Finite(p.m_infiltrationLate) &&
                  Finite(p.m_hourlyInflow),
              kTextCheckInfiltrationInvalid);
        const CDrainageRecord& d = p.m_drainage;
        group(Finite({d.m_firstSlope, d.m_baseSlope, d.m_secondSlope, d.m_pipeValue1, d.m_pipeValue2, d.m_drainValue,
                      d.m_drainSpacing, d.m_drainFailureProbability}) &&
                  Finite(d.m_pipeParam1) && Finite(d.m_pipeParam2) && Finite(d.m_managedHead),
              kTextCheckDrainageInputsIncomplete);
        group(Finite(p.m_liner) && Finite(p.m_linerKd), kTextCheckEngineeredBarrierInputs);
        group(Finite(p.m_unsaturatedZone.m_layer) && Finite(p.m_unsaturatedZone.m_porosity) &&
                  Finite(p.m_unsaturatedZone.m_fluxLimitParams) && Finite(p.m_unsaturatedKd),
              kTextCheckUnsaturatedZoneInputs);
        group(Finite(p.m_aquiferPathWidth) && Finite(p.m_aquiferPathLength), kTextCheckAquiferPathwayLength);
        group(Finite(p.m_waste.m_wasteThickness) && Finite(p.m_waste.m_fieldCapacity), kTextCheckWasteThicknessField);
        group(Finite(p.m_sourceConcentrations), kTextCheckSourceConcentrationNot);
    }
    // Tested even when the model has no vertical pathway, and for every run kind, since this
    // function is not told which run is coming.
    line(Finite(model.m_verticalPathway), theLanguageTable.GetText(kTextCheckVerticalPathwayInputs));
    const CAquiferRecord& a = model.m_aquifer;
    line(Finite(a.m_thickness) && Finite(a.m_porosity) && Finite(a.m_hydraulicGradient) &&
             Finite(a.m_hydraulicConductivity) && Finite(a.m_longitudinalDispersivity) &&
             Finite(a.m_transverseDispersivity) && Finite(a.m_mixingZoneThickness) &&
             Finite(a.m_relativeVerticalDispersivity) && Finite(a.m_sorptionFactor) &&
             Finite(a.m_sorptionCoefficients) && Finite(a.m_bulkDensity) && Finite(a.m_darcyFlux),
         theLanguageTable.GetText(kTextCheckAquiferInputsIncomplete));
    // The compliance point and each phase's own point: a position that is not a number lies
    // neither up- nor downstream of a phase.
    for (const CPlanPoint& point : model.m_planPoints)
        line(Finite({point.m_x, point.m_y}),
             FormatText(theLanguageTable.GetText(kTextCheckPositionPointSite), point.m_name));
    for (const CContaminant& c : model.m_contaminants) {
        // The contaminant's own numbers count only when it is included.
        if (!c.m_included) continue;
        const bool finite =
            Finite(c.m_sourceConcentration) && Finite(c.m_unsaturatedKd) && Finite(c.m_saturatedKd) &&
            Finite(c.m_aquiferKd) && Finite(c.m_linerKd) && Finite(c.m_unsaturatedHalfLife) &&
            Finite(c.m_saturatedHalfLife) && Finite(c.m_aquiferHalfLife) && Finite(c.m_linerHalfLife) &&
            Finite(c.m_background) &&
            Finite({c.m_logScale[0], c.m_logScale[1], c.m_logScale[2], c.m_depletionHalfLife, c.m_kappaC, c.m_kappaM});
        line(finite, FormatText(theLanguageTable.GetText(kTextCheckInputContaminantNot), c.m_name));
    }
    return ok;
}

}  // namespace

// Appends one line per failed step to the message and returns true when this phase added none. It
// also writes to the model: the breakout head's lower limit, a default drain value, and map
// entries added by the Kd lookups. The caller must therefore pass the live model, and the phase
// cannot be const.
bool CPhase::Validate(CLandfillModel& model, RunKind kind, CString& message) {
    const bool headOnly = kind == RunKind::HeadOnly;
    const bool hydraulicsOnly = kind == RunKind::HydraulicsOnly;
    bool any = false;
    // Each step collects its tests in bad and reports them here once, so five invalid parameters
    // in one step still give a single line.
    auto problem = [&](bool failed, int id) {
        if (!failed) return;
        message += "\n";
        message += FormatText(theLanguageTable.GetText(id), m_name);
        any = true;
    };

    CGeometryRecord& g = m_geometry;
    bool bad = g.m_cellWidth == 0 || g.m_cellLength == 0;
    bad |= g.m_cellCount == 0;
    // Equal areas fail as well: a top area of 500 over a base area of 500 is rejected, 501 over
    // 500 passes.
    bad |= !(g.m_cellTopArea > g.m_cellBaseArea);
    // This test uses the lower limit the parameter holds on entry. For runs other than head-only
    // it is repeated below once the limit has been raised, so the error bits end up showing the
    // stricter result.
    bad |= !g.m_breakoutHead.IsValid();
    if (!headOnly) {
        bad |= !g.m_porosity.IsValid();
        if (!hydraulicsOnly) bad |= !g.m_wasteDensity.IsValid();
        // A head of 0 would never break out.
        g.m_breakoutHead.m_distribution.m_lowerLimit = 1e-30;
        // The repeat is needed because the limit has just changed: a head of 0 may pass the first
        // test but lies below 1e-30. The new limit stays on the parameter after the check.
        bad |= !g.m_breakoutHead.IsValid();
    }
    problem(bad, kTextCheckCellGeometryIncomplete);

    // Equality is accepted: a change in year 30 fits a provision of 30 years, a change in year 31
    // does not. The comparison is made whether or not the infiltration ramp is on.
    problem(m_provisionYears < m_infiltrationChangeYear, kTextCheckProvisionPeriodMust);

    bad = !m_infiltration.IsValid();
    // The early and late rates and the change year matter only with the ramp on, and a head-only
    // run leaves them out. The plain infiltration is required in each case.
    if (m_infiltrationRamp && !headOnly) {
        bad |= !m_infiltrationEarly.IsValid();
        bad |= !m_infiltrationLate.IsValid();
        bad |= m_infiltrationChangeYear == 0;
    }
    problem(bad, kTextCheckInfiltrationInvalid);

    CDrainageRecord& d = m_drainage;
    // The drainage kind decides which inputs are required. Kind 0 needs m_pipeValue1 and
    // m_pipeParam1; kind 1 needs m_secondSlope, m_pipeParam2, m_pipeValue2, a drain spacing and a
    // failure probability; any other kind needs m_pipeValue1, m_pipeParam2 and m_pipeValue2.
    const int k = d.m_drainageKind;
    bad = false;
    if (d.m_calculateHead) {
        bad |= k == 1 && d.m_secondSlope == 0;
        bad |= k != 1 && d.m_pipeValue1 == 0;
        if (k == 0)
            bad |= !d.m_pipeParam1.IsValid();
        else
            bad |= !d.m_pipeParam2.IsValid();
        if (k == 1) {
            // A missing value is filled in rather than reported, so this check changes the phase's
            // input and the 150 remains there afterwards.
            if (d.m_drainValue == 0) d.m_drainValue = 150.0;
            bad |= d.m_drainSpacing == 0 || FailureProbabilityOutOfRange(d.m_drainFailureProbability);
        }
        bad |= k != 0 && d.m_pipeValue2 == 0;
    } else {
        bad |= !d.m_managedHead.IsValid();
    }
    problem(bad, kTextCheckDrainageInputsIncomplete);

    // A head-only run ends here. Barrier, unsaturated zone, Kd, aquifer path and waste inputs are
    // not tested, and their error bits keep their earlier state.
    if (headOnly) return !any;

    const LinerType t = m_liner.Type();
    const bool linerSorption = !model.m_linerNoSorption;
    // Both references are bound before the liner type is looked at, so m_mineralLayers must hold
    // two entries even for a liner without mineral layers.
    CPathwayLayer& m0 = m_liner.m_mineralLayers[0];
    CPathwayLayer& m1 = m_liner.m_mineralLayers[1];
    bad = false;
    if (HasMineralLayer(t)) {
        bad |= !m0.m_thickness.IsValid();
        bad |= !m0.m_hydraulicConductivity.IsValid();
        bad |= !m0.m_dispersivity.IsValid();
        bad |= !m0.m_porosity.IsValid();
        if (linerSorption) bad |= !m0.m_bulkDensity.IsValid();
        // Of the lower layer only the thickness is tested. The other mineral properties, and the
        // sorption inputs of the liner's Kd check further down, are tested on layer 0.
        if (HasLowerMineralLayer(t)) bad |= !m1.m_thickness.IsValid();
    }
    if (t == LinerType::DoubleGeomembrane && d.m_calculateHead && k == 0)
        bad |= !m_liner.m_compositeParams.m_params[1].IsValid();
    if (t == LinerType::Composite && m_liner.m_liningFlag) bad |= !m_liner.m_linerParameter.IsValid();
    if (HasLinerDrainage(t)) {
        // This is the liner's own drainage record, separate from the m_drainage tested above. Its
        // spacing and failure probability are required for each drainage kind, its second slope
        // for kind 1 and m_pipeValue2 for kinds other than 0.
        CDrainageRecord& e = m_linerDrainage;
        if (t == LinerType::DoubleGeomembrane) bad |= !e.m_pipeParam2.IsValid();
        bad |= (e.m_drainageKind == 1 && e.m_secondSlope == 0) || e.m_drainSpacing == 0 ||
               FailureProbabilityOutOfRange(e.m_drainFailureProbability);
        bad |= e.m_drainageKind != 0 && e.m_pipeValue2 == 0;
    }
    problem(bad, kTextCheckEngineeredBarrierInputs);

    CUnsaturatedZoneRecord& u = m_unsaturatedZone;
    CPathwayLayer& layer = u.m_layer;
    const bool unsaturatedSorption = !model.m_unsaturatedNoSorption;
    bad = false;
    // A single-porosity zone needs its porosity and dispersivity; any other zone type needs all
    // the flux limit parameters instead. Bulk density is asked of both when sorption is on.
    if (ZoneType() == UnsaturatedZoneType::SinglePorosity) {
        bad |= !u.m_porosity.IsValid();
        bad |= !layer.m_dispersivity.IsValid();
    } else {
        for (CParameter& p : u.m_fluxLimitParams.m_params) bad |= !p.IsValid();
    }
    if (unsaturatedSorption) bad |= !layer.m_bulkDensity.IsValid();
    // Thickness and conductivity of the zone are demanded only under these three liner types; with
    // another type this step does not report them.
    if (t == LinerType::None || t == LinerType::Geomembrane || t == LinerType::DoubleGeomembrane) {
        bad |= !layer.m_thickness.IsValid();
        bad |= !layer.m_hydraulicConductivity.IsValid();
    }
    problem(bad, kTextCheckUnsaturatedZoneInputs);

    if (linerSorption && HasMineralLayer(t)) {
        // The lookup uses operator[], which adds a false flag for a contaminant not seen before.
        // Such a contaminant is then judged by its Kd from m_linerKd.
        auto organic = [this](const CContaminant& c) { return m_linerKdFromOrganicCarbon[c.m_id]; };
        problem(!KdValid(model.m_contaminants, organic, m0.m_sorptionCoefficients, m_linerKd, m0.m_sorptionFactor),
                kTextCheckKdValueLiner);
    }
    if (unsaturatedSorption) {
        auto organic = [&u](const CContaminant& c) { return u.m_useSorptionFactor[c.m_id]; };
        problem(!KdValid(model.m_contaminants, organic, layer.m_sorptionCoefficients, m_unsaturatedKd,
                         layer.m_sorptionFactor),
                kTextCheckKdValueUnsaturated);
    }

    // Head-only runs have already returned, so this leaves out just the hydraulics-only run.
    if (!hydraulicsOnly) {
        bad = !m_aquiferPathLength.IsValid();
        bad |= !m_aquiferPathWidth.IsValid();
        problem(bad, kTextCheckAquiferPathwayLength);
    }

    // The best estimate is compared with 0 separately, so a zero thickness is refused even where
    // the parameter's own limits accept it.
    const double thickness = m_waste.m_wasteThickness.m_distribution.BestEstimate();
    bad = !m_waste.m_wasteThickness.IsValid();
    bad |= thickness == 0;
    bad |= !m_waste.m_fieldCapacity.IsValid();
    problem(bad, kTextCheckWasteThicknessField);

    return !any;
}

// Works in three stages. A drainage setting that does not suit the run kind, or a number that is
// not finite, ends the check at once with its own message. After that all remaining faults are
// collected, so the user sees them together in one box. Returns true only when no line was added.
bool CLandfillModel::ValidateForRun(RunKind kind) {
    CString message = theLanguageTable.GetText(kTextCheckHeading);
    bool any = false;
    auto line = [&](const std::string& text) {
        message += "\n";
        message += text;
        any = true;
    };
    // Returning false lets each exit be written as return show(), so no failing path can leave
    // without its message.
    auto show = [&] {
        Host().MessageBox(message.str(), ModelHost::BoxOk);
        return false;
    };

    // A head-only run needs a drainage design in every phase; the other runs need managed heads.
    for (const CPhase& p : m_phases) {
        // The two kinds of run need opposite settings, so each phase can add at most one of these
        // lines.
        if (kind == RunKind::HeadOnly && !p.m_drainage.m_calculateHead)
            line(FormatText(theLanguageTable.GetText(kTextCheckLeachateHeadOnly), p.m_name));
        else if (kind != RunKind::HeadOnly && p.m_drainage.m_calculateHead)
            line(FormatText(theLanguageTable.GetText(kTextCheckLeachateHeadPhase), p.m_name));
    }
    if (any) return show();

    // Before the other tests, which would judge such numbers at random.
    if (!FiniteInputs(*this, message)) return show();

    if (m_realisationCount < 2) line(theLanguageTable.GetText(kTextCheckNumberRealisationsMust));
    if (!TimeSlicesValid(m_timeSlices))
        line(FormatText(theLanguageTable.GetText(kTextCheckTimeSlicesMust), TimeSliceList(m_timeSlices)));

    // Validate has already written its lines into the shared message, so only the flag is set
    // here. The loop goes on after a failure, so every phase is reported and has its error bits
    // refreshed.
    for (CPhase& p : m_phases)
        if (!p.Validate(*this, kind, message)) any = true;

    // Vertical pathway, aquifer and source depletion are tested only for run kinds that carry
    // contaminants; for the others their inputs cannot block the run here, except by not being
    // finite.
    if (CarriesContaminants(kind)) {
        CPathwayLayer& v = m_verticalPathway;
        if (m_hasVerticalPathway) {
            bool bad = !v.m_thickness.IsValid();
            bad |= !v.m_porosity.IsValid();
            bad |= !v.m_dispersivity.IsValid();
            if (!m_verticalNoSorption) bad |= !v.m_bulkDensity.IsValid();
            if (bad) line(theLanguageTable.GetText(kTextCheckVerticalPathwayInputs));
            // The Kd used here is the contaminant's m_saturatedKd, or the layer's coefficients
            // when m_verticalOrganic is set. With sorption off, neither Kd nor bulk density is
            // needed.
            if (!m_verticalNoSorption &&
                !KdValid(m_contaminants, &CContaminant::m_verticalOrganic, &CContaminant::m_saturatedKd,
                         v.m_sorptionCoefficients, v.m_sorptionFactor))
                line(theLanguageTable.GetText(kTextCheckKdValueVertical));
        }

        CAquiferRecord& a = m_aquifer;
        bool bad = false;
        // A calculated mixing zone needs the aquifer thickness and the relative vertical
        // dispersivity; otherwise the zone's thickness must be given directly. The alternative not
        // in use is left untested.
        if (a.m_calculateMixingZone) {
            bad |= !a.m_thickness.IsValid();
            bad |= !a.m_relativeVerticalDispersivity.IsValid();
        } else {
            bad |= !a.m_mixingZoneThickness.IsValid();
        }
        if (bad) line(theLanguageTable.GetText(kTextCheckAquiferMixingZone));

        bad = !a.m_porosity.IsValid();
        // A given Darcy flux takes the place of conductivity and gradient, so those two are
        // required only without it.
        if (a.m_useDarcyFlux) {
            bad |= !a.m_darcyFlux.IsValid();
        } else {
            bad |= !a.m_hydraulicConductivity.IsValid();
            bad |= !a.m_hydraulicGradient.IsValid();
        }
        bad |= !a.m_longitudinalDispersivity.IsValid();
        bad |= !a.m_transverseDispersivity.IsValid();
        if (!m_aquiferNoSorption) bad |= !a.m_bulkDensity.IsValid();
        if (bad) line(theLanguageTable.GetText(kTextCheckAquiferInputsIncomplete));

        if (!m_aquiferNoSorption && !KdValid(m_contaminants, &CContaminant::m_aquiferOrganic,
                                             &CContaminant::m_aquiferKd, a.m_sorptionCoefficients, a.m_sorptionFactor))
            line(theLanguageTable.GetText(kTextCheckKdValueAquifer));

        if (m_useKappa != 0) {
            for (const CContaminant& c : m_contaminants) {
                if (!c.m_included) continue;
                // With exponential depletion a half-life of 0 counts as missing. Otherwise
                // m_kappaC must not be 0 and m_kappaM must not be negative: 0.2 with 0 passes, 0
                // with 0.5 fails.
                const bool noDepletion =
                    c.m_exponentialDepletion ? c.m_depletionHalfLife == 0 : c.m_kappaC == 0 || c.m_kappaM < 0;
                if (noDepletion) {
                    line(theLanguageTable.GetText(kTextCheckSourceDepletionIncluded));
                    // The text names no contaminant, so a second one would only repeat the line.
                    // The first is enough to stop, and the box still shows all lines collected
                    // before it.
                    return show();
                }
            }
        }
    }

    if (any) return show();
    return true;
}
