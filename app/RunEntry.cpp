/*
 * Holds the function that performs a run, RunCalculation until another one is installed.
 */
#include "app/RunEntry.h"

namespace {

RunFunction& Installed() {
    static RunFunction run = RunCalculation;
    return run;
}

}  // namespace

const RunFunction& CurrentRunFunction() { return Installed(); }

void SetRunFunction(RunFunction run) { Installed() = run ? std::move(run) : RunFunction(RunCalculation); }
