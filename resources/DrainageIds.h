#pragma once
// Resource ids of the two drainage dialogs (DrainageTemplates.cpp), named once for the
// templates, the dialogs and their tests. A box's label is named for the box. The wizard buttons
// are CInputDialogIds'; OK, Cancel and Help are IDOK, IDCANCEL and IDHELP.
#include "resources/InputDialogIds.h"

// Controls of the leachate drainage dialog (IDD_DRAINAGE) and of the drainage layer of a double
// liner (IDD_LINER_DRAINAGE), which lacks the head option, the managed head, the kind without
// drains or blanket and that kind's conductivity.
struct CDrainageIds {
    enum : int {
        IDC_LAYOUT_GROUP = 1060,
        IDC_LAYOUT_FIRST = 1074,
        IDC_LAYOUT_CORNER = 1075,
        IDC_LAYOUT_LAST = 1076,
        IDC_DIAMETER_LABEL = 1077,
        IDC_DIAMETER = 1078,
        IDC_STATE_GROUP = 1117,
        IDC_STATE_NOTE = 1118,
        IDC_KIND_GROUP = 1119,
        IDC_KIND_NONE = 1120,
        IDC_KIND_PIPED = 1121,
        IDC_KIND_BLANKET = 1122,
        IDC_HEAD_GIVEN = 1123,
        IDC_PIPE_PARAM1_LABEL = 1124,
        IDC_PIPE_PARAM1 = 1125,
        IDC_SLOPE_LABEL = 1126,
        IDC_FIRST_SLOPE = 1127,
        IDC_MANAGED_HEAD_LABEL = 1128,
        IDC_MANAGED_HEAD = 1129,
        IDC_OPTION_GROUP = 1130,
        IDC_OPTION_FIRST = 1131,
        IDC_OPTION_SECOND = 1132,
        IDC_FIRST_SLOPE_UNIT = 1136,
        IDC_DESIGN_GROUP = 1137,
        IDC_SPACING_LABEL = 1138,
        IDC_SPACING = 1139,
        IDC_FAILURE_LABEL = 1140,
        IDC_FAILURE = 1141,
        IDC_SECOND_SLOPE_LABEL = 1142,
        IDC_SECOND_SLOPE_UNIT = 1143,
        IDC_SECOND_SLOPE = 1144,
        IDC_FIRST_ANGLE = 1145,
        IDC_SECOND_ANGLE = 1147,
        IDC_PIPE_PARAM2_LABEL = 1148,
        IDC_PIPE_PARAM2 = 1149,
        IDC_PIPE_VALUE2 = 1150,
        IDC_PIPE_VALUE2_LABEL = 1151,
        IDC_MEDIUM_GROUP = 1152,
    };
};
