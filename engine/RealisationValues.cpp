#include "engine/RealisationValues.h"

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

template <class T>
const T* At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

const ValueSeries* Row(const ValueTable* table, int c) { return table ? At(*table, c) : nullptr; }

// The concentrations of the phase's own plan point, or of the receptor (point 0).
const ValueTable* PointConc(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase) {
    int point = 0;
    if (s.m_owner != SeriesOwner::Receptor) {
        const CPhase* p = At(model.m_phases, phase);
        if (!p) return nullptr;
        point = p->m_planPointIndex;
    }
    return At(run.m_pointConc, point);
}

}  // namespace

const ValueSeries* ValuesOver(const CRunContext& run, const CLandfillModel& model, const ResultSeries& s, int phase,
                              int c) {
    const CPhaseValues* v =
        At(run.m_phaseTables, phase) ? &run.m_phaseTables[static_cast<size_t>(phase)].m_values : nullptr;
    switch (s.m_id) {
    case SeriesId::HeadOnEbs: return v ? &v->m_headOnEbs : nullptr;
    case SeriesId::EbsLeakage: return v ? &v->m_ebsLeakage : nullptr;
    case SeriesId::Breakout: return v ? &v->m_breakout : nullptr;
    case SeriesId::TreatmentFlow: return v ? &v->m_treatmentFlow : nullptr;
    case SeriesId::Dilution: return v ? &v->m_dilution : nullptr;
    case SeriesId::AquiferFlow: return v ? &v->m_aquiferFlow : nullptr;
    case SeriesId::SourceConc: return Row(v ? &v->m_sourceConc : nullptr, c);
    case SeriesId::LinerBaseConc: return Row(v ? &v->m_linerBaseConc : nullptr, c);
    case SeriesId::UnsatBaseConc: return Row(v ? &v->m_unsatBaseConc : nullptr, c);
    case SeriesId::VerticalBaseConc: return Row(v ? &v->m_verticalBaseConc : nullptr, c);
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
