#pragma once
// Resource ids of the phase view (PhaseResources.cpp). The phase window derives from the struct,
// so its code and tests name them as CPhaseWnd::IDB_X.

// The pictures of the phase window: the vertical pathway, the aquifer and the landfill cell.
struct CPhaseWndIds {
    enum : unsigned { IDB_VERTICAL_PATHWAY = 137, IDB_AQUIFER = 138, IDB_LANDFILL = 139 };
};
