#include "engine/TimeDomainLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/SolverLayer.h"

namespace {
// TR-BDF2 with gamma = 2 - sqrt 2, where both stages solve with the same matrix.
const double kGamma = 2 - std::sqrt(2.0);
const double kA = 1 / (kGamma * (2 - kGamma));
const double kB = (1 - kGamma) * (1 - kGamma) / (kGamma * (2 - kGamma));

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kThinOfInterval = 1e-4;  // a layer crossed in this part of every interval is thin
const double kPi = std::acos(-1.0);
constexpr double kDispersivePeclet = 2;  // v L / D at most, for fixed cells
constexpr double kCellsOverL = 8;
constexpr double kCellsPerFront = 6;
constexpr double kPlacedOfInterval = 0.01;  // a front sharper than a cell is placed to this part
constexpr double kCellsPerDecayLength = 8;
constexpr double kDecayLengthsPassed = 60;  // a thicker layer passes on exp(-60) at most
// Dispersion is fitted to the decayed profile only where the cells resolve it (kh at most this).
constexpr double kFittedAtMost = 0.25;
constexpr double kReturnReaches = 10;  // dispersion brings back exp(-10) from 10 D / v
constexpr double kDiffusionReaches = 6;
constexpr double kWatchedReaches = 5;
constexpr double kOfTimeScale = 0.07;  // a step at most this part of the time scale or the age
constexpr double kPassing = 1;         // time scales a change takes to pass
constexpr double kLater = 0.5;         // of the age, a step once it has passed
constexpr double kFullChange = 0.5;    // a smaller change takes steps as much longer
constexpr double kOfSpan = 0.01;       // of the interval: a step may always be as long
// A step that moves the content by less than this part of what passes, twice running, is steady.
constexpr double kSteady = 1e-5;
constexpr double kInterplay = 1e-4;
// The outflow is steady once a cycle changes it by less than this part of itself, and a
// geometric approach would add no more.
constexpr double kSteadyOut = 1e-4;
// A layer whose front is still more than a spread short of L at the end passes on only its far
// edge, whose part of the inflow changes by orders of magnitude: cells finer by four times the
// square of the spreads it falls short, and steps a part of the age.
constexpr double kTailCells = 64;        // times finer at most
constexpr double kTailStep = 0.02;       // of the age, a step
constexpr double kDecayStep = 0.05;      // of 1 / lambda: the most a step may decay
constexpr double kExplicitLimit = 0.25;  // of D dt / (R h^2)

// The step a change of this age allows: a part of the time scale while it passes through the
// layer, then growing half as fast as the age, as what is left of it dies away.
double Allowed(double age, double scale) {
    if (age < kPassing * scale) return kOfTimeScale * std::max(scale, age);
    return kOfTimeScale * kPassing * scale + kLater * (age - kPassing * scale);
}

double RelativeChange(double now, double before) {
    const double larger = std::max(std::fabs(now), std::fabs(before));
    return larger > 0 ? std::fabs(now - before) / larger : 0;
}
}  // namespace

std::array<std::vector<double>*, 8> CTimeDomainLayer::Buffers() {
    return {&m_mass, &m_previous, &m_c, &m_stage, &m_rhs, &m_factorDiag, &m_factorUpper, &m_factorLower};
}

CTimeDomainLayer::CTimeDomainLayer() = default;

void CTimeDomainLayer::Reserve() {
    for (std::vector<double>* v : Buffers()) v->reserve(kMaxCells);
    m_dispersive.Reserve();
}

double CTimeDomainLayer::Total() const {
    double sum = 0;
    for (double a : m_mass) sum += a;
    return sum;
}

double CTimeDomainLayer::Slope(size_t j) const {
    // Monotonised central slopes of the density, so that the profile within a cell stays between
    // its neighbours' and what passes L changes smoothly from cell to cell.
    if (j < 2 || j + 1 >= m_mass.size()) return 0;
    const double left = (m_mass[j] - m_mass[j - 1]) / (m_h * m_h), right = (m_mass[j + 1] - m_mass[j]) / (m_h * m_h);
    if (left * right <= 0) return 0;
    const double central = 0.5 * (left + right);
    const double limit = 2 * std::min(std::fabs(left), std::fabs(right));
    return std::copysign(std::min(std::fabs(central), limit), central);
}

double CTimeDomainLayer::Within(size_t j, double x1, double x2, double u) const {
    if (!(x2 > x1)) return 0;
    const double lo = j == 0 ? 0 : m_phase + static_cast<double>(j - 1) * m_h;
    const double width = j == 0 ? m_phase : m_h;
    const double density = m_mass[j] / width, slope = Slope(j), mid = lo + 0.5 * width;
    const double tilt = 0.5 * slope * ((x2 - mid) * (x2 - mid) - (x1 - mid) * (x1 - mid));
    if (!(u > 0) || !(m_decay > 0)) return density * (x2 - x1) + tilt;
    // Each part as decayed when it reaches L.
    const double k = m_decay / u;
    return density / k * std::exp(-k * (m_length - x2)) * -std::expm1(-k * (x2 - x1)) +
           tilt * std::exp(-k * (m_length - 0.5 * (x1 + x2)));
}

double CTimeDomainLayer::Beyond() const {
    const size_t m = m_mass.size();
    if (m == 0) return 0;
    size_t first;  // the first cell wholly beyond L
    double part;   // the part beyond L of the cell before it
    if (m_length < m_phase) {
        first = 1;
        part = Within(0, m_length, m_phase, 0);
    } else {
        const double cell = std::floor((m_length - m_phase) / m_h) + 1;
        if (cell >= static_cast<double>(m)) return 0;
        const size_t j = static_cast<size_t>(cell);
        const double hi = m_phase + cell * m_h;
        first = j + 1;
        part = Within(j, std::clamp(m_length, hi - m_h, hi), hi, 0);
    }
    double sum = part;
    for (size_t j = first; j < m; ++j) sum += m_mass[j];
    return sum;
}

double CTimeDomainLayer::Inflow(double x1, double x2, double q, double u, double dt) const {
    if (!(q > 0) || !(x2 > x1)) return 0;
    if (!(u > 0)) return m_decay > 0 ? q * -std::expm1(-m_decay * dt) / m_decay : q * dt;
    if (!(m_decay > 0)) return q / u * (x2 - x1);
    const double k = m_decay / u;
    return q / m_decay * std::exp(-k * x1) * -std::expm1(-k * (x2 - x1));
}

double CTimeDomainLayer::Shift(double distance, double dt, double q) {
    const size_t m = m_mass.size();
    const double u = dt > 0 ? distance / dt : 0;
    if (!(distance > 0)) {
        // Still water: what enters stays in the inlet cell until dispersion takes it on.
        Decay(m_decay > 0 ? std::exp(-m_decay * dt) : 1);
        m_mass[0] += Inflow(0, 1, q, 0, dt);
        return 0;
    }
    // What passes L, counted as it is when it passes: the content within distance of L, and the
    // inflow that gets that far.
    double passed = 0;
    const double from = std::max(m_length - distance, 0.0);
    if (from < m_phase) passed += Within(0, from, std::min(m_phase, m_length), u);
    // Cells j >= 1 start at phase + (j - 1) h: those from the one holding `from` to the one holding L.
    const double firstCell = std::max(1.0, std::floor((from - m_phase) / m_h) + 1);
    for (size_t j = static_cast<size_t>(std::min(firstCell, static_cast<double>(m))); j < m; ++j) {
        const double lo = m_phase + static_cast<double>(j - 1) * m_h, hi = lo + m_h;
        if (lo >= m_length) break;
        if (hi > from) passed += Within(j, std::max(lo, from), std::min(hi, m_length), u);
    }
    if (distance > m_length && q > 0)
        passed += q * (dt - m_length / u) * (m_decay > 0 ? std::exp(-m_decay * m_length / u) : 1);
    Decay(m_decay > 0 ? std::exp(-m_decay * dt) : 1);
    const double reach = m_phase + distance;
    const double whole = std::floor(reach / m_h);
    const double phase = std::clamp(reach - whole * m_h, 0.0, m_h * (1 - 1e-15));
    if (whole < 1) {
        m_mass[0] += Inflow(0, distance, q, u, dt);
        m_phase = phase;
        return passed;
    }
    if (whole >= static_cast<double>(m)) {
        m_mass[0] = Inflow(0, phase, q, u, dt);
        for (size_t j = 1; j < m; ++j)
            m_mass[j] =
                Inflow(phase + static_cast<double>(j - 1) * m_h, phase + static_cast<double>(j) * m_h, q, u, dt);
        m_phase = phase;
        return passed;
    }
    const size_t k = static_cast<size_t>(whole);
    const double inlet = m_mass[0];
    std::copy_backward(m_mass.begin() + 1, m_mass.end() - static_cast<std::ptrdiff_t>(k), m_mass.end());
    // The old inlet cell fills up to a whole cell; the water behind it fills whole new ones.
    m_mass[k] = inlet + Inflow(phase + static_cast<double>(k - 1) * m_h, distance, q, u, dt);
    for (size_t j = 1; j < k; ++j)
        m_mass[j] = Inflow(phase + static_cast<double>(j - 1) * m_h, phase + static_cast<double>(j) * m_h, q, u, dt);
    m_mass[0] = Inflow(0, phase, q, u, dt);
    m_phase = phase;
    return passed;
}

void CTimeDomainLayer::Decay(double factor) {
    if (factor == 1) return;
    for (double& a : m_mass) a *= factor;
}

CTimeDomainLayer::Inlet CTimeDomainLayer::Factor(double w, double d, size_t f, double first) {
    // Eliminated from the far end, so that only the two rows at the inlet depend on the inlet
    // cell: the rest is made once for each step length, with uniform cells from cell 2 on.
    const size_t m = m_mass.size();
    const double r = m_retardation, g = d / m_h, ch = r * m_h, wg = w * g;
    const std::array<double, 2> key{w, d};
    if (key != m_factoredFor) {
        m_factoredFor = key;
        double pivot = ch + wg;
        m_factorDiag[m - 1] = 1 / pivot;
        for (size_t k = m - 1; k-- > 2;) {
            m_factorUpper[k] = -wg / pivot;  // the band over the pivot of the row below
            pivot = ch + 2 * wg - wg * wg / pivot;
            m_factorDiag[k] = 1 / pivot;
        }
    }
    Inlet inlet;
    const double wg0 = w * d / (0.5 * (first + m_h));
    const double p1 = ch + wg0 + wg - wg * wg * m_factorDiag[f + 2];
    inlet.m_inverse1 = 1 / p1;
    inlet.m_ratio0 = -wg0 / p1;
    inlet.m_inverse0 = 1 / (r * first + wg0 - wg0 * wg0 / p1);
    inlet.m_band0 = -wg0;
    inlet.m_band = -wg;
    return inlet;
}

void CTimeDomainLayer::Solve(double* y, size_t f, const Inlet& inlet) const {
    const size_t m = m_mass.size();
    const double* inverse = m_factorDiag.data();
    const double* ratio = m_factorUpper.data();
    for (size_t k = m - 1; k-- > f + 2;) y[k] -= ratio[k] * y[k + 1];
    y[f + 1] -= inlet.m_band * inverse[f + 2] * y[f + 2];
    y[f] -= inlet.m_ratio0 * y[f + 1];
    double carried = y[f] * inlet.m_inverse0;
    y[f] = carried;
    carried = (y[f + 1] - inlet.m_band0 * carried) * inlet.m_inverse1;
    y[f + 1] = carried;
    const double band = inlet.m_band;
    for (size_t k = f + 2; k < m; ++k) {
        carried = (y[k] - band * carried) * inverse[k];
        y[k] = carried;
    }
}

void CTimeDomainLayer::Disperse(double dt, double d) {
    const size_t m = m_mass.size();
    if (m < 4 || !(d * dt > 0)) return;
    const double r = m_retardation;
    // An inlet cell less than half filled counts with the cell after it, so that no cell is thin.
    const bool merged = m_phase < 0.5 * m_h;
    const size_t f = merged ? 1 : 0;
    const double first = merged ? m_phase + m_h : m_phase;
    if (merged) m_mass[1] += m_mass[0];
    double* mass = m_mass.data();
    const double g0 = d / (0.5 * (first + m_h)), g = d / m_h;
    const double cf = r * first, ch = r * m_h, toFirst = 1 / cf, toCell = 1 / ch;
    // The masses after what flows in over `weight` at the concentrations the masses give.
    auto flow = [&](double* out, double weight) {
        const double c0 = mass[f] * toFirst, c1 = mass[f + 1] * toCell, c2 = mass[f + 2] * toCell;
        out[f] = mass[f] + weight * g0 * (c1 - c0);
        out[f + 1] = mass[f + 1] + weight * (g0 * (c0 - c1) + g * (c2 - c1));
        const double wg = weight * g * toCell;
        for (size_t k = f + 2; k + 1 < m; ++k) out[k] = mass[k] + wg * (mass[k - 1] - 2 * mass[k] + mass[k + 1]);
        out[m - 1] = mass[m - 1] + wg * (mass[m - 2] - mass[m - 1]);
    };
    double* stage = m_stage.data();
    double* rhs = m_rhs.data();
    // Dispersion over less than half a cell: an explicit step, which reaches no further than a
    // cell, where implicit steps would leave a trace in every cell.
    if (dt * std::max(g0, g) / std::min(cf, ch) <= kExplicitLimit) {
        flow(stage, dt);
        std::copy(stage + f, stage + m, mass + f);
    } else {
        const double w = 0.5 * kGamma * dt;
        const Inlet inlet = Factor(w, d, f, first);
        // The trapezoidal stage's concentrations, then the BDF2 stage's right-hand side as masses.
        flow(stage, w);
        Solve(stage, f, inlet);
        rhs[f] = kA * cf * stage[f] - kB * mass[f];
        const double a = kA * ch;
        for (size_t k = f + 1; k < m; ++k) rhs[k] = a * stage[k] - kB * mass[k];
        Solve(rhs, f, inlet);
        mass[f] = rhs[f] * cf;
        for (size_t k = f + 1; k < m; ++k) mass[k] = rhs[k] * ch;
    }
    if (merged) {
        const double both = m_mass[1];
        m_mass[0] = both * m_phase / first;
        m_mass[1] = both - m_mass[0];
    }
}

double CTimeDomainLayer::FittedDispersion(double v, double d) const {
    // Central differences see exp(-k x) with k^2 (2 cosh kh - 2) / (kh)^2 for k^2, which over
    // L k decay lengths puts the steady outflow off by L k (kh)^2 / 24: a dispersion smaller by
    // that factor makes the decayed profile of the interval's velocity exact on the cells.
    if (!(m_decay > 0)) return d;
    const double r = m_retardation;
    const double kh = m_h * DecayRate(v, d, m_decay * r);
    if (!(kh > 1e-4) || kh > kFittedAtMost) return d;
    const double half = std::sinh(0.5 * kh) / (0.5 * kh);
    return d / (half * half);
}

double CTimeDomainLayer::Step(double dt, double q, double u, double d) {
    double passed = Shift(0.5 * u * dt, 0.5 * dt, q);
    const double before = Beyond();
    Disperse(dt, d);
    passed += Beyond() - before;
    return passed + Shift(0.5 * u * dt, 0.5 * dt, q);
}

CTimeDomainLayer::Grid CTimeDomainLayer::BuildGrid(const std::vector<double>& input,
                                                   const std::vector<double>& velocity, const std::vector<double>& ends,
                                                   size_t steps, const Downstream& after) {
    const double a = m_dispersivity > 0 ? m_dispersivity : 0;
    const double r = m_retardation;
    double front = kInfinity, decayCell = kInfinity, ellMax = 0, returnReach = 0, spread = 0, start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double span = std::max(ends[i] - start, 0.0);
        start = ends[i];
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        const double d = a * v + kDiffusionFloor;
        spread += d * span;
        if (v > 0) {
            const double width = std::sqrt(2 * (a + kDiffusionFloor / v) * m_length);
            front = std::min(front, std::max(width / kCellsPerFront, kPlacedOfInterval * v / r * span));
            returnReach = std::max(returnReach, a + kDiffusionFloor / v);
        }
        if (m_decay > 0) {
            // The decay length of the interval, resolved wherever it lets anything through.
            const double ell = 1 / DecayRate(v, d, m_decay * r);
            ellMax = std::max(ellMax, ell);
            if (m_length <= kDecayLengthsPassed * ell) decayCell = std::min(decayCell, ell / kCellsPerDecayLength);
        }
    }
    if (m_decay > 0 && m_length > kDecayLengthsPassed * ellMax) return Grid::Opaque;
    double h = std::min({m_length / kCellsOverL, front, decayCell});
    const double shortOf =
        SpreadsShort(SolverLayer{m_length, m_dispersivity, m_decay, r}, input, velocity, ends, steps, after);
    m_tail = shortOf > 1;
    if (m_tail) h /= std::min(kTailCells, 4 * shortOf * shortOf);
    double extension = kDiffusionReaches * std::sqrt(2 * spread / r);
    if (returnReach > 0) extension = std::min(extension, kReturnReaches * returnReach);
    extension = std::max(extension, 4 * h);
    const double wanted = std::ceil((m_length + extension) / h) + 1;
    size_t cells = kMaxCells;
    if (wanted < static_cast<double>(kMaxCells)) {
        cells = static_cast<size_t>(wanted);
    } else {
        h = (m_length + extension) / static_cast<double>(kMaxCells - 1);
        // Dispersion reaches so far that the layer is thinner than a cell of its reach.
        if (h > m_length) return Grid::Thin;
    }
    m_h = h;
    m_phase = 0;
    for (std::vector<double>* v : Buffers()) v->assign(cells, 0);
    m_factoredFor = {};
    return Grid::Cells;
}

bool CTimeDomainLayer::Thin(const std::vector<double>& velocity, const std::vector<double>& ends, size_t steps) const {
    // Dispersion crosses it in a ten-thousandth of every interval, flowing or still, and it holds
    // next to nothing of what enters.
    double start = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double span = ends[i] - start;
        start = ends[i];
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        const double d = std::max(m_dispersivity, 0.0) * v + kDiffusionFloor;
        if (!(span > 0)) continue;
        if (!(m_retardation * m_length * m_length / (2 * d) <= kThinOfInterval * span)) return false;
        // What it comes to hold, R L c(0) for a rate of 1: c(0) rises towards 1 / v, on a
        // profile that reaches D / v beyond L, no faster than 2 sqrt(t / (pi D R)) does.
        const double rising = 2 * std::sqrt(ends[i] / (kPi * d * m_retardation));
        const double held = m_retardation * m_length * (v > 0 ? std::min(1 / v, rising) : rising);
        if (!(held <= kThinOfInterval * span)) return false;
    }
    return true;
}

void CTimeDomainLayer::PassThin(const std::vector<double>& input, std::vector<double>& output,
                                const std::vector<double>& velocity, size_t steps) const {
    // It holds next to nothing, at once: what enters leaves, less what decays on the way, the
    // steady part exp(-L / decay length).
    const double a = m_dispersivity, r = m_retardation;
    for (size_t i = 0; i < steps; ++i) {
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        const double d = a * v + kDiffusionFloor;
        double kept = 1;
        if (m_decay > 0) kept = std::exp(-m_length * DecayRate(v, d, m_decay * r));
        output[i] = input[i] > 0 ? input[i] * kept : 0;
    }
}

void CTimeDomainLayer::Apply(const std::vector<double>& input, std::vector<double>& output,
                             const std::vector<double>& velocity, const std::vector<double>& ends, size_t steps,
                             const SolverLayer& layer, const Downstream& after) {
    m_length = layer.m_length;
    m_dispersivity = layer.m_dispersivity;
    m_decay = layer.m_decay > 0 && layer.m_decay < 1e300 ? layer.m_decay : 0;
    m_retardation = layer.m_retardation;
    // A layer without thickness passes its input on; one whose length or retardation is not a
    // number passes no number on, which fails the run where it is spooled.
    if (!(m_length > 0 && m_length < 1e300) || !(m_retardation > 0 && m_retardation < 1e300) ||
        !(m_dispersivity < 1e300)) {
        const double none = std::nan("");
        for (size_t i = 0; i < steps; ++i) output[i] = m_length <= 0 ? input[i] : none;
        m_mass.clear();
        return;
    }
    // A layer that dispersion crosses faster than the water takes fixed cells, where the inflow
    // is the prescribed flux itself and the inlet is exact.
    double peclet = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        peclet = std::max(peclet, m_length * v / (std::max(m_dispersivity, 0.0) * v + kDiffusionFloor));
    }
    if (Thin(velocity, ends, steps)) {
        m_mass.clear();
        PassThin(input, output, velocity, steps);
        return;
    }
    if (peclet <= kDispersivePeclet &&
        CDispersiveLayer::WantedCells(layer, velocity, steps) <= static_cast<double>(CDispersiveLayer::kMaxCells)) {
        m_mass.clear();
        m_dispersive.SetStop(m_stop, m_poll);
        m_dispersive.Apply(input, output, velocity, ends, steps, layer);
        return;
    }
    switch (BuildGrid(input, velocity, ends, steps, after)) {
    case Grid::Opaque:
        m_mass.clear();
        std::fill(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(steps), 0.0);
        return;
    case Grid::Thin:
        m_mass.clear();
        PassThin(input, output, velocity, steps);
        return;
    case Grid::Cells: break;
    }
    const double r = m_retardation;
    double start = 0, lastRate = 0, lastVelocity = 0, bigChange = -kInfinity;
    bool steady = false;
    double steadyRate = 0;
    for (size_t i = 0; i < steps; ++i) {
        const double end = ends[i];
        const double span = end - start;
        const double from = start;
        start = end;
        // Each input entry is read before its output entry is written: input may be output.
        const double mass = span > 0 && input[i] > 0 ? input[i] : 0;
        const double v = velocity[i] > 0 && velocity[i] < 1e300 ? velocity[i] : 0;
        if (!(span > 0)) {
            output[i] = 0;
            continue;
        }
        if (Stopped()) {
            std::fill(output.begin() + static_cast<std::ptrdiff_t>(i),
                      output.begin() + static_cast<std::ptrdiff_t>(steps), 0.0);
            return;
        }
        const double q = mass / span, u = v / r, d = m_dispersivity * v + kDiffusionFloor;
        const double fitted = FittedDispersion(v, d);
        const double jump = std::max(RelativeChange(q, lastRate), RelativeChange(v, lastVelocity));
        lastRate = q;
        lastVelocity = v;
        if (jump >= kFullChange) bigChange = from;
        double out = 0;
        if (jump == 0 && steady) {
            out = steadyRate * span;
        } else {
            steady = false;
            const double thick = std::max(m_length, m_h);
            const double scale = r * thick * thick / (v * thick + 2 * d);
            // Steps much longer than the time scale carry what passes within one step without
            // dispersion; under decay that shows once (lambda scale)^2 / Peclet does.
            const double interplay = m_decay * scale * m_decay * scale * d / (v * thick + d);
            const bool longSteps = interplay < kInterplay;
            const double cell = u > 0 ? m_h / u : kInfinity;  // the time the water takes through a cell
            // Steady is judged within L and as far beyond as dispersion brings back e^-5 from.
            const double watch =
                m_length + kWatchedReaches * (m_dispersivity + (v > 0 ? kDiffusionFloor / v : kInfinity));
            const size_t watched = static_cast<size_t>(std::min(static_cast<double>(m_mass.size()), watch / m_h + 2));
            double done = 0, elapsed = 0, through = 0, passedSince = 0, phase = m_phase;
            int calm = 0;
            double lastCycleRate = kInfinity, lastDelta = kInfinity;
            std::copy(m_mass.begin(), m_mass.end(), m_previous.begin());
            while (done < span) {
                if (Stopped()) break;
                const double age = from + done - bigChange;
                double cap = longSteps ? Allowed(age, scale) : kOfTimeScale * scale;
                if (jump > 0 && jump < kFullChange) cap = std::min(cap, Allowed(done, scale) * kFullChange / jump);
                // A front that passes in a small part of the interval shows only by its mass.
                if (longSteps) cap = std::max(cap, kOfSpan * span);
                if (m_decay > 0) cap = std::min(cap, kDecayStep / m_decay);
                if (m_tail) cap = std::min(cap, std::max(kTailStep * age, kTailStep * kOfTimeScale * scale));
                // Whole cells or whole parts of one, so that a steady layer shows as the same
                // cells each time the water has moved on by whole cells.
                if (cap >= cell) {
                    cap = std::floor(cap / cell) * cell;
                } else if (cell < span) {
                    cap = cell / std::ceil(cell / cap);
                }
                double dt = std::min(cap, span - done);
                // No sliver of a step at the interval's end.
                if (span - done - dt < 0.25 * dt) dt = span - done;
                const double passed = Step(dt, q, u, fitted);
                out += passed;
                done += dt;
                elapsed += dt;
                through += q * dt + std::fabs(passed);
                passedSince += passed;
                if (done >= span) break;
                if (std::fabs(m_phase - phase) > 1e-9 * m_h) continue;
                double moved = 0;
                for (size_t j = 0; j < watched; ++j) moved += std::fabs(m_mass[j] - m_previous[j]);
                std::copy(m_mass.begin(), m_mass.end(), m_previous.begin());
                phase = m_phase;
                // What passed while the cells came back to where they were is the steady rate,
                // which the mass balance would give only as a difference of large numbers.
                const double rate = std::max(0.0, passedSince / elapsed);
                // The cells hold still next to what passes through them, and so does the
                // outflow next to itself, however much smaller it is: by this cycle's change and
                // by what a geometric approach would still add to it.
                const double delta = std::fabs(rate - lastCycleRate);
                const bool outflowStill = OutflowStill(delta, lastDelta, kSteadyOut * rate + kOutputFloor);
                calm = moved <= kSteady * (through + m_decay * elapsed * Total()) && outflowStill ? calm + 1 : 0;
                lastCycleRate = rate;
                lastDelta = delta;
                elapsed = through = passedSince = 0;
                if (calm >= 2) {
                    out += rate * (span - done);
                    steadyRate = rate;
                    steady = true;
                    break;
                }
            }
        }
        // Output under the floor counts as none, and so does a NaN.
        output[i] = out >= kOutputFloor * span ? out : 0;
    }
}
