#include "tests/display/RunsOnDisplay.h"

#include "platform/WinTypes.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"

void RunsOnDisplay::SetPreferences(const std::string& count, const std::vector<int>& clicks) {
    MenuKeys({"alt+o", "Up", "Return"});
    const ClientWindow d = S().WaitForWindow("Preferences");
    ASSERT_TRUE(d);
    for (int id : clicks) S().ClickControl(d, IDD_PREFERENCES, id);
    TypeInto(d, IDD_PREFERENCES, CPreferencesIds::IDC_REALISATIONS, count);
    S().Key("Tab");
    S().ClickControl(d, IDD_PREFERENCES, IDOK);
    ASSERT_TRUE(SettleAfter(d));
}

void RunsOnDisplay::RunToEnd(const std::vector<std::string>& keys) {
    MenuKeys(keys);
    const ClientWindow run = S().WaitForWindow(kRunTitle);
    ASSERT_TRUE(run) << "the run dialog did not open";
    const bool ended = WaitUntil(
        [&] {
            const ClientWindow box = WaitForWindowOtherThan({m_main.id, run.id}, std::chrono::milliseconds(200));
            if (box) {
                S().Shot("box-" + box.title);
                S().Key("Escape");
                S().WaitUntilClosed(box, std::chrono::seconds(2));
            }
            return !box && !S().Exists(run);
        },
        std::chrono::seconds(150));
    ASSERT_TRUE(ended) << "the run did not end";
    S().WaitForStillScreen();
    S().Shot("after-run");
}
