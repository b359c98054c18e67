/*
 * Checks how a justification record compares and is read from a stream, and how the lookup
 * functions find, number and append records in a vector. Lookups hand back a pointer into that
 * vector, so tests compare it with the address of an element. Most of them start from the same
 * three records, whose largest id decides the number of the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Justification.h"
#include "tests/model/StreamFixture.h"

namespace {

using Records = std::vector<CJustification>;

// The largest id, 39, is in the middle, so a new id of 40 cannot come from the last record (8) or
// from the count (4).
Records Sample() { return {{6, "Cell geometry", "measured"}, {39, "Drainage", "design"}, {7, "Waste", ""}}; }

TEST(Justification, EqualityIgnoresTheId) {
    const CJustification a(1, "Aquifer", "site survey");
    EXPECT_EQ(a, CJustification(9, "Aquifer", "site survey"));
    EXPECT_FALSE(a == CJustification(1, "aquifer", "site survey"));
    EXPECT_FALSE(a == CJustification(1, "Aquifer", "site survey."));
}

TEST(Justification, ReadsNameTextAndId) {
    StreamFixture f;
    // Fields go out in the order Read takes them. The sentinel behind them shows that Read stops
    // exactly after the id.
    f.Writer() << std::string("Liner") << std::string("CQA plan\r\nsecond line") << 32 << kSentinel;
    CJustification j;
    j.Read(f.Reader());
    EXPECT_EQ(j.m_name, "Liner");
    EXPECT_EQ(j.m_text, "CQA plan\r\nsecond line");
    EXPECT_EQ(j.m_id, 32);
    EXPECT_TRUE(f.SentinelFollows());
}

TEST(Justification, IdMissingAtTheEndReadsAsZero) {
    StreamFixture f;
    f.Writer() << std::string("Liner") << std::string("");
    // The record starts with id 5, so the zero expected below has to come from Read.
    CJustification j(5, "x", "y");
    EXPECT_NO_THROW(j.Read(f.Reader()));
    EXPECT_EQ(j.m_name, "Liner");
    EXPECT_EQ(j.m_text, "");
    EXPECT_EQ(j.m_id, 0);
}

TEST(Justification, GetByIdAppendsOnlyWhenMissing) {
    Records r = Sample();
    CJustification* found = GetJustification(r, 39, "Other name", "default");
    EXPECT_EQ(found, &r[1]);
    EXPECT_EQ(found->m_name, "Drainage");
    EXPECT_EQ(r.size(), 3u);

    // Appending can move the vector's elements, so found must not be used after this call.
    CJustification* added = GetJustification(r, 40, "x", "default");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(added, &r.back());
    EXPECT_EQ(added->m_id, 40);
    EXPECT_EQ(added->m_name, "x");
    EXPECT_EQ(added->m_text, "default");
}

TEST(Justification, FindByNameNumbersNewRecords) {
    struct Case {
        Records records;
        const char* name;
        int id;
        int expectedId;
        size_t expectedSize;
    };
    const Case cases[] = {
        {Sample(), "Drainage", -1, 39, 3},  // found: nothing added
        {Sample(), "drainage", -1, 40, 4},  // names match exactly, case included
        {Sample(), "new", -1, 40, 4},       // largest id present + 1
        {Sample(), "new", 12, 12, 4},       // the caller's id
        {{}, "first", -1, 1, 1},
    };
    for (const Case& c : cases) {
        // The call may append, so it works on a copy of the constant case.
        Records r = c.records;
        CJustification* j = FindJustification(r, c.name, c.id, "text");
        EXPECT_EQ(r.size(), c.expectedSize) << c.name;
        EXPECT_EQ(j->m_id, c.expectedId) << c.name;
        EXPECT_EQ(j->m_name, c.name);
    }
}

TEST(Justification, SetTextUpdatesOrAppends) {
    Records r = Sample();
    SetJustificationText(r, "Waste", "weighbridge records");
    EXPECT_EQ(r[2].m_text, "weighbridge records");
    ASSERT_EQ(r.size(), 3u);

    SetJustificationText(r, "Capping", "as built");
    ASSERT_EQ(r.size(), 4u);
    // Equality leaves out the id, so 0 matches here and the real id, 39 + 1, is checked
    // separately.
    EXPECT_EQ(r.back(), CJustification(0, "Capping", "as built"));
    EXPECT_EQ(r.back().m_id, 40);
}

}  // namespace
