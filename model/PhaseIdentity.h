#pragma once
// A phase's id, name, plan point, highlight and timing: what the lists, menus and reports need
// of a phase, apart from the phase whole (model/Phase.h).
#include <string>

class CPhaseIdentity {
public:
    int m_id = -1;
    int m_planPointIndex = -1;
    bool m_highlighted = false;
    std::string m_name;
    int m_timeOffset = 0;
    int m_provisionYears = 0;
};
