#include "tests/display/ReportPagesOnDisplay.h"

#include <cctype>

#include "tests/display/ScreenText.h"

namespace {

// Wheel steps down from one view to the next: less than a view, so that a line cut at the
// bottom of one is whole in the next.
constexpr int kWheelSteps = 6;

}  // namespace

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

void ReportPagesOnDisplay::SetUp() {
    if (!ScreenTextReadable()) GTEST_SKIP() << "tesseract is missing (tools/install-deps.sh)";
    RunsOnDisplay::SetUp();
}

ScreenRect ReportPagesOnDisplay::Page() {
    const ScreenRect main = S().ClientRect(m_main);
    const ScreenImage screen = S().Grab();
    const int y = main.y + main.height / 2;
    int left = -1, right = -1;
    for (int x = main.x; x < main.Right(); ++x)
        if (screen.At(x, y) == 0xFFFFFF) {
            if (left < 0) left = x;
            right = x;
        }
    if (left < 0) return {};
    int top = y, bottom = y;
    while (top > main.y + 50 && screen.At(left + 2, top - 1) == 0xFFFFFF) --top;
    while (bottom < main.Bottom() - 1 && screen.At(left + 2, bottom + 1) == 0xFFFFFF) ++bottom;
    return {left, top, right - left + 1, bottom - top + 1};
}

bool ReportPagesOnDisplay::WaitForPreview() {
    // A print frame that has only just opened is white where its page will be, but not as a
    // page is.
    const bool shown = WaitUntil(
        [&] {
            const ScreenRect page = Page();
            return page.width > 300 && page.height > page.width;
        },
        std::chrono::seconds(15));
    S().WaitForStillScreen();
    return shown;
}

std::vector<std::string> ReportPagesOnDisplay::ReadPage(const std::string& step, Part part) {
    S().WaitForStillScreen();
    S().Shot(step);
    ScreenRect page = Page();
    EXPECT_GT(page.width, 300) << "no page in the preview";
    if (page.width <= 0) return {};
    const ScreenImage screen = S().Grab();
    // The header ends in a rule across the page; the footer's line sits in the last 6 percent.
    int rule = page.y;
    for (int y = page.y; y < page.Bottom() && rule == page.y; ++y) {
        int dark = 0;
        for (int x = page.x; x < page.Right(); ++x) dark += (screen.At(x, y) & 0xFF) < 100;
        if (dark > page.width / 2) rule = y;
    }
    if (part == Part::Header) page.height = rule - page.y;
    if (part == Part::Body) page = {page.x, rule + 3, page.width, page.Bottom() - page.height * 6 / 100 - rule - 3};
    return ReadScreenText(screen, page, 4);
}

std::vector<std::string> ReportPagesOnDisplay::ReadWholePageZoomed(const std::string& step) {
    for (int i = 0; i < 6; ++i) ZoomIn();
    // Turning to a page shows it from its top.
    PrevPage();
    S().WaitForStillScreen();
    NextPage();
    // The pages lie one under the other: the wheel goes down through this page's footer into the
    // next one, so the lines end at the footer ("Page 3 of 15").
    std::vector<std::string> lines;
    for (int view = 0; view < 8; ++view) {
        for (const std::string& l : ReadPage(step + "-" + std::to_string(view + 1))) {
            // "of" may read as "o0f"; "page" and a number is the footer's alone.
            const std::string letters = Letters(l);
            const size_t page = letters.rfind("page");
            if (page != std::string::npos && page + 4 < letters.size() &&
                std::isdigit(static_cast<unsigned char>(letters[page + 4])))
                return lines;
            lines.push_back(l);
        }
        const ScreenRect page = Page();
        for (int i = 0; i < kWheelSteps; ++i) S().Click(page.CentreX(), page.CentreY(), 5);
    }
    ADD_FAILURE() << "no footer after 8 views; read:" << Joined(lines);
    return lines;
}

void ReportPagesOnDisplay::Tool(int x) {
    const ScreenRect main = S().ClientRect(m_main);
    S().Click(main.x + x, main.y + 34);
}

void ReportPagesOnDisplay::ZoomInToTop(int times) {
    for (int i = 0; i < times; ++i) ZoomIn();
    // Turning to a page shows it from its top.
    NextPage();
    S().WaitForStillScreen();
    PrevPage();
}
