#pragma once
// The ids of a phase's result files among a run's spool files, apart from the phase itself,
// which few files need whole.

struct PhaseFileIds {
    enum HydraulicFile {
        kMaxHeadFile,
        kHeadFile,
        kLeakageFile,
        kBreakoutFile,
        kTreatmentFile,
        kDilutionFile,
        kAquiferFlowFile,
#ifdef KELMORA_PROBE_SERIES
        kProbeFile,
#endif
        kHydraulicFileCount
    };
    enum ContaminantFile {
        kSourceFile,
        kLinerBaseFile,
        kUnsatBaseFile,
        kVerticalBaseFile,
        kPlanPointFile,
        kContaminantFileCount
    };
};
