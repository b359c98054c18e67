#pragma once
// Statistics of one result series over the realisations of a run.
#include <vector>

#include "base/CString.h"

class CompFile;

// Percentiles kept by every series, in per cent; index 3 is the median.
extern const int g_percentiles[7];

class CResultStats {
public:
    static constexpr int kPercentileCount = 7;
    static constexpr int kMaxPoints = 50;

    explicit CResultStats(CString name = CString());

    static const int* GetPercentiles() { return g_percentiles; }
    double GetPercentile(int i) const { return m_percentiles[static_cast<size_t>(i)]; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    double GetSD() const { return m_sd; }
    double GetMean() const { return m_mean; }
    double GetVariance() const { return m_variance; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    double GetPoint(int i) const { return m_points[static_cast<size_t>(i)]; }

    // Element ceil(n * p * 0.01) - 1 of a sorted, non-empty vector, clamped to its range.
    static double Percentile(const std::vector<double>& sorted, int p);
    // Statistics of one sample per realisation. A deterministic run keeps only its first
    // sample, as the median.
    void ComputeFromSamples(std::vector<double> samples, bool deterministicRun);

    CString m_name;
    double m_sum = 0;
    std::vector<double> m_percentiles;
    double m_min = 0;
    double m_max = 0;
    double m_sd = 0;
    double m_mean = 0;
    double m_variance = 0;
    std::vector<double> m_points;
};

CompFile& operator<<(CompFile& file, const CResultStats& stats);
// Fails with the stream's read failure on counts this program never writes; the record is
// then left as it was.
CompFile& operator>>(CompFile& file, CResultStats& stats);
