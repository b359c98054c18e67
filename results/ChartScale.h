#pragma once
// Axis arithmetic of the results chart: tick increments, number formats and the ranges record
// that the chart dialog saves, restores and edits.
#include <string>

// The ranges of the chart's two axes (bottom is x, left is y).
struct AxisRanges {
    bool autoBottom = false;
    bool autoLeft = false;
    double bottomMin = 0;
    double bottomMax = 0;
    double leftMin = 0;
    double leftMax = 0;
};

// Tick increment for an axis span; 1 for a span that is not positive or not finite.
double NiceAxisStep(double span);

// Tick increment for an axis from lo to hi: NiceAxisStep's, made finer through its 5, 2 and 1
// steps until at least four ticks fall on the range, so that the labels tell the scale.
double AxisStepForRange(double lo, double hi);

// Number format of an axis labels by the axis maximum.
const char* AxisNumberFormat(double axisMaximum);

// A value in a number format of the chart: '0' a digit always shown, '#' a digit shown when
// needed, ',' in the integer part groups thousands, "E+00" scientific with at least that many
// exponent digits.
std::string FormatChartNumber(double value, const std::string& format);
