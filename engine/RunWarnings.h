#pragma once
// Warning flags of a run (CRunContext::m_runWarnings), in the order the end-of-run message lists them.
#include <string>

class CRunContext;

enum RunWarning {
    kWarnBreakoutHeadLowered,
    kWarnFieldCapacityLowered,
    kWarnBarrierHeadLimit,
    kWarnLowerLinerHeadLimit,
    kWarnAquiferFlow,
    kWarnLeakageFell,
    kRunWarningCount
};

// Appends a blank line to a text that is not empty.
void AppendParagraphBreak(std::string& text);
// The message of every raised warning, one paragraph each; false when none was raised.
bool BuildRunWarnings(const CRunContext& run, std::string& text);
