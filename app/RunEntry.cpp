#include "RunEntry.h"

#include "Exception.h"
#include "RunObserver.h"

namespace {

bool ProgramRun(CLandfillModel&, RunMode, RunObserver&) {
    throw _Exception(true, "The calculation is not part of this build.");
}

RunFunction& Installed() {
    static RunFunction run = ProgramRun;
    return run;
}

}  // namespace

const RunFunction& CurrentRunFunction() { return Installed(); }

void SetRunFunction(RunFunction run) { Installed() = run ? std::move(run) : RunFunction(ProgramRun); }
