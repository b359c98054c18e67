#pragma once
// A private copy of a set-up run for calculating realisations on another thread: the run's module
// state with its phases' states, series and values (of those by contaminant, only the
// contaminants they calculate). Realisations write nothing into the model, so the copy reads the
// model it was given where it stands. Nothing it calculates reaches the model or run it was
// copied from.
#include <cstdint>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"

class RealisationCopy {
public:
    // Copies a run after its set-up; the model must outlive the copy and stay as it is while
    // the copy calculates. The copy has spool files of the same shape but none open, so its
    // spool values come in the order the run's files take them.
    RealisationCopy(const CRunContext& run, const CLandfillModel& model);
    // A run without a model, for a thread that sets up before the run it copies is ready;
    // Take makes the copy.
    RealisationCopy() = default;
    void Take(const CRunContext& run, const CLandfillModel& model);
    RealisationCopy(const RealisationCopy&) = delete;
    RealisationCopy& operator=(const RealisationCopy&) = delete;

    // Realisation r from generator state start, its spool values into sink; the state the
    // generator of this thread ends in. transport false: the hydraulics only.
    uint32_t Calculate(int r, uint32_t start, bool transport, SpoolSink& sink);

    const CLandfillModel& Model() const { return *m_model; }
    CRunContext& Run() { return m_run; }

private:
    const CLandfillModel* m_model = nullptr;
    CRunContext m_run;
};

// The per-realisation columns ([output time][r]) of every phase's series in a run, in a fixed
// order.
struct RealisationColumns {
    std::vector<double> m_values;
    std::vector<char> m_fluxCapped;
};
void TakeColumns(const CRunContext& run, size_t r, RealisationColumns& out);
void PutColumns(const RealisationColumns& in, size_t r, CRunContext& run);
