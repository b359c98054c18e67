// The cell geometry dialog: the areas it derives from the cell's sides at opening and when a
// field is left, the write-back with its justification (edited on the working copy), the
// entries it refuses, Cancel, the results a write-back keeps, and the cell preview.
#include <QCoreApplication>
#include <QImage>

#include "dialogs/GeometryDlg.h"
#include "dialogs/JustificationDlg.h"
#include "dialogs/JustificationEditDlg.h"
#include "platform/WindowPaint.h"
#include "platform/WindowSurface.h"
#include "tests/dialogs/PhaseInputFixture.h"

namespace {

using Dlg = CGeometryDlg;

// Drives the cell geometry dialog through a scripted modal run and checks both the texts it shows
// and the phase it writes to. A test first adjusts the stored phase, then queues the steps for
// each dialog it expects, and only then calls Run, because DoModal does not return until the
// dialog has ended. SetUp stores a 50 by 40 cell with areas 2000 and 3000, so most expected
// figures start from a top-to-base ratio of 1.5. The last two tests cover the preview: first its
// rectangle as plain arithmetic, then the pixels drawn from it.
class GeometryDlgTest : public PhaseInputTest {
protected:
    void SetUp() override {
        PhaseInputTest::SetUp();
        Store(3, 50, 40, 2000, 3000);
        ASSERT_TRUE(Phase().m_waste.m_wasteThickness.m_distribution.Parse("SINGLE(10)"));
    }
    void Store(int cells, double length, double width, double base, double top) {
        CGeometryRecord& g = Phase().m_geometry;
        g.m_cellCount = cells;
        g.m_cellLength = length;
        g.m_cellWidth = width;
        g.m_cellBaseArea = base;
        g.m_cellTopArea = top;
    }
    // The script has to be complete before this call. Finished() then fails the test if a queued
    // dialog or step was not reached, which is how an expected justification or message box that
    // does not appear is noticed.
    INT_PTR Run(ModalScript& script) {
        Dlg dlg(&m, &Phase(), false);
        const INT_PTR result = dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
        return result;
    }
    // Length, width, cells, base, top, total base, total top as shown.
    static std::vector<std::string> Fields(CDialog& d) {
        // The fields are compared as text, so number formatting counts too: a total of 1 must read
        // "1", not "1.0". The order of the ids must match the order in every Fieldset literal.
        std::vector<std::string> out;
        for (int id : {Dlg::IDC_CELL_LENGTH, Dlg::IDC_CELL_WIDTH, Dlg::IDC_CELL_COUNT, Dlg::IDC_BASE_AREA,
                       Dlg::IDC_TOP_AREA, Dlg::IDC_TOTAL_BASE, Dlg::IDC_TOTAL_TOP})
            out.push_back(Text(d, id));
        return out;
    }
    using Fieldset = std::vector<std::string>;
    // The user enters a field, types into it and goes on to another.
    static std::function<void(ModalScript::DialogSteps&)> Leave(int id, std::string text, int next) {
        // The recalculation is tied to losing the focus, so the final move to another field is
        // what triggers it. The captures are by value because the returned function runs long
        // after this call has ended.
        return [=](ModalScript::DialogSteps& s) { s.Focus(id).SetText(id, text).Focus(next); };
    }
};

TEST_F(GeometryDlgTest, OpensWithTheStoredGeometryAndItsTotals) {
    ModalScript script;
    script.Dialog(IDD_GEOMETRY)
        .Do([](CDialog& d) {
            EXPECT_EQ(d.GetWindowText().str(), "T208000");
            // The base and top labels of one cell and of all cells share their string numbers,
            // T208006 and T208007. The last pair is no label but the thickness set in SetUp.
            const std::pair<int, const char*> labels[] = {
                {Dlg::IDC_CELL_LENGTH_LABEL, "T208001"},     {Dlg::IDC_CELL_WIDTH_LABEL, "T208002"},
                {Dlg::IDC_CELLS_GROUP, "T208003"},           {Dlg::IDC_CELL_COUNT_LABEL, "T208004"},
                {Dlg::IDC_ONE_CELL_GROUP, "T208005"},        {Dlg::IDC_BASE_AREA_LABEL, "T208006"},
                {Dlg::IDC_TOP_AREA_LABEL, "T208007"},        {Dlg::IDC_ALL_CELLS_GROUP, "T208008"},
                {Dlg::IDC_TOTAL_BASE_LABEL, "T208006"},      {Dlg::IDC_TOTAL_TOP_LABEL, "T208007"},
                {Dlg::IDC_WASTE_THICKNESS_LABEL, "T208014"}, {Dlg::IDC_FIELD_CAPACITY_LABEL, "T208015"},
                {Dlg::IDC_BREAKOUT_HEAD_LABEL, "T208016"},   {Dlg::IDC_POROSITY_LABEL, "T208017"},
                {Dlg::IDC_WASTE_DENSITY_LABEL, "T208018"},   {Dlg::IDC_WASTE_THICKNESS, "SINGLE(10)"}};
            for (const auto& [id, text] : labels) EXPECT_EQ(Text(d, id), text) << id;
            // Areas are shown divided by 10000: 2000 reads 0.2 and 3000 reads 0.3. The totals
            // multiply these by the 3 cells, giving 0.6 and 0.9.
            EXPECT_EQ(Fields(d), (Fieldset{"50", "40", "3", "0.2", "0.3", "0.6", "0.9"}));
            for (int id : {Dlg::IDC_CELL_LENGTH, Dlg::IDC_CELL_WIDTH, Dlg::IDC_CELL_COUNT, Dlg::IDC_BASE_AREA,
                           Dlg::IDC_TOP_AREA})
                EXPECT_TRUE(Enabled(d, id)) << id;
        })
        .Ok();
    EXPECT_EQ(Run(script), IDOK);  // nothing changed: no justification
}

TEST_F(GeometryDlgTest, CellSidesOfZeroComeFromThePlanAndTheAreasKeepTheirRatio) {
    Store(2, 0, 0, 2000, 3000);  // the phase is 900 x 500 m on the plan
    ModalScript script;
    script.Dialog(IDD_GEOMETRY)
        .Do([](CDialog& d) {
            // The sides come out as half of 900 and half of 500. Their product 112500 is shown as
            // 11.25, the top follows as 11.25 * 3000 / 2000 = 16.875, and the 2 cells double both
            // in the totals.
            EXPECT_EQ(Fields(d), (Fieldset{"450", "250", "2", "11.25", "16.875", "22.5", "33.75"}));
        })
        .Ok();
    script.Dialog(IDD_JUSTIFICATION).Ok();  // the derived sides are a change the user did not type
    EXPECT_EQ(Run(script), IDOK);
    const CGeometryRecord& g = Phase().m_geometry;
    EXPECT_EQ(g.m_cellLength, 450);
    EXPECT_EQ(g.m_cellWidth, 250);
    // The stored areas are in the undivided unit of the sides, unlike the plan area below, which
    // holds the same 11.25 that the dialog shows for one cell.
    EXPECT_DOUBLE_EQ(g.m_cellBaseArea, 112500);
    EXPECT_DOUBLE_EQ(g.m_cellTopArea, 168750);
    EXPECT_DOUBLE_EQ(g.m_planArea, 11.25);
    EXPECT_EQ(g.m_cellCount, 2);
}

TEST_F(GeometryDlgTest, LeavingAFieldRecalculatesWhatFollowsFromIt) {
    struct Case {
        const char* what;
        std::function<void(ModalScript::DialogSteps&)> edit;
        Fieldset shown;
    };
    // Editing a side moves both areas: 100 * 40 = 4000 shows 0.4, and the top keeps its ratio at
    // 0.6. Editing the base area works backwards, 4000 / 40 = 100 for the length, and leaves the
    // top at 0.3 even though it is now below the base; that order is only judged on OK.
    const Case cases[] = {
        {"length: areas from the sides, top in its ratio",
         Leave(Dlg::IDC_CELL_LENGTH, "100", Dlg::IDC_CELL_COUNT),
         {"100", "40", "3", "0.4", "0.6", "1.2", "1.8"}},
        {"width",
         Leave(Dlg::IDC_CELL_WIDTH, "20", Dlg::IDC_CELL_LENGTH),
         {"50", "20", "3", "0.1", "0.15", "0.3", "0.45"}},
        {"count: the totals only",
         Leave(Dlg::IDC_CELL_COUNT, "5", Dlg::IDC_CELL_LENGTH),
         {"50", "40", "5", "0.2", "0.3", "1", "1.5"}},
        {"base area: the length from the width",
         Leave(Dlg::IDC_BASE_AREA, "0.4", Dlg::IDC_CELL_LENGTH),
         {"100", "40", "3", "0.4", "0.3", "1.2", "0.9"}},
        {"top area: the base area stays",
         Leave(Dlg::IDC_TOP_AREA, "0.5", Dlg::IDC_CELL_LENGTH),
         {"50", "40", "3", "0.2", "0.5", "0.6", "1.5"}},
        {"base area with no width: the width from the length",
         [](auto& s) {
             // Leaving the width at 0 makes the base area 0, and the top, scaled in its ratio,
             // becomes 0 as well.
             Leave(Dlg::IDC_CELL_WIDTH, "0", Dlg::IDC_BASE_AREA)(s);
             // With no width to divide by, the length is used instead: 2500 / 50 = 50. The top
             // area stays at the 0 it was given by the step before.
             Leave(Dlg::IDC_BASE_AREA, "0.25", Dlg::IDC_CELL_LENGTH)(s);
         },
         {"50", "50", "3", "0.25", "0", "0.75", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again for each case so that every edit starts from the same stored geometry.
        SetUp();
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_GEOMETRY);
        c.edit(steps);
        // The fields are read while the dialog is still open, and Cancel ends it without a
        // write-back, so no justification has to be scripted.
        steps.Do([&](CDialog& d) { EXPECT_EQ(Fields(d), c.shown); }).Cancel();
        EXPECT_EQ(Run(script), IDCANCEL);
    }
}

TEST_F(GeometryDlgTest, EnterInATypedFieldStoresWhatLeavingItWouldHaveShown) {
    ModalScript script;
    // The focus is not moved to another field here, so the areas must be recalculated on the way
    // to OK. Otherwise the length 100 would be stored beside the old 2000 and 3000 instead of 4000
    // and 6000.
    script.Dialog(IDD_GEOMETRY).Type(Dlg::IDC_CELL_LENGTH, "100").Key(Qt::Key_Return, Dlg::IDC_CELL_LENGTH);
    script.Dialog(IDD_JUSTIFICATION).Ok();
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(Phase().m_geometry.m_cellLength, 100);
    EXPECT_DOUBLE_EQ(Phase().m_geometry.m_cellBaseArea, 4000);
    EXPECT_DOUBLE_EQ(Phase().m_geometry.m_cellTopArea, 6000);
}

TEST_F(GeometryDlgTest, RefusedGeometriesKeepTheDialogOpenAndThePhaseAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> stored;
        std::function<void(ModalScript::DialogSteps&)> edit;
        const char* message;
    };
    // Equality is refused too: a top of 0.2 over a base of 0.2 gives T401008. When the cell count
    // and the top area are both wrong, T401008 is the message, so the areas are checked before the
    // count.
    const Case cases[] = {
        // The top area then equals the base area recomputed from the sides.
        {"stored base area 0", [this] { Store(3, 50, 40, 0, 3000); }, [](auto&) {}, "T401008"},
        {"top not above base", [] {}, Leave(Dlg::IDC_TOP_AREA, "0.2", Dlg::IDC_CELL_LENGTH), "T401008"},
        {"no cells", [] {}, Leave(Dlg::IDC_CELL_COUNT, "0", Dlg::IDC_CELL_LENGTH), "T401023"},
        {"negative cells", [] {}, Leave(Dlg::IDC_CELL_COUNT, "-2", Dlg::IDC_CELL_LENGTH), "T401023"},
        {"no cells and no widening", [] {},
         [](auto& s) {
             Leave(Dlg::IDC_CELL_COUNT, "0", Dlg::IDC_CELL_LENGTH)(s);
             Leave(Dlg::IDC_TOP_AREA, "0.1", Dlg::IDC_CELL_LENGTH)(s);
         },
         "T401008"},
        {"a side that is no number", [] {}, [](auto& s) { s.SetText(Dlg::IDC_CELL_LENGTH, "wide"); },
         "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also undoes the stored base area of 0 from the first case before the next one runs.
        SetUp();
        c.stored();
        // Copied after the case has set its stored values, so the comparison at the end is with
        // what the dialog was opened on.
        const CPhase before(Phase());
        ModalScript script;
        ModalScript::DialogSteps& steps = script.Dialog(IDD_GEOMETRY);
        // A valid change made beside the refused one. It would show up in the phase if a refused
        // OK wrote back part of the input.
        steps.Type(Dlg::IDC_WASTE_THICKNESS, "SINGLE(12)");
        c.edit(steps);
        steps.Ok().Do([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); }).LeaveOpen();
        script.MessageBoxExactly(c.message).Type(MB_ICONEXCLAMATION);
        Run(script);
        EXPECT_TRUE(Phase().IsEqual(before));
    }
}

TEST_F(GeometryDlgTest, AWasteChangeIsJustifiedOnTheCopyAndReachesThePhaseWithIt) {
    ModalScript script;
    script.Dialog(IDD_GEOMETRY).Type(Dlg::IDC_POROSITY, "UNIFORM(0.2,0.4)").Ok();
    script.Dialog(IDD_JUSTIFICATION)
        .Do([&](CDialog& d) {
            CListBox& list = static_cast<CJustificationDlg&>(d).m_list;
            // One header row with the phase name and one row for the changed input; an untouched
            // group would add a row and break this count.
            ASSERT_EQ(list.GetCount(), 2);
            CString header, row;
            list.GetText(0, header);
            list.GetText(1, row);
            EXPECT_EQ(header.str(), Phase().m_name);
            // rfind with position 0 only tests whether the row starts with this text, so what
            // follows the tab is left open.
            EXPECT_EQ(row.str().rfind("T700007\t", 0), 0u) << row.str();
        })
        .DoubleClick(CJustificationDlg::IDC_LIST, 1)
        .Ok();
    // Queued last, although it opens from the double click while the justification list is still
    // on screen; the list's Ok comes after it has closed.
    script.Dialog(IDD_JUSTIFICATION_EDIT).SetText(CJustificationEditDlg::IDC_TEXT, "Measured on site").Ok();
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(Phase().m_geometry.m_porosity.GetText(), "UNIFORM(0.2,0.4)");
    // The text was entered before the write-back, so finding it here shows that the justification
    // travelled from the copy together with the porosity.
    EXPECT_EQ(Phase().GetJustification(6, "")->m_text, "Measured on site");
}

TEST_F(GeometryDlgTest, CancelLeavesThePhaseAsItWas) {
    const CPhase before(Phase());
    ModalScript script;
    // The length is left before Cancel, so the areas have already been recalculated on screen.
    // Neither they nor the typed density may reach the phase.
    script.Dialog(IDD_GEOMETRY)
        .SetText(Dlg::IDC_CELL_LENGTH, "80")
        .Focus(Dlg::IDC_CELL_COUNT)
        .Type(Dlg::IDC_WASTE_DENSITY, "SINGLE(1.1)")
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_TRUE(Phase().IsEqual(before));
}

TEST_F(GeometryDlgTest, TheWriteBackKeepsTheResultsOfTheLastRun) {
    // Gives the phase something that is not an input of this dialog: four result entries, one with
    // a recognisable mean, and the highlight flag. Assigning the edited copy over the phase
    // wholesale would put these at risk.
    Phase().m_stats[SeriesId::EbsLeakage].m_series.resize(4);
    Phase().m_stats[SeriesId::EbsLeakage].m_series[2].m_mean = 7.5;
    Phase().m_highlighted = true;
    ModalScript script;
    script.Dialog(IDD_GEOMETRY).Type(Dlg::IDC_WASTE_THICKNESS, "SINGLE(11)").Ok();
    script.Dialog(IDD_JUSTIFICATION).Ok();
    EXPECT_EQ(Run(script), IDOK);
    // An assertion rather than an expectation, because the next line indexes entry 2 and must not
    // run on a shorter series.
    ASSERT_EQ(Phase().m_stats[SeriesId::EbsLeakage].m_series.size(), 4u);
    EXPECT_EQ(Phase().m_stats[SeriesId::EbsLeakage].m_series[2].m_mean, 7.5);
    EXPECT_TRUE(Phase().m_highlighted);
    // Shows that the write-back did take place, without which the kept results would prove
    // nothing.
    EXPECT_EQ(Phase().m_waste.m_wasteThickness.GetText(), "SINGLE(11)");
}

TEST(CellPreviewRect, TheLongerSideFillsNinetyPercentCentred) {
    struct Case {
        double length, width;
        CRect client, expected;
    };
    // The length runs across and the width down. For 200 by 50 the drawn length is 180 and the
    // height 180 * 50 / 200 = 45, so the top is 27.5 and the bottom 72.5, cut to 27 and 72. In the
    // 51 by 31 client the side is 27.9, and 11.55, 1.55, 39.45 and 29.45 become 11, 1, 39 and 29.
    const Case cases[] = {
        {100, 100, CRect(0, 0, 200, 100), CRect(55, 5, 145, 95)},  // square: 90 % of the height
        {200, 50, CRect(0, 0, 200, 100), CRect(10, 27, 190, 72)},  // long: 90 % of the width
        {50, 200, CRect(0, 0, 200, 100), CRect(88, 5, 111, 95)},   // narrow: the width against the height
        {10, 10, CRect(0, 0, 51, 31), CRect(11, 1, 39, 29)},       // corners truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.width);
        EXPECT_EQ(CellPreviewRect(c.length, c.width, c.client), c.expected);
    }
}

TEST_F(GeometryDlgTest, ThePreviewDrawsTheCellAndFollowsTheSides) {
    Store(1, 60, 60, 3600, 4000);
    // Pending events are handled and the preview is painted first, so the surface image is up to
    // date when it is read. The assertions leave only this lambda: on failure the check is not
    // called, but the script goes on.
    auto image = [](CDialog& dialog, std::function<void(const QImage&, const CRect&, const CRect&)> check) {
        Dlg& d = static_cast<Dlg&>(dialog);
        QCoreApplication::processEvents();
        d.m_preview.UpdateWindow();
        CWindowSurface* surface = WindowSurfaceOf(d.m_preview.m_hWnd);
        ASSERT_NE(surface, nullptr);
        CRect client;
        d.m_preview.GetClientRect(&client);
        ASSERT_GT(client.Height(), 50);
        // The expected rectangle uses the preview's own sides and the function tested above, so
        // the pixel checks ask whether the drawing keeps to it.
        check(surface->Image(), client, CellPreviewRect(d.m_preview.m_length, d.m_preview.m_width, client));
    };
    const QColor black(0, 0, 0), white(255, 255, 255);
    // Kept outside the steps because the second check needs the position of the first drawing.
    CRect square;
    ModalScript script;
    script.Dialog(IDD_GEOMETRY)
        .Do([&](CDialog& d) {
            image(d, [&](const QImage& im, const CRect& c, const CRect& cell) {
                // Cutting the corners to whole pixels can change the height by up to one, hence
                // the tolerance.
                EXPECT_NEAR(cell.Height(), 0.9 * c.Height(), 1.0) << "a square cell fills 90 % of the height";
                square = cell;
                EXPECT_EQ(im.pixelColor(cell.left, c.Height() / 2), black) << "its left side";
                EXPECT_EQ(im.pixelColor(c.Width() / 2, cell.top), black) << "its top";
                EXPECT_EQ(im.pixelColor(c.Width() / 2, c.Height() / 2), white) << "the standard brush inside";
                EXPECT_EQ(im.pixelColor(cell.left - 3, c.Height() / 2), white) << "outside";
            });
        })
        .Focus(Dlg::IDC_CELL_LENGTH)
        .SetText(Dlg::IDC_CELL_LENGTH, "240")
        .Focus(Dlg::IDC_CELL_WIDTH)
        .Do([&](CDialog& d) {
            EXPECT_EQ(static_cast<Dlg&>(d).m_preview.m_length, 240);
            image(d, [&](const QImage& im, const CRect& c, const CRect& cell) {
                EXPECT_LT(cell.Height(), c.Height() / 2) << "four times as long as wide";
                EXPECT_EQ(im.pixelColor(c.Width() / 2, cell.top), black);
                // The flat cell is less than half the client high and centred, so its top lies
                // below a quarter of the height. The old square began near 5 %, and black there
                // would mean the earlier outline was not erased.
                EXPECT_EQ(im.pixelColor(c.Width() / 2, square.top), white) << "the old square is gone";
            });
        })
        .Cancel();
    EXPECT_EQ(Run(script), IDCANCEL);
}

}  // namespace
