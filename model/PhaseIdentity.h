#pragma once
// The part of a phase that lists, menus and reports name it by, apart from the phase whole
// (model/Phase.h), which few files need.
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
