// The model report of a small model: run settings, the pages that section 3, a phase and a
// phase's source concentrations begin, the engineered barrier by liner type with the sections
// that follow from it, the drainage blocks, and a model without a vertical pathway.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/Phase.h"
#include "results/ModelReport.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/app/ShellFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Matches a whole line, so a line that carries a value after its text id, such as "T800048 ...",
// is not found by the bare id; HasPrefix is for those.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool HasPrefix(const Lines& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// The lines from the first that begins with `from` up to the one before the first later line
// that begins with `to`.
Lines Between(const Lines& lines, const std::string& from, const std::string& to) {
    auto begin = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(from, 0) == 0; });
    // The search for the end starts one line after the beginning, so the same text may serve as
    // `from` and `to`: "T800074 " given twice yields one block. Without a `from` line both
    // iterators are the end and the result is empty; without a `to` line the block runs to the
    // last line.
    auto end = std::find_if(begin == lines.end() ? begin : begin + 1, lines.end(),
                            [&](const std::string& l) { return l.rfind(to, 0) == 0; });
    return Lines(begin, end);
}

// Each test gets a freshly reset model, changes it, and then builds a ReportJob on it. Page
// records and page bodies are read after that, and a further change to the model is followed by a
// new job.
class ModelReportTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        ASSERT_TRUE(m_model.Reset());
        m_model.m_printSelection = 0;
        m_model.m_useKappa = 0;
        // Background concentrations would put lines into section 3; switched off here, they leave
        // it with bare headings until a test switches them on.
        for (CContaminant& c : m_model.m_contaminants) c.m_addBackground = false;
        m_included = static_cast<int>(std::count_if(m_model.m_contaminants.begin(), m_model.m_contaminants.end(),
                                                    [](const CContaminant& c) { return c.m_included; }));
    }
    CLandfillModel m_model;
    int m_included = 0;
};

TEST_F(ModelReportTest, RunSettingsAndEmptyModelWideSections) {
    m_model.m_deterministicRun = 1;
    m_model.m_hasVerticalPathway = false;
    m_model.m_linerNoSorption = true;
    m_model.m_unsaturatedNoSorption = false;
    m_model.m_aquiferNoSorption = false;
    m_model.m_linerDecay = m_model.m_unsaturatedDecay = m_model.m_verticalDecay = false;
    m_model.m_aquiferDecay = true;  // its sub-block holds no contaminant
    m_model.m_verticalPathway.m_name = "Vertical";
    for (CContaminant& c : m_model.m_contaminants) c.m_included = false;
    m_model.m_timeSlices = {30, 100, 300, 1000, 20000};
    ReportJob job(m_model);
    const Lines expected = {
        "T800001", "T8000021", "T800003", "T800050", "T800129", "T800006", "T800009", "T800005",
        "T800007", "T800009",  "T800010", "T800011", "T800012", "T800007", "T800008", "T800013 30, 100, 300, 1000",
        "T800014", "T800012",
    };
    EXPECT_EQ(job.Body(1), expected) << "the count is 1 after a deterministic run";
    // Section 3 begins its own page; with nothing under its headings, the first phase follows on it.
    EXPECT_EQ(m_model.m_pageStarts[1], (PageStart{3, 0, 0, 0}));
    // Body counts pages from 1 and m_pageStarts from 0, so the record checked above,
    // m_pageStarts[1], describes the page that Body(2) returns.
    const Lines second = job.Body(2);
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(Lines(second.begin(), second.begin() + 3),
              (Lines{"T800015", "T800016", "T800017 " + m_model.m_phases[0].m_name}));
    const Lines all = job.AllBodies();
    const Lines vertical = Between(all, "T800074 " + m_model.m_verticalPathway.m_name, "T800074 ");
    EXPECT_EQ(vertical, (Lines{"T800074 " + m_model.m_verticalPathway.m_name, "T800114"}));
    EXPECT_FALSE(Has(all, "T800086")) << "no sorption section for a missing vertical pathway";
}

TEST_F(ModelReportTest, EachPhaseAndItsSourceConcentrationsBeginAPage) {
    m_model.AddPhase(500, 500, 100, 100, "Second");
    // A background concentration, so that section 3 has a page of its own.
    for (CContaminant& c : m_model.m_contaminants)
        if (c.m_included) c.m_addBackground = true;
    ReportJob job(m_model);
    const int phases = static_cast<int>(m_model.m_phases.size());
    ASSERT_EQ(phases, 2);
    for (int p = 0; p < phases; ++p) {
        for (int section : {4, 6}) {
            const auto& r = m_model.m_pageStarts;
            // The zeros after the phase ask for the record where the section begins, not one where
            // it goes on from the page before, since the whole record is compared. Index 0 is page
            // 1, hence the + 1 below.
            auto it = std::find(r.begin(), r.end(), PageStart{section, p, 0, 0});
            ASSERT_NE(it, r.end()) << "section " << section << " phase " << p;
            const Lines body = job.Body(static_cast<int>(it - r.begin()) + 1);
            ASSERT_FALSE(body.empty());
            EXPECT_EQ(body[0], section == 4 ? "T800017 " + m_model.m_phases[static_cast<size_t>(p)].m_name : "T800107");
        }
    }
    // The last page runs to the end of the report: the aquifer's sorption block.
    const Lines last = job.Body(job.pages);
    ASSERT_FALSE(last.empty());
    // An id such as T800095 has seven characters; cutting there ignores whatever follows it on the
    // line. Which of the two ids is expected depends on the reset model's aquifer setting, which
    // this test leaves alone.
    EXPECT_EQ(last.back().substr(0, 7), m_model.m_aquiferNoSorption ? "T800095" : "T800093") << last.back();
}

TEST_F(ModelReportTest, LongSourceListContinuesWithoutItsIntroduction) {
    // The list has to be long enough to cross a page break, so the test stops here if the reset
    // model includes fewer than four contaminants.
    ASSERT_GE(m_included, 4);
    // Sixteen lines a page.
    ReportJob job(m_model, true, 20 * kLine);
    ASSERT_EQ(m_model.m_linesPerPage, 16);
    const auto& r = m_model.m_pageStarts;
    auto start = std::find(r.begin(), r.end(), PageStart{6, 0, 0, 0});
    ASSERT_NE(start, r.end());
    ASSERT_NE(start + 1, r.end());
    const PageStart next = *(start + 1);
    ASSERT_EQ(next.m_section, 6);
    // A break inside the list shows as a second section 6 record with an item above 0. With item 0
    // the page would not be a continuation, and the checks on the second page would prove nothing.
    ASSERT_GT(next.m_item, 0);
    const Lines first = job.Body(static_cast<int>(start - r.begin()) + 1);
    const Lines second = job.Body(static_cast<int>(start - r.begin()) + 2);
    EXPECT_TRUE(Has(first, "T800108"));
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0], "T800107");
    EXPECT_EQ(second[1], "T800016");
    // The record's item indexes m_contaminants directly; it is not a position among the included
    // contaminants.
    EXPECT_EQ(second[2].rfind(m_model.m_contaminants[static_cast<size_t>(next.m_item)].m_name, 0), 0u)
        << "the list goes on at the contaminant of the record, without 800108";
    EXPECT_FALSE(Has(second, "T800108"));
    // No two records name the same place, so no page is left without a body.
    for (size_t i = 1; i < r.size(); ++i) EXPECT_FALSE(r[i] == r[i - 1]) << i;
}

TEST_F(ModelReportTest, LinerTypeDecidesTheBarrierLinesAndTheSectionsAfterIt) {
    struct Case {
        int type;
        const char* typeLine;
        const char* firstValue;  // first line of the type's block, or null
        bool sorption;
        bool drainageLayer;
    };
    // Sorption lines are expected for types 1, 2, 3 and 6 and the drainage layer for 2, 5 and 6.
    // Geomembrane defects, for types 3 to 6, have no column and are checked by number below.
    const Case cases[] = {
        {0, "T800021", nullptr, false, false},   {1, "T800022", "T800023", true, false},
        {2, "T800026", "T800027", true, true},   {3, "T800030", "T800031", true, false},
        {4, "T800040", "T800031", false, false}, {5, "T800041", "T800031", false, true},
        {6, "T800044", "T800031", true, true},
    };
    for (const Case& c : cases) {
        // All cases share one model, so the type is overwritten and a new job is built on each
        // pass.
        m_model.m_phases[0].m_liner.m_linerType = c.type;
        ReportJob job(m_model);
        // Index 0 is the T800020 heading, 1 the type line and 2 the justification; the value block
        // starts at index 4.
        const Lines barrier = Between(job.AllBodies(), "T800020", "T800074 ");
        ASSERT_GE(barrier.size(), 4u) << c.type;
        EXPECT_EQ(barrier[1], c.typeLine) << c.type;
        EXPECT_EQ(barrier[2].rfind("T800048 ", 0), 0u) << "justification 32 follows the type line";
        if (c.firstValue)
            EXPECT_EQ(barrier[4].rfind(c.firstValue, 0), 0u) << c.type << ": " << barrier[4];
        else
            EXPECT_EQ(barrier.size(), 4u) << "type 0: the type line and justification 32 only";
        EXPECT_EQ(Has(barrier, "T800141"), c.sorption) << c.type;
        EXPECT_EQ(Has(barrier, "T800052"), c.drainageLayer) << c.type;
        EXPECT_EQ(HasPrefix(barrier, "T800037 "), c.type >= 3) << c.type << ": defects of the geomembrane";
    }
}

TEST_F(ModelReportTest, LeachateDrainageBlockFollowsItsDesign) {
    CDrainageRecord& d = m_model.m_phases[0].m_drainage;
    d.m_managedHead.m_distribution.SetUniform(1, 2);
    {
        ReportJob job(m_model);
        const Lines block = Between(job.AllBodies(), "T800053", "T800020");
        ASSERT_EQ(block.size(), 5u);
        EXPECT_EQ(block[1], "T800070");
        EXPECT_EQ(block[2], "T800071 " + d.m_managedHead.GetText());
        EXPECT_EQ(block[3].rfind("T800048 ", 0), 0u);
    }
    d.m_calculateHead = true;
    d.m_drainageKind = CDrainageRecord::kPiped;
    // Slope 0 gives the T800062 line without numbers; slope 1 is printed as "1 45", 45 being the
    // angle in degrees whose tangent is 1.
    d.m_firstSlope = 0;
    d.m_secondSlope = 1;
    // Stored as 0.2 and expected as 0.4 in block[3]: the report prints twice the stored value.
    d.m_pipeValue1 = 0.2;
    d.m_drainOption = 1;
    ReportJob job(m_model);
    const Lines block = Between(job.AllBodies(), "T800053", "T800020");
    ASSERT_GE(block.size(), 6u);
    EXPECT_EQ(block[1], "T800054 T210003");
    EXPECT_EQ(block[2], "T800055");
    EXPECT_EQ(block[3], "T800058 0.4") << "the diameter, as the dialog shows it";
    EXPECT_EQ(block[4], "T800062") << "a base without slope";
    EXPECT_EQ(block[5], "T800063 T800134 1 45");
    EXPECT_TRUE(Has(block, "T800065 T800073"));
    EXPECT_TRUE(HasPrefix(block, "T800066 150"));
}

}  // namespace
