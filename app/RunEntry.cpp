#include "app/RunEntry.h"

#include "model/LandfillModel.h"

namespace {

RunFunction& Installed() {
    static RunFunction run = RunCalculation;
    return run;
}

}  // namespace

const RunFunction& CurrentRunFunction() { return Installed(); }

void SetRunFunction(RunFunction run) { Installed() = run ? std::move(run) : RunFunction(RunCalculation); }

RunKind RunKindFor(const CLandfillModel& model, bool plumeRun) {
    if (plumeRun) return RunKind::PlumeGrid;
    if (model.m_calcHydraulicsOnly) return RunKind::HydraulicsOnly;
    if (model.m_calcHeadOnly) return RunKind::HeadOnly;
    return model.m_deterministicRun ? RunKind::Deterministic : RunKind::MonteCarlo;
}
