#include "model/ResultStats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/CompFile.h"

const int g_percentiles[7] = {1, 5, 10, 50, 90, 95, 99};

namespace {
constexpr int kReadError = 2;
constexpr int kMedian = 3;

// An overflow becomes the largest double of its sign.
double Finite(double v) {
    if (std::isfinite(v)) return v;
    return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}
}  // namespace

CResultStats::CResultStats(CString name) : m_name(std::move(name)), m_percentiles(kPercentileCount, 0.0) {}

double CResultStats::Percentile(const std::vector<double>& sorted, int p) {
    const int n = static_cast<int>(sorted.size());
    // Evaluated left to right: n * (p * 0.01) rounds differently (1000 at 95 % would give 950).
    int idx = static_cast<int>(std::ceil(static_cast<double>(n) * p * 0.01) - 1);
    if (idx >= n) idx = n - 1;
    if (idx < 0) idx = 0;
    return sorted[static_cast<size_t>(idx)];
}

void CResultStats::ComputeFromSamples(std::vector<double> samples, bool deterministicRun) {
    const size_t n = samples.size();
    if (n == 0 || deterministicRun) {
        m_min = m_max = m_sd = m_mean = m_variance = 0;
        if (n == 0) return;
        m_percentiles.assign(kPercentileCount, 0.0);
        m_percentiles[kMedian] = std::isnan(samples[0]) ? 0.0 : samples[0];
        return;
    }

    // A NaN would break the ordering the percentiles rely on.
    for (double& s : samples)
        if (std::isnan(s)) s = 0;
    std::sort(samples.begin(), samples.end());

    m_points.clear();
    const size_t pointCount = std::min<size_t>(n, kMaxPoints);
    m_points.resize(pointCount);
    const double step = n <= static_cast<size_t>(kMaxPoints) ? 1.0 : static_cast<double>(n) * 0.02;
    size_t filled = 0;
    // A running sum, not k * step: the rounding of the sum decides which samples are taken.
    for (double x = 0; filled < pointCount && x < static_cast<double>(n); x += step)
        m_points[filled++] = samples[static_cast<size_t>(x)];
    for (; filled < pointCount; ++filled) m_points[filled] = samples[n - 1];

    m_percentiles.resize(kPercentileCount);
    for (int i = 0; i < kPercentileCount; ++i)
        m_percentiles[static_cast<size_t>(i)] = Percentile(samples, g_percentiles[i]);

    m_min = samples.front();
    m_max = samples.back();

    // Samples beyond 1e150 are summed divided by the largest magnitude, so that no sum or
    // square overflows; below it they are summed as they are.
    double scale = std::max(std::fabs(m_min), std::fabs(m_max));
    if (!(scale > 1e150)) scale = 1;
    const double dn = static_cast<double>(n);
    // Summed as differences from the median, so that equal samples give their value itself as
    // the mean and no rounding of a large sum enters the spread.
    const double shift = samples[n / 2] / scale;
    double s = 0;
    for (double v : samples) s += v / scale - shift;
    const double mean = shift + s / dn;
    m_mean = mean * scale;
    m_sum = Finite(shift * dn * scale + s * scale);
    if (n > 1 && m_min != m_max) {
        // Squares of the differences from the mean, less what the rounding of the mean adds,
        // not the sum of squares less the square of the sum, which rounding can make negative.
        double q = 0, e = 0;
        for (double v : samples) {
            const double d = v / scale - mean;
            q += d * d;
            e += d;
        }
        const double variance = std::max(0.0, (q - e * e / dn) / (dn - 1));
        m_sd = Finite(std::sqrt(variance) * scale);
        // Past the largest double when the samples reach beyond 1e154 and vary as much.
        m_variance = Finite(variance * scale * scale);
    } else {
        // One sample, or equal samples: no spread.
        m_variance = 0;
        m_sd = 0;
    }
}

CompFile& operator<<(CompFile& file, const CResultStats& stats) {
    file << static_cast<int>(stats.m_percentiles.size());
    for (double p : stats.m_percentiles) file << p;
    file << stats.m_min << stats.m_max << stats.m_sd << stats.m_mean << stats.m_variance;
    file << static_cast<int>(stats.m_points.size());
    for (double p : stats.m_points) file << p;
    return file;
}

CompFile& operator>>(CompFile& file, CResultStats& stats) {
    int count = 0;
    file >> count;
    if (count != CResultStats::kPercentileCount) file.ThrowError(kReadError);
    std::vector<double> percentiles(static_cast<size_t>(count));
    for (double& p : percentiles) file >> p;
    double min = 0, max = 0, sd = 0, mean = 0, variance = 0;
    file >> min >> max >> sd >> mean >> variance;
    file >> count;
    if (count < 0 || count > CResultStats::kMaxPoints) file.ThrowError(kReadError);
    std::vector<double> points(static_cast<size_t>(count));
    for (double& p : points) file >> p;

    stats.m_percentiles = std::move(percentiles);
    stats.m_min = min;
    stats.m_max = max;
    stats.m_sd = sd;
    stats.m_mean = mean;
    stats.m_variance = variance;
    stats.m_points = std::move(points);
    return file;
}
