#pragma once
// Warning flags of a run (CRunContext::m_runWarnings), in the order the end-of-run message lists them.
// text ids: 400003-400006, 400013
enum RunWarning {
    kWarnBreakoutHeadLowered,  // 400003
    kWarnFieldCapacityLowered, // 400004
    kWarnBarrierHeadLimit,     // 400005
    kWarnLowerLinerHeadLimit,  // 400006
    kWarnAquiferFlow,          // 400007 to 400009
    kWarnLeakageFell,          // 400013
    kRunWarningCount
};
