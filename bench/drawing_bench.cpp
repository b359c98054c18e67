// Drawing on the raster device the windows' back buffers use: a plume of small cells (the plan
// view draws one cell at a time) and the XOR outline of a drag.
#include <benchmark/benchmark.h>

#include "base/DC.h"

namespace {

void BM_PlumeCells(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));  // cells per side
    CBitmap target;
    target.CreateBitmap(800, 600, 0xFFFFFF);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
    CBrush solid(RGB(200, 0, 0));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 0));
    const int cw = std::max(1, 800 / n);
    const int ch = std::max(1, 600 / n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const bool zero = (i + j) % 7 == 0;
                dc.SelectObject(zero ? &hatch : &solid);
                if (zero)
                    dc.SelectStockObject(NULL_PEN);
                else
                    dc.SelectObject(&pen);
                dc.Rectangle(i * cw, j * ch, i * cw + cw, j * ch + ch);
            }
        benchmark::DoNotOptimize(target.Pixels()->pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_PlumeCells)->Arg(50)->Arg(200);

void BM_DragOutline(benchmark::State& state) {
    CBitmap target;
    target.CreateBitmap(800, 600, 0x808080);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&target);
    CBrush white(RGB(255, 255, 255));
    dc.SetROP2(R2_XORPEN);
    int x = 0;
    for (auto _ : state) {
        // Erase at the old place, draw at the new one, as a dragged phase is.
        CRgn a, b;
        a.CreateRectRgn(100 + x, 100, 300 + x, 220);
        b.CreateRectRgn(101 + x, 100, 301 + x, 220);
        dc.FrameRgn(&a, &white, 1, 1);
        dc.FrameRgn(&b, &white, 1, 1);
        x = (x + 1) % 400;
    }
}
BENCHMARK(BM_DragOutline);

}  // namespace
