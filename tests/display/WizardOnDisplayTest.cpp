// File > New's wizard on the display, as a user walks it: the file name, the project and the
// perimeter, then every page by its Next to the receptor page's OK. What is typed on a page is
// there again when Back (or Next) comes back to it, and once the wizard is through, the model's
// dialogs show it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "resources/InputDialogIds.h"
#include "resources/PhaseInputIds.h"
#include "resources/Resources.h"
#include "resources/SettingsIds.h"
#include "resources/SiteIds.h"
#include "tests/display/FieldsOnDisplay.h"
#include "tests/display/MenuPathOnDisplay.h"
#include "tests/display/ProgramOnDisplay.h"

namespace {

constexpr int kNext = CInputDialogIds::IDC_NEXT, kBack = CInputDialogIds::IDC_BACK;

struct Typed {
    int control;
    std::string text;
};

// The pages in their order, what is typed on each and the button that leaves it.
struct WizardPage {
    const char* title;
    unsigned templateId;
    std::vector<Typed> typed;
    int leave;
};

const Typed kPhaseName{CPhaseIds::IDC_NAME, "Cell W"};
const Typed kChangeYear{CInfiltrationIds::IDC_CHANGE_YEAR, "30"};
const Typed kEarly{CInfiltrationIds::IDC_EARLY, "UNIFORM(100,200)"};
const Typed kWaste{CGeometryIds::IDC_WASTE_THICKNESS, "SINGLE(15)"};
const Typed kCells{CGeometryIds::IDC_CELL_COUNT, "2"};
const Typed kReceptor{CReceptorIds::IDC_NAME, "Well W"};

// A new model's cell has its top area no larger than its base, which the geometry page refuses.
const std::vector<WizardPage> kPages = {
    {"Project", IDD_PROJECT_INFO, {{CProjectInfoIds::IDC_TITLE, "Wizard site"}}, IDOK},
    {"perimeter", IDD_PERIMETER, {}, IDOK},
    {"Phase", IDD_PHASE, {kPhaseName}, kNext},
    {"Infiltration", IDD_INFILTRATION, {kChangeYear, kEarly}, kNext},
    {"geometry", IDD_GEOMETRY, {{CGeometryIds::IDC_TOP_AREA, "12"}, kCells, kWaste}, kNext},
    {"nventory", IDD_INVENTORY, {}, kNext},
    {"Drainage", IDD_DRAINAGE, {}, kNext},
    {"arrier", IDD_EBS, {}, kNext},
    {"nsaturated", IDD_UNSATURATED_ZONE, {}, kNext},
    {"ertical", IDD_VERTICAL_PATHWAY, {}, kNext},
    {"quifer", IDD_AQUIFER, {}, kNext},
    {"Receptor", IDD_RECEPTOR, {kReceptor}, IDOK},
};

class WizardOnDisplay : public ProgramOnDisplay {
protected:
    std::string Read(const ClientWindow& d, unsigned templateId, int control) {
        S().ClickControl(d, templateId, control);
        return CopyFocusedText(S());
    }
    void TypeAll(const ClientWindow& d, const WizardPage& page) {
        for (const Typed& t : page.typed) {
            TypeInto(d, page.templateId, t.control, t.text);
            S().Key("Tab");
        }
    }
    void ExpectTyped(const ClientWindow& d, const WizardPage& page, const std::string& when) {
        for (const Typed& t : page.typed)
            EXPECT_EQ(Read(d, page.templateId, t.control), t.text) << page.title << " " << when;
    }
    // The page that a button of this one opens, after the justification of what was typed
    // (answered with Return); a message box instead is a failure.
    ClientWindow Leave(const ClientWindow& d, unsigned templateId, int button, const char* expected) {
        S().WaitForStillScreen(std::chrono::seconds(2));
        std::set<unsigned long> known = OpenIds();
        S().ClickControl(d, templateId, button);
        ClientWindow next;
        for (int round = 0; round < 3; ++round) {
            next = WaitForWindowOtherThan(known);
            if (!next || next.title.find("Justification") == std::string::npos) break;
            S().WaitForStillScreen(std::chrono::seconds(2));
            S().Shot("justification");
            known.insert(next.id);
            S().Key("Return");
            S().WaitUntilClosed(next, std::chrono::seconds(3));
        }
        EXPECT_TRUE(next) << "nothing followed " << d.title;
        if (next && expected) {
            EXPECT_NE(next.title.find(expected), std::string::npos) << "came " << next.title;
        }
        if (next) S().WaitForStillScreen(std::chrono::seconds(2));
        S().Shot(next ? next.title : "stuck");
        return next;
    }
};

TEST_F(WizardOnDisplay, EveryPageByNextKeepsWhatIsTypedAcrossBackAndSetsUpTheModel) {
    ClientWindow d = NewWindowAfter([&] { EXPECT_TRUE(ChooseFromMenu(S(), m_main, 0, {0})); });
    ASSERT_TRUE(d) << "File > New opened nothing";
    S().WaitForStillScreen();
    S().Key("ctrl+a");
    S().Type("wizard-walk");
    d = NewWindowAfter([&] { S().Key("Return"); });
    ASSERT_TRUE(d) << "no wizard after the file name";
    S().WaitForStillScreen(std::chrono::seconds(2));

    for (size_t i = 0; i < kPages.size(); ++i) {
        const WizardPage& page = kPages[i];
        ASSERT_NE(d.title.find(page.title), std::string::npos) << "came " << d.title << " for " << page.title;
        TypeAll(d, page);
        const char* following = i + 1 < kPages.size() ? kPages[i + 1].title : nullptr;
        if (page.templateId == IDD_INFILTRATION) {
            // Back to the phase page and on again: both pages show what was typed on them.
            d = Leave(d, page.templateId, kBack, kPages[i - 1].title);
            ASSERT_TRUE(d);
            ExpectTyped(d, kPages[i - 1], "after Next and Back");
            d = Leave(d, kPages[i - 1].templateId, kNext, page.title);
            ASSERT_TRUE(d);
            ExpectTyped(d, page, "after Back and Next");
        }
        if (!following) {
            S().ClickControl(d, page.templateId, page.leave);
            EXPECT_TRUE(S().WaitUntilClosed(d)) << "the last page stayed";
            break;
        }
        d = Leave(d, page.templateId, page.leave, following);
        ASSERT_TRUE(d);
    }
    ASSERT_TRUE(SettleAfter(m_main));
    S().Shot("finished");

    // The model the wizard set up, as its dialogs show it.
    EXPECT_NE(S().FindWindow("wizard-walk").id, 0u) << "the main window does not name the new file";
    MenuKeys({"alt+o", "Return"});
    d = S().WaitForWindow("Project");
    ASSERT_TRUE(d);
    ExpectTyped(d, kPages[0], "in the model");
    S().Key("Escape");
    ASSERT_TRUE(S().WaitUntilClosed(d));
    for (int link : {0, 1}) {
        const WizardPage& page = kPages[static_cast<size_t>(3 + link)];
        d = NewWindowAfter([&] { ClickPhaseLink(link); });
        ASSERT_TRUE(d) << page.title << " did not open";
        S().WaitForStillScreen(std::chrono::seconds(2));
        ExpectTyped(d, page, "in the model");
        S().Key("Escape");
        ASSERT_TRUE(S().WaitUntilClosed(d));
    }
    MenuKeys({"alt+p", "Right", "e"});
    d = S().WaitForWindow("Receptor");
    ASSERT_TRUE(d);
    ExpectTyped(d, kPages.back(), "in the model");
    S().Key("Escape");
    CloseOthers();
}

}  // namespace
