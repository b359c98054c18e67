// The main menu's texts from the language file, replaced once at start-up.
#include <vector>

#include "app/KelmoraApp.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/ResultSeries.h"
#include "platform/Frame.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"

namespace {

// A popup by its chain of positions from the menu bar.
struct PopupText {
    // Each number is a zero-based position in the menu reached so far. The last one names the item
    // to retitle and those before it are popups to open: {0, 9} opens the popup at 0 on the bar
    // and retitles position 9 in it. A path needs at least one number, because TranslateMainMenu
    // calls back() on it.
    std::vector<UINT> path;
    int textId;
};

// An item looked up by its command from the main menu's handle, so its row does not depend on the
// popup or position it sits at.
struct CommandText {
    UINT command;
    int textId;
};

// These positions must match the menu as it is loaded. An item inserted or removed ahead of a
// listed one shifts it, and the text would then land on a neighbour.
const std::vector<PopupText> kPopups = {
    {{0}, kTextMenuFile},
    {{0, 9}, kTextMenuPrint},
    {{1}, kTextMenuEdit},
    {{2}, kTextMenuView},
    {{2, 2}, kTextMenuZoom},
    {{2, 3}, kTextMenuGrid},
    {{3}, kTextMenuPhase},
    {{4}, kTextMenuReceptor},
    {{5}, kTextMenuSimulate},
    {{6}, kTextMenuResults},
    {{6, 0}, kTextMenuContaminantConcentrations},
    {{6, 1}, kTextMenuHydraulics},
    {{6, 2}, kTextMenuTime},
    {{6, 4}, kTextMenuExport},
    {{7}, kTextMenuOptions},
    {{8}, kTextMenuWindow},
    {{9}, kTextMenuHelp},
};

// A line a popup, as the menu groups them.
// clang-format off
const std::vector<CommandText> kCommands = {
    {ID_FILE_NEW, kTextMenuNew}, {ID_FILE_OPEN, kTextMenuOpen}, {ID_FILE_SAVE, kTextMenuSave},
        {ID_FILE_SAVE_AS, kTextMenuSaveAs},
    {ID_SAVE_RESULTS, kTextMenuSaveResults}, {ID_LOAD_RESULTS, kTextMenuLoadResults},
    {ID_FILE_PRINT_SETUP, kTextMenuPrintSetup}, {ID_PRINT_MODEL, kTextMenuPrintModel},
        {ID_PRINT_RESULTS, kTextMenuPrintResults}, {ID_APP_EXIT, kTextMenuExit},
    {ID_UNDO_DRAG, kTextMenuUndoDrag}, {ID_RESIZE_PERIMETER, kTextMenuResizePerimeter},
        {ID_LANGUAGE, kTextMenuLanguage},
    {ID_VIEW_JUSTIFICATION, kTextMenuViewJustification}, {ID_ZOOM_IN, kTextMenuZoomIn}, {ID_ZOOM_OUT, kTextMenuZoomOut},
        {ID_SHOW_GRID, kTextMenuShow},
    {ID_SNAP, kTextMenuSnap}, {ID_ALIGN_SCALE, kTextMenuAlignScale},
    {ID_NEW_PHASE, kTextMenuNewPhase}, {ID_EDIT_PHASE, kTextMenuEditPhase}, {ID_DELETE_PHASE, kTextMenuDeletePhase},
        {ID_LOCATE_PHASE, kTextMenuLocatePhase},
    {ID_EDIT_RECEPTOR_POINT, kTextMenuEditReceptorPoint}, {ID_LOCATE_RECEPTOR_POINT, kTextMenuLocateReceptorPoint},
    {ID_CALC_HEAD, kTextMenuCalculateHead}, {ID_CALC_HYDRAULICS, kTextMenuCalculateHydraulics}, {ID_RUN, kTextMenuRun},
        {ID_CONTAMINANT_PLUMES, kTextMenuContaminantConcentrationPlumes},
    {ID_PLUME_LEGEND, kTextMenuPlumeLegend}, {ID_REDRAW_PLUME, kTextMenuRedrawPlume},
    {ID_STATISTICS, kTextMenuStatistics},
    {ID_EXPORT_LEAKAGE_VOLUMES, kTextMenuLeakageVolumes}, {ID_EXPORT_CONC_LINER, kTextMenuConcentrationLiner},
        {ID_EXPORT_CONC_UNSATURATED, kTextMenuConcentrationUnsaturatedZone},
    {ID_EXPORT_CONC_VERTICAL, kTextMenuConcentrationVerticalPathway},
    {ID_PROJECT_INFO, kTextMenuProjectInfo}, {ID_CHOOSE_TIMESLICES, kTextMenuChooseTimeSlices},
        {ID_PREFERENCES, kTextMenuPreferences},
    {ID_PLAN_VIEW, kTextMenuPlanView}, {ID_SOURCE_VIEW, kTextMenuSourceView},
    {ID_HELP_INDEX, kTextMenuContents}, {ID_HELP_FINDER, kTextMenuSearchHelp}, {ID_APP_ABOUT, kTextMenuAboutKelmora},
};
// clang-format on

// The item keeps its greyed and checked state: a text change is no state change.
UINT KeptState(const CMenu& menu, UINT item, UINT byFlag) {
    // For an item that opens a popup, Windows puts the number of its entries in the high byte, so
    // the mask below is needed. A greyed popup with five entries gives 0x0511, of which only
    // 0x0001, the greyed bit, is kept.
    UINT state = menu.GetMenuState(item, byFlag);
    // The value for a missing item has every bit set; without this test it would pass the mask as
    // greyed, disabled and checked at once.
    if (state == static_cast<UINT>(-1)) return 0;
    return state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

}  // namespace

void SetMenuTextByPosition(HMENU menu, UINT position, int textId) {
    CMenu* m = CMenu::FromHandle(menu);
    if (!m) return;
    // ModifyMenu sets the state from these flags, so the old state has to be read before the call.
    UINT flags = MF_BYPOSITION | MF_STRING | KeptState(*m, position, MF_BYPOSITION);
    m->ModifyMenu(position, flags, position, theLanguageTable.GetText(textId));
}

void SetMenuTextByCommand(HMENU menu, UINT command, int textId) {
    CMenu* m = CMenu::FromHandle(menu);
    if (!m) return;
    UINT flags = MF_BYCOMMAND | MF_STRING | KeptState(*m, command, MF_BYCOMMAND);
    // The command is passed twice: first to find the item, then as the identifier it has
    // afterwards. A different second value would make the item send another command.
    m->ModifyMenu(command, flags, command, theLanguageTable.GetText(textId));
}

// The texts are read from theLanguageTable during this call, so the table has to be filled
// beforehand.
void CKelmoraApp::TranslateMainMenu() {
    for (const PopupText& p : kPopups) {
        HMENU parent = m_hMainMenu;
        // Walks every position but the last. {6} takes no step and is set on the bar itself; {6,
        // 4} takes one step into the popup at 6 and leaves 4 for the call below. A missing item,
        // or one without a popup, makes parent null, which ends the walk and skips the entry.
        for (size_t i = 0; parent && i + 1 < p.path.size(); ++i) {
            MenuItem* item = FindMenuItem(parent, p.path[i], MF_BYPOSITION);
            parent = item ? item->popup : nullptr;
        }
        if (parent) SetMenuTextByPosition(parent, p.path.back(), p.textId);
    }
    for (const CommandText& c : kCommands) SetMenuTextByCommand(m_hMainMenu, c.command, c.textId);
    // The chart commands come from the series list itself, so a series added there needs no row in
    // kCommands.
    for (const ResultSeries& s : AllResultSeries()) SetMenuTextByCommand(m_hMainMenu, s.m_chartCommand, s.m_menuText);
}
