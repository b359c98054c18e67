/*
 * Chooses tick spacing for the chart's axes and turns numbers into label text. NiceAxisStep starts
 * from a tenth of the span and moves it to a step, which AxisStepForRange refines while too few
 * ticks fall on the range. AxisNumberFormat picks one of three patterns; FormatChartNumber reads
 * such a pattern, splits the value into whole and fraction digits, then trims, groups and signs
 * them. No state is kept between calls.
 */
#include "results/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double NiceAxisStep(double s) {
    // Written as a negated test so that NaN, which fails every comparison, also gets 1 and never
    // reaches the logarithm.
    if (!(s > 0) || !std::isfinite(s)) return 1;
    const double L = std::log10(s);
    const double k = L < 0 ? std::floor(L) : std::ceil(L);
    double v;
    if (k <= -1)
        v = 0.1 * s;
    else if (k == 0)
        v = std::floor(s + 0.5) * 0.1;
    else
        v = std::floor(0.1 * s + 0.5);
    // Ten steps of a tenth that was rounded down would not cover the span, so the unrounded tenth
    // is used. A span of 14 rounds to 1, falls back to 1.4 and is raised to 2 below.
    if (k != 0 && 10 * v < s) v = 0.1 * s;

    if (v > 5 && v <= 10) return 10;
    if (v > 20 && v < 50) return 50;
    if (v > 50 && v < 100) return 100;
    if (v > 100 && v < 500) return 500;
    if (v > 500 && v < 1000) return 1000;
    if (v > 1000 && v < 2000) return 2000;
    if (v > 2000 && v < 5000) return 5000;
    // Rounds up to a whole multiple of the leading power of ten: 23000000 becomes 30000000.
    if (v >= 10000000) {
        const double p = std::pow(10.0, std::floor(std::log10(v)));
        const double r = std::floor(v / p) * p;
        return r < v ? r + p : r;
    }
    if (v >= 5000) return std::pow(10.0, std::ceil(std::log10(v)));
    if (v > 1) {
        if (s > 20) return 5;
        if (s > 10) return std::ceil(v);
        return v;
    }
    if (v > 0.5) return 1;
    if (v > 0.2) return 0.5;
    if (v > 0.1) return 0.2;
    return std::pow(10.0, std::floor(std::log10(v) + 0.5));
}

double AxisStepForRange(double lo, double hi) {
    double step = NiceAxisStep(hi - lo);
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return step;
    constexpr int kLeastTicks = 4;
    // Counts the multiples of s from lo to hi. The 1e-9 keeps an end that division puts just off a
    // multiple: 0.3 / 0.1 comes out slightly under 3 and would lose its tick.
    auto ticks = [&](double s) { return std::floor(hi / s + 1e-9) - std::ceil(lo / s - 1e-9) + 1; };
    // The steps of 1, 2 and 5 below the one before; bounded, as a tiny range could go on long.
    for (int i = 0; i < 64 && ticks(step) < kLeastTicks; ++i) {
        const double p = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double m = step / p;
        // For 0 to 1100 the first step is 500 with three ticks; m is 5, so the next is 200 with
        // six. The tolerance stops an m a hair above 5 from giving the same step again.
        const double finer = m > 5 + 1e-9 ? 5 * p : m > 2 + 1e-9 ? 2 * p : m > 1 + 1e-9 ? p : 0.5 * p;
        if (!(finer > 0) || !std::isfinite(finer)) break;
        step = finer;
    }
    return step;
}

const char* AxisNumberFormat(double m) {
    if (m < 0.01 || m > 100000) return "0.000E+00";
    if (m < 10) return "0.0##";
    return "#,##0.###";
}

namespace {

// Digits of |value| with `decimals` places, as integer and fraction text.
void SplitFixed(double value, int decimals, std::string& whole, std::string& fraction) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
    std::string text = buf;
    const size_t dot = text.find('.');
    whole = dot == std::string::npos ? text : text.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        const size_t left = n - 1 - i;
        // A comma follows a digit when the digits left after it make whole groups of three:
        // 1234567 becomes 1,234,567.
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

}  // namespace

std::string FormatChartNumber(double value, const std::string& format) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-INF" : "INF");
    size_t e = format.find_first_of("Ee");
    const std::string mantissa = format.substr(0, e);
    const size_t dot = mantissa.find('.');
    const std::string intPart = dot == std::string::npos ? mantissa : mantissa.substr(0, dot);
    const std::string fracPart = dot == std::string::npos ? std::string() : mantissa.substr(dot + 1);
    int minFrac = 0, maxFrac = 0, minInt = 0;
    for (char c : fracPart) {
        if (c == '0')
            ++minFrac, ++maxFrac;
        else if (c == '#')
            ++maxFrac;
    }
    for (char c : intPart)
        if (c == '0') ++minInt;
    const bool grouping = intPart.find(',') != std::string::npos;

    int exponent = 0;
    double m = value;
    std::string expText;
    if (e != std::string::npos) {
        if (m != 0) {
            exponent = static_cast<int>(std::floor(std::log10(std::fabs(m))));
            m = value / std::pow(10.0, exponent);
            // Rounding can carry the mantissa to 10.
            char check[64];
            // 9.9996 with three places would print as 10.000, so it becomes 1.000E+01.
            std::snprintf(check, sizeof check, "%.*f", maxFrac, std::fabs(m));
            if (std::atof(check) >= 10) {
                ++exponent;
                m /= 10;
            }
        }
        const std::string tail = format.substr(e + 1);
        const bool plus = !tail.empty() && tail[0] == '+';
        int digits = 0;
        for (char c : tail)
            if (c == '0') ++digits;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%0*d", std::min(digits, 9), std::abs(exponent));
        expText = std::string(1, format[e]) + (exponent < 0 ? "-" : (plus ? "+" : "")) + buf;
    }

    std::string whole, fraction;
    SplitFixed(m, maxFrac, whole, fraction);
    // With "0.0##", 2.5 is cut from 2.500 to 2.5, and 2 stops at 2.0.
    while (static_cast<int>(fraction.size()) > minFrac && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (minInt == 0 && whole == "0") whole.clear();
    while (static_cast<int>(whole.size()) < minInt) whole.insert(whole.begin(), '0');
    if (grouping) whole = Group(whole);
    std::string text = whole;
    if (!fraction.empty()) text += "." + fraction;
    if (text.empty()) text.push_back('0');
    // A negative value that rounds to nothing loses its sign: -0.0001 in "0.0##" reads 0.0.
    const bool zero = text.find_first_not_of("0.,") == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return text + expText;
}
