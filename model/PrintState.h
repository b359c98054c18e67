#pragma once
// Plain values of the report paging state that the model keeps between printing steps.
#include <string>

// Where a report page begins. Fields a section does not use are 0.
struct PageStart {
    int m_section = 0;
    int m_phase = 0;
    int m_item = 0;
    int m_step = 0;
    // Lines of the body drawn from this position that earlier pages already hold (a block
    // taller than a page continues line by line).
    int m_line = 0;
    bool operator==(const PageStart&) const = default;
};

// A print font as the print view made it: the view creates the device font from these
// values while a job runs; the model holds no device object.
struct PrintFont {
    std::string m_face;
    int m_height = 0;
    int m_weight = 0;
    bool m_italic = false;
    bool operator==(const PrintFont&) const = default;
};
