#pragma once
// Resource ids of the engineered barrier dialog and the mineral layer dialog
// (BarrierTemplates.cpp), named once for the templates, the dialogs and their tests. A box's
// label is named for the box. The wizard buttons are CInputDialogIds'; OK, Cancel and Help are
// IDOK, IDCANCEL and IDHELP.
#include <array>

#include "resources/InputDialogIds.h"

// Controls of the engineered barrier dialog (IDD_EBS).
struct CEbsIds {
    enum : int {
        IDC_TYPE_NONE = 1120,
        IDC_DETAILS = 1157,
        IDC_LEGEND = 1158,
        IDC_LEGEND_WASTE = 1159,
        IDC_LEGEND_DRAINAGE = 1160,
        IDC_LEGEND_MINERAL = 1161,
        IDC_LEGEND_GEOMEMBRANE = 1162,
        IDC_LEGEND_GROUND = 1163,
        IDC_TYPE_MINERAL = 1165,
        IDC_TYPE_DOUBLE_MINERAL = 1166,
        IDC_TYPE_COMPOSITE = 1167,
        IDC_TYPE_GEOMEMBRANE = 1168,
        IDC_TYPE_DOUBLE_GEOMEMBRANE = 1169,
        IDC_TYPE_DOUBLE_COMPOSITE = 1170,
        IDC_PICTURE_NONE = 1171,
        IDC_PICTURE_MINERAL = 1172,
        IDC_PICTURE_DOUBLE_MINERAL = 1173,
        IDC_PICTURE_COMPOSITE = 1174,
        IDC_PICTURE_GEOMEMBRANE = 1175,
        IDC_PICTURE_DOUBLE_GEOMEMBRANE = 1176,
        IDC_PICTURE_DOUBLE_COMPOSITE = 1177,
    };
    static constexpr int kTypeCount = 7;
    // Per liner type: its radio button and its picture button.
    static constexpr std::array<int, kTypeCount> kRadios = {IDC_TYPE_NONE,
                                                            IDC_TYPE_MINERAL,
                                                            IDC_TYPE_DOUBLE_MINERAL,
                                                            IDC_TYPE_COMPOSITE,
                                                            IDC_TYPE_GEOMEMBRANE,
                                                            IDC_TYPE_DOUBLE_GEOMEMBRANE,
                                                            IDC_TYPE_DOUBLE_COMPOSITE};
    static constexpr std::array<int, kTypeCount> kPictures = {IDC_PICTURE_NONE,
                                                              IDC_PICTURE_MINERAL,
                                                              IDC_PICTURE_DOUBLE_MINERAL,
                                                              IDC_PICTURE_COMPOSITE,
                                                              IDC_PICTURE_GEOMEMBRANE,
                                                              IDC_PICTURE_DOUBLE_GEOMEMBRANE,
                                                              IDC_PICTURE_DOUBLE_COMPOSITE};
    // The legend's labels beside their swatches, from the top.
    static constexpr std::array<int, 5> kLegendLabels = {IDC_LEGEND_WASTE, IDC_LEGEND_DRAINAGE, IDC_LEGEND_MINERAL,
                                                         IDC_LEGEND_GEOMEMBRANE, IDC_LEGEND_GROUND};
};

// Controls of the mineral layer dialog (IDD_LINER).
struct CLinerIds {
    enum : int {
        IDC_RETARDATION = 1176,
        IDC_LAYER_GROUP = 1180,
        IDC_PROPERTIES_GROUP = 1183,
        IDC_CONDUCTIVITY_LABEL = 1185,
        IDC_POROSITY_LABEL = 1197,
        IDC_POROSITY = 1200,
        IDC_THICKNESS_LABEL = 1225,
        IDC_SECOND_THICKNESS_LABEL = 1226,
        IDC_THICKNESS = 1227,
        IDC_DRAINAGE = 1228,
        IDC_SECOND_THICKNESS = 1229,
        IDC_CONDUCTIVITY = 1230,
        IDC_DISPERSIVITY = 1231,
        IDC_NOTE = 1284,
        IDC_DISPERSIVITY_LABEL = 1446,
    };
};
