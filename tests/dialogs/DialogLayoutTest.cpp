// Every registered dialog template in its states with the English texts: each control's text fits the
// control by the metrics of the dialog font, no two visible controls overlap, and the title
// fits the window. Screenshots of the dialogs are written for a person to look at. The suite
// runs these once more with DejaVu Sans for Arial (tests/dialogs/fonts), into their own folder.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <functional>
#include <set>
#include <sstream>

#include "app/AboutDlg.h"
#include "app/KelmoraApp.h"
#include "app/LanguageDlg.h"
#include "app/RunProgressDlg.h"
#include "dialogs/AquiferDlg.h"
#include "dialogs/CompositeLinerDlg.h"
#include "dialogs/DispersionDlg.h"
#include "dialogs/DistributionDlg.h"
#include "dialogs/DrainageDlg.h"
#include "dialogs/EbsDlg.h"
#include "dialogs/GeometryDlg.h"
#include "dialogs/InfiltrationDlg.h"
#include "dialogs/InventoryDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "dialogs/JustificationGroups.h"
#include "dialogs/LinerDlg.h"
#include "dialogs/LinerLayerDlg.h"
#include "dialogs/PerimeterDlg.h"
#include "dialogs/PhaseDlg.h"
#include "dialogs/PreferencesDlg.h"
#include "dialogs/ProjectInfoDlg.h"
#include "dialogs/ReceptorDlg.h"
#include "dialogs/RetardationDlg.h"
#include "dialogs/SelectPhaseDlg.h"
#include "dialogs/TimeslicesDlg.h"
#include "dialogs/UnsaturatedZoneDlg.h"
#include "dialogs/VerticalPathwayDlg.h"
#include "language/LanguageTable.h"
#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "platform/DialogTemplate.h"
#include "platform/PageSetupDlg.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/AxisRangeDlg.h"
#include "results/PlumeDlg.h"
#include "results/PlumeLegendDlg.h"
#include "results/PrintResultsDlg.h"
#include "results/ResultsChartDlg.h"
#include "results/StatisticsDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

namespace {

// Takes the accelerator markers out of a text, so that it is measured as it is drawn. A doubled
// ampersand stands for a literal one; it is parked as U+0001 while the single ones are removed,
// then put back. "Save && &Close" becomes "Save & Close". Removing first would lose the literal
// one too.
QString Plain(QString text) {
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
}

// Identifies a control in a fault line by its id and text. The text is read through the Qt
// property "text", which serves labels and buttons alike. A group box has no such property, so its
// quoted text comes out empty and its title is added. A widget without a CWnd is given the id 0.
std::string Name(QWidget* w) {
    CWnd* wnd = CWnd::FromHandle(w);
    std::ostringstream out;
    out << (wnd ? wnd->GetDlgCtrlID() : 0) << " \"" << Plain(w->property("text").toString()).toStdString() << "\"";
    if (auto* g = qobject_cast<QGroupBox*>(w)) out << " (group \"" << g->title().toStdString() << "\")";
    return out.str();
}

// What a control's text needs, beside the text itself, for the indicator of a check box or radio.
int IndicatorWidth(QWidget* w) {
    // The widths come from the widget's own style, so they follow whatever style the tests run
    // under. Both parts count: the indicator and the gap between it and the text.
    QStyle* s = w->style();
    if (qobject_cast<QCheckBox*>(w))
        return s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    if (qobject_cast<QRadioButton*>(w))
        return s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
    return 0;
}

// The faults of the dialog's layout as it is shown now.
std::vector<std::string> LayoutFaults(CDialog& d) {
    // Faults are collected rather than asserted, so one run of a dialog reports them together.
    // Three things are gathered in turn: the font and title, the texts that do not fit, and the
    // overlaps.
    std::vector<std::string> faults;
    QWidget* window = d.m_hWnd;
    QWidget* client = d.ClientWidget();
    // This one metric serves for the text of the controls as well, so the measures hold as long as
    // the controls draw in the window's font.
    const QFontMetrics fm(window->font());
    // The templates were laid out with Liberation Sans, whatever fontconfig gives for Arial.
    const QString face = QFontInfo(window->font()).family();
    // A wrong face is only one more fault in the list; the measuring goes on with it, and the
    // other faults are then sizes in that face.
    if (face != "Liberation Sans") faults.push_back("drawn in " + face.toStdString() + ", not in Liberation Sans");
    // The title bar holds the title beside the window's icon and its buttons, in the larger bold
    // font that window managers give titles.
    QFont title = window->font();
    title.setBold(true);
    title.setPixelSize(14);
    const int titleNeed = QFontMetrics(title).horizontalAdvance(window->windowTitle()) + 96;
    if (titleNeed > window->width())
        faults.push_back("title \"" + window->windowTitle().toStdString() + "\" needs " + std::to_string(titleNeed) +
                         " of " + std::to_string(window->width()));

    // The controls of the template; windows the dialog makes itself are its own drawing.
    std::set<int> ids;
    // Without a template the set stays empty and no control passes the filter below, which leaves
    // just the font and the title checked.
    if (const DialogTemplate* t = FindDialogTemplate(d.GetTemplateId()))
        for (const DialogControl& c : t->controls) ids.insert(c.id);
    std::vector<QWidget*> shown;
    // Only direct children are taken, so the inner widgets that Qt builds into a compound control,
    // such as the line edit of a combo box, are not measured as controls.
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* wnd = CWnd::FromHandle(w);
        // isVisibleTo(window) leaves out controls the current state hides, whatever the visibility
        // of the window itself. Hidden ones may share a place with shown ones without being
        // reported.
        if (w->isVisibleTo(window) && wnd && ids.count(wnd->GetDlgCtrlID())) shown.push_back(w);
    }

    for (QWidget* w : shown) {
        const QRect r = w->geometry();
        QSize need;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty()) continue;
            const int frame = l->frameWidth() * 2;
            // The text is wrapped at the label's inner width in a rectangle of practically
            // unlimited height. Too many lines therefore show up as a height that exceeds the
            // label, while a single word that cannot be broken shows up as a width that does.
            const QRect text = fm.boundingRect(QRect(0, 0, r.width() - frame, 1 << 20),
                                               int(l->alignment()) | Qt::TextWordWrap, Plain(l->text()));
            need = QSize(text.width() + frame, text.height() + frame);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            // The 12 pixels allow for the title's inset from the frame. Only the title is measured
            // here; what lies inside the box is left to the overlap check.
            need = QSize(fm.horizontalAdvance(Plain(g->title())) + 12, fm.height());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            // A push button needs 6 pixels beside its text; the other buttons need room for their
            // indicator.
            const int extra = qobject_cast<QPushButton*>(w) ? 6 : IndicatorWidth(w);
            need = QSize(fm.horizontalAdvance(Plain(b->text())) + extra, fm.height());
            // A check box or radio shows its whole text only in the width it asks for.
            if (!qobject_cast<QPushButton*>(w)) need.setWidth(std::max(need.width(), b->sizeHint().width()));
        } else {
            // Edits, lists and other controls have no fixed text to fit, so they skip the size
            // check, but they stay in shown and take part in the overlap check.
            continue;
        }
        if (need.width() > r.width() || need.height() > r.height()) {
            std::ostringstream out;
            out << Name(w) << " needs " << need.width() << "x" << need.height() << ", has " << r.width() << "x"
                << r.height();
            faults.push_back(out.str());
        }
    }

    // A group box holds the controls inside its frame, below its title.
    // So does a frame or a filled rectangle drawn behind other controls.
    auto container = [](QWidget* w) {
        // The label counts as a container only while its text is empty: a label with text is never
        // a background, so a control lying on it is an overlap.
        auto* l = qobject_cast<QLabel*>(w);
        return qobject_cast<QGroupBox*>(w) ||
               (l && l->text().isEmpty() && (l->frameShape() != QFrame::NoFrame || l->autoFillBackground()));
    };
    // Each pair is looked at once, with j starting after i, so an overlap is reported a single
    // time.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            // After this a is the enclosing container if there is one, whichever of the two came
            // first in the child list. Only the local pointers are swapped; the order of shown
            // stays as it was.
            if (container(b) && b->geometry().contains(a->geometry())) std::swap(a, b);
            const QRect ra = a->geometry(), rb = b->geometry();
            // Controls that merely touch pass. QRect works in whole pixels, so rectangles at x 0
            // to 9 and 10 to 19 do not intersect.
            if (!ra.intersects(rb)) continue;
            // Lying wholly inside the container is required. A control that crosses the frame
            // fails this test and falls through to the report.
            if (container(a) && ra.contains(rb)) {
                auto* g = qobject_cast<QGroupBox*>(a);
                if (!g || g->title().isEmpty()) continue;
                // Inside a titled group the strip the title occupies is still taken, with the same
                // 12 pixels as in the size check. A control reaching into it would cover the title
                // and is reported.
                const QRect title(ra.left(), ra.top(), fm.horizontalAdvance(Plain(g->title())) + 12, fm.height());
                if (!title.intersects(rb)) continue;
            }
            faults.push_back(Name(a) + " overlaps " + Name(b));
        }
    }
    return faults;
}

// Puts each fault on an indented line of its own. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// Opens dialogs on a model of its own, m, and records each template id it has opened in m_checked.
// The final comparison with the registered ids depends on that set, so the checks and the
// comparison have to happen in one test: GoogleTest builds a new fixture for each.
class DialogLayoutTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        RegisterProgramResources();
        // The texts to be measured are the English ones. The language table is global, which is
        // why TearDown loads "Test" again for the tests that follow in the same process.
        ASSERT_TRUE(theLanguageTable.Load("English"));
        LoadJustificationCategories();
        CDistribution::LoadMessages();
        ASSERT_TRUE(m.Reset());
        // Where fontconfig gives another face for Arial, its pictures go beside the usual ones.
        QString arial = QFontInfo(QFont("Arial")).family();
        // With DejaVu Sans in place of Arial the folder becomes "layout-arial-as-dejavu-sans", so
        // neither run overwrites the pictures of the other.
        const std::string where =
            arial == "Liberation Sans" ? "" : "-arial-as-" + arial.toLower().replace(' ', '-').toStdString();
        m_folder = std::string(KELMORA_BINARY_DIR) + "/screenshots/layout" + where;
        QDir().mkpath(QString::fromStdString(m_folder));
    }
    void TearDown() override {
        theLanguageTable.Load("Test");
        ProgramFolderFixture::TearDown();
    }

    // Opens the dialog that run makes, checks it as it first shows, saves its picture and
    // cancels it.
    void Check(UINT id, const std::string& state, const std::function<void()>& run) {
        SCOPED_TRACE(std::to_string(id) + " " + state);
        // The id is noted before the dialog runs, so a dialog with faults is reported for these
        // only and not also as unchecked.
        m_checked.insert(id);
        ModalScript script;
        std::vector<std::string> faults;
        // The steps are queued before run() because DoModal does not return until the dialog has
        // closed. The lambda writes to faults by reference, which is fine as run() ends within
        // this function. The state becomes part of the picture's name, so two states of one dialog
        // need different names or the later picture replaces the earlier.
        script.Dialog(id)
            .Do([&](CDialog& d) { faults = LayoutFaults(d); })
            .Screenshot(m_folder + "/" + std::to_string(id) + "-" + state + ".png")
            .Escape();
        run();
        // This has to be checked beside the faults: an empty fault list is also what remains when
        // the dialog never opened.
        EXPECT_TRUE(script.Finished()) << script.Report();
        EXPECT_TRUE(faults.empty()) << "dialog " << id << " " << state << ":" << Join(faults);
    }
    CPhase& Phase() { return m.m_phases[0]; }

    // The run dialog starts its run as it shows, so it is checked from within the run, at its
    // first realisation of many, and STOP ends it.
    void CheckRunDialog() {
        m_checked.insert(IDD_RUN_PROGRESS);
        // The run dialog is given no model when it is constructed, so the settings are made in the
        // application's model instead of m. That model outlives the test, hence the two saved
        // values.
        CLandfillModel& model = theApp.m_model;
        const int realisations = model.m_realisationCount;
        const int deterministic = model.m_deterministicRun;
        model.m_realisationCount = 1001;
        model.m_deterministicRun = 0;
        std::vector<std::string> faults;
        ScriptedRun run;
        run.afterProgress = [&](int r, RunObserver&) {
            // The observer is called again for later realisations that still run before STOP takes
            // effect; these must not measure or click a second time.
            if (r != 0) return;
            CDialog* d = InnermostModalDialog();
            // A failed ASSERT leaves only this lambda, not the test, and then STOP is not clicked.
            ASSERT_NE(d, nullptr);
            faults = LayoutFaults(*d);
            SaveWindowImage(*d, m_folder + "/" + std::to_string(IDD_RUN_PROGRESS) + "-running.png");
            ClickSoon(CRunProgressDlg::IDC_STOP);
        };
        {
            // The inner block takes the installed run away again before the model's settings are
            // put back. ScriptedRun is declared outside it, so it outlives its installation.
            RunInstalled installed(run);
            ModalScript script;
            script.Dialog(IDD_RUN_PROGRESS);
            EXPECT_EQ(CRunProgressDlg(RunKind::MonteCarlo, nullptr).DoModal(), IDCANCEL) << "STOP ends the run";
            EXPECT_TRUE(script.Finished()) << script.Report();
        }
        // The checks above are EXPECTs, which do not return on failure, so these two lines are
        // reached even when the run dialog misbehaves.
        model.m_realisationCount = realisations;
        model.m_deterministicRun = deterministic;
        EXPECT_TRUE(faults.empty()) << "dialog " << IDD_RUN_PROGRESS << " running:" << Join(faults);
    }

    // Every registered template is one the test has opened.
    void ExpectEveryTemplateChecked() {
        // The loop starts from the registry and not from a list kept here, so a newly registered
        // template with controls fails the test until a Check for it is added.
        for (UINT id : RegisteredDialogTemplateIds()) {
            // A form view's template without controls has no layout of its own.
            if (FindDialogTemplate(id)->controls.empty()) continue;
            EXPECT_TRUE(m_checked.count(id)) << "dialog template " << id << " is registered but not checked";
        }
    }

    CLandfillModel m;
    std::string m_folder;
    std::set<UINT> m_checked;
};

// Walks through the dialogs and the states that change their layout. The model m is not reset in
// between: each step sets what its dialog depends on, and the rest carries over, such as the liner
// type left by the last loop that set it.
TEST_F(DialogLayoutTest, EveryTextFitsItsControlAndNoControlsOverlap) {
    for (bool wizard : {false, true}) {
        const std::string mode = wizard ? "wizard" : "dialog";
        // Three drainage kinds with and without the calculated head, in both modes, make 12
        // pictures, named for example "wizard-kind1-head".
        for (int kind : {0, 1, 2}) {
            for (bool head : {false, true}) {
                Phase().m_drainage.m_drainageKind = kind;
                Phase().m_drainage.m_calculateHead = head;
                const std::string state = mode + "-kind" + std::to_string(kind) + (head ? "-head" : "");
                Check(IDD_DRAINAGE, state, [&] { CDrainageDlg(&Phase(), wizard, nullptr).DoModal(); });
            }
        }
        Check(IDD_INFILTRATION, mode, [&] { CInfiltrationDlg(&m, &Phase(), wizard, nullptr).DoModal(); });
        Check(IDD_GEOMETRY, mode, [&] { CGeometryDlg(&m, &Phase(), wizard, nullptr).DoModal(); });
        Check(IDD_INVENTORY, mode, [&] { CInventoryDlg(&m, wizard, nullptr).DoModal(); });
        Check(IDD_AQUIFER, mode, [&] { CAquiferDlg(&m, wizard, nullptr).DoModal(); });
        Check(IDD_VERTICAL_PATHWAY, mode, [&] { CVerticalPathwayDlg(&m, wizard, nullptr).DoModal(); });
        Check(IDD_UNSATURATED_ZONE, mode, [&] { CUnsaturatedZoneDlg(&m, true, wizard, nullptr).DoModal(); });
        Check(IDD_PHASE, mode, [&] { CPhaseDlg(&m, wizard, nullptr).DoModal(); });
        for (int type = 0; type < 7; ++type) {
            Phase().m_liner.m_linerType = type;
            Check(IDD_EBS, mode + "-type" + std::to_string(type),
                  [&] { CEbsDlg(&Phase(), wizard, nullptr).DoModal(); });
        }
    }
    // The liner's drainage is a separate record, m_linerDrainage, so the kinds set on m_drainage
    // above do not reach this dialog.
    for (int kind : {0, 1, 2}) {
        for (bool head : {false, true}) {
            Phase().m_linerDrainage.m_drainageKind = kind;
            Phase().m_linerDrainage.m_calculateHead = head;
            Check(IDD_LINER_DRAINAGE, "kind" + std::to_string(kind) + (head ? "-head" : ""),
                  [&] { CLinerDrainageDlg(&Phase(), nullptr).DoModal(); });
        }
    }
    for (const char* text : {"SINGLE(1)", "UNIFORM(1,2)", "TRIANGULAR(1,2,3)", "NORMAL(1,2)", "LOGNORMAL(1,2)",
                             "BINOMIAL(10,0.5)", "POISSON(3)", "EXPONENTIAL(2)", "BOOLEAN(0.5)", ""}) {
        // A fresh parameter for each text, so nothing of the previous type is left in it. The
        // state is named after the type the text was read as, and the empty text is among the
        // cases.
        CParameter p;
        p.m_distribution.Parse(text);
        Check(IDD_DISTRIBUTION, std::string("type") + std::to_string(static_cast<int>(p.m_distribution.m_type)),
              [&] { CDistributionDlg(&p, nullptr).DoModal(); });
    }
    for (int type : {1, 2, 3, 6}) {
        Phase().m_liner.m_linerType = type;
        const UINT id = type == 3 || type == 6 ? IDD_LINER : IDD_LINER;
        Check(id, "type" + std::to_string(type), [&] { CLinerDlg(&Phase(), nullptr).DoModal(); });
    }
    for (int type : {3, 6}) {
        Phase().m_liner.m_linerType = type;
        Check(IDD_COMPOSITE_LINER, "type" + std::to_string(type),
              [&] { CCompositeLinerDlg(&Phase(), nullptr).DoModal(); });
    }
    for (int type : {4, 5}) {
        Phase().m_liner.m_linerType = type;
        Check(IDD_LINER_LAYER, "type" + std::to_string(type), [&] { CLinerLayerDlg(&Phase(), nullptr).DoModal(); });
    }
    Check(IDD_RETARDATION, "aquifer", [&] { CRetardationDlg(&m, &m.m_aquifer, nullptr).DoModal(); });
    Check(IDD_RETARDATION, "liner",
          [&] { CRetardationDlg(&m, &Phase(), CRetardationDlg::kUnsaturatedZone, nullptr).DoModal(); });
    Check(IDD_PRINT_RESULTS, "", [&] { CPrintResultsDlg(&m, nullptr).DoModal(); });
    // The chart's percentile boxes after a deterministic run ("Deterministic value") and a long one.
    m.m_outputTimes = {0, 100, 1000};
    // These results are made up by hand. No index goes beyond 2, the last position of the three
    // output times, and the leakage series below gets one entry per output time, so the sizes
    // agree.
    m.m_sliceIndices = {0, 1, 2, 2, 2};
    Phase().m_stats[SeriesId::EbsLeakage].m_series.assign(m.m_outputTimes.size(), CResultStats());
    for (bool deterministic : {true, false}) {
        // The results stay in m after the loop, so the statistics and plume dialogs below open on
        // a model that has them, marked as a run of 1001 realisations.
        m.m_resultsRun.m_deterministic = deterministic;
        m.m_resultsRun.m_realisations = deterministic ? 1 : 1001;
        Check(IDD_RESULTS_CHART, deterministic ? "deterministic" : "percentiles",
              [&] { CResultsChartDlg(&m, ID_RESULT_LEAKAGE_EBS, nullptr).DoModal(); });
    }
    Check(IDD_STATISTICS, "", [&] { CStatisticsDlg(&m, nullptr).DoModal(); });
    AxisRanges ranges;
    Check(IDD_AXIS_RANGES, "", [&] { CAxisRangeDlg(&ranges, nullptr).DoModal(); });
    Check(IDD_PLUME, "", [&] { CPlumeDlg(&m, nullptr).DoModal(); });
    Check(IDD_PLUME_LEGEND, "", [&] { CPlumeLegendDlg(&m, nullptr).DoModal(); });
    for (bool wizard : {false, true})
        Check(IDD_PERIMETER, wizard ? "wizard" : "dialog", [&] { CPerimeterDlg(&m, wizard, nullptr).DoModal(); });
    for (bool phases : {false, true})
        Check(IDD_SELECT_PHASE, phases ? "phases" : "points", [&] { CSelectPhaseDlg(&m, phases, nullptr).DoModal(); });
    Check(IDD_RECEPTOR, "", [&] { CReceptorDlg(&m, nullptr).DoModal(); });
    Check(IDD_PROJECT_INFO, "", [&] { CProjectInfoDlg(&m, nullptr).DoModal(); });
    Check(IDD_TIMESLICES, "", [&] { CTimeslicesDlg(&m, nullptr).DoModal(); });
    Check(IDD_PREFERENCES, "", [&] { CPreferencesDlg(&m, nullptr).DoModal(); });
    Check(IDD_JUSTIFICATION, "", [&] {
        CJustificationDlg(&m, nullptr, JustificationGroups::kAllModelGroups, JustificationGroups::kAllPhaseGroups,
                          nullptr)
            .DoModal();
    });
    CJustification record;
    Check(IDD_JUSTIFICATION_EDIT, "", [&] { CJustificationEditDlg(&record, nullptr).DoModal(); });
    CParameter dispersivity;
    // The dialog can be opened on one parameter or on the longitudinal and transverse pair; both
    // forms are checked.
    Check(IDD_DISPERSION, "one", [&] { CDispersionDlg(&m, &dispersivity, nullptr).DoModal(); });
    Check(IDD_DISPERSION, "aquifer", [&] {
        CDispersionDlg(&m, &m.m_aquifer.m_longitudinalDispersivity, &m.m_aquifer.m_transverseDispersivity, nullptr)
            .DoModal();
    });
    Check(IDD_ABOUTBOX, "", [&] { CAboutDlg().DoModal(); });
    Check(IDD_LANGUAGE, "", [&] { CLanguageDlg(nullptr).DoModal(); });
    CheckRunDialog();
    Check(CPageSetupDlg::IDD, "", [&] { CPageSetupDlg(PageSetup{}, nullptr).DoModal(); });
    // Has to come last, after each Check and the run dialog have entered their ids.
    ExpectEveryTemplateChecked();
}

}  // namespace
