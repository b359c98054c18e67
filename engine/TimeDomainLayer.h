#pragma once
// One transport layer under a velocity that changes from interval to interval,
//     R c_t = D(t) c_xx - v(t) c_x - lambda R c,   D(t) = aL v(t) + kDiffusionFloor,
// on x >= 0: at x = 0 the total flux J = v c - D c_x is the interval's inflow rate; the layer is
// continued downstream far enough that its end does not matter; the output of an interval is
// the net mass passing x = L during it, dispersion back across L included.
//
// Which solution a layer takes: one that holds next to nothing (below) passes its input on at
// once, less the steady decay exp(-L / decay length); one whose Peclet number L v / D stays at
// 2 or below takes fixed cells (CDispersiveLayer), where dispersion, not the water, carries the
// front; the others the moving cells below.
//
// The coefficients do not depend on x, so advection, dispersion and decay commute away from the
// inlet. The cells move with the water, u = v / R: advection shifts them by whole cells and a
// fraction (the filled part of the inlet cell), exactly at any Peclet number; dispersion is
// solved on them with central differences, which no velocity can make oscillate (the water's
// own movement is not differenced), and decay is the exact factor exp(-lambda t). A step is
// (Strang): half the displacement, with the inflow laid out where and as decayed as it is at
// the half step's end; dispersion over the whole step, with no dispersive flux through the inlet
// (TR-BDF2, or an explicit step where it moves less than half a cell); the other half. What
// passes L is counted as it passes, on a monotone linear profile within each cell, so mass in =
// mass out + content + decayed, to rounding, and no output exceeds what the profile holds.
//
// Cells: uniform, the smallest of L / 8; a sixth of the front's width sqrt(2 (aL + 1e-12/v) L)
// at L, or, where the front is much sharper than the output intervals, a hundredth of what the
// water moves in one (the front is then placed to within that and its shape does not show); an
// eighth of the decay length (v + sqrt(v^2 + 4 D lambda R)) / (2 lambda R) of every interval that
// lets anything through. A layer more than 60 decay lengths thick at its fastest passes on
// nothing. Beyond L the cells reach 10 D / v, from where dispersion brings back exp(-10), or the
// reach of diffusion over the run. A layer whose inflow by the end is still s > 1 spreads short
// of L (SpreadsShort: the fronts of each interval's inflow, L - integral of v / R dt from then
// on, over sqrt(2 integral of D / R dt), s the one a single front passing as much would have)
// passes on only its far edge, which rises by orders of magnitude: cells 4 s^2 times finer
// (64 at most), and steps of at most a fiftieth of the age. In a chain, s is of the chain's end
// (the later layers' delay and variance added) where that end is estimated to pass a millionth
// of the inflow or more: what it passes then is the far edge of this layer's early output.
// At most kMaxCells, beyond which cells are made coarser.
// Steps: while a change of inflow or velocity passes (two time scales R L^2 / (v L + 2 D)) a
// fraction of the time scale, longer as much as the change is smaller than half; after that
// growing with the change's age; at least a hundredth of the interval; at most 0.05 / lambda,
// and where decay and dispersion meet within a step ((lambda scale)^2 / Peclet above 1e-4) at
// most a fraction of the time scale. Steps are whole cells' or whole parts of a cell's passage,
// so that a layer whose cells (within L and 5 D / v beyond) stop changing, by 1e-5 of what
// passes twice running, and whose outflow stops changing by 1e-4 of itself (and would by no more
// on a geometric approach), is known steady for the rest of its interval. Dispersion is fitted,
// by (kh/2)^2 / sinh^2(kh/2) with k the decay length's inverse, so that the steady decayed
// profile is exact on the cells wherever they resolve it.
// Thin: dispersion crosses it in a ten-thousandth of every interval, and what it comes to hold,
// R L c(0) with c(0) rising towards q / v no faster than 2 q sqrt(t / (pi D R)), is a
// ten-thousandth of what enters in any interval.
// Error target: 1 % of the peak in an interval, and mass out within 0.5 %. Not exact: the
// inlet (the split of advection and dispersion there is first order in the step), the linear
// profile in the cell at L, and the front's shape (not its mass, mean or spread, which every
// step keeps) where steps are long.
//
// Units: m, s, mass per interval; a unit cross-section, so the content is the integral of R c.
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/DispersiveLayer.h"
#include "engine/SolverLayer.h"
#include "engine/StopSignal.h"

class CTimeDomainLayer {
public:
    static constexpr size_t kMaxCells = 4096;

    CTimeDomainLayer();
    // Room for the finest grids, so that Apply allocates nothing; a solver never used holds nothing.
    void Reserve();

    // input: mass entering in each interval at a constant rate; velocity: m/s of each interval;
    // ends: the intervals' ends (s), the first from 0; output gets the mass leaving in each.
    // Output may be input itself. Allocates nothing once reserved or grown. Once the stop
    // signal is raised, or the poll says so, it returns within a step, the rest of output 0.
    void Apply(const std::vector<double>& input, std::vector<double>& output, const std::vector<double>& velocity,
               const std::vector<double>& ends, size_t steps, const SolverLayer& layer, const Downstream& after = {});
    void SetStop(const CStopSignal* stop) { m_stop = stop; }
    // Asked every few steps, on the thread that serves the window; null: never.
    void SetPoll(CStopPoll* poll) { m_poll = poll; }
    bool Stopped() {
        if (m_stop && m_stop->Raised()) return true;
        return m_poll && ++m_steps % kStepsPerPoll == 0 && (*m_poll)();
    }

    // The state after Apply, for tests: content within [0, L], beyond it, and all that entered.
    double Upstream() const { return Total() - Beyond(); }
    double Beyond() const;
    size_t Cells() const { return m_mass.size(); }

private:
    std::array<std::vector<double>*, 8> Buffers();
    // Opaque: no mass can reach L at all; thin: the layer is thinner than a cell would be.
    enum class Grid { Cells, Opaque, Thin };
    Grid BuildGrid(const std::vector<double>& input, const std::vector<double>& velocity,
                   const std::vector<double>& ends, size_t steps, const Downstream& after);
    bool Thin(const std::vector<double>& velocity, const std::vector<double>& ends, size_t steps) const;
    void PassThin(const std::vector<double>& input, std::vector<double>& output, const std::vector<double>& velocity,
                  size_t steps) const;
    // Moves the water by `distance` over `dt` with inflow rate q, and decays what is there;
    // returns the mass that passed L.
    double Shift(double distance, double dt, double q);
    // Mass of cell j within [x1, x2) on a linear profile; with u > 0, each part as decayed when
    // the water brings it to L.
    double Within(size_t j, double x1, double x2, double u) const;
    double Slope(size_t j) const;  // of the density within cell j
    void Disperse(double dt, double d);
    // The rows of the inlet cell f, `first` wide, and the cell after it, which change each step.
    struct Inlet {
        double m_inverse0, m_inverse1, m_ratio0, m_band0, m_band;
    };
    // Factors capacity - w A for the cells from f on.
    Inlet Factor(double w, double d, size_t f, double first);
    void Solve(double* y, size_t f, const Inlet& inlet) const;
    void Decay(double factor);
    // Mass that enters over [x1, x2) from the inlet, decayed to the moment the inflow reaches x2.
    double Inflow(double x1, double x2, double q, double u, double dt) const;
    double Total() const;
    // The dispersion that keeps the steady decayed profile at velocity v exact on the cells.
    double FittedDispersion(double v, double d) const;
    // One step; returns the mass that passed L.
    double Step(double dt, double q, double u, double d);

    double m_length = 0, m_dispersivity = 0, m_decay = 0, m_retardation = 1;
    double m_h = 0;       // cell width
    double m_phase = 0;   // the filled part of the inlet cell, [0, h)
    bool m_tail = false;  // L lies beyond the front's reach all run long
    // Cell 0 covers [0, phase), cell j >= 1 covers [phase + (j - 1) h, phase + j h); masses.
    std::vector<double> m_mass;
    std::vector<double> m_previous;           // the masses before the step
    std::vector<double> m_c, m_stage, m_rhs;  // concentrations, TR stage, right-hand side
    std::vector<double> m_factorDiag, m_factorUpper, m_factorLower;
    std::array<double, 2> m_factoredFor{};  // w and D of the factors from cell 2 on
    static constexpr unsigned kStepsPerPoll = 16;
    const CStopSignal* m_stop = nullptr;
    CStopPoll* m_poll = nullptr;
    unsigned m_steps = 0;
    CDispersiveLayer m_dispersive;  // for layers of low Peclet number
};
