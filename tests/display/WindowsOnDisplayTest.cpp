// Dialogs and message boxes as windows of the window manager: a box over a dialog takes a click
// on its button, a context menu inside a dialog takes the mouse, and the minimise button the
// window manager puts on a dialog does not leave the user without the program's windows; the
// windows' titles name the model's file.
#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

using Ids = CPreferencesIds;

class WindowsOnDisplay : public ProgramOnDisplay {
protected:
    ClientWindow OpenPreferences() {
        MenuKeys({"alt+o", "Up", "Return"});
        const ClientWindow d = S().WaitForWindow("Preferences");
        EXPECT_TRUE(d);
        S().WaitForStillScreen(std::chrono::seconds(2));
        return d;
    }
    void ExpectBackToNormal(const ClientWindow& w, const std::string& step) {
        EXPECT_TRUE(WaitUntil([&] { return S().Viewable(w) && !S().Iconic(w) && S().Viewable(m_main); },
                              std::chrono::seconds(3)))
            << w.title << " and the main window stayed minimised";
        S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(step);
    }
};

TEST_F(WindowsOnDisplay, AMessageBoxOverADialogClosesOnAClick) {
    const ClientWindow d = OpenPreferences();
    ASSERT_TRUE(d);
    TypeInto(d, IDD_PREFERENCES, Ids::IDC_REALISATIONS, "many");
    const ClientWindow box = NewWindowAfter([&] { S().ClickControl(d, IDD_PREFERENCES, IDOK); });
    ASSERT_TRUE(box) << "no message for a count that is no number";
    S().Shot("box");
    EXPECT_EQ(S().TransientFor(box), d.id) << "the box belongs to the dialog";
    const ScreenRect ok = BoxButton(box);
    ASSERT_GT(ok.width, 0) << "no button found on the box";
    S().Click(ok.CentreX(), ok.CentreY());
    EXPECT_TRUE(S().WaitUntilClosed(box));
    S().Shot("box-closed");
    EXPECT_TRUE(S().Exists(d)) << "the dialog stays for the number to be put right";
    S().ClickControl(d, IDD_PREFERENCES, IDCANCEL);
    EXPECT_TRUE(S().WaitUntilClosed(d));
}

TEST_F(WindowsOnDisplay, AContextMenuInADialogTakesTheMouse) {
    const ClientWindow d = OpenPreferences();
    ASSERT_TRUE(d);
    const ScreenRect field = S().ControlRect(d, IDD_PREFERENCES, Ids::IDC_REALISATIONS);
    S().Click(field.CentreX(), field.CentreY(), 3);
    ASSERT_TRUE(WaitUntil([&] { return S().Popup().width > 0; }, std::chrono::seconds(3))) << "no context menu";
    S().Shot("context-menu");
    // Its last command is Select All.
    const ScreenRect menu = S().Popup();
    S().Click(menu.x + 30, menu.Bottom() - 12);
    EXPECT_TRUE(WaitUntil([&] { return S().Popup().width == 0; }, std::chrono::seconds(3)));
    S().Key("ctrl+c");
    EXPECT_EQ(S().Clipboard(), "100");
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(d));
}

TEST_F(WindowsOnDisplay, MinimisingADialogOrABoxGivesItBackWithTheMainWindow) {
    MenuKeys({"alt+h", "a"});
    const ClientWindow about = S().WaitForWindow("About Kelmora");
    ASSERT_TRUE(about);
    S().ClickMinimiseBox(about);
    S().Shot("minimise-clicked");
    ExpectBackToNormal(about, "dialog-back");
    S().Key("Escape");
    EXPECT_TRUE(S().WaitUntilClosed(about)) << "the dialog takes no key after it came back";

    const ClientWindow box = NewWindowAfter([&] { MenuKeys({"alt+f", "o"}); });
    ASSERT_TRUE(box);
    S().ClickMinimiseBox(box);
    ExpectBackToNormal(box, "box-back");
    S().Key("Return");
    EXPECT_TRUE(S().WaitUntilClosed(box));
}

// After File > New the windows are titled with the new file's name, as they are with demo.kmr
// at the start, not with the folder the file dialog put before it.
TEST_F(WindowsOnDisplay, FileNewTitlesTheWindowsWithTheFilesName) {
    auto mainTitle = [&] {
        for (const ClientWindow& w : S().Windows())
            if (w.id == m_main.id) return w.title;
        return std::string();
    };
    EXPECT_NE(mainTitle().find("[demo.kmr]"), std::string::npos) << "at the start: " << mainTitle();
    const ClientWindow chooser = NewWindowAfter([&] { MenuKeys({"alt+f", "n"}); });
    ASSERT_TRUE(chooser) << "File > New opened nothing";
    S().WaitForStillScreen();
    S().Key("ctrl+a");
    S().Type("named-site");
    const ClientWindow wizard = NewWindowAfter([&] { S().Key("Return"); });
    ASSERT_TRUE(wizard) << "no wizard after the file name";
    S().WaitForStillScreen(std::chrono::seconds(2));
    // The wizard's first page cancelled leaves the new model, under its new name.
    S().Key("Escape");
    ASSERT_TRUE(S().WaitUntilClosed(wizard));
    ASSERT_TRUE(SettleAfter(m_main));
    S().Shot("after-new");
    std::string title;
    WaitUntil([&] { return (title = mainTitle()).find("named-site") != std::string::npos; }, std::chrono::seconds(3));
    EXPECT_NE(title.find("[named-site.kmr]"), std::string::npos) << "the main window reads " << title;
    EXPECT_EQ(title.find('/'), std::string::npos) << "the main window reads " << title;
}

}  // namespace
