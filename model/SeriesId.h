#pragma once
// The result series of a run, by name, and what a record or a run holds once per series. The
// series themselves are declared in model/ResultSeries.h.
#include <array>
#include <cstddef>

// The rows of the series table, in kelmora-run's order.
enum class SeriesId {
    MaxHead,
    HeadOnEbs,
    EbsLeakage,
    Breakout,
    TreatmentFlow,
    Dilution,
    AquiferFlow,
    SourceConc,
    LinerBaseConc,
    UnsatBaseConc,
    VerticalBaseConc,
    UnsatPeakTime,
    OwnPointConc,
    OwnPointPeakTime,
    ReceptorConc,
    ReceptorPeakTime,
#ifdef KELMORA_PROBE_SERIES
    Probe,
#endif
    Count
};

inline constexpr size_t kSeriesCount = static_cast<size_t>(SeriesId::Count);

// One T for each series, indexed by the series: copying, sizing and storing the whole walk the
// table instead of naming members.
template <class T>
class PerSeries {
public:
    T& operator[](SeriesId id) { return m_items[static_cast<size_t>(id)]; }
    const T& operator[](SeriesId id) const { return m_items[static_cast<size_t>(id)]; }
    bool operator==(const PerSeries&) const = default;

    std::array<T, kSeriesCount> m_items;
};
