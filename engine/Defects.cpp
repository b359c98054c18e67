#include "engine/Defects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/PhaseRun.h"
#include "engine/RepeatedSum.h"
#include "model/Phase.h"
#include "model/ProgramPi.h"

namespace {

// Populations of up to this many defects are summed by the plain loop.
constexpr int kOneLoop = 256;

// A drawn number of defects; far beyond any real liner, so the bound only keeps it an int.
int ToCount(double v) {
    if (!(v > 0)) return 0;
    return v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}

// std::pow(x, y) for one exponent, remembering the last few bases: every defect population of
// a liner asks in every year for the same conductivity and head, and mostly the same sizes.
template <int Slots>
class PowerOf {
public:
    explicit PowerOf(double y) : m_y(y) {}
    double operator()(double x) {
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        for (int i = 0; i < m_used; ++i)
            if (m_bases[i] == bits) return m_powers[i];
        const double p = std::pow(x, m_y);
        m_bases[m_next] = bits;
        m_powers[m_next] = p;
        m_next = (m_next + 1) % Slots;
        if (m_used < Slots) ++m_used;
        return p;
    }

private:
    double m_y;
    uint64_t m_bases[Slots] = {};
    double m_powers[Slots] = {};
    int m_used = 0;
    int m_next = 0;
};

}  // namespace

bool InClosedRange(double x, double lo, double hi) { return lo <= x && x <= hi; }

double DefectLeakage(double C, double h, double a, double k, double* Q, double t) {
    // One set per thread, as realisations are calculated side by side.
    thread_local PowerOf<2> headOverThickness(0.95), conductivity74(0.74), conductivity13(-0.13), head9(0.9),
        head45(0.45);
    thread_local PowerOf<6> area1(0.1), area05(0.05);
    const double area = a * 1e-6;
    const double f = t == 0 ? 1 : 1 + 0.1 * headOverThickness(h / t);
    *Q = C * f * conductivity74(k) * area1(area) * head9(h);
    const double r = (0.2632 * C + 0.1737) * conductivity13(k) * area05(area) * head45(h);
    return kProgramPi * r * r;
}

void DefectPopulationLeakage(const CDefectPopulation& population, int count, double h, double k, double C, double t,
                             double year, double T, double t0, double* headSum, double* leakSum, double* wettedSum) {
    // The size is read only when there is a defect, as a defect-by-defect loop would.
    if (count <= 0) return;
    double a = population.m_size.Value();
    if (year > t0 && T > 0) a *= std::exp((year - t0) * std::numbers::ln2 / T);
    double q = 0;
    const double wetted = DefectLeakage(C, h, a, k, &q, t);
    // Every defect of the population leaks alike; the sums round as a loop over the defects would.
    if (count <= kOneLoop) {
        // The three sums side by side in one loop, which keeps them apart and is quicker.
        double hs = *headSum, ls = *leakSum, ws = *wettedSum;
        for (int i = 0; i < count; ++i) {
            hs += h;
            ls += q;
            ws += wetted;
        }
        *headSum = hs;
        *leakSum = ls;
        *wettedSum = ws;
        return;
    }
    *headSum = AddRepeatedly(*headSum, h, count);
    *leakSum = AddRepeatedly(*leakSum, q, count);
    *wettedSum = AddRepeatedly(*wettedSum, wetted, count);
}

void DefectPopulationDraws(const CDefectPopulation& population, int count, double h, double* headSum) {
    if (count <= 0) return;
    population.m_size.Value();
    *headSum += count * h;
}

int DefectCount(const DefectCounts& counts) {
    long total = 0;
    for (int c : counts) total += c;
    return static_cast<int>(std::min<long>(total, INT_MAX));
}

bool HasNoDefects(const DefectCounts& counts) {
    return std::all_of(counts.begin(), counts.end(), [](int c) { return c <= 0; });
}

void UpdateDefectCounts(const CPhase& phase, CPhaseRun& state, int yearIndex) {
    if (yearIndex != state.m_nextDefectYear) return;
    const std::vector<int>& schedule = state.m_defectSchedule;
    auto it = std::find(schedule.begin(), schedule.end(), yearIndex);
    if (it == schedule.end()) return;
    const bool first = it == schedule.begin();
    // Entries that repeat this year were sampled with it; the next is a later year or none.
    auto next = std::find_if(it + 1, schedule.end(), [yearIndex](int y) { return y > yearIndex; });
    state.m_nextDefectYear = next == schedule.end() ? -1 : *next;

    const CLinerRecord& liner = phase.m_liner;
    const double area = phase.m_geometry.m_planArea;
    const double T = liner.m_defectGrowthStart;
    SampleLinerDefects(area, liner.m_geomembranes[0], state.m_defectCounts[0], yearIndex, T, first);
    if (liner.Type() == LinerType::DoubleComposite)
        SampleLinerDefects(area, liner.m_geomembranes[1], state.m_defectCounts[1], yearIndex, T, first);
}

void SampleLinerDefects(double areaHa, const CGeomembrane& geomembrane, DefectCounts& counts, int yearIndex, double T,
                        bool firstSampling) {
    using G = CGeomembrane;
    const std::array<CDefectPopulation, G::kPopulationCount>& p = geomembrane.m_populations;
    counts[G::kSmall] = SampleDefectCount(p[G::kSmall], counts[G::kSmall], areaHa, yearIndex, T);
    counts[G::kMedium] = SampleDefectCount(p[G::kMedium], counts[G::kMedium], areaHa, yearIndex, T);
    if (firstSampling) counts[G::kLarge] = SampleDefectCountFlat(p[G::kLarge], areaHa);
}

int SampleDefectCount(const CDefectPopulation& population, int count, double areaHa, double year, double T) {
    const CDistribution& density = population.m_density.m_distribution;
    const double lo = density.GetMin();
    const double hi = density.GetMax();
    double mode = T == 0 ? hi : lo + (hi - lo) * year / T;
    // Beyond T the ramp stays at the maximum.
    if (mode > hi) mode = hi;
    if (mode < lo) mode = lo;
    // The ramp works on a copy, so the user's density is left as it stands.
    CParameter ramp = population.m_density;
    ramp.m_distribution.SetTriangular(lo, mode, hi);
    return std::max(count, ToCount(std::trunc(ramp.Value(true) * areaHa)));
}

int SampleDefectCountFlat(const CDefectPopulation& population, double areaHa) {
    return ToCount(std::trunc(population.m_density.Value(true) * areaHa));
}
