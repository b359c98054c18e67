#pragma once
// A report's print preview as the user reads it: the white page in the view, its pages turned and
// zoomed with the preview's tool buttons, its lines read off the screen.
#include <string>
#include <vector>

#include "tests/display/RunsOnDisplay.h"

class ReportPagesOnDisplay : public RunsOnDisplay {
protected:
    void SetUp() override;

    // The white page in the preview's view; empty when none is there.
    ScreenRect Page();
    // The preview laid out: its whole first page in view, upright, and drawn.
    bool WaitForPreview();
    // The lines of the page in view; `part` picks the header, the body or the whole page.
    enum class Part { Whole, Header, Body };
    std::vector<std::string> ReadPage(const std::string& step, Part part = Part::Whole);
    // Every line of the page in view (not the first), zoomed in until small print reads and
    // scrolled from its top to its footer with the mouse wheel.
    std::vector<std::string> ReadWholePageZoomed(const std::string& step);

    // The preview's tool buttons by their place on the tool bar.
    void NextPage() { Tool(86); }
    void PrevPage() { Tool(164); }
    void ZoomIn() { Tool(308); }
    // Zoomed in `times` and turned back to the page's top.
    void ZoomInToTop(int times);

private:
    void Tool(int x);
};

// The lines read, each on a line of its own, for a failure's message.
std::string Joined(const std::vector<std::string>& lines);
