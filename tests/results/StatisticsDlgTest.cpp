// The statistics dialog on a small model whose results the test fills in: which stored record
// each menu choice, phase and slice shows, the percentile display rule, the menus after each
// kind of run, and the cases without a record.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "platform/Menu.h"
#include "resources/Resources.h"
#include "results/PercentileRule.h"
#include "results/StatisticsDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"

namespace {

using Dlg = CStatisticsDlg;

// The summary's value edits without the count of realisations.
constexpr int kSummaryEdits[5] = {Dlg::IDC_MEAN, Dlg::IDC_STANDARD_DEVIATION, Dlg::IDC_VARIANCE, Dlg::IDC_MINIMUM,
                                  Dlg::IDC_MAXIMUM};

// A record whose values tell where it came from: percentile i holds tag + i, the summary
// values tag + 7 to tag + 11.
CResultStats Record(int tag) {
    // The percentiles are assigned by index, so this relies on a default CResultStats already
    // holding at least seven of them. Index 0 is the 1 % level and index 6 the 99 % level, so a
    // record with tag 10112 has 10112 as its 1 % value, 10115 as its median and 10119 as its mean.
    CResultStats s;
    for (int i = 0; i < 7; ++i) s.m_percentiles[static_cast<size_t>(i)] = tag + i;
    s.m_mean = tag + 7;
    s.m_sd = tag + 8;
    s.m_variance = tag + 9;
    s.m_min = tag + 10;
    s.m_max = tag + 11;
    return s;
}

// Tags: kind * 10000 + phase (or point) * 1000 + contaminant * 100 + output time * 12, so that no
// two records share a value.
int Tag(int kind, int owner, int c, int t) { return kind * 10000 + owner * 1000 + c * 100 + t * 12; }

using Table = std::vector<std::vector<CResultStats>>;
// The outer index is the contaminant and the inner one the output time. Fill(2, 1, 4, 7)[3][4]
// gets tag 20000 + 1000 + 300 + 48 = 21348. A record uses the twelve numbers from its tag to tag +
// 11, hence the step of 12 between times; seven times end at 72 + 11 = 83, below the step of 100
// between contaminants.
Table Fill(int kind, int owner, int contaminants, int times) {
    Table table(static_cast<size_t>(contaminants));
    for (int c = 0; c < contaminants; ++c)
        for (int t = 0; t < times; ++t) table[static_cast<size_t>(c)].push_back(Record(Tag(kind, owner, c, t)));
    return table;
}
// Builds a one-dimensional result whose index is either the contaminant (step 100) or the output
// time (step 12). The steps are those of Tag, so an entry equals Tag with the other index at 0:
// Series(7, 1, 4, 100)[3] has tag 71300 and Series(12, 1, 7, 12)[4] has tag 121048.
std::vector<CResultStats> Series(int kind, int owner, int count, int step) {
    std::vector<CResultStats> v;
    for (int i = 0; i < count; ++i) v.push_back(Record(kind * 10000 + owner * 1000 + i * step));
    return v;
}

// Reads the edits in the order of kPercentileValueIds, which runs from 99 % at the top to 1 % at
// the bottom, the reverse of the order in m_percentiles.
std::vector<std::string> PercentileColumn(CDialog& d) {
    std::vector<std::string> v;
    for (int id : Dlg::kPercentileValueIds) v.push_back(Text(d, id));
    return v;
}
// The order of kSummaryEdits is that of the summary values in Record, so the result can be
// compared with ExpectedSummary entry by entry.
std::vector<std::string> SummaryColumn(CDialog& d) {
    std::vector<std::string> v;
    for (int id : kSummaryEdits) v.push_back(Text(d, id));
    return v;
}
// Row r shows percentile 6 - r, so tag 21348 gives "21354" in the first row and "21348" in the
// last. It fits a dialog that shows all seven levels, which takes more than 1000 realisations. The
// tags used have at most six digits; a longer number would be displayed with an exponent, as
// 1.23457E+06 is for 1234567.
std::vector<std::string> Expected(int tag) {
    std::vector<std::string> v;
    for (int r = 0; r < 7; ++r) v.push_back(std::to_string(tag + 6 - r));
    return v;
}
// Offsets 7 to 11 are the mean, standard deviation, variance, minimum and maximum that Record
// stores behind the percentiles.
std::vector<std::string> ExpectedSummary(int tag) {
    std::vector<std::string> v;
    for (int i = 7; i <= 11; ++i) v.push_back(std::to_string(tag + i));
    return v;
}
// The columns expected when there is nothing to show: seven percentile rows here, five summary
// rows below. The count of realisations is in neither.
const std::vector<std::string> kDashes7(7, "---");
const std::vector<std::string> kDashes5(5, "---");

// The menu bar as the user sees it: the Qt bar's top-level items and their popups.
QMenuBar* Bar(CDialog& d) { return qobject_cast<QMenuBar*>(MenuBarSync::MenuBarOf(&d)); }

// Looks through the popups of the menu bar for the item that carries this command id. It returns
// null if there is no bar or no such item, and then leaves *popupAction as it was, so callers
// start it at null.
QAction* FindAction(CDialog& d, UINT id, QAction** popupAction) {
    QMenuBar* bar = Bar(d);
    if (!bar) return nullptr;
    for (QAction* top : bar->actions()) {
        QMenu* popup = top->menu();
        if (!popup) continue;
        // Opening a popup emits this signal before its items are seen, so emitting it here lets
        // whatever is connected bring them up to date first. Without it the enabled and checked
        // states read below could be those from before the last choice.
        emit popup->aboutToShow();
        // An action without data converts to 0, so separators do not match a command id. Items
        // that open a further popup are passed over because they are not commands.
        for (QAction* a : popup->actions())
            if (a->data().toUInt() == id && !a->menu()) {
                *popupAction = top;
                return a;
            }
    }
    return nullptr;
}

// Chooses a command as a user would, which works only for an enabled item of an enabled popup.
void Choose(CDialog& d, UINT id) {
    // The assertions below leave only this helper when they fail; the calling step goes on. They
    // are still needed as a stop here, because trigger() must not be reached through a null
    // pointer.
    QAction* popup = nullptr;
    QAction* item = FindAction(d, id, &popup);
    ASSERT_NE(item, nullptr) << "no menu item " << id;
    ASSERT_TRUE(popup->isEnabled()) << "the popup of " << id << " is greyed";
    ASSERT_TRUE(item->isEnabled()) << "item " << id << " is greyed";
    item->trigger();
    // Handles the events that the command has posted, so that callers can read the edits, the
    // title and the menus directly after Choose returns.
    QApplication::processEvents();
}

// True needs both the item and its popup enabled, as a user cannot reach an item in a greyed
// popup. An id that is not in the menus also gives false, so a false result covers both greyed and
// unlisted commands.
bool ItemEnabled(CDialog& d, UINT id) {
    QAction* popup = nullptr;
    QAction* item = FindAction(d, id, &popup);
    return item && item->isEnabled() && popup->isEnabled();
}
// An id that is not in the menus counts as unchecked. The state of the popup plays no part, so a
// check mark is also seen inside a greyed popup.
bool ItemChecked(CDialog& d, UINT id) {
    QAction* popup = nullptr;
    QAction* item = FindAction(d, id, &popup);
    return item && item->isChecked();
}
// Returns the titles in bar order, including those of greyed popups. It needs a dialog that has a
// menu bar, as the result of Bar is used unchecked.
std::vector<std::string> PopupTitles(CDialog& d) {
    std::vector<std::string> v;
    for (QAction* a : Bar(d)->actions()) v.push_back(a->text().toStdString());
    return v;
}

// Google Test builds a new fixture for each test, so a test may change the model m freely. What it
// changes has to be set before the dialog is opened, because the dialog works on a pointer to m.
class StatisticsDlgTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        // Reset comes before the rest because the lines below adjust the first phase and the
        // contaminants it leaves behind. If it fails, the assertion ends the set-up and Google
        // Test skips the test body.
        ASSERT_TRUE(m.Reset());
        // Makes "East" phase 1. Two phases are the least with which the phase combo can be used,
        // and they let a test tell a phase's own records from those of phase 0.
        m.AddPhase(3000, 1000, 400, 300, "East");
        // The liner types decide whether Base of Liner can be chosen: type 0 greys it for phase 0,
        // type 2 enables it for phase 1. Tests that need this quantity must select phase 1 first.
        m.m_phases[0].m_liner.m_linerType = 0;
        m.m_phases[1].m_liner.m_linerType = 2;
        // Only contaminants 1 and 3 are included, so a position in the menu differs from the index
        // in the model. The second menu item stands for index 3; code that mixed the two up would
        // show a record with another tag.
        for (CContaminant& c : m.m_contaminants) c.m_included = false;
        m.m_contaminants[1].m_included = true;
        m.m_contaminants[3].m_included = true;
        // Slices and output times are numbered differently for the same reason: the third slice,
        // 300, has position 2 in this list but output time 4. The two lists must stay equally long
        // and in step.
        m.m_timeSlices = {30, 100, 300, 1000, 20000};
        // Output times 0, 30, 50, 100, 300, 1000, 20000: the slices at 1, 3, 4, 5, 6.
        m.m_sliceIndices = {1, 3, 4, 5, 6};
        // One more than 1000, the count from which the 1 % and 99 % levels are shown too, so by
        // default no percentile row is dashes.
        m.m_resultsRun.m_realisations = 1001;
        const int n = 4;  // results for the first four contaminants
        // Both phases get every kind of record, even base-of-liner results for phase 0, whose
        // liner type does not allow them. Dashes for that choice therefore come from the dialog's
        // own rule and not from an empty table.
        for (int p = 0; p < 2; ++p) {
            CPhase& ph = m.m_phases[static_cast<size_t>(p)];
            ph.m_stats[SeriesId::SourceConc].m_table = Fill(1, p, n, 7);
            ph.m_stats[SeriesId::LinerBaseConc].m_table = Fill(2, p, n, 7);
            ph.m_stats[SeriesId::UnsatBaseConc].m_table = Fill(3, p, n, 7);
            ph.m_stats[SeriesId::VerticalBaseConc].m_table = Fill(4, p, n, 7);
            // Peak times have one record per contaminant and no output time, hence four entries
            // with step 100. The series below have one record per output time and no contaminant,
            // hence seven entries with step 12.
            ph.m_stats[SeriesId::UnsatPeakTime].m_series = Series(7, p, n, 100);
            ph.m_stats[SeriesId::HeadOnEbs].m_series = Series(11, p, 7, 12);
            ph.m_stats[SeriesId::EbsLeakage].m_series = Series(12, p, 7, 12);
            ph.m_stats[SeriesId::Dilution].m_series = Series(13, p, 7, 12);
            ph.m_stats[SeriesId::AquiferFlow].m_series = Series(14, p, 7, 12);
            // The maximum head is a single record per phase, with neither contaminant nor time, so
            // its tag is 150000 for phase 0 and 151000 for phase 1.
            ph.m_stats[SeriesId::MaxHead].m_record = Record(Tag(15, p, 0, 0));
            ph.m_stats[SeriesId::TreatmentFlow].m_series = Series(16, p, 7, 12);
            ph.m_stats[SeriesId::Breakout].m_series = Series(17, p, 7, 12);
        }
        // Results at plan points belong to the point and not to a phase, so the point's index
        // takes the owner's place in the tag: kind 5 for concentrations, kind 8 for peak times.
        for (size_t i = 0; i < m.m_planPoints.size(); ++i) {
            CPlanPoint& pt = m.m_planPoints[i];
            pt.m_concStats = Fill(5, static_cast<int>(i), n, 7);
            pt.m_peakTimeStats = Series(8, static_cast<int>(i), n, 100);
        }
    }

    // Opens the dialog, takes the steps on it and closes it with OK.
    void Open(const std::function<void(ModalScript::DialogSteps&)>& steps) {
        // The whole script is written before the dialog exists, because DoModal does not return
        // until the dialog is closed. Ok comes after the caller's steps so that it is the last one
        // and ends the modal loop.
        ModalScript script;
        ModalScript::DialogSteps& dialog = script.Dialog(IDD_STATISTICS);
        steps(dialog);
        dialog.Ok();
        // The steps run inside DoModal, while script, steps and dlg are all still in scope; this
        // is why the lambdas of the tests may capture their locals by reference.
        Dlg dlg(&m, nullptr);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
    // The same with checks only.
    void OpenAndCheck(const std::function<void(Dlg&)>& checks) {
        // The cast holds because the dialog that the script drives here is the Dlg created in
        // Open.
        Open([&](ModalScript::DialogSteps& s) { s.Do([&](CDialog& d) { checks(static_cast<Dlg&>(d)); }); });
    }

    // Goes from the phase to its plan point through m_planPointIndex, since phases and plan points
    // are numbered separately.
    std::string PointName(int phase) {
        return m.m_planPoints[static_cast<size_t>(m.m_phases[static_cast<size_t>(phase)].m_planPointIndex)].m_name;
    }

    CLandfillModel m;
};

TEST_F(StatisticsDlgTest, EachQuantityShowsItsRecordForTheChosenPhaseContaminantAndSlice) {
    // Phase 1 ("East"), contaminant 3 (the second included one), slice 3 (output time 4).
    const int p = 1, c = 3, t = 4;
    // The compliance point's records are stored under this plan point index, so its tags use it in
    // place of the phase number.
    const int eastPoint = m.m_phases[1].m_planPointIndex;
    struct Case {
        UINT id;
        // The tag of the record that must be shown, which fixes all seven percentiles and all five
        // summary values at once.
        int tag;
        std::string description;  // after "T226027", before the contaminant and the count
        bool contaminantNamed;
    };
    // The tags name just the indices a quantity depends on. Source uses all of them: 10000 + 1000
    // + 300 + 48 = 11348, so its rows run from 11354 down to 11348. The receptor is plan point 0
    // whatever the phase, times leave out the slice (71300 for the first), and hydraulic
    // quantities leave out the contaminant (111048 for the head).
    const std::vector<Case> cases = {
        {Dlg::ID_SOURCE, Tag(1, p, c, t), "T226028", true},
        {Dlg::ID_LINER_BASE, Tag(2, p, c, t), "T226053", true},
        {Dlg::ID_UNSAT_BASE, Tag(3, p, c, t), "T226029", true},
        {Dlg::ID_VERTICAL_BASE, Tag(4, p, c, t), "T226030", true},
        {Dlg::ID_COMPLIANCE_POINT, Tag(5, eastPoint, c, t), "T226032 " + PointName(p), true},
        {Dlg::ID_RECEPTOR, Tag(5, 0, c, t), "T226031", true},
        {Dlg::ID_TIME_UNSAT, 70000 + p * 1000 + c * 100, "T226020 T226019", true},
        {Dlg::ID_TIME_COMPLIANCE_POINT, 80000 + eastPoint * 1000 + c * 100, "T226020 T226046", true},
        {Dlg::ID_TIME_RECEPTOR, 80000 + c * 100, "T226020 T226017", true},
        {Dlg::ID_HEAD_ON_EBS, 110000 + p * 1000 + t * 12, "T226037", false},
        {Dlg::ID_EBS_LEAKAGE, 120000 + p * 1000 + t * 12, "T226038", false},
        {Dlg::ID_DILUTION, 130000 + p * 1000 + t * 12, "T226039", false},
        {Dlg::ID_AQUIFER_FLOW, 140000 + p * 1000 + t * 12, "T226040", false},
        {Dlg::ID_TREATMENT_FLOW, 160000 + p * 1000 + t * 12, "T226049", false},
        {Dlg::ID_BREAKOUT, 170000 + p * 1000 + t * 12, "T226051", false},
    };
    // Maximum Head is listed only after a head-only run (below).
    const std::string name = m.m_contaminants[3].m_name;
    // The second included contaminant, the second phase and the third slice, then each quantity.
    Open([&](ModalScript::DialogSteps& s) {
        // The command id is offset by the contaminant's index in the model, 3, and not by its
        // position among the included ones.
        s.Do([&](CDialog& d) { Choose(d, Dlg::ID_FIRST_CONTAMINANT + 3); })
            .Select(Dlg::IDC_PHASES, 1)
            .Select(Dlg::IDC_TIME_SLICES, 2);
        // All quantities are chosen in the one open dialog, and the contaminant, phase and slice
        // are not set again. The cases thus also show that these choices outlast quantities that
        // do not use them: the head after the time results must still be that of slice 3.
        s.Do([&](CDialog& dialog) {
            Dlg& d = static_cast<Dlg&>(dialog);
            for (const Case& k : cases) {
                SCOPED_TRACE("quantity " + std::to_string(k.id));
                Choose(d, k.id);
                EXPECT_EQ(d.m_quantity, k.id);
                EXPECT_EQ(PercentileColumn(d), Expected(k.tag));
                EXPECT_EQ(SummaryColumn(d), ExpectedSummary(k.tag));
                // A concentration names its unit beside the contaminant.
                const bool concentration = k.id >= Dlg::ID_FIRST_CONCENTRATION && k.id <= Dlg::ID_LAST_CONCENTRATION;
                // The title has three endings: nothing for a hydraulic quantity, a text that takes
                // the name and adds the unit for a concentration, and the bare name in brackets
                // for a time.
                const std::string contaminant = !k.contaminantNamed ? ""
                                                : concentration     ? "T226054 " + name
                                                                    : " (" + name + ")";
                // The Test language gives each text as its number followed by its arguments, so
                // the title shows which texts were joined and in what order. For the source it is
                // T226027, T226028, T226054 with the name, then T226041 with the count.
                EXPECT_EQ(Text(d, Dlg::IDC_TITLE), "T226027" + k.description + contaminant + "T226041 1001");
                EXPECT_EQ(Text(d, Dlg::IDC_REALISATIONS), "1001");
                // The check mark moves with the choice.
                for (const Case& other : cases) EXPECT_EQ(ItemChecked(d, other.id), other.id == k.id) << other.id;
            }
        });
    });
}

// In English every quantity the dialog shows names its unit in its title, as the report does;
// the dilution factor has none.
TEST_F(StatisticsDlgTest, EveryTitleNamesTheUnitOfItsQuantity) {
    // The language table is shared by the whole program, so the Test language is loaded again at
    // the end; other tests compare against its numbers.
    ASSERT_TRUE(theLanguageTable.Load("English"));
    const std::pair<UINT, const char*> cases[] = {
        {Dlg::ID_SOURCE, "mg/l)"},           {Dlg::ID_LINER_BASE, "mg/l)"},
        {Dlg::ID_UNSAT_BASE, "mg/l)"},       {Dlg::ID_VERTICAL_BASE, "mg/l)"},
        {Dlg::ID_COMPLIANCE_POINT, "mg/l)"}, {Dlg::ID_RECEPTOR, "mg/l)"},
        {Dlg::ID_TIME_UNSAT, "(years)"},     {Dlg::ID_TIME_COMPLIANCE_POINT, "(years)"},
        {Dlg::ID_TIME_RECEPTOR, "(years)"},  {Dlg::ID_HEAD_ON_EBS, "(m)"},
        {Dlg::ID_EBS_LEAKAGE, "(l/day)"},    {Dlg::ID_AQUIFER_FLOW, "(m3/year)"},
        {Dlg::ID_TREATMENT_FLOW, "(l/day)"}, {Dlg::ID_BREAKOUT, "(l/day)"},
    };
    // Contaminant 1 is the first included one and so the one chosen when the dialog opens.
    const std::string name = m.m_contaminants[1].m_name;
    Open([&](ModalScript::DialogSteps& s) {
        // Phase 1 is needed because Base of Liner is greyed for phase 0, and Choose fails on a
        // greyed item.
        s.Select(Dlg::IDC_PHASES, 1).Do([&](CDialog& d) {
            for (const auto& [id, unit] : cases) {
                Choose(d, id);
                const std::string title = Text(d, Dlg::IDC_TITLE);
                // Cuts off the part about the realisations, so that the unit has to stand with the
                // quantity. "Statistics of the leachate head on the barrier (m) from 1001
                // realisations" is searched up to "(m)". If " from " does not occur, the whole
                // title is searched.
                const std::string quantity = title.substr(0, title.find(" from "));
                EXPECT_NE(quantity.find(unit), std::string::npos) << id << ": " << title;
                // The string is built to compare characters and not pointers. The unit has no
                // opening bracket in the table because the contaminant's name stands between the
                // bracket and the unit.
                if (std::string(unit) == "mg/l)") {
                    EXPECT_NE(quantity.find("(" + name + ", mg/l)"), std::string::npos) << title;
                }
            }
        });
    });
    theLanguageTable.Load("Test");
}

TEST_F(StatisticsDlgTest, PercentilesFollowTheRealisationCount) {
    // The tag is 10000 + 0 + 100 + 12 = 10112, so the median is 10115 and the 99 % value 10118.
    const int tag = Tag(1, 0, 1, 1);  // source of phase 0, first included contaminant, first slice
    const std::string v99 = std::to_string(tag + 6), v95 = std::to_string(tag + 5), v90 = std::to_string(tag + 4),
                      v50 = std::to_string(tag + 3), v10 = std::to_string(tag + 2), v5 = std::to_string(tag + 1),
                      v1 = std::to_string(tag);
    struct Case {
        int realisations;
        std::vector<std::string> column;  // 99 % down to 1 %
    };
    // The counts lie in pairs on either side of each limit: 10 % and 90 % need more than 100
    // realisations, 5 % and 95 % more than 200, 1 % and 99 % more than 1000. The median is shown
    // in all of them.
    const Case cases[] = {
        {100, {"---", "---", "---", v50, "---", "---", "---"}}, {101, {"---", "---", v90, v50, v10, "---", "---"}},
        {200, {"---", "---", v90, v50, v10, "---", "---"}},     {201, {"---", v95, v90, v50, v10, v5, "---"}},
        {1000, {"---", v95, v90, v50, v10, v5, "---"}},         {1001, {v99, v95, v90, v50, v10, v5, v1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.realisations);
        m.m_resultsRun.m_realisations = k.realisations;
        OpenAndCheck([&](Dlg& d) {
            EXPECT_EQ(PercentileColumn(d), k.column);
            // The summary and the labels do not follow the percentile rule: at 100 realisations
            // the 99 % row keeps its label beside the dashes.
            EXPECT_EQ(SummaryColumn(d), ExpectedSummary(tag));
            EXPECT_EQ(Text(d, Dlg::IDC_REALISATIONS), std::to_string(k.realisations));
            EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_99_LABEL), "T226001 99");
            EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_50_LABEL), "T226001 50");
            EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_1_LABEL), "T226001 1");
        });
    }
}

TEST_F(StatisticsDlgTest, DeterministicRunShowsTheSingleValueOnly) {
    m.m_resultsRun.m_deterministic = true;
    m.m_resultsRun.m_realisations = 1;
    m.m_realisationCount = 5000;  // the setting, which a deterministic run does not follow
    // The single value is taken from the median's place in the record, 10112 + 3 = 10115, and it
    // is shown in the 50 % row under a label of its own.
    const int tag = Tag(1, 0, 1, 1);
    OpenAndCheck([&](Dlg& d) {
        EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_50_LABEL), "T226021");
        EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_95_LABEL), "T226001 95");
        EXPECT_EQ(PercentileColumn(d),
                  std::vector<std::string>({"---", "---", "---", std::to_string(tag + 3), "---", "---", "---"}));
        EXPECT_EQ(SummaryColumn(d), kDashes5);
        EXPECT_EQ(Text(d, Dlg::IDC_REALISATIONS), "1");
        // A deterministic run replaces the text with the count of realisations by another one, so
        // exactly one of the two numbers may be in the title.
        EXPECT_NE(Text(d, Dlg::IDC_TITLE).find("T226055"), std::string::npos);
        EXPECT_EQ(Text(d, Dlg::IDC_TITLE).find("T226041"), std::string::npos);
    });
}

// In English the title is a sentence: the series' name in lower case inside it, the count in
// words that fit it.
TEST_F(StatisticsDlgTest, TheTitleReadsAsASentence) {
    ASSERT_TRUE(theLanguageTable.Load("English"));
    const std::string name = m.m_contaminants[1].m_name;
    struct Case {
        UINT id;
        int realisations;
        bool deterministic;
        std::string title;
    };
    // The second case has too few realisations for any level but the median, yet its title is
    // complete. The last two both have a count of 1: the run kind, not the count, decides between
    // "one realisation" and "a deterministic run".
    const Case cases[] = {
        {Dlg::ID_HEAD_ON_EBS, 1001, false, "Statistics of the leachate head on the barrier (m) from 1001 realisations"},
        {Dlg::ID_TIME_RECEPTOR, 20, false,
         "Statistics of the time of the peak concentration at the receptor (years) (" + name +
             ") from 20 realisations"},
        {Dlg::ID_SOURCE, 1, false,
         "Statistics of the concentration in the source (" + name + ", mg/l) from one realisation"},
        {Dlg::ID_EBS_LEAKAGE, 1, true,
         "Statistics of the leakage through the barrier (l/day) from a deterministic run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        m.m_resultsRun.m_realisations = c.realisations;
        m.m_resultsRun.m_deterministic = c.deterministic;
        OpenAndCheck([&](Dlg& d) {
            Choose(d, c.id);
            EXPECT_EQ(Text(d, Dlg::IDC_TITLE), c.title);
        });
    }
    theLanguageTable.Load("Test");
}

TEST_F(StatisticsDlgTest, FixedTextsAndTheTimeSliceList) {
    OpenAndCheck([&](Dlg& d) {
        EXPECT_EQ(d.GetWindowText().str(), "T226000");
        EXPECT_EQ(Text(d, IDOK), "T200001");
        EXPECT_EQ(Text(d, IDHELP), "T200003");
        EXPECT_EQ(Text(d, Dlg::IDC_PERCENTILE_GROUP), "T226042");
        EXPECT_EQ(Text(d, Dlg::IDC_SUMMARY_GROUP), "T226043");
        EXPECT_EQ(Text(d, Dlg::IDC_TIME_SLICE_LABEL), "T226013");
        std::vector<std::string> labels;
        for (int id : Dlg::kSummaryLabelIds) labels.push_back(Text(d, id));
        EXPECT_EQ(labels, std::vector<std::string>({"T226004", "T226005", "T226006", "T226002", "T226003", "T226007"}));
        std::vector<std::string> slices;
        // This m_timeSlices is the dialog's combo box; the model's member of the same name holds
        // the times themselves.
        for (int i = 0; i < d.m_timeSlices.GetCount(); ++i) {
            CString s;
            d.m_timeSlices.GetLBText(i, s);
            slices.push_back(s.str());
        }
        // Slices are numbered from 1 in the list although their positions count from 0. The last
        // one has a text of its own without a number, so a fifth slice is not called 5.
        EXPECT_EQ(slices, std::vector<std::string>(
                              {"T226044 1 30", "T226044 2 100", "T226044 3 300", "T226044 4 1000", "T226045 20000"}));
        EXPECT_EQ(d.m_timeSlices.GetCurSel(), 0);
        EXPECT_EQ(d.m_phases.GetCount(), 2);
        EXPECT_EQ(d.m_phases.GetCurSel(), 0);
        // Every value edit is read-only.
        for (int id : Dlg::kPercentileValueIds) EXPECT_TRUE(d.GetDlgItem(id)->GetStyle() & ES_READONLY) << id;
        for (int id : Dlg::kSummaryValueIds) EXPECT_TRUE(d.GetDlgItem(id)->GetStyle() & ES_READONLY) << id;
    });
}

TEST_F(StatisticsDlgTest, MenusAfterEachKindOfRun) {
    struct Case {
        const char* name;
        RunKind kind;
        // The quantity that the dialog has chosen by itself on opening, which has to be one the
        // run has results for.
        UINT initial;
        std::vector<std::string> popups;
        std::vector<UINT> hydraulicItems;
        bool concentrationsEnabled;
    };
    // In menu order, as the items are compared one by one. Maximum Head is not among them, since
    // it is listed after a head-only run alone.
    const std::vector<UINT> allHydraulics = {Dlg::ID_HEAD_ON_EBS,  Dlg::ID_EBS_LEAKAGE,    Dlg::ID_DILUTION,
                                             Dlg::ID_AQUIFER_FLOW, Dlg::ID_TREATMENT_FLOW, Dlg::ID_BREAKOUT};
    const Case cases[] = {
        {"full",
         RunKind::MonteCarlo,
         Dlg::ID_SOURCE,
         {"T226008", "T226009", "T226012", "T226011"},
         allHydraulics,
         true},
        {"head only",
         RunKind::HeadOnly,
         Dlg::ID_MAX_HEAD,
         {"T226008", "T226009", "T226012"},
         {Dlg::ID_MAX_HEAD},
         false},
        {"hydraulics only",
         RunKind::HydraulicsOnly,
         Dlg::ID_HEAD_ON_EBS,
         {"T226008", "T226009", "T226012"},
         allHydraulics,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m.m_runKind = k.kind;
        OpenAndCheck([&](Dlg& d) {
            EXPECT_EQ(d.m_quantity, k.initial);
            EXPECT_TRUE(ItemChecked(d, k.initial));
            EXPECT_EQ(PopupTitles(d), k.popups);
            // Position 2 is the hydraulics popup in all three cases. The time popup comes last in
            // the bar, so leaving it out does not shift the others.
            CMenu* hydraulics = d.m_menu.GetSubMenu(2);
            std::vector<UINT> items;
            for (int i = 0; i < hydraulics->GetMenuItemCount(); ++i) items.push_back(hydraulics->GetMenuItemID(i));
            EXPECT_EQ(items, k.hydraulicItems);
            // After a run without concentrations this popup stays in the bar but is greyed, unlike
            // the time popup, which is left out.
            EXPECT_EQ(Bar(d)->actions()[1]->isEnabled(), k.concentrationsEnabled) << "Concentrations popup";
            const bool hydraulic = k.initial >= Dlg::ID_FIRST_HYDRAULICS;
            EXPECT_EQ(Bar(d)->actions()[0]->isEnabled(), !hydraulic) << "contaminant popup";
            EXPECT_EQ(Enabled(d, Dlg::IDC_TIME_SLICES), k.initial != Dlg::ID_MAX_HEAD) << "slice combo";
            // These two items are listed but greyed after a hydraulics-only run, so the list of
            // items compared above does not tell the whole state.
            if (k.kind == RunKind::HydraulicsOnly) {
                EXPECT_FALSE(ItemEnabled(d, Dlg::ID_DILUTION));
                EXPECT_FALSE(ItemEnabled(d, Dlg::ID_AQUIFER_FLOW));
                EXPECT_TRUE(ItemEnabled(d, Dlg::ID_BREAKOUT));
            }
            // Maximum Head has the single record 150000. The other two start at the first slice,
            // output time 1: 10112 for the source, which also takes contaminant 1, and 110012 for
            // the head.
            const int tag = k.initial == Dlg::ID_MAX_HEAD ? Tag(15, 0, 0, 0)
                            : k.initial == Dlg::ID_SOURCE ? Tag(1, 0, 1, 1)
                                                          : 110000 + 12;
            EXPECT_EQ(PercentileColumn(d), Expected(tag));
            EXPECT_EQ(Text(d, Dlg::IDC_TITLE).find(m.m_contaminants[1].m_name) != std::string::npos, !hydraulic);
        });
    }
}

TEST_F(StatisticsDlgTest, ChoicesChangeWhatIsEnabled) {
    // Set before the dialog opens, so that the first step already sees the item greyed.
    m.m_hasVerticalPathway = false;
    Open([&](ModalScript::DialogSteps& s) {
        s.Do([&](CDialog& d) {
            EXPECT_FALSE(ItemEnabled(d, Dlg::ID_VERTICAL_BASE)) << "no vertical pathway";
            EXPECT_FALSE(ItemEnabled(d, Dlg::ID_LINER_BASE)) << "phase 0 stores no base-of-liner result";
            EXPECT_TRUE(Enabled(d, Dlg::IDC_PHASES));
            EXPECT_TRUE(ItemChecked(d, Dlg::ID_FIRST_CONTAMINANT + 1));
        });
        s.Select(Dlg::IDC_PHASES, 1);
        s.Do([&](CDialog& d) {
            EXPECT_TRUE(ItemEnabled(d, Dlg::ID_LINER_BASE)) << "phase 1 has a liner of type 2";
            // The choice is made while phase 1 is selected and is left standing, which sets up the
            // change of phase below. The tag is 20000 + 1000 + 100 + 12 = 21112.
            Choose(d, Dlg::ID_LINER_BASE);
            EXPECT_EQ(PercentileColumn(d), Expected(Tag(2, 1, 1, 1)));
        });
        // Back to phase 0 while Base of Liner is chosen: greyed, and no record to show.
        s.Select(Dlg::IDC_PHASES, 0);
        // The quantity stays chosen although its item is now greyed. The dialog must not fall back
        // on the phase's table, which the fixture did fill, with 20112 for this contaminant and
        // slice.
        s.Do([&](CDialog& d) {
            EXPECT_FALSE(ItemEnabled(d, Dlg::ID_LINER_BASE));
            EXPECT_EQ(PercentileColumn(d), kDashes7);
            EXPECT_EQ(SummaryColumn(d), kDashes5);
            // The receptor does not depend on the phase.
            Choose(d, Dlg::ID_RECEPTOR);
            EXPECT_FALSE(Enabled(d, Dlg::IDC_PHASES));
            EXPECT_TRUE(Enabled(d, Dlg::IDC_TIME_SLICES));
            // Another contaminant moves the check mark and the values.
            Choose(d, Dlg::ID_FIRST_CONTAMINANT + 3);
            EXPECT_FALSE(ItemChecked(d, Dlg::ID_FIRST_CONTAMINANT + 1));
            EXPECT_TRUE(ItemChecked(d, Dlg::ID_FIRST_CONTAMINANT + 3));
            // The tag is 50000 + 300 + 12 = 50312: plan point 0, the new contaminant 3 and still
            // the first slice.
            EXPECT_EQ(PercentileColumn(d), Expected(Tag(5, 0, 3, 1)));
            // Time results take no slice; a hydraulic quantity takes no contaminant.
            Choose(d, Dlg::ID_TIME_UNSAT);
            EXPECT_FALSE(Enabled(d, Dlg::IDC_TIME_SLICES));
            EXPECT_TRUE(Enabled(d, Dlg::IDC_PHASES));
            Choose(d, Dlg::ID_BREAKOUT);
            EXPECT_TRUE(Enabled(d, Dlg::IDC_TIME_SLICES));
            EXPECT_FALSE(Bar(d)->actions()[0]->isEnabled());
            EXPECT_EQ(Text(d, Dlg::IDC_TITLE), "T226027T226051T226041 1001");
        });
    });
}

TEST_F(StatisticsDlgTest, OnePhaseLeavesThePhaseComboDisabled) {
    // With one phase there is nothing to choose, so the combo stays disabled even for a quantity
    // that depends on the phase. The second check covers the update that follows a choice.
    m.m_phases.pop_back();
    OpenAndCheck([&](Dlg& d) {
        EXPECT_FALSE(Enabled(d, Dlg::IDC_PHASES));
        Choose(d, Dlg::ID_HEAD_ON_EBS);
        EXPECT_FALSE(Enabled(d, Dlg::IDC_PHASES));
    });
}

TEST_F(StatisticsDlgTest, WithoutAStoredRecordEveryValueIsDashes) {
    struct Case {
        const char* name;
        // Applied to a copy of the model, so each case starts from the full results.
        std::function<void(CLandfillModel&)> change;
        UINT quantity;
        // False expects dashes in all seven rows; true is met as soon as one row has a value.
        bool valuesShown;
    };
    const Case cases[] = {
        {"no included contaminant",
         [](CLandfillModel& x) {
             for (CContaminant& c : x.m_contaminants) c.m_included = false;
         },
         Dlg::ID_SOURCE, false},
        {"no included contaminant, a hydraulic quantity",
         [](CLandfillModel& x) {
             // A hydraulic quantity has no contaminant, so its values must stay visible when none
             // is included.
             for (CContaminant& c : x.m_contaminants) c.m_included = false;
         },
         Dlg::ID_HEAD_ON_EBS, true},
        {"no time slices", [](CLandfillModel& x) { x.m_timeSlices.clear(); }, Dlg::ID_SOURCE, false},
        {"no results yet",
         [](CLandfillModel& x) {
             for (CPhase& p : x.m_phases) {
                 p.m_stats[SeriesId::SourceConc].m_table.clear();
                 p.m_stats[SeriesId::HeadOnEbs].m_series.clear();
             }
         },
         Dlg::ID_HEAD_ON_EBS, false},
        {"slice index past the stored times", [](CLandfillModel& x) { x.m_sliceIndices[0] = 40; }, Dlg::ID_SOURCE,
         false},
        {"receptor without results", [](CLandfillModel& x) { x.m_planPoints[0].m_concStats.clear(); }, Dlg::ID_RECEPTOR,
         false},
        {"a record read with fewer percentiles",
         [](CLandfillModel& x) {
             // The records exist but hold no percentiles, so the dialog has to check the size of a
             // record before it takes a value by index.
             for (auto& row : x.m_phases[0].m_stats[SeriesId::SourceConc].m_table)
                 for (CResultStats& r : row) r.m_percentiles.clear();
         },
         Dlg::ID_SOURCE, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CLandfillModel copy(m);
        // The results and slice indices are assigned one by one, so the cases do not depend on
        // what the copy constructor carries over. The change has to come after this, or the
        // assignments would undo it.
        for (size_t i = 0; i < m.m_phases.size(); ++i) copy.m_phases[i] = m.m_phases[i];
        for (size_t i = 0; i < m.m_planPoints.size(); ++i) {
            copy.m_planPoints[i].m_concStats = m.m_planPoints[i].m_concStats;
            copy.m_planPoints[i].m_peakTimeStats = m.m_planPoints[i].m_peakTimeStats;
        }
        copy.m_sliceIndices = m.m_sliceIndices;
        k.change(copy);
        // The script is written out here because Open works on m and destroys its dialog, while
        // this test needs the changed copy and looks at the dialog's members after it has closed.
        ModalScript script;
        script.Dialog(IDD_STATISTICS)
            .Do([&](CDialog& dialog) {
                Dlg& d = static_cast<Dlg&>(dialog);
                // Choose needs an enabled item, so a quantity that is already the current one is
                // left alone and its item need not be enabled.
                if (d.m_quantity != k.quantity) Choose(d, k.quantity);
                EXPECT_EQ(PercentileColumn(d) != kDashes7, k.valuesShown);
            })
            .Ok();
        Dlg dlg(&copy, nullptr);
        dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        if (std::string(k.name) == "no included contaminant") {
            // An index of -1 stands for no contaminant, and the contaminant popup then exists
            // without items.
            EXPECT_EQ(dlg.m_contaminant, -1);
            EXPECT_EQ(dlg.m_menu.GetSubMenu(0)->GetMenuItemCount(), 0);
        }
    }
}

TEST_F(StatisticsDlgTest, HelpButtonAndF1OpenContext42) {
    // Clears what earlier tests requested, so that the count of 2 below means one request from the
    // button and one from F1 on an edit. The context and command checked are those of the last
    // request.
    ResetHelpRequests();
    Open([](ModalScript::DialogSteps& s) { s.Click(IDHELP).Help(Dlg::IDC_PERCENTILE_99); });
    EXPECT_EQ(LastHelpRequest().context, 42u);
    EXPECT_EQ(LastHelpRequest().command, HELP_CONTEXT);
    EXPECT_EQ(LastHelpRequest().count, 2);
}

TEST(PercentileRule, ShownLevelsByRealisationsAndRunKind) {
    struct Case {
        int realisations;
        bool deterministic;
        std::vector<int> shown;
    };
    // The limits are exclusive: 100 realisations still show the median alone and 101 add 10 % and
    // 90 %. A deterministic run shows the median alone even with 1001.
    const Case cases[] = {
        {1, false, {50}},
        {100, false, {50}},
        {101, false, {10, 50, 90}},
        {201, false, {5, 10, 50, 90, 95}},
        {1001, false, {1, 5, 10, 50, 90, 95, 99}},
        {1001, true, {50}},
    };
    for (const Case& k : cases) {
        std::vector<int> shown;
        // The expected lists are ascending because they follow the order of g_percentiles.
        for (int level : g_percentiles)
            if (IsPercentileShown(level, k.deterministic, k.realisations)) shown.push_back(level);
        EXPECT_EQ(shown, k.shown) << k.realisations << (k.deterministic ? " deterministic" : "");
    }
    CResultStats s;
    s.m_percentiles = {1e-7, 0.5, 2, 1234567, 4, 5, 6};
    // The second argument is the index in m_percentiles and not the level. Index 3 is the median,
    // shown even with 10 realisations, and the text keeps six significant digits.
    EXPECT_EQ(PercentileDisplayText(s, 3, false, 10), "1.23457E+06");
    EXPECT_EQ(PercentileDisplayText(s, 0, false, 5000), "1E-07");
    // The same value as above at 1000 realisations, one too few for the 1 % level. Index 7 lies
    // past the last of the seven and gives dashes at any count.
    EXPECT_EQ(PercentileDisplayText(s, 0, false, 1000), "---");
    EXPECT_EQ(PercentileDisplayText(s, 7, false, 5000), "---");
}

}  // namespace
