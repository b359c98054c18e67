#pragma once
// The kind of a run: chosen by the command or the runner's option, checked before the run,
// run by the engine, and remembered by the model for the result menus, the statistics and
// the reports.

enum class RunKind {
    MonteCarlo,      // the model's realisation count of realisations
    Deterministic,   // one realisation at the best estimates
    HydraulicsOnly,  // the water balance only, deterministic when the model says so
    HeadOnly,        // the empirical leachate head only
    PlumeGrid,       // the plume of one contaminant in one year over a grid of the site
};

// Every kind but the two water-balance runs carries the contaminants to the receptor.
constexpr bool CarriesContaminants(RunKind kind) {
    return kind != RunKind::HydraulicsOnly && kind != RunKind::HeadOnly;
}

// A model file keeps the kind of its last run as a head-only and a hydraulics-only flag. A
// file with both set reads as head-only, as the results were always shown for such a file.
constexpr RunKind RunKindFromFileFlags(bool headOnly, bool hydraulicsOnly) {
    if (headOnly) return RunKind::HeadOnly;
    return hydraulicsOnly ? RunKind::HydraulicsOnly : RunKind::MonteCarlo;
}
