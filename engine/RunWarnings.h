#pragma once
// Warning flags of a run (CRunContext::m_runWarnings), in the order the end-of-run message lists them.
#include <string>

class CRunContext;

enum RunWarning {
    kWarnBreakoutHeadLowered,  // 400003
    kWarnFieldCapacityLowered, // 400004
    kWarnBarrierHeadLimit,     // 400005
    kWarnLowerLinerHeadLimit,  // 400006
    kWarnAquiferFlow,          // 400007 to 400009
    kWarnLeakageFell,          // 400013
    kRunWarningCount
};

// Appends a blank line to a text that is not empty.
void AppendParagraphBreak(std::string& text);
// The message of every raised warning, one paragraph each; false when none was raised.
bool BuildRunWarnings(const CRunContext& run, std::string& text);
