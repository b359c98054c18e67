/*
 * Advances the concentrations of one transport layer through time on a row of equal cells and
 * collects the mass passing the outlet in each interval, with the totals for a mass balance. The
 * driver sizes the grid, then for each interval sets the velocity on the column and takes steps
 * that grow up to a cap. The velocity must be set before a step, and the concentrations carry over
 * from one interval to the next.
 */
#include "tests/engine/TimeDomainReference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Units.h"

namespace solver_test {

namespace {

constexpr long double kYearSeconds = kSecondsPerYear;
constexpr long double kMolecular = 1e-12L;  // m2/s
constexpr int kCellsPerLength = 400;
constexpr int kCellsPerDispersivity = 40;
constexpr int kEulerSteps = 2;
constexpr long double kFirstStep = 0.25L;  // of a cell's time scale
constexpr long double kGrowth = 1.1L;
constexpr int kStepsPerInterval = 24;

// The grid and its state; one interval's velocity at a time.
class Column {
public:
    Column(size_t cells, size_t outlet, long double h, const TimeDomainLayer& layer)
        : m_c(cells, 0),
          m_rhs(cells),
          m_upper(cells),
          m_outlet(outlet),
          m_h(h),
          m_r(layer.retardation),
          m_lambda(layer.decay),
          m_aL(layer.dispersivity) {}

    // The molecular term keeps d above 0, so the cell time stays finite without flow: at v = 0 it
    // is R h^2 / (2 d).
    void SetVelocity(long double v) {
        const long double d = m_aL * v + kMolecular;
        m_v = v;
        // Face flux between cells k-1 and k: a c[k-1] + b c[k].
        m_a = v / 2 + d / m_h;
        // A cell is at most 1/40 of the dispersivity, so d / h is at least 40 v and b stays
        // negative. That keeps central differences free of oscillation in space.
        m_b = v / 2 - d / m_h;
        m_cellTime = m_r * m_h / (v + 2 * d / m_h);
    }
    long double CellTime() const { return m_cellTime; }

    // One step of dt at inflow rate q, theta 1 (implicit Euler) or 1/2; adds to the
    // interval's outflow and the totals.
    void Step(long double dt, long double q, long double theta, TimeDomainResult& result, long double& out) {
        const size_t n = m_c.size();
        const long double storage = m_r * m_h / dt, sink = m_lambda * m_r * m_h;
        const long double explicitPart = 1 - theta;
        // Taken before the solve, because the back substitution overwrites m_c and the sums below
        // need both ends of the step.
        const long double fluxOld = OutletFlux(), contentOld = Content();
        // Row i of the operator: lower c[i-1] + diag c[i] + upper c[i+1].
        auto lower = [&](size_t i) { return i > 0 ? m_a : 0.0L; };
        auto upper = [&](size_t i) { return i + 1 < n ? -m_b : 0.0L; };
        auto diag = [&](size_t i) {
            // The first cell has no left face, as its inflow enters through q; the last one loses
            // v c by advection alone.
            long double value = -sink;
            if (i > 0) value += m_b;
            value -= i + 1 < n ? m_a : m_v;
            return value;
        };
        for (size_t i = 0; i < n; ++i) {
            long double applied = diag(i) * m_c[i];
            if (i > 0) applied += lower(i) * m_c[i - 1];
            if (i + 1 < n) applied += upper(i) * m_c[i + 1];
            m_rhs[i] = storage * m_c[i] + explicitPart * applied + (i == 0 ? q : 0.0L);
        }
        // Thomas algorithm on storage - theta * operator.
        long double pivot = storage - theta * diag(0);
        // No row exchange is needed, since the storage term makes every row diagonally dominant.
        m_upper[0] = -theta * upper(0) / pivot;
        m_rhs[0] /= pivot;
        for (size_t i = 1; i < n; ++i) {
            const long double l = -theta * lower(i);
            pivot = storage - theta * diag(i) - l * m_upper[i - 1];
            m_upper[i] = -theta * upper(i) / pivot;
            m_rhs[i] = (m_rhs[i] - l * m_rhs[i - 1]) / pivot;
        }
        m_c[n - 1] = m_rhs[n - 1];
        for (size_t i = n - 1; i-- > 0;) m_c[i] = m_rhs[i] - m_upper[i] * m_c[i + 1];

        const long double fluxNew = OutletFlux(), contentNew = Content();
        out += dt * (theta * fluxNew + explicitPart * fluxOld);
        result.decayed += dt * m_lambda * (theta * contentNew + explicitPart * contentOld);
        result.inflow += dt * q;
        ++result.steps;
    }

    // Stops at L, because mass in the cells beyond has already been counted as outflow.
    long double Content() const {
        long double sum = 0;
        for (size_t i = 0; i < m_outlet; ++i) sum += m_c[i];
        return m_r * m_h * sum;
    }

private:
    long double OutletFlux() const { return m_a * m_c[m_outlet - 1] + m_b * m_c[m_outlet]; }

    std::vector<long double> m_c, m_rhs, m_upper;
    size_t m_outlet;  // the first cell beyond L
    long double m_h, m_r, m_lambda, m_aL;
    long double m_v = 0, m_a = 0, m_b = 0, m_cellTime = 0;
};

}  // namespace

TimeDomainResult TimeDomainOutflow(const std::vector<int>& times, const std::vector<double>& input,
                                   const std::vector<double>& velocity, const TimeDomainLayer& layer, int refinement) {
    const size_t n = std::min({times.size(), input.size(), velocity.size()});
    const long double length = layer.length, aL = layer.dispersivity;
    // The dispersivity must be above 0, as it divides here. L = 2 with aL = 0.02 gives 40 * 2 /
    // 0.02 = 4000 cells; L = 0.9 with aL = 0.5 gives 72, so 400 are used.
    const int perLength =
        std::max(kCellsPerLength, static_cast<int>(std::ceil(kCellsPerDispersivity * length / aL))) * refinement;
    const long double h = length / perLength;

    // How far downstream the outflow boundary must be: ten dispersion lengths D / v of the
    // slowest flow, unless dispersion over the whole run cannot spread that far.
    long double spread = 0, reach = 0;
    long double start = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double end = times[i] * kYearSeconds, v = velocity[i];
        spread += (aL * v + kMolecular) * (end - start);
        // This is aL + 1e-12 / v, largest for the slowest flow. With aL = 0.1 and v = 1e-11 it is
        // 0.2 m, which limits the extension to 2 m.
        if (v > 0) reach = std::max(reach, (aL * v + kMolecular) / v);
        start = end;
    }
    long double extension = 6 * std::sqrt(spread);
    if (reach > 0) extension = std::min(extension, 10 * reach);
    // The minimum also guarantees that the outlet face has a cell on its downstream side.
    const size_t beyond = std::max<size_t>(20, static_cast<size_t>(std::ceil(extension / h)));

    TimeDomainResult result;
    result.outflow.assign(times.size(), 0.0L);
    result.cells = static_cast<size_t>(perLength) + beyond;
    Column column(result.cells, static_cast<size_t>(perLength), h, layer);

    // With refinement 2 the growth is the square root of 1.1, so two fine steps grow as much as
    // one coarse step.
    const long double growth = std::pow(kGrowth, 1.0L / refinement);
    // For rates and velocities not below 0, the -1 makes the first interval count as a change.
    // Otherwise step would stay 0 and t would never advance.
    long double step = 0, lastRate = -1, lastVelocity = -1;
    int euler = 0;
    start = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double end = times[i] * kYearSeconds, interval = end - start;
        // An interval of no length would divide by zero in the rate; its outflow stays 0 and its
        // input is not added.
        if (!(interval > 0)) continue;
        const long double rate = input[i] / interval, v = velocity[i];
        column.SetVelocity(v);
        if (rate != lastRate || v != lastVelocity) {
            step = kFirstStep * column.CellTime() / refinement;
            euler = kEulerSteps;
            lastRate = rate;
            lastVelocity = v;
        }
        const long double cap = interval / (kStepsPerInterval * refinement);
        step = std::min(step, cap);
        long double t = start;
        while (t < end) {
            // Only dt is fitted to the interval's end, so step keeps its growth. With dt = 10 and
            // 12 left, one step of 12 is taken; with 13 left, one of 10 and then one of 3.
            long double dt = step;
            // No sliver of a step at the interval's end.
            if (end - t < 1.25L * dt) dt = end - t;
            column.Step(dt, rate, euler > 0 ? 1.0L : 0.5L, result, result.outflow[i]);
            if (euler > 0) --euler;
            // Assigning end itself keeps rounding from leaving a tiny remainder and one more step.
            t = end - t <= dt ? end : t + dt;
            step = std::min(step * growth, cap);
        }
        start = end;
    }
    result.content = column.Content();
    return result;
}

}  // namespace solver_test
