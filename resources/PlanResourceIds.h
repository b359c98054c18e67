#pragma once
// Resource ids of the site plan (PlanResources.cpp): its context menus and pictures. The plan
// window derives from the struct, so its code and tests name them as CPlanWnd::IDR_X.

// Menus and bitmaps of the plan window.
struct CPlanWndIds {
    enum : unsigned { IDR_PHASE_MENU = 150, IDR_POINT_MENU = 151, IDR_PLAN_MENU = 152 };
    enum : unsigned {
        IDB_SITE = 131,
        IDB_PHASE_HOT = 133,
        IDB_PHASE = 134,
        IDB_AQUIFER_HOT = 135,
        IDB_AQUIFER = 136,
        IDB_AQUIFER_MASK = 132,
    };
};
