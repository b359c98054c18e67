// The justification list and its editor: which rows the group masks and the model's and phases'
// settings show, the changed-marker, editing a row, writing back on OK only, help, and the
// View Justification command.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/WindowInput.h"

namespace {

namespace G = JustificationGroups;
using Dlg = CJustificationDlg;
constexpr int kList = Dlg::IDC_LIST;
// Item data holds the owner in the high word and the record id in the low word. Phase 1's record 6
// is 0x00010006, its header 0x0001FFFF, and the model's record 20 is 0xFFFF0014. The literal is
// unsigned, so widening it to 64 bits leaves the upper half zero and a shift by 16 gives exactly
// 0xFFFF.
constexpr DWORD_PTR kModelRow = 0xFFFF0000;

// One list row as shown and as identified. The defaulted comparison lets whole lists be checked
// with a single EXPECT_EQ.
struct Row {
    std::string text;
    DWORD_PTR data;
    bool operator==(const Row&) const = default;
};
// GoogleTest uses this to print rows when a comparison fails. The data is in hex so that owner and
// id can be read apart, and the stream is set back to decimal because the setting would otherwise
// stick.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << '"' << r.text << "\" 0x" << std::hex << r.data << std::dec;
}

// Has to be called while the justification list is open, from a Do step, since it reads the live
// list box. The cast does not check the dialog's type.
std::vector<Row> Rows(CDialog& d) {
    CListBox& list = static_cast<Dlg&>(d).m_list;
    std::vector<Row> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        rows.push_back({text.str(), list.GetItemData(i)});
    }
    return rows;
}

// The record ids of the rows of one owner (model: 0xFFFF), headers as -1.
std::vector<int> Ids(const std::vector<Row>& rows, unsigned owner) {
    // The order of the list is kept. For owner 1, 0x0001FFFF becomes -1 and 0x00010006 becomes 6,
    // while rows of other owners are skipped.
    std::vector<int> ids;
    for (const Row& r : rows)
        if ((r.data >> 16) == owner)
            ids.push_back((r.data & 0xFFFF) == 0xFFFF ? -1 : static_cast<int>(r.data & 0xFFFF));
    return ids;
}

// The text a record of the fresh model holds until somebody changes it.
const std::string kDefault = "T700039";

// Runs the list on a model with two phases, West at index 0 and East at index 1. Without a phase
// argument these indexes are also the owner numbers in the item data.
class JustificationDlgTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        LoadJustificationCategories();
        ASSERT_TRUE(m.Reset());
        m.AddPhase(3000, 1000, 400, 300, "East");
        // Reset leaves one phase, so East is the second. The tests index both phases directly.
        ASSERT_EQ(m.m_phases.size(), 2u);
        m.m_phases[0].m_name = "West";
    }

    // Runs the list on the masks with the steps; returns its result.
    INT_PTR Run(CPhase* phase, unsigned modelMask, std::uint32_t phaseMask,
                const std::function<void(ModalScript&, ModalScript::DialogSteps&)>& steps) {
        ModalScript script;
        // The steps callback may add further dialogs to the script and then go on using this
        // reference, so it has to stay valid while the script grows.
        ModalScript::DialogSteps& dialog = script.Dialog(IDD_JUSTIFICATION);
        steps(script, dialog);
        // A null phase lists all phases of the model. A given phase is listed alone and receives
        // the edits itself.
        Dlg dlg(&m, phase, modelMask, phaseMask, nullptr);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // Closes the list with Cancel, so texts and names in the model stay as they are and the method
    // can be called repeatedly. Opening the list can still add a record the model lacks.
    std::vector<Row> Shown(CPhase* phase, unsigned modelMask, std::uint32_t phaseMask) {
        std::vector<Row> rows;
        Run(phase, modelMask, phaseMask,
            [&](ModalScript&, ModalScript::DialogSteps& s) { s.Do([&](CDialog& d) { rows = Rows(d); }).Cancel(); });
        return rows;
    }

    CLandfillModel m;
};

TEST_F(JustificationDlgTest, TheMenuListShowsEveryGroupOfTheModelAndOfEachPhase) {
    // Without the vertical pathway, records 4 and 5 stay out of the expected list. Sorption left
    // on brings in the retardation rows, 20 for the model and 19 for each phase.
    m.m_hasVerticalPathway = false;
    m.m_aquiferNoSorption = false;
    m.m_linerNoSorption = false;
    CPhase& west = m.m_phases[0];
    // West has a composite liner and piped drainage, which give rows 7 and 8 and rows 12 to 14.
    west.m_liner.m_linerType = 3;
    west.m_drainage.m_calculateHead = true;
    west.m_drainage.m_drainageKind = 1;
    west.m_linerDrainage.m_drainageKind = 1;  // no liner drainage under a composite liner
    CPhase& east = m.m_phases[1];
    // East has a double composite liner, giving rows 33 and 34, and a blanket as liner drainage,
    // giving row 38. As its head is not calculated, row 16 replaces the drainage rows that West
    // has.
    east.m_liner.m_linerType = 6;
    east.m_drainage.m_calculateHead = false;
    east.m_linerDrainage.m_drainageKind = 2;
    Run(nullptr, G::kAllModelGroups, G::kAllPhaseGroups, [&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T219000");
            EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200001");
            EXPECT_EQ(d.GetDlgItem(IDCANCEL)->GetWindowText().str(), "T200002");
            auto model = [](int label, int id) {
                return Row{"T" + std::to_string(label) + "\t" + kDefault, kModelRow | id};
            };
            auto phase = [](unsigned i, int label, int id) {
                return Row{"T" + std::to_string(label) + "\t" + kDefault, (DWORD_PTR(i) << 16) | id};
            };
            // The rows have an order of their own that follows neither the ids nor the label
            // numbers: record 20 stands between 2 and 3, and record 28 closes the model's part.
            // Each phase's rows follow its header.
            const std::vector<Row> expected = {
                model(700000, 0),     model(700001, 1),     model(700002, 2),     model(700027, 20),
                model(700003, 3),     model(700006, 28),    {"West", 0x0000FFFF}, phase(0, 700029, 23),
                phase(0, 700033, 27), phase(0, 700007, 6),  phase(0, 700014, 12), phase(0, 700015, 13),
                phase(0, 700016, 14), phase(0, 700008, 32), phase(0, 700009, 7),  phase(0, 700010, 8),
                phase(0, 700025, 19), phase(0, 700034, 29), phase(0, 700035, 30), phase(0, 700036, 31),
                phase(0, 700024, 18), {"East", 0x0001FFFF}, phase(1, 700029, 23), phase(1, 700033, 27),
                phase(1, 700007, 6),  phase(1, 700018, 16), phase(1, 700008, 32), phase(1, 700037, 33),
                phase(1, 700038, 34), phase(1, 700025, 19), phase(1, 700023, 38), phase(1, 700034, 29),
                phase(1, 700035, 30), phase(1, 700036, 31), phase(1, 700024, 18),
            };
            EXPECT_EQ(Rows(d), expected);
        });
        s.Cancel();
    });
}

// A justification of several lines takes as many lines in the list; its neighbours start below it.
TEST_F(JustificationDlgTest, RowsTakeTheHeightOfTheirText) {
    ASSERT_FALSE(m.m_justifications.empty());
    // With all model groups shown, record 1 is also row 1 of the list, so the rows before and
    // after it can serve as one-line neighbours.
    m.m_justifications[1].m_text = "First line\r\nsecond line\r\nthird line";
    Run(nullptr, G::kAllModelGroups, G::kAllPhaseGroups, [&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
            // The window handle of a control is its Qt widget. qobject_cast gives null if the list
            // is another kind of widget, which the check below catches.
            auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(kList)->m_hWnd);
            ASSERT_NE(list, nullptr);
            // Heights are measured in lines of the list's own font, so the test holds for any font
            // size. Less than two lines means a single line with room for padding.
            const int line = list->fontMetrics().lineSpacing();
            const QRect one = list->visualItemRect(list->item(0));
            const QRect three = list->visualItemRect(list->item(1));
            const QRect next = list->visualItemRect(list->item(2));
            EXPECT_LT(one.height(), 2 * line);
            EXPECT_GE(three.height(), 3 * line);
            // QRect::bottom() is the last pixel row inside the rectangle, so a row that follows
            // directly has its top one below it.
            EXPECT_GE(next.top(), three.bottom());
            EXPECT_LT(next.height(), 2 * line);
        });
        s.Cancel();
    });
}

// A justification longer than the list is high is read to its last line by clicking the scroll
// bar's down arrow: the list scrolls by lines, not by whole rows.
TEST_F(JustificationDlgTest, ARowTallerThanTheListIsReadToItsLastLine) {
    std::string text = "Line 1";
    for (int i = 2; i <= 40; ++i) text += "\r\nLine " + std::to_string(i);
    m.m_justifications[1].m_text = text;
    Run(nullptr, G::kAllModelGroups, G::kAllPhaseGroups, [&](ModalScript&, ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
            auto* list = qobject_cast<QListWidget*>(d.GetDlgItem(kList)->m_hWnd);
            ASSERT_NE(list, nullptr);
            QWidget* view = list->viewport();
            // If the row fitted into the view, the test would pass without any scrolling and prove
            // nothing.
            ASSERT_GT(list->visualItemRect(list->item(1)).height(), view->height())
                << "the row is taller than the list";
            QScrollBar* bar = list->verticalScrollBar();
            bool firstLineSeen = false, lastLineSeen = false;
            // The limit ends the loop if the clicks do not move the bar; the check on the last
            // line then reports it.
            for (int click = 0; click < 400 && !lastLineSeen; ++click) {
                // Item rectangles are relative to the viewport and shift with each scroll, so this
                // one is read again after every click.
                const QRect row = list->visualItemRect(list->item(1));
                // Stays true once the top of the row has been in view. Later clicks push it out at
                // the top.
                firstLineSeen = firstLineSeen || (row.top() >= 0 && row.top() < view->height());
                lastLineSeen = row.bottom() >= 0 && row.bottom() < view->height();
                // Comes after the two checks, so the final position is still examined before the
                // loop ends.
                if (bar->value() == bar->maximum()) break;
                // QScrollBar's own initStyleOption is protected, so the option is filled in here.
                // It is rebuilt on each pass because the slider position has changed.
                QStyleOptionSlider opt;
                opt.initFrom(bar);
                opt.orientation = Qt::Vertical;
                opt.minimum = bar->minimum();
                opt.maximum = bar->maximum();
                opt.sliderPosition = opt.sliderValue = bar->value();
                opt.singleStep = bar->singleStep();
                opt.pageStep = bar->pageStep();
                opt.subControls = QStyle::SC_All;
                // The style decides where the arrow lies. The rectangle is in the scroll bar's
                // coordinates, which is why the click goes to the bar and not to the list.
                const QRect down =
                    bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, bar);
                ClickAt(d, bar, down.center());
            }
            EXPECT_TRUE(firstLineSeen);
            EXPECT_TRUE(lastLineSeen) << "line 40 never came into the list";
        });
        s.Cancel();
    });
}

TEST_F(JustificationDlgTest, ModelRowsFollowTheMaskThePathwayAndTheSorptionSwitches) {
    // A group mask and the model's three switches, with the ids of the model rows they must give,
    // in list order.
    struct Case {
        unsigned mask;
        bool vertical, verticalNoSorption, aquiferNoSorption;
        std::vector<int> ids;
    };
    // The pathway adds 5 and 4 after 3. Switching sorption off then removes the two retardation
    // rows, 4 and 20, and leaves the dispersion row 5. A mask that combines groups still lists
    // them in the usual order, 0 before 20.
    const Case cases[] = {
        {G::kAllModelGroups, false, false, false, {0, 1, 2, 20, 3, 28}},
        {G::kAllModelGroups, true, false, false, {0, 1, 2, 20, 3, 5, 4, 28}},
        {G::kAllModelGroups, true, true, true, {0, 1, 2, 3, 5, 28}},
        // An input dialog that names a vertical group gets its row without a vertical pathway.
        {G::kVerticalDispersion, false, false, false, {5}},
        {G::kVerticalRetardation, false, false, false, {4}},
        {G::kVerticalRetardation, false, true, false, {}},
        {G::kAquiferRetardation, false, false, true, {}},
        {G::kAquiferRetardation | G::kAquiferGeometry, false, false, false, {0, 20}},
        {0, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " vertical " << c.vertical);
        m.m_hasVerticalPathway = c.vertical;
        m.m_verticalNoSorption = c.verticalNoSorption;
        m.m_aquiferNoSorption = c.aquiferNoSorption;
        // The phase mask is 0, so the model's rows are the ones that matter here.
        EXPECT_EQ(Ids(Shown(nullptr, c.mask, 0), 0xFFFF), c.ids);
    }
}

TEST_F(JustificationDlgTest, PhaseRowsFollowTheDrainageAndTheLiner) {
    // set changes a copy of a phase and mask chooses the groups; ids are the rows that must then
    // stand under the phase's header.
    struct Case {
        const char* what;
        std::function<void(CPhase&)> set;
        std::uint32_t mask;
        std::vector<int> ids;  // after the header (-1)
    };
    // The same mask serves many cases, so it is the phase's settings that decide which of its rows
    // appear. The drainage mask, for example, gives 12, 13 and 14 for pipes but only 15 for a
    // blanket.
    const std::uint32_t drainage = 0x1F80, liner = 0x10000000 | 0x8300000 | 0x4000000 | 0xFC | 0x80000 | 0x100000;
    const std::uint32_t linerDrainage = 0x1E000;
    // Returns the setter with its arguments captured by value, because it runs later, when the
    // loop reaches the case.
    auto head = [](bool calculated, int kind) {
        return [=](CPhase& p) {
            p.m_drainage.m_calculateHead = calculated;
            p.m_drainage.m_drainageKind = kind;
        };
    };
    // The liner drainage kind is set as well, to 0 unless given, so that no setting of the copied
    // phase decides a case.
    auto linerType = [](int type, int drainageKind = 0) {
        return [=](CPhase& p) {
            p.m_liner.m_linerType = type;
            p.m_linerDrainage.m_drainageKind = drainageKind;
        };
    };
    m.m_linerNoSorption = false;
    // Row 19, the retardation of the liner, comes with types 1, 2, 3 and 6 and is absent for the
    // two geomembrane types, 4 and 5. Kinds and types outside the known range give the bare
    // header, as do liner bits that belong to a different type.
    const Case cases[] = {
        {"piped drainage", head(true, 1), drainage, {12, 13, 14}},
        {"blanket", head(true, 2), drainage, {15}},
        {"drainage layer", head(true, 0), drainage, {17}},
        {"unknown kind", head(true, 3), drainage, {}},
        {"head not calculated", head(false, 1), drainage, {16}},
        {"mineral", linerType(1), liner, {25, 26, 19}},
        {"double mineral", linerType(2), liner, {9, 10, 19}},
        {"composite", linerType(3), liner, {7, 8, 19}},
        {"single geomembrane", linerType(4), liner, {24}},
        {"double geomembrane", linerType(5), liner, {11}},
        {"double composite", linerType(6), liner, {33, 34, 19}},
        {"no liner", linerType(0), liner, {}},
        {"unknown liner", linerType(7), liner, {}},
        {"liner bits of another type", linerType(4), 0x4 | 0x8, {}},
        {"drained double mineral", linerType(2, 1), linerDrainage, {35, 36, 37}},
        {"blanket under double geomembrane", linerType(5, 2), linerDrainage, {38}},
        {"drained double composite, kind 0", linerType(6, 0), linerDrainage, {}},
        {"mineral liner is never drained", linerType(1, 1), linerDrainage, {}},
        {"always shown",
         linerType(0),
         0x40000 | 0x400000 | 0x1 | 0x2 | 0x800000 | 0x1000000 | 0x2000000 | 0x20000,
         {23, 27, 6, 32, 29, 30, 31, 18}},
        {"no group in the top bits", linerType(1), 0xE0000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the settings of one do not reach the next and the model's
        // own phase is not touched.
        CPhase copy = m.m_phases[1];
        c.set(copy);
        std::vector<int> expected = c.ids;
        // The header is expected even when no row follows it: "blanket" becomes -1, 15 and "no
        // liner" just -1.
        expected.insert(expected.begin(), -1);
        const std::vector<Row> rows = Shown(&copy, 0, c.mask);
        EXPECT_EQ(Ids(rows, 0), expected);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].text, "East") << "one phase given: its header alone, as phase 0";
    }
    // The mineral liner again, now without sorption: row 19 goes and 25 and 26 stay.
    m.m_linerNoSorption = true;
    CPhase copy = m.m_phases[0];
    linerType(1)(copy);
    EXPECT_EQ(Ids(Shown(&copy, 0, liner), 0), (std::vector<int>{-1, 25, 26}));
}

TEST_F(JustificationDlgTest, AChangeMarksTheUsersOwnTextsOnly) {
    // Three kinds of text. Rows 0 and 2 get the mark, while row 1 gets none, because its text
    // matches a category text when case is ignored.
    m.GetJustification(0, "")->m_text = "Measured on site";
    m.GetJustification(1, "")->m_text = "t700040";  // the second category text, in another case
    m.GetJustification(2, "")->m_text = "T700041";
    const unsigned mask = G::kAquiferGeometry | G::kAquiferHydraulics | G::kAquiferDispersion;
    struct Case {
        unsigned modelMask;
        std::uint32_t phaseMask;
        bool marked;
    };
    // The mark appears while both masks are partial. As soon as either one holds all groups, as
    // when the list is opened from the menu, no row is marked.
    const Case cases[] = {
        {mask, 0, true}, {mask, G::kGeometry, true}, {G::kAllModelGroups, 0, false}, {mask, G::kAllPhaseGroups, false}};
    for (const Case& c : cases) {
        // The mark is already part of the text shown. Shown cancels, so it does not reach the
        // records and the cases do not build on one another.
        const std::vector<Row> rows = Shown(nullptr, c.modelMask, c.phaseMask);
        ASSERT_GE(rows.size(), 3u);
        const std::string mark = c.marked ? "T219102" : "";
        EXPECT_EQ(rows[0].text, "T700000\tMeasured on site" + mark);
        EXPECT_EQ(rows[1].text, "T700001\tt700040");
        EXPECT_EQ(rows[2].text, "T700002\tT700041" + mark);
    }
    // Accepting stores the mark; accepting again adds it once more.
    for (int round = 1; round <= 2; ++round)
        EXPECT_EQ(Run(nullptr, G::kAquiferGeometry, 0, [](ModalScript&, ModalScript::DialogSteps& s) { s.Ok(); }),
                  IDOK);
    // The first OK stores the text with its mark. That text is still the user's own, so the second
    // round marks it again.
    EXPECT_EQ(m.GetJustification(0, "")->m_text, "Measured on siteT219102T219102");
    EXPECT_EQ(m.GetJustification(1, "")->m_text, "t700040") << "not shown, not written";
}

TEST_F(JustificationDlgTest, EditingARowChangesTheRowUntilOk) {
    m.GetJustification(1, "")->m_text = "From the pumping test";
    const std::vector<CJustification> before = m.m_justifications;
    // Queues the double-click in the list and, as a separate dialog, the editor it opens. The
    // editor must start with the record's stored text, so the second use below works only because
    // the first run was cancelled.
    auto edit = [](ModalScript& script, ModalScript::DialogSteps& s, int row, const char* text) {
        s.DoubleClick(kList, row);
        script.Dialog(IDD_JUSTIFICATION_EDIT)
            .Do([](CDialog& d) {
                EXPECT_EQ(d.GetWindowText().str(), "T700001") << "the row's label";
                EXPECT_EQ(d.GetDlgItem(CJustificationEditDlg::IDC_HINT)->GetWindowText().str(), "T219101");
                EXPECT_EQ(d.GetDlgItem(CJustificationEditDlg::IDC_TEXT)->GetWindowText().str(),
                          "From the pumping test");
                EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText().str(), "T200001");
                EXPECT_EQ(d.GetDlgItem(IDCANCEL)->GetWindowText().str(), "T200002");
            })
            .SetText(CJustificationEditDlg::IDC_TEXT, text)
            .Ok();
    };
    // Edited, then the list cancelled: nothing reaches the model.
    EXPECT_EQ(Run(nullptr, G::kAllModelGroups, 0,
                  [&](ModalScript& script, ModalScript::DialogSteps& s) {
                      edit(script, s, 1, "Two lines\r\nof text");
                      s.Do([](CDialog& d) {
                          // The edit shows in the list at once, in the same row and with the same
                          // item data.
                          EXPECT_EQ(Rows(d)[1], (Row{"T700001\tTwo lines\r\nof text", kModelRow | 1}));
                          EXPECT_EQ(static_cast<Dlg&>(d).m_list.GetCount(), 6);
                      });
                      s.Cancel();
                  }),
              IDCANCEL);
    // Compares all records, so a change to any other one would show up as well.
    EXPECT_EQ(m.m_justifications, before);
    // Edited and accepted.
    EXPECT_EQ(Run(nullptr, G::kAllModelGroups, 0,
                  [&](ModalScript& script, ModalScript::DialogSteps& s) {
                      edit(script, s, 1, "Two lines\r\nof text");
                      s.Ok();
                  }),
              IDOK);
    // Stored exactly as typed, line break included. With all model groups shown, no mark is added.
    EXPECT_EQ(m.GetJustification(1, "")->m_text, "Two lines\r\nof text");
}

TEST_F(JustificationDlgTest, CancellingTheEditorAndDoubleClickingAHeaderChangeNothing) {
    // Without model groups the rows are West's header, its geometry, East's header and its
    // geometry, at indexes 0 to 3.
    Run(nullptr, 0, G::kGeometry, [](ModalScript& script, ModalScript::DialogSteps& s) {
        s.DoubleClick(kList, 0);  // "West": no editor opens
        s.DoubleClick(kList, 1);
        // One editor is scripted for two double-clicks, since the one on the header must not open
        // any.
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "dropped").Cancel();
        s.Do([](CDialog& d) {
            EXPECT_EQ(Rows(d), (std::vector<Row>{{"West", 0xFFFF},
                                                 {"T700007\t" + kDefault, 6},
                                                 {"East", 0x1FFFF},
                                                 {"T700007\t" + kDefault, 0x10006}}));
        });
        s.Cancel();
    });
}

TEST_F(JustificationDlgTest, OkWritesNameAndTextOfEveryShownRecord) {
    // Outdated names in three places: a model record, a phase in the model and the working copy.
    // OK puts the current label into the records that were listed and leaves the others alone.
    m.GetJustification(3, "")->m_name = "Old name";
    m.m_phases[1].GetJustification(6, "")->m_name = "Cell geometry of 1998";
    CPhase copy = m.m_phases[0];
    copy.GetJustification(6, "")->m_name = "Copy's own name";
    // The working copy of a phase gets the phase rows; the model's phases stay as they were.
    Run(&copy, G::kVerticalPathway, G::kGeometry, [](ModalScript& script, ModalScript::DialogSteps& s) {
        // Row 0 is the model's record 3, row 1 the header of the copy and row 2 its geometry
        // record.
        s.DoubleClick(kList, 2);
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Surveyed").Ok();
        s.Ok();
    });
    EXPECT_EQ(m.GetJustification(3, "")->m_name, "T700003");
    EXPECT_EQ(copy.GetJustification(6, "")->m_name, "T700007");
    // A text edited in this list is stored without the changed-marker, although both masks are
    // partial.
    EXPECT_EQ(copy.GetJustification(6, "")->m_text, "Surveyed");
    EXPECT_EQ(m.m_phases[0].GetJustification(6, "")->m_text, kDefault);
    EXPECT_EQ(m.m_phases[1].GetJustification(6, "")->m_name, "Cell geometry of 1998") << "not shown";
    // Without a phase, each phase row goes to its own phase.
    Run(nullptr, 0, G::kGeometry, [](ModalScript& script, ModalScript::DialogSteps& s) {
        // Row 3 is East's geometry record, after West's header and record and East's own header.
        s.DoubleClick(kList, 3);
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "East only").Ok();
        s.Ok();
    });
    EXPECT_EQ(m.m_phases[0].GetJustification(6, "")->m_text, kDefault);
    EXPECT_EQ(m.m_phases[1].GetJustification(6, "")->m_text, "East only");
    // East's record was listed this time, so its old name has been replaced too, even though only
    // the text was edited.
    EXPECT_EQ(m.m_phases[1].GetJustification(6, "")->m_name, "T700007");
}

TEST_F(JustificationDlgTest, AMissingRecordIsAddedWhenItsRowIsShown) {
    // A reference to the vector itself, not to an element, so it stays valid when the dialog adds
    // a record and the vector grows.
    auto& records = m.m_justifications;
    records.erase(std::remove_if(records.begin(), records.end(), [](const CJustification& j) { return j.m_id == 28; }),
                  records.end());
    // The row appears with its label and the default text although the model has no record 28 at
    // this point.
    const std::vector<Row> rows = Shown(nullptr, G::kInventory, 0);
    EXPECT_EQ(rows, (std::vector<Row>{{"T700006\t" + kDefault, kModelRow | 28}}));
    ASSERT_EQ(records.back().m_id, 28) << "the fetch added it although the list was cancelled";
    EXPECT_EQ(records.back().m_text, kDefault);
}

TEST_F(JustificationDlgTest, F1OpensTheHelpOfEachDialog) {
    // Sets the request counter back to zero, so the final count covers this test alone.
    ResetHelpRequests();
    Run(nullptr, G::kAllModelGroups, 0, [](ModalScript& script, ModalScript::DialogSteps& s) {
        // The list and its editor ask for different help contexts, 1060 and 1050. Each is checked
        // right after its own F1, as the next request replaces it.
        s.Help(kList).Do([](CDialog&) { EXPECT_EQ(LastHelpRequest().context, 1060u); });
        s.DoubleClick(kList, 0);
        script.Dialog(IDD_JUSTIFICATION_EDIT)
            .Help(CJustificationEditDlg::IDC_TEXT)
            .Do([](CDialog&) {
                EXPECT_EQ(LastHelpRequest().context, 1050u);
                EXPECT_EQ(LastHelpRequest().command, static_cast<UINT>(HELP_CONTEXT));
            })
            .Cancel();
        s.Cancel();
    });
    // One request from each dialog, so F1 in the editor did not also reach the list behind it.
    EXPECT_EQ(LastHelpRequest().count, 2);
}

TEST_F(JustificationDlgTest, AnInputDialogAsksOnlyWhenItChangedAGroup) {
    {
        // Both masks are zero and the script expects no dialog, so the call must return at once.
        // The scope ends this script before the next one is created.
        ModalScript script;
        JustifyChangedGroups(m, nullptr, 0, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    // Stands for the working copy that an input dialog edits before its own OK.
    CPhase copy = m.m_phases[1];
    ModalScript script;
    script.Dialog(IDD_JUSTIFICATION)
        .Do([](CDialog& d) {
            // The copy is listed as phase 0 although East has index 1 in the model, so its header
            // is 0xFFFF and its record plain 23.
            EXPECT_EQ(Rows(d), (std::vector<Row>{{"East", 0xFFFF}, {"T700029\t" + kDefault, 23}}));
        })
        .DoubleClick(kList, 1)
        .Ok();
    // Both dialogs have to be scripted before the call below, which runs them modally and returns
    // when they are closed.
    script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Rain gauge").Ok();
    JustifyChangedGroups(m, &copy, 0, G::kInfiltration);
    EXPECT_TRUE(script.Finished()) << script.Report();
    // The edit lands in the copy that was passed in. The model's own phase keeps the default text.
    EXPECT_EQ(copy.GetJustification(23, "")->m_text, "Rain gauge");
    EXPECT_EQ(m.m_phases[1].GetJustification(23, "")->m_text, kDefault);
}

// The main menu's View Justification: every group; accepting a changed text is an edit.
class ViewJustificationTest : public StartedProgram {
protected:
    // Looks the item up by its command id, not by its position, and reads the state the user would
    // see in the menu.
    bool Enabled(UINT command) {
        return !(CMenu::FromHandle(theApp.m_hMainMenu)->GetMenuState(command, MF_BYCOMMAND) & MF_GRAYED);
    }
};

TEST_F(ViewJustificationTest, AnAcceptedChangeEnablesSave) {
    const CLandfillModel& model = theApp.m_model;
    // Save has to be off at the start, or the last check would pass without the edit having done
    // anything.
    ASSERT_FALSE(Enabled(ID_FILE_SAVE));
    {
        ModalScript script;
        script.Dialog(IDD_JUSTIFICATION)
            .Do([&](CDialog& d) {
                const std::vector<Row> rows = Rows(d);
                // The vertical pathway accounts for the two extra rows, records 5 and 4.
                EXPECT_EQ(Ids(rows, 0xFFFF).size(), model.m_hasVerticalPathway ? 8u : 6u);
                // Counts the headers, one for each phase. Model rows are not counted, as their low
                // word is a record id.
                EXPECT_EQ(
                    std::count_if(rows.begin(), rows.end(), [](const Row& r) { return (r.data & 0xFFFF) == 0xFFFF; }),
                    static_cast<long>(model.m_phases.size()));
            })
            .Ok();
        // SendMessage returns only after the command has been handled, so the list has been opened
        // and closed by the time the script is checked.
        theApp.MainFrame()->SendMessage(WM_COMMAND, ID_VIEW_JUSTIFICATION, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
        // Accepting the list unchanged writes the same names and texts back, which must not count
        // as an edit.
        EXPECT_FALSE(Enabled(ID_FILE_SAVE)) << "nothing changed";
    }
    {
        ModalScript script;
        // Row 0 is the model's first record. The list's OK is queued before the editor's steps but
        // runs after the editor has closed.
        script.Dialog(IDD_JUSTIFICATION).DoubleClick(kList, 0).Ok();
        script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Checked again").Ok();
        theApp.MainFrame()->SendMessage(WM_COMMAND, ID_VIEW_JUSTIFICATION, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    // The menu's list shows all groups, so the text arrives without the changed-marker.
    EXPECT_EQ(theApp.m_model.GetJustification(0, "")->m_text, "Checked again");
    EXPECT_TRUE(Enabled(ID_FILE_SAVE));
}

}  // namespace
