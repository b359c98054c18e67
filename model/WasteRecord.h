#pragma once
// The waste body of a phase.
#include "model/Parameter.h"

class CompFile;

struct CWasteRecord {
    CParameter m_wasteThickness;  // m
    CParameter m_fieldCapacity;   // 0 to 1

    bool operator==(const CWasteRecord& o) const = default;
};

CompFile& operator>>(CompFile& file, CWasteRecord& w);
