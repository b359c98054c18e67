// The main menu's texts from the language file, replaced once at start-up.
#include <vector>

#include "app/KelmoraApp.h"
#include "language/LanguageTable.h"
#include "model/ResultSeries.h"
#include "platform/Frame.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"

namespace {

// A popup by its chain of positions from the menu bar.
struct PopupText {
    std::vector<UINT> path;
    int textId;
};

struct CommandText {
    UINT command;
    int textId;
};

// text ids: 500001-500012, 500100-500103, 500200-500204, 500210-500213, 500300-500304
// text ids: 500400-500402, 500500-500506, 500600-500606, 500611-500613, 500621-500628
// text ids: 500631, 500651-500655, 500700-500703, 500800-500802, 500900-500903
const std::vector<PopupText> kPopups = {
    {{0}, 500001}, {{0, 9}, 500009},
    {{1}, 500100},
    {{2}, 500200}, {{2, 2}, 500202}, {{2, 3}, 500210},
    {{3}, 500300},
    {{4}, 500400},
    {{5}, 500500},
    {{6}, 500600}, {{6, 0}, 500601}, {{6, 1}, 500621}, {{6, 2}, 500611}, {{6, 4}, 500651},
    {{7}, 500700},
    {{8}, 500800},
    {{9}, 500900},
};

// A line a popup, as the menu groups them.
// clang-format off
const std::vector<CommandText> kCommands = {
    {ID_FILE_NEW, 500002}, {ID_FILE_OPEN, 500003}, {ID_FILE_SAVE, 500004}, {ID_FILE_SAVE_AS, 500005},
    {ID_SAVE_RESULTS, 500006}, {ID_LOAD_RESULTS, 500007},
    {ID_FILE_PRINT_SETUP, 500008}, {ID_PRINT_MODEL, 500010}, {ID_PRINT_RESULTS, 500011}, {ID_APP_EXIT, 500012},
    {ID_UNDO_DRAG, 500101}, {ID_RESIZE_PERIMETER, 500102}, {ID_LANGUAGE, 500103},
    {ID_VIEW_JUSTIFICATION, 500201}, {ID_ZOOM_IN, 500203}, {ID_ZOOM_OUT, 500204}, {ID_SHOW_GRID, 500211},
    {ID_SNAP, 500212}, {ID_ALIGN_SCALE, 500213},
    {ID_NEW_PHASE, 500301}, {ID_EDIT_PHASE, 500302}, {ID_DELETE_PHASE, 500303}, {ID_LOCATE_PHASE, 500304},
    {ID_EDIT_RECEPTOR_POINT, 500401}, {ID_LOCATE_RECEPTOR_POINT, 500402},
    {ID_CALC_HEAD, 500505}, {ID_CALC_HYDRAULICS, 500506}, {ID_RUN, 500501}, {ID_CONTAMINANT_PLUMES, 500502},
    {ID_PLUME_LEGEND, 500503}, {ID_REDRAW_PLUME, 500504},
    {ID_STATISTICS, 500631},
    {ID_EXPORT_LEAKAGE_VOLUMES, 500652}, {ID_EXPORT_CONC_LINER, 500653}, {ID_EXPORT_CONC_UNSATURATED, 500654},
    {ID_EXPORT_CONC_VERTICAL, 500655},
    {ID_PROJECT_INFO, 500701}, {ID_CHOOSE_TIMESLICES, 500702}, {ID_PREFERENCES, 500703},
    {ID_PLAN_VIEW, 500801}, {ID_SOURCE_VIEW, 500802},
    {ID_HELP_INDEX, 500901}, {ID_HELP_FINDER, 500902}, {ID_APP_ABOUT, 500903},
};
// clang-format on

// The item keeps its greyed and checked state: a text change is no state change.
UINT KeptState(const CMenu& menu, UINT item, UINT byFlag) {
    UINT state = menu.GetMenuState(item, byFlag);
    if (state == static_cast<UINT>(-1)) return 0;
    return state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
}

}  // namespace

void SetMenuTextByPosition(HMENU menu, UINT position, int textId) {
    CMenu* m = CMenu::FromHandle(menu);
    if (!m) return;
    UINT flags = MF_BYPOSITION | MF_STRING | KeptState(*m, position, MF_BYPOSITION);
    m->ModifyMenu(position, flags, position, theLanguageTable.GetText(textId));
}

void SetMenuTextByCommand(HMENU menu, UINT command, int textId) {
    CMenu* m = CMenu::FromHandle(menu);
    if (!m) return;
    UINT flags = MF_BYCOMMAND | MF_STRING | KeptState(*m, command, MF_BYCOMMAND);
    m->ModifyMenu(command, flags, command, theLanguageTable.GetText(textId));
}

void CKelmoraApp::TranslateMainMenu() {
    for (const PopupText& p : kPopups) {
        HMENU parent = m_hMainMenu;
        for (size_t i = 0; parent && i + 1 < p.path.size(); ++i) {
            MenuItem* item = FindMenuItem(parent, p.path[i], MF_BYPOSITION);
            parent = item ? item->popup : nullptr;
        }
        if (parent) SetMenuTextByPosition(parent, p.path.back(), p.textId);
    }
    for (const CommandText& c : kCommands) SetMenuTextByCommand(m_hMainMenu, c.command, c.textId);
    for (const ResultSeries& s : AllResultSeries()) SetMenuTextByCommand(m_hMainMenu, s.m_chartCommand, s.m_menuText);
}
