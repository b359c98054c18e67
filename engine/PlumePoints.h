#pragma once
// The points of a plume grid, calculated in order or side by side with the same classes.
#include <array>
#include <cstddef>
#include <functional>

class CLandfillModel;
class CRunContext;
class CStageProgress;
class RunObserver;

struct PlumeGridShape {
    double m_x0 = 0;
    double m_y0 = 0;
    int m_cell = 1;
    int m_columns = 0;
    int m_rows = 0;

    int Count() const { return m_columns * m_rows; }
    // Point k runs down column k / rows first.
    std::array<double, 2> Point(int k) const {
        const int column = k / m_rows, row = k % m_rows;
        return {column * static_cast<double>(m_cell) + m_x0, row * static_cast<double>(m_cell) + m_y0};
    }
};

// Every point's class of contaminant into model.m_plumeGrid, after the hydraulics of the
// plume run. The first point calculates the source and the layers above the aquifer on the
// model; the others reuse them, and the points of a column share its aquifer solve, on that
// many kept worker threads when threads > 1, each on a copy of the run of its own, reading the
// model where it stands, and taking whole columns. Progress, pumping and STOP stay on the
// calling thread and see the points in order, as in the serial run. False when STOP was
// pressed; the points up to the one it was pressed at keep their classes, the rest stay -1.
// whileWaiting runs on the calling thread once the workers have their copies, while they
// calculate; it may change the model's statistics and the run's untreated rows, which the
// workers do not read, and nothing else of the model.
bool CalcPlumePoints(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                     const PlumeGridShape& grid, size_t contaminant, int threads,
                     const std::function<void()>& whileWaiting = {});

// Where a plume pass leaves the plume point's concentration in the plume year.
double ComplianceValue(const CRunContext& run, size_t contaminant);
