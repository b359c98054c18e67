/*
 * Finds where a run keeps the current realisation's values of a series. ValuesOver picks the
 * container by the series' id: the phase's values over time, its row for a contaminant, or a plan
 * point's concentrations. Bad indices come back as null through At and Row, so callers test one
 * pointer.
 */
#include "engine/RealisationValues.h"

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"

namespace {

template <class T>
const T* At(const std::vector<T>& v, int i) {
    // The sign is tested before the cast, since -1 as size_t would be a huge index. The pointer
    // holds only until the vector is resized.
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

const ValueSeries* Row(const ValueTable* table, int c) { return table ? At(*table, c) : nullptr; }

// The concentrations of the phase's own plan point, or of the receptor (point 0).
const ValueTable* PointConc(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase) {
    int point = 0;
    if (s.m_owner != SeriesOwner::Receptor) {
        if (phase < 0 || phase >= static_cast<int>(model.PhaseListSize())) return nullptr;
        // A plan point index outside m_pointConc is caught by At below.
        point = model.PhaseIdentity(static_cast<size_t>(phase)).m_planPointIndex;
    }
    return At(run.m_pointConc, point);
}

}  // namespace

const ValueSeries* ValuesOver(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase,
                              int c) {
    // Null for a phase out of range, say 3 of three phases. That is no error by itself: the
    // receptor's series never look at v.
    const CPhaseValues* v =
        At(run.m_phaseTables, phase) ? &run.m_phaseTables[static_cast<size_t>(phase)].m_values : nullptr;
    auto over = [&]() -> const ValueSeries* { return v ? &v->Over(s.m_id) : nullptr; };
    auto row = [&]() { return Row(v ? &v->ByContaminant(s.m_id) : nullptr, c); };
    switch (s.m_id) {
    case SeriesId::HeadOnEbs:
    case SeriesId::EbsLeakage:
    case SeriesId::Breakout:
    case SeriesId::TreatmentFlow:
    case SeriesId::Dilution:
    case SeriesId::AquiferFlow:
#ifdef KELMORA_PROBE_SERIES
    case SeriesId::Probe:
#endif
        // These have one row for the whole phase, so c is ignored.
        return over();
    case SeriesId::SourceConc:
    case SeriesId::LinerBaseConc:
    case SeriesId::UnsatBaseConc:
    case SeriesId::VerticalBaseConc: return row();
    case SeriesId::OwnPointConc:
    case SeriesId::ReceptorConc: return Row(PointConc(run, model, s, phase), c);
    // Worked out from the files of their concentrations, or one value per realisation.
    case SeriesId::MaxHead:
    case SeriesId::UnsatPeakTime:
    case SeriesId::OwnPointPeakTime:
    case SeriesId::ReceptorPeakTime:
    case SeriesId::Count: return nullptr;
    }
    return nullptr;
}
