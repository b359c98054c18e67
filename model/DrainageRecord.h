#pragma once
// A drainage layer: the leachate drainage above the barrier, or the one within a double liner.
#include "model/Parameter.h"

class CompFile;

struct CDrainageRecord {
    enum Kind { kNone = 0, kPiped = 1, kBlanket = 2 };

    bool m_calculateHead = false;  // the head follows from the drainage design
    int m_drainageKind = kNone;
    double m_firstSlope = 0;    // 1 in N
    double m_baseSlope = 0;     // degrees
    double m_secondSlope = 0;   // 1 in N
    int m_layout = 0;           // 0, 1 corner, 2 centre
    double m_pipeValue1 = 0;    // drain radius, m
    CParameter m_pipeParam1;    // conductivity of the drainage of kind 0, m/s
    double m_pipeValue2 = 0;    // head limit of the head warnings, m
    CParameter m_pipeParam2;    // conductivity for kinds 1 and 2 and of a liner drainage layer, m/s
    int m_drainOption = 0;      // 1 flat, else 0
    double m_drainValue = 150;  // coefficient of the piped head equation
    double m_drainSpacing = 0;  // m
    double m_drainFailureProbability = 0;
    CParameter m_managedHead;     // m
    double m_resultantSlope = 0;  // degrees, worked out when a run starts

    // The resultant slope is derived when a run starts, so it does not make two inputs differ.
    bool operator==(const CDrainageRecord& o) const;
};

CompFile& operator>>(CompFile& file, CDrainageRecord& d);
