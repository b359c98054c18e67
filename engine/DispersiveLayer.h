#pragma once
// One transport layer under a velocity that changes from interval to interval,
//     R c_t = D(t) c_xx - v(t) c_x - lambda R c,   D(t) = aL v(t) + kDiffusionFloor,
// solved in time by finite volumes: x >= 0 with the inflow a prescribed total flux
// J = v c - D c_x at x = 0, the output the mass passing x = L, the layer continued downstream
// far enough that its end does not matter. Central differences on uniform cells within L that
// resolve a front and every decay length that lets anything through and stay within two
// dispersivities, 4 s^2 times finer (64 at most) where the inflow is still s > 1 spreads short of
// L by the end, so that the outflow is its far edge (SpreadsShort, the layer's own: refined for
// the end of a chain, these cells lose more of a far edge than they gain); beyond L cells that grow by 5 % over four
// decay lengths, then by half. The decay rate on the cells is the one for which the interval's steady profile exp(-x /
// decay length) is exact on them, where they resolve it. TR-BDF2 steps (second order, L-stable): the first after a
// change a part of the time a pulse takes to spread at L, the others chosen by the scheme's embedded error estimate
// (filtered through the step's matrix), held to 0.1 % of what the layer holds where it can still reach L (weighted by
// the steady decay over the way there). A layer whose content and outflow have stopped changing is steady for the rest
// of its interval. The step quadrature of the flux at L is the scheme's own, so mass in = mass out + content + decayed,
// to rounding.
//
// Units: m, s, mass per interval; a unit cross-section, so the content is the integral of R c.
#include <cstddef>
#include <vector>

#include "engine/SolverLayer.h"
#include "engine/StopSignal.h"

class CDispersiveLayer {
public:
    // Cells within L at most: layers whose Peclet number needs more take the moving cells.
    static constexpr size_t kMaxCells = 400;

    CDispersiveLayer();
    // Room for the finest grid, so that Apply allocates nothing; a solver never used holds nothing.
    void Reserve();
    // The cells within L that the layer's fronts, decay and Peclet number ask for.
    static double WantedCells(const SolverLayer& layer, const std::vector<double>& velocity, size_t steps);
    void SetStop(const CStopSignal* stop, CStopPoll* poll) {
        m_stop = stop;
        m_poll = poll;
    }

    // input: mass entering in each interval at a constant rate; velocity: m/s of each interval;
    // ends: the intervals' ends (s), the first from 0; output gets the mass leaving in each.
    // Output may be input itself. Allocates nothing once its buffers have grown.
    void Apply(const std::vector<double>& input, std::vector<double>& output, const std::vector<double>& velocity,
               const std::vector<double>& ends, size_t steps, const SolverLayer& layer);

private:
    bool Stopped() {
        if (m_stop && m_stop->Raised()) return true;
        return m_poll && ++m_polled % 16 == 0 && (*m_poll)();
    }
    const CStopSignal* m_stop = nullptr;
    CStopPoll* m_poll = nullptr;
    unsigned m_polled = 0;
    void BuildGrid(const std::vector<double>& input, const std::vector<double>& velocity,
                   const std::vector<double>& ends, size_t steps);
    // The cells' operator at velocity v: R h dc/dt = lower c_{i-1} + diag c_i + upper c_{i+1}.
    void BuildOperator(double v);
    // One TR-BDF2 step of length dt with inflow rate q; returns the mass out over it.
    double Step(double dt, double q);
    // y := M^-1 y for M = R h - w dt A (w dt given), from the factors made for it.
    void Factor(double wdt);
    void Solve(std::vector<double>& y) const;
    double FluxAtL(const std::vector<double>& c) const;
    // The last step's estimated error over what it may be, where it can still reach L.
    double StepError(double dt);

    double m_length = 0, m_dispersivity = 0, m_decay = 0, m_retardation = 1;
    size_t m_inner = 0;                            // cells in [0, L]
    std::vector<double> m_h;                       // cell widths
    std::vector<double> m_lower, m_diag, m_upper;  // the operator, scaled by R h
    double m_alphaL = 0, m_betaL = 0;              // flux at L = alpha c_{N-1} + beta c_N
    std::vector<double> m_c, m_stage, m_rhs;       // concentrations, TR stage, right-hand side
    // LU of the step matrix: 1 / pivot, upper / pivot, and what the row below takes of a solved row.
    std::vector<double> m_factorDiag, m_factorUpper, m_factorLower;
    std::vector<double> m_weight;        // of each cell's content: the part of it that can reach L
    std::vector<double> m_error;         // of the last step
    double m_factoredFor = -1;           // the w dt of those factors
    double m_change = 0, m_fluxEnd = 0;  // of the last step: content moved, flux at L
};
