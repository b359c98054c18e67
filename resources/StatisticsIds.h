#pragma once
// Control and menu ids of the statistics dialog (StatisticsTemplate.cpp). The dialog class
// derives from the struct, so its code and tests name them as CStatisticsDlg::IDC_X; the menu
// commands are in base/CommandIds.h.
#include "base/CommandIds.h"

// Controls of the statistics dialog (IDD_STATISTICS).
struct CStatisticsIds : CStatisticsCommandIds {
    enum : int {
        IDC_MEAN = 1023,
        IDC_STANDARD_DEVIATION = 1024,
        IDC_MINIMUM = 1095,
        IDC_MAXIMUM = 1097,
        IDC_MINIMUM_LABEL = 1106,
        IDC_MAXIMUM_LABEL = 1108,
        IDC_PHASES = 1366,
        IDC_TIME_SLICES = 1367,
        IDC_SUMMARY_GROUP = 1382,
        IDC_PERCENTILE_GROUP = 1383,
        IDC_VARIANCE = 1386,
        IDC_REALISATIONS = 1389,
        // The percentile column, 99 % at the top down to 1 %.
        IDC_PERCENTILE_99 = 1390,
        IDC_PERCENTILE_95 = 1391,
        IDC_PERCENTILE_90 = 1392,
        IDC_PERCENTILE_50 = 1393,
        IDC_PERCENTILE_10 = 1394,
        IDC_PERCENTILE_5 = 1395,
        IDC_PERCENTILE_1 = 1396,
        IDC_PERCENTILE_99_LABEL = 1397,
        IDC_PERCENTILE_90_LABEL = 1399,
        IDC_PERCENTILE_95_LABEL = 1400,
        IDC_PERCENTILE_50_LABEL = 1401,
        IDC_PERCENTILE_10_LABEL = 1402,
        IDC_PERCENTILE_5_LABEL = 1403,
        IDC_PERCENTILE_1_LABEL = 1404,
        IDC_MEAN_LABEL = 1405,
        IDC_STANDARD_DEVIATION_LABEL = 1406,
        IDC_VARIANCE_LABEL = 1407,
        IDC_REALISATIONS_LABEL = 1408,
        IDC_TITLE = 1409,
        IDC_TIME_SLICE_LABEL = 1411,
    };
    // The rows of the two columns, top to bottom: the percentiles from 99 % down to 1 %, then the
    // mean, standard deviation, variance, minimum, maximum and the count of realisations.
    static constexpr int kPercentileValueIds[7] = {IDC_PERCENTILE_99, IDC_PERCENTILE_95, IDC_PERCENTILE_90,
                                                   IDC_PERCENTILE_50, IDC_PERCENTILE_10, IDC_PERCENTILE_5,
                                                   IDC_PERCENTILE_1};
    static constexpr int kPercentileLabelIds[7] = {
        IDC_PERCENTILE_99_LABEL, IDC_PERCENTILE_95_LABEL, IDC_PERCENTILE_90_LABEL, IDC_PERCENTILE_50_LABEL,
        IDC_PERCENTILE_10_LABEL, IDC_PERCENTILE_5_LABEL,  IDC_PERCENTILE_1_LABEL};
    static constexpr int kSummaryValueIds[6] = {IDC_MEAN,    IDC_STANDARD_DEVIATION, IDC_VARIANCE, IDC_MINIMUM,
                                                IDC_MAXIMUM, IDC_REALISATIONS};
    static constexpr int kSummaryLabelIds[6] = {IDC_MEAN_LABEL,     IDC_STANDARD_DEVIATION_LABEL,
                                                IDC_VARIANCE_LABEL, IDC_MINIMUM_LABEL,
                                                IDC_MAXIMUM_LABEL,  IDC_REALISATIONS_LABEL};
};
