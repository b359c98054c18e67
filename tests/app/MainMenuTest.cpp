// The main menu as the user meets it in English: every menu's mnemonics are its own, and a menu
// the user has open stays open while the program changes the states of the items.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PlanFrame.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tools/fixture/DemoModel.h"

namespace {

class MainMenuTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        StorePreferredLanguage("English");
        WriteStartModel([](CLandfillModel& m) { ASSERT_TRUE(BuildDemoModel(m)); });
        ModalScript quiet;
        ASSERT_TRUE(theApp.InitInstance()) << quiet.Report();
        SettleEvents();
    }
    void TearDown() override {
        theApp.DestroyWindows();
        ProgramFolderFixture::TearDown();
    }
};

// The letter after the single '&' of a text, lower case; 0 for none.
char Mnemonic(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// "Menu: a in X and Y" for every letter two items of one menu share, menu by menu.
void CollectClashes(const std::string& name, const std::vector<std::string>& texts, std::vector<std::string>& out) {
    std::map<char, std::string> seen;
    for (const std::string& t : texts) {
        const char m = Mnemonic(t);
        if (!m) continue;
        auto [at, fresh] = seen.emplace(m, t);
        if (!fresh) out.push_back(name + ": '" + std::string(1, m) + "' in " + at->second + " and " + t);
    }
}

void WalkQtMenu(const std::string& name, const QList<QAction*>& actions, std::vector<std::string>& out) {
    std::vector<std::string> texts;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        texts.push_back(a->text().toStdString());
        if (a->menu()) WalkQtMenu(name + " > " + a->text().toStdString(), a->menu()->actions(), out);
    }
    CollectClashes(name, texts, out);
}

void WalkMenu(const std::string& name, CMenu& menu, std::vector<std::string>& out) {
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        texts.push_back(text.str());
        if (CMenu* sub = menu.GetSubMenu(i)) WalkMenu(name + " > " + text.str(), *sub, out);
    }
    CollectClashes(name, texts, out);
}

TEST_F(MainMenuTest, EveryMenuHasMnemonicsOfItsOwn) {
    QMenuBar* bar = MainMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->actions().size(), 10);
    std::vector<std::string> clashes;
    WalkQtMenu("menu bar", bar->actions(), clashes);
    CPlanWnd& plan = theApp.m_pPlanFrame->m_planWnd;
    for (CMenu* context : {&plan.m_planMenu, &plan.m_phaseMenu, &plan.m_pointMenu})
        if (CMenu* popup = context->GetSubMenu(0)) WalkMenu("plan context menu", *popup, clashes);
    EXPECT_TRUE(clashes.empty()) << [&] {
        std::string all;
        for (const std::string& c : clashes) all += c + "\n";
        return all;
    }();
}

// The program greys and enables items at moments of its own (a resize of the plan, the end of a
// run); the File menu the user opened meanwhile must not vanish under the mouse.
TEST_F(MainMenuTest, AnOpenMenuStaysOpenWhileItemStatesChange) {
    QMenuBar* bar = MainMenuBar();
    ASSERT_NE(bar, nullptr);
    QAction* file = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == "&File") file = a;
    ASSERT_TRUE(file && file->menu());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QMenu* menu = file->menu();
    ASSERT_TRUE(menu->isVisible());

    theApp.MainFrame()->EnableMenuCommand(ID_FILE_SAVE, true);
    theApp.MainFrame()->UpdateResultMenus(false);
    SettleEvents();
    ASSERT_TRUE(file->menu() == menu && menu->isVisible()) << "the open menu went";
    QAction* save = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "&Save") save = a;
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled()) << "the open menu shows the new state";
    menu->hide();
}

}  // namespace
