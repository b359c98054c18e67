/*
 * Pins down what a phase starts with, what copying and assigning it carry over, which members its
 * equality looks at, and how its justifications are looked up. The copy constructor takes the
 * inputs and drops the results, whereas assignment takes everything, and several tests depend on
 * that difference. PhaseWithResults builds the filled phase that the copy, assignment and equality
 * tests share. The fixture installs the test language first, so that expected texts can be written
 * as T and a number.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/DefaultJustifications.h"
#include "model/Phase.h"
#include "tests/support/TestLanguage.h"

namespace {

class PhaseRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // The language comes before the categories, as in ModelFixture, because the justification
        // names and the default text checked below are texts of the test language.
        InstallTestLanguage();
        LoadJustificationCategories();
    }
};

std::string Label(int textId) { return "T" + std::to_string(textId); }

TEST_F(PhaseRecord, DefaultPhase) {
    CPhase p;
    EXPECT_EQ(p.m_id, -1);
    EXPECT_EQ(p.m_planPointIndex, -1);
    EXPECT_EQ(p.m_name, "");
    EXPECT_EQ(p.m_infiltrationChangeYear, 0);
    EXPECT_EQ(p.m_infiltrationRampStart, 250);
    EXPECT_EQ(p.m_infiltrationRampEnd, 1000);
    EXPECT_EQ(p.m_unsaturatedZoneType, 1);
    EXPECT_TRUE(p.m_screenRect.IsRectNull());

    // Pairs of justification id and text id, in the order a new phase lists them. Neither number
    // rises steadily: 32 follows 6, and 39 with text 700043 stands between 27 and 29.
    const std::pair<int, int> expected[] = {
        {6, 700007},  {32, 700008}, {7, 700009},  {8, 700010},  {9, 700011},  {10, 700012}, {11, 700013}, {12, 700014},
        {13, 700015}, {14, 700016}, {15, 700017}, {16, 700018}, {17, 700019}, {35, 700020}, {36, 700021}, {37, 700022},
        {38, 700023}, {18, 700024}, {19, 700025}, {23, 700029}, {24, 700030}, {25, 700031}, {26, 700032}, {27, 700033},
        {39, 700043}, {29, 700034}, {30, 700035}, {31, 700036}, {33, 700037}, {34, 700038}};
    // An assertion rather than an expectation, so that a shorter list ends the test before the
    // loop indexes past its end.
    ASSERT_EQ(p.m_justifications.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p.m_justifications[i].m_id, expected[i].first) << i;
        EXPECT_EQ(p.m_justifications[i].m_name, Label(expected[i].second)) << i;
        EXPECT_EQ(p.m_justifications[i].m_text, "T700039") << i;
    }

    // The liner drainage starts as a copy of the drainage.
    EXPECT_TRUE(p.m_linerDrainage == p.m_drainage);
    EXPECT_EQ(p.m_drainage.m_drainValue, 150.0);
    EXPECT_EQ(p.m_linerDrainage.m_drainValue, 150.0);
    EXPECT_FALSE(p.m_linerDrainage.m_calculateHead);

    const char* sizes[] = {"UNIFORM(0.1,5)", "UNIFORM(5,100)", "UNIFORM(100,10000)"};
    const char* densities[] = {"TRIANGULAR(0,0,25)", "TRIANGULAR(0,0,5)", "TRIANGULAR(0,0.1,2)"};
    // Every geomembrane starts with the same three defect populations; the index pairs a size
    // range with its density, so UNIFORM(0.1,5) goes with TRIANGULAR(0,0,25).
    for (const CGeomembrane& g : p.m_liner.m_geomembranes)
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(g.m_populations[i].m_size.GetText(), sizes[i]);
            EXPECT_EQ(g.m_populations[i].m_density.GetText(), densities[i]);
        }
    EXPECT_EQ(p.m_liner.m_liningOption, 1);
    EXPECT_EQ(p.m_liner.m_defectGrowthStart, 150);
    EXPECT_EQ(p.m_liner.m_defectDoublingTime, 100);
    // These limits lie just under 1, so a value of exactly 1 is out of range. The first flux limit
    // parameter, checked after the loop, is in effect unbounded.
    for (const CParameter* q : {&p.m_liner.m_mineralLayers[0].m_porosity, &p.m_liner.m_mineralLayers[1].m_porosity,
                                &p.m_unsaturatedZone.m_porosity, &p.m_unsaturatedZone.m_fluxLimitParams.m_params[1],
                                &p.m_unsaturatedZone.m_fluxLimitParams.m_params[2]})
        EXPECT_EQ(q->m_distribution.m_upperLimit, 0.9999999999);
    EXPECT_EQ(p.m_unsaturatedZone.m_fluxLimitParams.m_params[0].m_distribution.m_upperLimit, 1e30);
}

TEST_F(PhaseRecord, PhaseAtAPosition) {
    CPhase p(120.5, 300, 200, 100, "North");
    EXPECT_EQ(p.m_name, "North");
    EXPECT_EQ(p.m_x, 120.5);
    EXPECT_EQ(p.m_y, 300);
    EXPECT_EQ(p.m_lengthX, 200);
    EXPECT_EQ(p.m_lengthY, 100);
    EXPECT_EQ(p.m_planPointIndex, -1);
    // Here the limit is exactly 1, unlike the porosities of the mineral layers and the unsaturated
    // zone.
    EXPECT_EQ(p.m_geometry.m_porosity.m_distribution.m_upperLimit, 1);
    EXPECT_EQ(p.m_waste.m_fieldCapacity.m_distribution.m_upperLimit, 1);
    EXPECT_EQ(p.m_justifications.size(), 30u);
}

// A phase with inputs and results.
CPhase PhaseWithResults() {
    // The values differ from the defaults, so a member that a copy misses shows up: the ramp end
    // is 400 instead of 1000, and the plan point 3 instead of -1. Inputs come first, then the
    // highlight and screen rectangle, then the results.
    CPhase p(500, 400, 200, 100, "Cell A");
    p.m_id = 2;
    p.m_planPointIndex = 3;
    p.m_infiltrationRampEnd = 400;
    p.m_infiltration.m_distribution.SetUniform(100, 250);
    p.m_sourceConcentrations[4].m_distribution.SetSingle(12);
    p.m_linerKdFromOrganicCarbon[4] = true;
    p.m_justifications[0].m_text = "measured on site";
    p.m_highlighted = true;
    p.m_screenRect = CRect(1, 2, 30, 40);
    p.m_stats[SeriesId::HeadOnEbs].m_series.assign(3, CResultStats());
    p.m_stats[SeriesId::EbsLeakage].m_series.assign(3, CResultStats());
    p.m_stats[SeriesId::EbsLeakage].m_series[1].m_max = 7.5;
    p.m_stats[SeriesId::SourceConc].m_table.assign(2, std::vector<CResultStats>(3));
    return p;
}

TEST_F(PhaseRecord, CopyTakesInputsOnly) {
    CPhase source = PhaseWithResults();
    CPhase copy(source);
    // Equal even though the source has results and the copy has none, because results take no part
    // in the comparison.
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_EQ(copy.m_infiltrationRampEnd, 400);
    EXPECT_EQ(copy.m_planPointIndex, 3);
    EXPECT_EQ(copy.m_justifications[0].m_text, "measured on site");
    EXPECT_FALSE(copy.m_highlighted);

    EXPECT_TRUE(copy.m_stats[SeriesId::HeadOnEbs].m_series.empty());
    EXPECT_TRUE(copy.m_stats[SeriesId::EbsLeakage].m_series.empty());
    EXPECT_TRUE(copy.m_stats[SeriesId::SourceConc].m_table.empty());
    // The source keeps what it had.
    EXPECT_EQ(source.m_stats[SeriesId::HeadOnEbs].m_series.size(), 3u);
}

TEST_F(PhaseRecord, AssignmentTakesEverything) {
    CPhase source = PhaseWithResults();
    CPhase target;
    // The target is declared first so that this line runs the assignment operator; an
    // initialisation would run the copy constructor and lose the results.
    target = source;
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_TRUE(target.m_highlighted);
    EXPECT_EQ(target.m_screenRect, CRect(1, 2, 30, 40));
    EXPECT_EQ(target.m_stats[SeriesId::HeadOnEbs].m_series.size(), 3u);
    EXPECT_EQ(target.m_stats[SeriesId::SourceConc].m_table.size(), 2u);
    EXPECT_EQ(target.m_stats[SeriesId::EbsLeakage].m_series[1].m_max, 7.5);

    // A dialog's copy written back leaves the live phase without results.
    CPhase live = PhaseWithResults();
    // The results are lost here, in the copy constructor. The assignment below then copies the
    // empty series over the live ones.
    CPhase edited(live);
    edited.m_infiltrationRampEnd = 600;
    live = edited;
    EXPECT_EQ(live.m_infiltrationRampEnd, 600);
    EXPECT_TRUE(live.m_stats[SeriesId::HeadOnEbs].m_series.empty());
}

TEST_F(PhaseRecord, EqualityComparesStoredInputsOnly) {
    const CPhase base = PhaseWithResults();
    // Each row makes one change and says whether the phases still count as equal. Coordinates are
    // compared without tolerance, so a shift of 1e-9 is enough to differ. The extra map entry row
    // only reads a key, but operator[] inserts a default entry, and that alone makes the phases
    // unequal.
    struct Case {
        const char* what;
        std::function<void(CPhase&)> change;
        bool equal;
    } cases[] = {
        {"highlight", [](CPhase& p) { p.m_highlighted = false; }, true},
        {"screen rectangle", [](CPhase& p) { p.m_screenRect = CRect(); }, true},
        {"results", [](CPhase& p) { p.m_stats[SeriesId::HeadOnEbs].m_series.clear(); }, true},
        {"defect count", [](CPhase& p) { p.m_liner.m_geomembranes[0].m_populations[0].m_count = 4; }, true},
        {"x by a hair", [](CPhase& p) { p.m_x += 1e-9; }, false},
        {"length y", [](CPhase& p) { p.m_lengthY = 101; }, false},
        {"name", [](CPhase& p) { p.m_name = "Cell B"; }, false},
        {"id", [](CPhase& p) { p.m_id = 5; }, false},
        {"plan point", [](CPhase& p) { p.m_planPointIndex = 0; }, false},
        {"infiltration", [](CPhase& p) { p.m_infiltration.m_distribution.SetUniform(100, 251); }, false},
        {"ramp start", [](CPhase& p) { p.m_infiltrationRampStart = 251; }, false},
        {"drainage", [](CPhase& p) { p.m_drainage.m_drainSpacing = 20; }, false},
        {"liner type", [](CPhase& p) { p.m_liner.m_linerType = 3; }, false},
        {"source concentration", [](CPhase& p) { p.m_sourceConcentrations[4].m_distribution.SetSingle(13); }, false},
        {"organic carbon switch", [](CPhase& p) { p.m_linerKdFromOrganicCarbon[4] = false; }, false},
        {"extra map entry", [](CPhase& p) { p.m_unsaturatedKd[1]; }, false},
        {"justification text", [](CPhase& p) { p.m_justifications[3].m_text = "x"; }, false},
        {"justification count", [](CPhase& p) { p.m_justifications.pop_back(); }, false},
        {"hourly inflow", [](CPhase& p) { p.m_hourlyInflow.m_distribution.SetSingle(1); }, false},
        {"provision", [](CPhase& p) { p.m_provisionYears = 30; }, false},
        {"unsaturated zone type", [](CPhase& p) { p.m_unsaturatedZoneType = 2; }, false},
    };
    for (const auto& c : cases) {
        // This is copy construction, so the changed phase starts without the highlight and results
        // that base has. The rows expected to be equal therefore also hold across that difference.
        CPhase changed = base;
        c.change(changed);
        EXPECT_EQ(changed.IsEqual(base), c.equal) << c.what;
        // Both directions must agree, also where one side has an entry more than the other.
        EXPECT_EQ(base.IsEqual(changed), c.equal) << c.what;
    }
}

TEST_F(PhaseRecord, MapsWithOtherKeysAreUnequalAndLeftAlone) {
    CPhase a, b;
    a.m_sourceConcentrations[1].m_distribution.SetSingle(5);
    b.m_sourceConcentrations[2].m_distribution.SetSingle(5);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    // The sizes show that comparing inserted nothing: looking up the other phase's key with
    // operator[] would have left two entries in a map.
    EXPECT_EQ(a.m_sourceConcentrations.size(), 1u);
    EXPECT_EQ(b.m_sourceConcentrations.size(), 1u);
    // A missing key compares as a default entry.
    CPhase c, d;
    // Each map has one entry, so the counts match, and a missing key reads as false, the same as
    // the entry on the other side. With true in either map the phases would differ.
    c.m_linerKdFromOrganicCarbon[1] = false;
    d.m_linerKdFromOrganicCarbon[2] = false;
    EXPECT_TRUE(c.IsEqual(d));
    EXPECT_EQ(d.m_linerKdFromOrganicCarbon.count(1), 0u);
}

TEST_F(PhaseRecord, JustificationLookUps) {
    CPhase p;
    // The id decides. As 19 is already there, the name passed in is ignored and the list does not
    // grow.
    CJustification* existing = p.GetJustification(19, "other name");
    EXPECT_EQ(existing->m_id, 19);
    EXPECT_EQ(existing->m_name, "T700025");
    EXPECT_EQ(p.m_justifications.size(), 30u);

    // No default justification has the id 40, so an entry is added with the given name and the
    // default text.
    CJustification* added = p.GetJustification(40, "x");
    EXPECT_EQ(added->m_id, 40);
    EXPECT_EQ(added->m_name, "x");
    EXPECT_EQ(added->m_text, "T700039");
    EXPECT_EQ(p.m_justifications.size(), 31u);

    CPhase q;
    CJustification* found = q.FindJustification("new");
    // An unknown name adds an entry as well. Its id is one above the highest in the list, here 39
    // + 1 = 40, unless the caller passes one, like 77 below.
    EXPECT_EQ(found->m_id, 40);
    EXPECT_EQ(found->m_text, "T700039");
    // A name already in the list returns its entry with the id it had.
    EXPECT_EQ(q.FindJustification("T700009")->m_id, 7);
    EXPECT_EQ(q.FindJustification("given", 77)->m_id, 77);
}

}  // namespace
