#pragma once
// Control ids of the distribution dialog template (DistributionTemplate.cpp), named once for the
// template, the dialog and its tests. OK, Cancel and Help are IDOK, IDCANCEL and IDHELP.

// Controls of the distribution dialog (IDD_DISTRIBUTION): the type list, the frame the shape
// preview takes the place of, and a value box with its label for every value a type can have.
struct CDistributionIds {
    enum : int {
        IDC_TYPE = 1001,
        IDC_TYPE_LABEL = 1002,
        IDC_PREVIEW_FRAME = 1007,
        IDC_SINGLE = 1015,
        IDC_SINGLE_LABEL = 1016,
        IDC_MAX = 1017,
        IDC_MIN = 1018,
        IDC_PROBABILITY = 1019,
        IDC_TRIALS = 1020,
        IDC_RATE = 1021,
        IDC_MODE = 1022,
        IDC_MEAN = 1023,
        IDC_SD = 1024,
        IDC_MIN_LABEL = 1025,
        IDC_MAX_LABEL = 1026,
        IDC_RATE_LABEL = 1027,
        IDC_PROBABILITY_LABEL = 1028,
        IDC_MODE_LABEL = 1029,
        IDC_TRIALS_LABEL = 1030,
        IDC_MEAN_LABEL = 1031,
        IDC_SD_LABEL = 1032,
    };
};
