// Main menu 129. The texts are replaced from the language file at start-up; the states are those
// of a program without results.
#include "platform/Frame.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"

// Describes the whole menu bar as one nested literal and registers it under IDR_MAINFRAME; nothing
// is shown here. Popups hold items, separators and further popups, and an item ties its text to
// the command id it sends, so the tree decides only where a command appears, not what it does. An
// item without flags starts enabled, and MF_GRAYED marks those that start unavailable. The
// ampersand in a text marks its keyboard mnemonic, and each mnemonic is unique among its siblings,
// so a new entry needs a letter that its own popup does not use yet.
void RegisterMainMenu() {
    using namespace menu;
    // Results is written out as a plain braced entry because the Popup calls here pass just a text
    // and children, while this one must also start grayed: its id is 0, since a popup sends no
    // command, and MF_POPUP has to be given by hand beside MF_GRAYED. Its children carry no
    // MF_GRAYED of their own; the gray parent keeps them out of reach, and enabling it opens them
    // all. Items that start gray in other popups, such as Save Results and Plume Legend, have to
    // be enabled one by one. Receptor uses the letter c because R belongs to Results.
    RegisterMenuResource(IDR_MAINFRAME,
                         {
                             Popup("&File",
                                   {
                                       Item("&New...", ID_FILE_NEW),
                                       Item("&Open...", ID_FILE_OPEN),
                                       Item("&Save", ID_FILE_SAVE, MF_GRAYED),
                                       Item("Save &As...", ID_FILE_SAVE_AS),
                                       Separator(),
                                       Item("Save &Results...", ID_SAVE_RESULTS, MF_GRAYED),
                                       Item("&Load Results...", ID_LOAD_RESULTS),
                                       Separator(),
                                       Item("Print Se&tup...", ID_FILE_PRINT_SETUP),
                                       Popup("&Print",
                                             {
                                                 Item("Print &Model", ID_PRINT_MODEL),
                                                 Item("Print &Results", ID_PRINT_RESULTS, MF_GRAYED),
                                             }),
                                       Separator(),
                                       Item("Recent File", ID_FILE_MRU_FILE1, MF_GRAYED),
                                       Separator(),
                                       Item("E&xit", ID_APP_EXIT),
                                   }),
                             Popup("&Edit",
                                   {
                                       Item("&Undo Drag", ID_UNDO_DRAG, MF_GRAYED),
                                       Separator(),
                                       Item("&Resize Perimeter...", ID_RESIZE_PERIMETER),
                                       Separator(),
                                       Item("&Language...", ID_LANGUAGE),
                                   }),
                             Popup("&View",
                                   {
                                       Item("View &Justification...", ID_VIEW_JUSTIFICATION),
                                       Separator(),
                                       Popup("&Zoom",
                                             {
                                                 Item("Zoom &In", ID_ZOOM_IN),
                                                 Item("Zoom &Out", ID_ZOOM_OUT),
                                             }),
                                       Popup("&Grid",
                                             {
                                                 Item("&Show", ID_SHOW_GRID),
                                                 Item("Sna&p", ID_SNAP),
                                                 Item("&Align Scale", ID_ALIGN_SCALE),
                                             }),
                                   }),
                             Popup("&Phase",
                                   {
                                       Item("&New Phase...", ID_NEW_PHASE),
                                       Item("&Edit Phase...", ID_EDIT_PHASE),
                                       Item("&Delete Phase...", ID_DELETE_PHASE),
                                       Separator(),
                                       Item("&Locate Phase...", ID_LOCATE_PHASE),
                                   }),
                             Popup("Re&ceptor",
                                   {
                                       Item("&Edit Receptor Point...", ID_EDIT_RECEPTOR_POINT),
                                       Item("&Locate Receptor Point...", ID_LOCATE_RECEPTOR_POINT),
                                   }),
                             Popup("&Simulate",
                                   {
                                       Item("Calculate &Head", ID_CALC_HEAD),
                                       Item("Calculate H&ydraulics", ID_CALC_HYDRAULICS),
                                       Item("&Run", ID_RUN),
                                       Separator(),
                                       Item("Contaminant Concentration &Plumes...", ID_CONTAMINANT_PLUMES),
                                       Item("Plume &Legend...", ID_PLUME_LEGEND, MF_GRAYED),
                                       Item("Re&draw Plume", ID_REDRAW_PLUME, MF_GRAYED),
                                   }),
                             {"&Results",
                              0,
                              MF_POPUP | MF_GRAYED,
                              {
                                  Popup("&Contaminant Concentrations",
                                        {
                                            Item("&Source", ID_RESULT_SOURCE),
                                            Item("Base of &Liner", ID_RESULT_BASE_OF_LINER),
                                            Item("Base of &Unsaturated Zone", ID_RESULT_BASE_OF_UNSATURATED_ZONE),
                                            Item("Base of &Vertical Pathway", ID_RESULT_BASE_OF_VERTICAL),
                                            Item("&Compliance Point", ID_RESULT_COMPLIANCE_POINT),
                                        }),
                                  Popup("&Hydraulics",
                                        {
                                            Item("&Maximum Head", ID_RESULT_MAX_HEAD),
                                            Item("&Head on EBS", ID_RESULT_HEAD_ON_EBS),
                                            Item("&Leakage through EBS", ID_RESULT_LEAKAGE_EBS),
                                            Item("&Dilution", ID_RESULT_DILUTION),
                                            Item("Leakage and &Flow", ID_RESULT_LEAKAGE_FLOW),
                                            Item("&Treatment Flow", ID_RESULT_TREATMENT_FLOW),
                                            Item("&Breakout", ID_RESULT_BREAKOUT),
                                        }),
                                  Popup("&Time",
                                        {
                                            Item("&Unsaturated Zone", ID_RESULT_TIME_UNSATURATED_ZONE),
                                            Item("&Saturated Zone", ID_RESULT_TIME_SATURATED_ZONE),
                                        }),
                                  Item("&Statistics...", ID_STATISTICS),
                                  Popup("&Export",
                                        {
                                            Item("&Leakage Volumes...", ID_EXPORT_LEAKAGE_VOLUMES),
                                            Item("Concentration at L&iner...", ID_EXPORT_CONC_LINER),
                                            Item("Concentration in &Unsaturated Zone...", ID_EXPORT_CONC_UNSATURATED),
                                            Item("Concentration in &Vertical Pathway...", ID_EXPORT_CONC_VERTICAL),
                                        }),
                              }},
                             Popup("&Options",
                                   {
                                       Item("Project &Info...", ID_PROJECT_INFO),
                                       Item("Choose &Time Slices...", ID_CHOOSE_TIMESLICES),
                                       Item("&Preferences...", ID_PREFERENCES),
                                   }),
                             Popup("&Window",
                                   {
                                       Item("&Plan View", ID_PLAN_VIEW),
                                       Item("&Source View", ID_SOURCE_VIEW),
                                   }),
                             Popup("&Help",
                                   {
                                       Item("&Contents", ID_HELP_INDEX),
                                       Item("&Search for Help On...", ID_HELP_FINDER),
                                       Separator(),
                                       Item("&About Kelmora...", ID_APP_ABOUT),
                                   }),
                         });
}
