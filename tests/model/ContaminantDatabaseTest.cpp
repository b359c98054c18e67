/*
 * Checks how the contaminant database, a text file with one comma-separated record per line,
 * becomes the model's sorted contaminant list. Most tests write such a file into a test program
 * folder, have the model build its list, and then look at the list and at the messages the
 * recording host received. A file is taken whole or refused whole: a refusal gives one message and
 * leaves the earlier list in place. Further tests use a bare model to pin down sorting, adding and
 * finding, on which the building of the list relies. The last one runs the shipped database
 * through the same reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/ProgramFolder.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "tests/model/RecordingHost.h"
#include "tests/support/TestLanguage.h"

namespace {

// The test language turns a text id into T and its number, so messages can be compared without
// real wording. The host is attached before anything is read, since the tests look for refusals
// there.
class ContaminantDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = InstallTestLanguage();
        m_model.SetHost(&m_host);
    }
    std::string Write(const std::string& content) {
        m_folder->WriteFile("Info/contam.dat", content);
        return m_folder->Info() + "/contam.dat";
    }
    // Uses EXPECT, because ASSERT can't be used in a function that returns a value. An unknown
    // name is reported and the first record stands in for it, so the test can carry on. With an
    // empty list, at() throws instead of reading out of bounds.
    const CContaminant& Named(const std::string& name) {
        int i = m_model.FindContaminant(name);
        EXPECT_NE(i, -1) << name;
        return m_model.m_contaminants.at(static_cast<size_t>(std::max(i, 0)));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : m_model.m_contaminants) names.push_back(c.m_name);
        return names;
    }

    TestProgramFolder* m_folder = nullptr;
    RecordingHost m_host;
    CLandfillModel m_model;
};

// Windows line ends, a quoted name with a comma, a name without its closing quote, a missing
// minimum, a duplicate in other case, "yes" for yes, and empty lines at the end.
const char* const kFixture =
    "zinc, y, 0.03, 0.5, 100, 9, n, n, 0, 0.1\r\n"
    "\"Iron, total\", y, 0.001, 0.01, 0.1, 7, n, Y, 0, 10\r\n"
    "Boron, yes, -1, 2, 3, 3, y, n, 0.5, 0.2\r\n"
    "ZINC, n, 1, 2, 3, 11, n, n, 0, 0.3\r\n"
    "\"Lead, n, 0.001, 0.05, 5, 4, n, n, 0, 0.1\r\n"
    "\r\n"
    "\r\n";

TEST_F(ContaminantDatabase, FixtureGivesListOrderAndFields) {
    // Five records give four contaminants, as the second zinc is dropped. The order of the fields
    // is name, included, minimum, mode, maximum, id, fixed source, exponential depletion, kappa m
    // and kappa c.
    ASSERT_TRUE(m_model.BuildContaminantList(Write(kFixture)));
    EXPECT_TRUE(m_host.m_messages.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Boron", "Iron, total", "Lead", "zinc"}));
    EXPECT_EQ(m_model.m_contaminantCount, 4);
    EXPECT_EQ(m_model.m_databaseContaminantCount, 4);

    const CContaminant& iron = Named("Iron, total");
    EXPECT_TRUE(iron.m_included);
    EXPECT_EQ(iron.m_id, 7);
    EXPECT_EQ(iron.m_sourceConcentration.m_distribution.m_type, LOGTRIANGULAR);
    EXPECT_EQ(iron.m_sourceConcentration.m_distribution.GetMin(), 0.001);
    EXPECT_EQ(iron.m_sourceConcentration.m_distribution.GetMode(), 0.01);
    EXPECT_EQ(iron.m_sourceConcentration.m_distribution.GetMax(), 0.1);
    EXPECT_FALSE(iron.m_fixedSource);
    // The file has a capital Y here, so the switches are read without regard to case.
    EXPECT_TRUE(iron.m_exponentialDepletion);
    EXPECT_EQ(iron.m_kappaM, 0);
    EXPECT_EQ(iron.m_kappaC, 10);
    EXPECT_FALSE(iron.m_notInDatabase);
    EXPECT_TRUE(iron.m_meanOfDraws);
    EXPECT_EQ(iron.m_depletionHalfLife, 10.0);
    EXPECT_EQ(iron.m_unsaturatedKd.m_distribution.m_type, UNDEFINED);
    EXPECT_EQ(iron.m_unsaturatedKd.m_distribution.m_name, "Unsaturated Pathway Kd Value");
    EXPECT_EQ(iron.m_saturatedKd.m_distribution.m_name, "Saturated Pathway Kd Value");
    EXPECT_EQ(iron.m_aquiferKd.m_distribution.m_name, "Aquifer Pathway Kd Value");
    EXPECT_EQ(iron.m_linerKd, CParameter());
    // The file has no fields for half-lives, so these four get a single value of 1e9.
    for (const CParameter* p :
         {&iron.m_linerHalfLife, &iron.m_unsaturatedHalfLife, &iron.m_saturatedHalfLife, &iron.m_aquiferHalfLife}) {
        EXPECT_EQ(p->m_distribution.m_type, SINGLE);
        EXPECT_EQ(p->m_distribution.GetValue(), 1e9);
    }

    // Minimum -1: no source range; "yes" is not yes.
    const CContaminant& boron = Named("boron");
    EXPECT_FALSE(boron.m_included);
    EXPECT_EQ(boron.m_sourceConcentration.m_distribution.m_type, UNDEFINED);
    // The mode 2 and maximum 3 of the record are dropped along with the minimum, and all three
    // take the same placeholder value.
    EXPECT_EQ(boron.m_sourceConcentration.m_distribution.m_min, 1000000);
    EXPECT_EQ(boron.m_sourceConcentration.m_distribution.m_mode, 1000000);
    EXPECT_EQ(boron.m_sourceConcentration.m_distribution.m_max, 1000000);
    EXPECT_TRUE(boron.m_fixedSource);
    EXPECT_EQ(boron.m_kappaM, 0.5);

    // The first line of a name wins.
    EXPECT_EQ(Named("ZINC").m_name, "zinc");
    // The id tells the two records apart: 9 belongs to the first line and 11 to the dropped one.
    EXPECT_EQ(Named("ZINC").m_id, 9);

    // A name without its closing quote ends at the first comma; the rest of the line reads on.
    EXPECT_EQ(Named("Lead").m_id, 4);
    EXPECT_EQ(Named("Lead").m_kappaC, 0.1);
}

// A file cut in mid-record, a damaged record, or records after an empty line: the whole file is
// refused, naming it and the line, and the list stays.
TEST_F(ContaminantDatabase, ShortOrDamagedRecordsAreRefusedNamingTheLine) {
    const std::string good = "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n";
    // The id is that of the expected message: 400010 for a bad record and 400011 for an empty line
    // with records after it. Lines count from 1, and for 400011 the line is that of the empty one,
    // not of the record that follows. 1e999 is too large for a double and so reads as infinite.
    const struct {
        const char* what;
        std::string content;
        int id;
        int line;
    } cases[] = {
        {"cut in mid-record", good + "Ammoniacal nitrogen, y, 50, 8", 400010, 2},
        {"cut after a comma", good + good + "Cadmium, y, 0.0001, 0.005, 0.4, 2, n, n, 0, ", 400010, 3},
        {"cut in the name", good + "Cadm", 400010, 2},
        {"a field short", "Zinc, y, 0.03, 0.5, 100, 9, n, n, 0\n" + good, 400010, 1},
        {"no name", good + ", y, 1, 2, 3, 20, n, n, 0, 1\n", 400010, 2},
        {"an empty switch", good + "Zinc, , 0.03, 0.5, 100, 9, n, n, 0, 0.1\n", 400010, 2},
        {"a damaged number", good + "Zinc, y, 0.03, 0.5x, 100, 9, n, n, 0, 0.1\n", 400010, 2},
        {"an infinite number", good + "Zinc, y, 0.03, 0.5, 1e999, 9, n, n, 0, 0.1\n", 400010, 2},
        {"an id that is not whole", good + "Zinc, y, 0.03, 0.5, 100, 9.5, n, n, 0, 0.1\n", 400010, 2},
        {"an empty line, then records", good + "\r\n" + "Zinc, y, 0.03, 0.5, 100, 9, n, n, 0, 0.1\n", 400011, 2},
        {"an empty first line", "\n" + good, 400011, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a list with one known entry. Building must not clear the list
        // before the whole file has proved good, or Kept would be gone afterwards.
        m_model.m_contaminants.clear();
        m_model.AddContaminant("Kept", true);
        m_host.m_messages.clear();
        const std::string path = Write(c.content);
        EXPECT_FALSE(m_model.BuildContaminantList(path));
        // Has to be an ASSERT, because the next lines index the first message. It also makes sure
        // that one bad file gives one message and not one per line.
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0].first, "T" + std::to_string(c.id) + " " + path + " " + std::to_string(c.line));
        EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconStop);
        EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});
    }
}

TEST_F(ContaminantDatabase, DefaultContaminantIsTheOneTheLanguageNames) {
    ASSERT_TRUE(
        m_model.BuildContaminantList(Write("Copper, y, 1, 2, 3, 0, n, n, 0, 1\n"
                                           "T600013, y, 1, 2, 3, 1, n, n, 0, 1\n")));
    // The default is found through text 600013, which in the test language is T600013, and the
    // search ignores case. Sorting puts Copper at 0 and this record at 1.
    EXPECT_EQ(m_model.m_defaultContaminant, m_model.FindContaminant("t600013"));
    EXPECT_EQ(m_model.m_defaultContaminant, 1);
}

TEST_F(ContaminantDatabase, MissingFileIsReportedAndKeepsTheList) {
    m_model.AddContaminant("Kept", true);
    std::string path = m_folder->Info() + "/none.dat";
    EXPECT_FALSE(m_model.BuildContaminantList(path));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    // A missing file has its own message, 400000, apart from the 400001 for a file that is there
    // but can't be used.
    EXPECT_EQ(m_host.m_messages[0].first, "T400000" + path);
    EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconStop);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});
}

// Files that are there but hold no database: each is refused by name, and the list stays.
TEST_F(ContaminantDatabase, EmptyDamagedOrFolderIsRefusedAndKeepsTheList) {
    using namespace std::string_literals;
    const std::string good = "Chloride, y, 1, 2, 3, 0, n, n, 0, 1\n";
    // The s suffix keeps the bytes after an embedded NUL, where a plain literal would be cut off
    // at the first one. The literal is split after \x7F because the E of ELF would otherwise be
    // read as another hex digit.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"empty lines only", "\n\r\n"},
        {"binary bytes",
         "\x7F"
         "ELF\x02\x01\x01\0\0\0, y, 1\n"s},
        {"a good line, then a NUL", good + "Zinc\0, y, 1, 2, 3, 1, n, n, 0, 1\n"s},
        {"a good line, then other control bytes", good + "Zinc\x1b[2J, y, 1, 2, 3, 1, n, n, 0, 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_model.m_contaminants.clear();
        m_model.AddContaminant("Kept", true);
        m_host.m_messages.clear();
        const std::string path = Write(c.content);
        EXPECT_FALSE(m_model.BuildContaminantList(path));
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0].first, "T400001" + path);
        EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconStop);
        EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});
        // The count is kept apart from the vector, so it is checked as well: the two have to agree
        // after a refusal.
        EXPECT_EQ(m_model.m_contaminantCount, 1);
    }

    m_host.m_messages.clear();
    // A folder under a file's name exists but has no content to read, so it gets the message of an
    // unusable file and not that of a missing one.
    const std::string folder = m_folder->Info() + "/folder.dat";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(m_model.BuildContaminantList(folder));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].first, "T400001" + folder);
    EXPECT_EQ(Names(), std::vector<std::string>{"Kept"});

    // A tab is text.
    EXPECT_TRUE(m_model.BuildContaminantList(Write("Chloride,\ty, 1, 2, 3, 0, n, n, 0, 1\n")));
}

TEST_F(ContaminantDatabase, ReadsFromTheInfoFolder) {
    Write("Chloride, y, 1, 2, 3, 0, n, n, 0, 1\n");
    // No path is passed, so the model itself has to find contam.dat in the Info folder of the test
    // program folder.
    ASSERT_TRUE(m_model.ReadContaminantDatabase(false));
    EXPECT_EQ(Names(), std::vector<std::string>{"Chloride"});
}

TEST(SortContaminants, OrdersByLowerCasedName) {
    struct Case {
        std::vector<std::string> in, out;
    } cases[] = {
        {{"b", "C", "a"}, {"a", "b", "C"}},
        {{"b", "a"}, {"a", "b"}},
        {{"Zinc", "arsenic", "Lead", "benzene", "Cadmium", "1,1,1-TCA", "mercury", "Nickel", "copper"},
         {"1,1,1-TCA", "arsenic", "benzene", "Cadmium", "copper", "Lead", "mercury", "Nickel", "Zinc"}},
        // Only ASCII letters are lower-cased; other bytes compare as they are.
        {{"\xc3\x89tain", "Zinc", "Etain"}, {"Etain", "Zinc", "\xc3\x89tain"}},
    };
    // Digits sort ahead of letters, which puts 1,1,1-TCA first. The name that starts with byte
    // 0xC3 comes after Zinc, so bytes must be compared as unsigned: as signed values those above
    // 0x7F would be negative and sort first.
    for (const auto& c : cases) {
        CLandfillModel model;
        for (const auto& name : c.in) model.AddContaminant(name.c_str(), true);
        model.SortContaminants();
        std::vector<std::string> names;
        for (const auto& k : model.m_contaminants) names.push_back(k.m_name);
        EXPECT_EQ(names, c.out);
    }
}

TEST(AddContaminant, TakesTheFirstFreeIdFromTheCountUpward) {
    struct Case {
        std::vector<int> ids;
        int expected;
    } cases[] = {{{}, 0}, {{0, 1, 2, 4}, 5}, {{0, 1, 7}, 3}, {{3, 4, 2}, 5}, {{5, 9}, 2}};
    for (const auto& c : cases) {
        CLandfillModel model;
        // The id given by AddContaminant is overwritten at once, to set up the wanted pattern. The
        // element is looked up only after the call has returned, so it lies in the list as grown.
        for (int id : c.ids) model.m_contaminants[static_cast<size_t>(model.AddContaminant("x", true))].m_id = id;
        int index = model.AddContaminant("New", false);
        ASSERT_EQ(index, static_cast<int>(c.ids.size()));
        EXPECT_EQ(model.m_contaminants[static_cast<size_t>(index)].m_id, c.expected);
        EXPECT_EQ(model.m_contaminantCount, static_cast<int>(c.ids.size()) + 1);
    }
}

TEST(AddContaminant, MakesARecordOutsideTheDatabase) {
    CLandfillModel model;
    // The reference stays good because nothing is added to the list after this line. Adding could
    // move the records.
    const CContaminant& c = model.m_contaminants[static_cast<size_t>(model.AddContaminant("Boron", true))];
    EXPECT_EQ(c.m_name, "Boron");
    EXPECT_TRUE(c.m_notInDatabase);
    EXPECT_FALSE(c.m_included);
    EXPECT_EQ(c.m_aquiferHalfLife.m_distribution.m_type, SINGLE);
    EXPECT_EQ(c.m_aquiferHalfLife.m_distribution.GetValue(), 1e9);
    EXPECT_EQ(c.m_sourceConcentration, CParameter());
    EXPECT_EQ(c.m_kappaC, 0);
    // A record added by hand doesn't count towards those of the database.
    EXPECT_EQ(model.m_databaseContaminantCount, 0);
}

TEST(FindContaminant, IgnoresCaseAndFindsById) {
    CLandfillModel model;
    model.AddContaminant("Chloride", true);
    model.AddContaminant("Lead", true);
    EXPECT_EQ(model.FindContaminant("lead"), 1);
    EXPECT_EQ(model.FindContaminant("CHLORIDE"), 0);
    // Case is ignored, but the whole name has to match: the beginning of a name finds nothing.
    EXPECT_EQ(model.FindContaminant("Chlor"), -1);
    // The ids were handed out from the count, 0 and then 1, so here an id equals its index.
    EXPECT_EQ(model.FindContaminantById(1), 1);
    EXPECT_EQ(model.FindContaminantById(42), -1);
}

// The database that ships with the program: every record is read, every contaminant included
// by default can be run with source depletion on (the default), and the default contaminant is
// in it.
TEST(ShippedDatabase, IncludedContaminantsPassTheDepletionCheck) {
    // Real English texts are needed, as the default contaminant is looked up by the name the
    // language gives it. In the test language that name would be T600013.
    TestProgramFolder* folder = InstallTestLanguage("English");
    std::ifstream shipped(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat", std::ios::binary);
    std::stringstream content;
    content << shipped.rdbuf();
    // The shipped file is copied into the test folder so that it goes through the ordinary
    // reading. Binary mode keeps its line ends as they are.
    folder->WriteFile("Info/contam.dat", content.str());

    CLandfillModel model;
    ASSERT_TRUE(model.ReadContaminantDatabase(false));
    ASSERT_GE(model.m_contaminantCount, 10);
    std::istringstream lines(content.str());
    int records = 0;
    // Lines are split at the newline, so an empty line with a Windows line end still holds a
    // carriage return and must not count as a record.
    for (std::string line; std::getline(lines, line);) records += line.empty() || line == "\r" ? 0 : 1;
    // Holds only if no name occurs twice, since a duplicate would be dropped from the list but
    // counted here.
    EXPECT_EQ(model.m_contaminantCount, records);
    EXPECT_NE(model.m_defaultContaminant, -1);
    std::set<int> ids;
    int included = 0;
    for (CContaminant& c : model.m_contaminants) {
        ids.insert(c.m_id);
        const CDistribution& d = c.m_sourceConcentration.m_distribution;
        EXPECT_EQ(d.m_type, LOGTRIANGULAR) << c.m_name;
        // A logarithmic distribution needs a minimum above zero. Minimum and mode may be equal,
        // but the maximum has to lie above the mode.
        EXPECT_GT(d.GetMin(), 0) << c.m_name;
        EXPECT_LE(d.GetMin(), d.GetMode()) << c.m_name;
        EXPECT_LT(d.GetMode(), d.GetMax()) << c.m_name;
        EXPECT_TRUE(c.m_sourceConcentration.IsValid()) << c.m_name;
        // The depletion values matter only for contaminants that are included by default; the
        // checks above hold for the whole list.
        if (!c.m_included) continue;
        ++included;
        EXPECT_FALSE(c.m_exponentialDepletion) << c.m_name;
        EXPECT_NE(c.m_kappaC, 0) << c.m_name;
        EXPECT_GE(c.m_kappaM, 0) << c.m_name;
    }
    // Without this the depletion checks would pass unnoticed if no record were included.
    EXPECT_GT(included, 0);
    // The set drops repeated ids, so equal sizes mean that no two contaminants share one.
    // FindContaminantById depends on that.
    EXPECT_EQ(ids.size(), model.m_contaminants.size());
}

}  // namespace
