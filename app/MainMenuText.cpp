// The main menu's texts from the language file, replaced once at start-up.
#include <vector>

#include "KelmoraApp.h"
#include "LanguageTable.h"
#include "Menu.h"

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

const std::vector<CommandText> kCommands = {
    {57600, 500002}, {57601, 500003}, {57603, 500004}, {57604, 500005}, {32773, 500006}, {32774, 500007},
    {57606, 500008}, {32775, 500010}, {32776, 500011}, {57665, 500012},
    {57643, 500101}, {32777, 500102}, {32836, 500103},
    {32778, 500201}, {32779, 500203}, {32780, 500204}, {32781, 500211}, {32782, 500212}, {32783, 500213},
    {32784, 500301}, {32785, 500302}, {32786, 500303}, {32787, 500304},
    {32788, 500401}, {32789, 500402},
    {32832, 500505}, {32833, 500506}, {32790, 500501}, {32791, 500502}, {32792, 500503}, {32793, 500504},
    {32794, 500602}, {32798, 500606}, {32795, 500603}, {32796, 500604}, {32797, 500605},
    {32806, 500626}, {32802, 500622}, {32803, 500623}, {32804, 500624}, {32805, 500625}, {32807, 500627},
    {32808, 500628},
    {32799, 500612}, {32835, 500613}, {32809, 500631},
    {32811, 500652}, {32812, 500653}, {32813, 500654}, {32814, 500655},
    {32815, 500701}, {32816, 500702}, {32817, 500703},
    {32818, 500801}, {32819, 500802},
    {57666, 500901}, {57667, 500902}, {57664, 500903},
};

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
}
