// The distribution record: validation bits, error texts, unit factor, comparison and stream form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/Exception.h"
#include "base/TempFile.h"
#include "language/LanguageTable.h"
#include "model/CompFile.h"
#include "model/Distribution.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/TestLanguage.h"

namespace {

// Error bit b is reported with the message at index b + 1, whose id is 406001 + b. Bit 23, for
// example, appears as text 406024 in the message tests below. Renumbering a bit therefore means
// moving its text as well.
constexpr int Bit(int b) { return 1 << b; }

// One text checked against one pair of limits. The mask in bits is compared for equality, so an
// extra bit fails the case just as a missing one does, and 0 also means that Parse and Validate
// must return true.
struct ValidateCase {
    const char* text;
    double lower;
    double upper;
    int bits;
};

// Errors add up. UNIFORM(1, 5) within 2 to 4 has its minimum below the lower limit (bit 6) and its
// maximum above the upper one (bit 11). TRIANGULAR(3, 2, 1) breaks all three order rules: min
// above max (3), min above mode (4) and mode above max (5). Several rows with negative values use
// a lower limit of -5, so that the sign error is not mixed with a lower limit error.
const ValidateCase kValidateCases[] = {
    {"5", 0, 1e30, 0},
    {"5", 0, 2, Bit(23)},
    {"5", 0, 0, 0},  // an upper limit of 0 is not tested
    {"5", 0, -1, 0},
    {"1", 2, 1e30, Bit(22)},
    {"-1", -5, 1e30, Bit(25)},
    {"UNIFORM(1, 2)", 0, 1e30, 0},
    {"UNIFORM(1, 1)", 0, 1e30, Bit(26)},
    {"UNIFORM(3, 1)", 0, 1e30, Bit(3)},
    {"UNIFORM(-2, 1)", -5, 1e30, Bit(25)},
    {"UNIFORM(1, 5)", 2, 4, Bit(6) | Bit(11)},
    {"UNIFORM(5, 6)", 0, 4, Bit(7) | Bit(11)},
    {"UNIFORM(0, 1)", 2, 1e30, Bit(6) | Bit(10)},
    {"UNIFORM(0, 1)", 0, 1e30, 0},
    {"LOGUNIFORM(0, 100)", 0, 1e30, Bit(25)},
    {"LOGUNIFORM(1, 100)", 0, 1e30, 0},
    {"TRIANGULAR(0, 0.1, 2)", 0, 1e30, 0},
    {"TRIANGULAR(2, 1, 3)", 0, 1e30, Bit(4)},
    {"TRIANGULAR(1, 3, 2)", 0, 1e30, Bit(5)},
    {"TRIANGULAR(3, 2, 1)", 0, 1e30, Bit(3) | Bit(4) | Bit(5)},
    {"TRIANGULAR(1, 1, 1)", 0, 1e30, Bit(26)},
    {"TRIANGULAR(1, 2, 3)", 2.5, 1e30, Bit(6) | Bit(8)},
    {"TRIANGULAR(1, 2, 3)", 0, 1.5, Bit(9) | Bit(11)},
    {"TRIANGULAR(4, 5, 6)", 0, 3, Bit(7) | Bit(9) | Bit(11)},
    {"TRIANGULAR(1, 2, 3)", 4, 1e30, Bit(6) | Bit(8) | Bit(10)},
    {"TRIANGULAR(-1, 0, 1)", -5, 1e30, Bit(25)},
    {"TRIANGULAR(0, 1, 2)", 0, 1e30, 0},
    {"LOGTRIANGULAR(0, 1, 2)", 0, 1e30, Bit(25)},
    {"LOGTRIANGULAR(1, 2, 3)", 0, 1e30, 0},
    {"NORMAL(10, 0)", 0, 1e30, Bit(17)},
    {"NORMAL(10, -1)", 0, 1e30, Bit(17)},
    {"NORMAL(-1, 1)", -5, 1e30, Bit(18)},
    {"NORMAL(0, 1)", 0, 1e30, 0},
    {"NORMAL(5, 1)", 0, 2, Bit(23)},
    {"NORMAL(5, 1)", 6, 1e30, Bit(22)},
    {"LOGNORMAL(0, 1)", 0, 1e30, Bit(18)},
    {"LOGNORMAL(1, 0)", 0, 1e30, Bit(17)},
    {"POISSON(0)", 0, 1e30, 0},
    {"POISSON(-1)", 0, 1e30, Bit(19)},
    {"BINOMIAL(10, 0.5)", 0, 1e30, 0},
    {"BINOMIAL(0, 0.5)", 0, 1e30, Bit(12)},
    {"BINOMIAL(5, -0.1)", 0, 1e30, Bit(13)},
    {"BINOMIAL(5, 1.1)", 0, 1e30, Bit(14)},
    {"EXPONENTIAL(5)", 0, 2, Bit(16)},
    {"EXPONENTIAL(5)", 0, 0, 0},
    {"EXPONENTIAL(1)", 2, 1e30, Bit(15)},
    {"EXPONENTIAL(-1)", -5, 1e30, Bit(18)},
    {"BOOLEAN(0)", 0, 1e30, 0},
    {"BOOLEAN(1.5)", 0, 1e30, Bit(21)},
    {"BOOLEAN(-0.5)", 0, 1e30, Bit(20)},
};

// The limits are set before Parse because Parse validates as its last result: both its return
// value and m_errorBits already reflect them.
TEST(DistributionValidate, SetsTheBitsOfEachType) {
    for (const ValidateCase& c : kValidateCases) {
        // The limits are part of the trace because the same text occurs in several rows with
        // different limits.
        SCOPED_TRACE(std::string(c.text) + " lower " + std::to_string(c.lower) + " upper " + std::to_string(c.upper));
        CDistribution d;
        d.m_lowerLimit = c.lower;
        d.m_upperLimit = c.upper;
        EXPECT_EQ(d.Parse(c.text), c.bits == 0);
        EXPECT_EQ(d.m_errorBits, c.bits);
        // A value of -1 sets every bit, so Validate passes only if it builds the mask afresh
        // instead of adding to the old one. It also means that a remembered parse failure cannot
        // be read back from m_errorBits.
        d.m_errorBits = -1;
        EXPECT_EQ(d.Validate(), c.bits == 0);
        EXPECT_EQ(d.m_errorBits, c.bits);
    }
}

// A record that was never given a type reports bit 2, the same error an empty text gives.
TEST(DistributionValidate, UndefinedIsNeverValid) {
    CDistribution d;
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(d.m_errorBits, Bit(2));
}

// A text that did not parse stays invalid until a good text or a setter replaces it.
TEST(DistributionValidate, ParseErrorsSurviveValidation) {
    CDistribution d;
    EXPECT_FALSE(d.Parse("abc"));
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(d.m_errorBits, Bit(1));
    // The parse failure is part of the copied state, so a copy cannot turn a bad text into a valid
    // record.
    CDistribution copy = d;
    EXPECT_FALSE(copy.Validate());

    // A second bad text replaces the first error. The unknown type name gives bit 0 alone, without
    // bit 1 left over from "abc".
    EXPECT_FALSE(d.Parse("FOO(1)"));
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(d.m_errorBits, Bit(0));

    EXPECT_TRUE(d.Parse("3"));
    EXPECT_TRUE(d.Validate());

    EXPECT_FALSE(d.Parse("TRIANGULAR(1, 2)"));
    d.SetSingle(4);
    EXPECT_TRUE(d.Validate());

    EXPECT_FALSE(d.Parse("POISSON()"));
    // This setter leaves the type as it is, as the setter test below shows, but it still ends the
    // parse failure.
    d.SetPoissonLambda(2);
    EXPECT_TRUE(d.Validate());

    EXPECT_FALSE(d.Parse("nan"));
    // Reset forgets the parse failure too. The record is still invalid, but now for having no
    // type.
    d.Reset();
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(d.m_errorBits, Bit(2));
}

// The messages live in a global list shared by all records, so each test fills it and empties it
// again. Tests that depend on an empty list would otherwise see texts left by an earlier one.
class DistributionMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // The language has to be in place first, since LoadMessages takes its texts from it.
        InstallTestLanguage();
        CDistribution::LoadMessages();
    }
    void TearDown() override { g_distributionMessages.clear(); }
};

// The test language returns "T" and the id for each text, so a wrong position in the list shows up
// as a wrong number.
TEST_F(DistributionMessages, LoadsTheTextsInIdOrder) {
    ASSERT_EQ(g_distributionMessages.size(), 28u);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(g_distributionMessages[i], "T" + std::to_string(406000 + i));
}

// The expected form is the name, " - ", then one text per error bit in rising order, joined by a
// line break and a space. Limit errors add the limit in brackets. With no name the separator goes
// too, and a valid record gives an empty string even when it has a name.
TEST_F(DistributionMessages, ErrorTexts) {
    struct Case {
        const char* name;
        const char* text;
        double factor;
        double upper;
        const char* message;
    } cases[] = {
        {"Porosity", "5", 0, 2, "Porosity - T406024 (2)"},
        {"", "5", 0, 2, "T406024 (2)"},
        {"", "TRIANGULAR(4, 5, 6)", 0, 3, "T406008 (3)\n T406010 (3)\n T406012 (3)"},
        {"Head", "UNIFORM(1, 1)", 0, 1e30, "Head - T406027"},
        {"Head", "BINOMIAL(0, 2)", 0, 1e30, "Head - T406013\n T406015"},
        {"Depth", "2", 1000, 1500, "Depth - T406024 (1.5)"},  // limit in display units
        {"Rate", "EXPONENTIAL(0.001)", 0, 1e-4, "Rate - T406017 (0.0001)"},
        {"Rate", "EXPONENTIAL(1)", 0, 1234567, ""},
        {"Type", "GAMMA(1)", 0, 1e30, "Type - T406001"},
        {"Count", "TRIANGULAR(1)", 0, 1e30, "Count - T406002"},
        {"Empty", "", 0, 1e30, "Empty - T406003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDistribution d;
        d.m_name = c.name;
        // Factor and limit must be set before Parse. In the Depth case the text 2 becomes 2000 in
        // stored units, which exceeds 1500, and the message divides the limit back to 1.5. A
        // factor of 0 means no conversion.
        d.m_unitFactor = c.factor;
        d.m_upperLimit = c.upper;
        d.Parse(c.text);
        EXPECT_EQ(d.GetErrorText(), c.message);
    }
}

TEST_F(DistributionMessages, LimitsIgnoreTheLocale) {
    // The locale lasts for this scope only. Formatting that followed it would print the limit as
    // 1,5.
    ScopedDecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    CDistribution d;
    d.m_name = "Depth";
    d.m_upperLimit = 1.5;
    d.Parse("2");
    EXPECT_EQ(d.GetErrorText(), "Depth - T406024 (1.5)");
}

// All three values lie below 0.5, giving bits 6, 8 and 10. Each of these must quote the lower
// limit, not the upper one.
TEST_F(DistributionMessages, LowerLimitIsShownForLowerBits) {
    CDistribution d;
    d.m_name = "Thickness";
    d.m_lowerLimit = 0.5;
    d.Parse("TRIANGULAR(0.1, 0.2, 0.3)");
    EXPECT_EQ(d.GetErrorText(), "Thickness - T406007 (0.5)\n T406009 (0.5)\n T406011 (0.5)");
}

TEST_F(DistributionMessages, MissingTextKeepsThePreviousMessages) {
    TestProgramFolder folder;
    folder.WriteFile("Info/langs.txt", "\"Short\" \"Short.txt\"\n");
    std::string texts;
    // The loop stops one short, so only the last id, 406027, is missing. A loader that wrote
    // straight into the global list would have replaced 27 texts before it noticed.
    for (int id = 406000; id < 406027; ++id) texts += std::to_string(id) + " \"S" + std::to_string(id) + "\"\n";
    folder.WriteFile("Info/Short.txt", texts);
    theLanguageTable.Load("Short");
    EXPECT_THROW(CDistribution::LoadMessages(), _Exception);
    ASSERT_EQ(g_distributionMessages.size(), 28u);
    // The new texts start with S, so a T here proves that the old list survived the failed load
    // whole.
    EXPECT_EQ(g_distributionMessages[1], "T406001");
}

TEST(DistributionErrorText, BeforeMessagesAreLoadedGivesTheNameAlone) {
    // Cleared here because the list is global and another test may have filled it.
    g_distributionMessages.clear();
    CDistribution d;
    d.m_name = "Porosity";
    d.m_upperLimit = 2;
    d.Parse("5");
    EXPECT_EQ(d.GetErrorText(), "Porosity");
    d.Parse("1");
    EXPECT_EQ(d.GetErrorText(), "");
}

TEST(DistributionErrorText, EnglishTexts) {
    InstallTestLanguage("English");
    CDistribution::LoadMessages();
    CDistribution d;
    d.m_name = "Porosity";
    d.m_upperLimit = 2;
    d.Parse("5");
    EXPECT_EQ(d.GetErrorText(), "Porosity - The value (or mean) is above the upper limit (2)");
    // This test does not use the fixture, so it has to empty the global list itself.
    g_distributionMessages.clear();
}

TEST(DistributionRecord, DefaultsAndReset) {
    CDistribution d;
    EXPECT_EQ(d.m_type, UNDEFINED);
    EXPECT_EQ(d.m_upperLimit, 1e30);
    EXPECT_EQ(d.m_lowerLimit, 0);
    d.m_name = "Kept";
    d.SetTriangular(1, 2, 3);
    d.m_unitFactor = 5;
    d.m_current = 7;
    d.m_lowerLimit = -1;
    d.m_upperLimit = 9;
    d.m_errorBits = 3;
    // Reset returns the limits, unit factor and current value to their defaults along with the
    // type and its parameters. Only the name is expected to stay.
    d.Reset();
    EXPECT_EQ(d.m_name, "Kept");
    EXPECT_EQ(d.m_type, UNDEFINED);
    EXPECT_EQ(d.m_min, 0);
    EXPECT_EQ(d.m_mode, 0);
    EXPECT_EQ(d.m_unitFactor, 0);
    EXPECT_EQ(d.m_current, 0);
    EXPECT_EQ(d.m_lowerLimit, 0);
    EXPECT_EQ(d.m_upperLimit, 1e30);
    EXPECT_EQ(d.m_errorBits, 0);
}

// Setters take display units and multiply by the factor, and getters divide by it: 2 is stored as
// 2000 and read back as 2. Code that touches the fields directly works in stored units.
TEST(DistributionRecord, SettersStoreAndGettersShowWithTheUnitFactor) {
    CDistribution d;
    d.m_unitFactor = 1000;
    d.SetSingle(2);
    EXPECT_EQ(d.m_type, SINGLE);
    EXPECT_EQ(d.m_value, 2000);
    EXPECT_EQ(d.GetValue(), 2);
    d.SetLogTriangular(1, 2, 3);
    EXPECT_EQ(d.m_type, LOGTRIANGULAR);
    EXPECT_EQ(d.m_max, 3000);
    EXPECT_EQ(d.GetMin(), 1);
    EXPECT_EQ(d.GetMode(), 2);
    EXPECT_EQ(d.GetMax(), 3);
    d.SetLogNormal(4, 0.5);
    EXPECT_EQ(d.m_type, LOGNORMAL);
    EXPECT_EQ(d.m_sd, 500);
    EXPECT_EQ(d.GetMean(), 4);
    EXPECT_EQ(d.GetSD(), 0.5);
    d.SetLogUniform(1, 10);
    EXPECT_EQ(d.m_type, LOGUNIFORM);
    EXPECT_EQ(d.m_min, 1000);
    d.SetExponential(0.25);
    EXPECT_EQ(d.m_type, EXPONENTIAL);
    EXPECT_EQ(d.m_mean, 250);
    // Counts, probabilities and rates have no unit.
    d.SetBinomial(0.25, 12);
    EXPECT_EQ(d.m_type, BINOMIAL);
    // The setter takes the probability first and the number of trials second, the reverse of the
    // text form BINOMIAL(trials, probability).
    EXPECT_EQ(d.m_binomialP, 0.25);
    EXPECT_EQ(d.GetN(), 12);
    d.SetPoissonLambda(3);
    // Setting the rate alone does not change the type, so the record stays binomial.
    EXPECT_EQ(d.m_type, BINOMIAL);
    EXPECT_EQ(d.GetLambda(), 3);

    // Without a unit factor the values are stored as given, not multiplied by zero.
    CDistribution plain;
    plain.SetNormal(4, 0.5);
    EXPECT_EQ(plain.m_mean, 4);
    EXPECT_EQ(plain.GetMean(), 4);
}

TEST(DistributionRecord, ApplyUnitFactorScalesOnlyTheTypesWithUnits) {
    CDistribution d;
    d.SetUniform(1, 2);
    d.m_binomialP = 0.5;
    // The factor is set after SetUniform, so the stored values are still 1 and 2 when
    // ApplyUnitFactor converts them.
    d.m_unitFactor = 10;
    d.ApplyUnitFactor();
    EXPECT_EQ(d.m_min, 10);
    EXPECT_EQ(d.m_max, 20);
    EXPECT_EQ(d.m_binomialP, 0.5);
    // Assigning the type directly leaves the uniform limits of 10 and 20 in the record. The last
    // check of this test thus also shows that applying the factor to a boolean did not touch them.
    d.m_type = BOOLEAN;
    d.m_booleanP = 0.5;
    d.ApplyUnitFactor();
    EXPECT_EQ(d.m_booleanP, 0.5);
    d.m_type = UNIFORM;
    d.m_unitFactor = 0;  // no conversion: the values stay
    d.ApplyUnitFactor();
    EXPECT_EQ(d.m_min, 10);
}

// Scale works on every field that carries a unit, whatever the type, including the limits and the
// current value. The fields a triangular distribution does not use are filled in to show this. The
// Poisson rate is left alone.
TEST(DistributionRecord, ScaleAndShift) {
    CDistribution d;
    d.SetTriangular(1, 2, 3);
    d.m_value = 4;
    d.m_mean = 5;
    d.m_sd = 6;
    d.m_current = 7;
    d.m_lowerLimit = 8;
    d.m_upperLimit = 9;
    d.m_lambda = 10;
    d.Scale(2);
    EXPECT_EQ(d.m_min, 2);
    EXPECT_EQ(d.m_mode, 4);
    EXPECT_EQ(d.m_max, 6);
    EXPECT_EQ(d.m_value, 8);
    EXPECT_EQ(d.m_mean, 10);
    EXPECT_EQ(d.m_sd, 12);
    EXPECT_EQ(d.m_current, 14);
    EXPECT_EQ(d.m_lowerLimit, 16);
    EXPECT_EQ(d.m_upperLimit, 18);
    EXPECT_EQ(d.m_lambda, 10);
    // A shift moves positions but not widths: the mean goes from 10 to 9 while the standard
    // deviation stays 12. Unlike Scale, it also leaves the lower limit where it was.
    d.Shift(-1);
    EXPECT_EQ(d.m_min, 1);
    EXPECT_EQ(d.m_mode, 3);
    EXPECT_EQ(d.m_max, 5);
    EXPECT_EQ(d.m_value, 7);
    EXPECT_EQ(d.m_mean, 9);
    EXPECT_EQ(d.m_sd, 12);
    EXPECT_EQ(d.m_current, 13);
    EXPECT_EQ(d.m_lowerLimit, 16);
}

TEST(DistributionRecord, EqualityComparesTypeAndDefiningValues) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"UNIFORM(1, 2)", "UNIFORM(1, 2)", true},
        {"UNIFORM(1, 2)", "LOGUNIFORM(1, 2)", false},
        {"UNIFORM(1, 2)", "UNIFORM(1, 3)", false},
        {"TRIANGULAR(1, 2, 3)", "TRIANGULAR(1, 2.5, 3)", false},
        {"NORMAL(1, 2)", "NORMAL(1, 3)", false},
        {"BINOMIAL(3, 0.5)", "BINOMIAL(4, 0.5)", false},
        {"BINOMIAL(3, 0.5)", "BINOMIAL(3, 0.25)", false},
        {"POISSON(2)", "POISSON(2)", true},
        {"BOOLEAN(0.5)", "BOOLEAN(0.75)", false},
        {"EXPONENTIAL(2)", "EXPONENTIAL(2)", true},
        {"4", "SINGLE(4)", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        CDistribution a, b;
        a.Parse(c.a);
        b.Parse(c.b);
        EXPECT_EQ(a == b, c.equal);
        // The two operators must be exact opposites for every pair.
        EXPECT_EQ(a != b, !c.equal);
    }
    // Values the type does not use, names, limits and the current value do not count.
    CDistribution a, b;
    a.Parse("UNIFORM(1, 2)");
    b.Parse("UNIFORM(1, 2)");
    b.m_mode = 99;
    b.m_value = 98;
    b.m_name = "Other";
    b.m_upperLimit = 5;
    b.m_current = 1.5;
    // Set after parsing, so the stored minimum and maximum are still the same in both records. The
    // comparison uses stored values, not displayed ones.
    b.m_unitFactor = 3;
    EXPECT_TRUE(a == b);
    CDistribution u1, u2;
    // An undefined record has no defining values, so a difference in m_value does not count.
    u2.m_value = 3;
    EXPECT_TRUE(u1 == u2);
}

class DistributionStream : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the file name, so tests of this fixture running side by
        // side do not overwrite each other's file.
        m_path = CTempFile::TempFolder() + "/distribution-stream-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    // One record in the file layout, with the given type code and trailing int32s.
    void WriteRecord(short type, const std::vector<int>& trailing = {}) {
        // The record is written field by field instead of through CDistribution, which ties the
        // reader to a fixed layout. The width of each item matters as much as its order: the
        // trials and the type are shorts, the error bits an int.
        CompFile f;
        // A failed ASSERT in a helper leaves only the helper, and the calling test goes on.
        ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
        f << std::string("Hydraulic conductivity");
        // In order: value, min, mode, max, mean, standard deviation and the boolean probability.
        // Each number is different, so swapped fields are noticed.
        for (double v : {1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 0.25}) f << v;
        f << short(-7);
        f << 0.75 << 8.5;
        f << type;
        f << -1.0 << 1e9;
        f << 0x4000;
        for (int v : trailing) f << v;
        f.Close();
    }

    std::string m_path;
};

TEST_F(DistributionStream, ReadsEveryFieldInOrder) {
    WriteRecord(static_cast<short>(TRIANGULAR));
    CDistribution d;
    // Neither the unit factor nor the current value is in the file. They are given values
    // beforehand to show that reading leaves them alone.
    d.m_unitFactor = 100;
    d.m_current = 42;
    CompFile f;
    ASSERT_TRUE(f.Open(m_path.c_str(), "r"));
    f >> d;
    EXPECT_EQ(d.m_name, "Hydraulic conductivity");
    EXPECT_EQ(d.m_value, 1.5);
    EXPECT_EQ(d.m_min, 2);
    EXPECT_EQ(d.m_mode, 3);
    EXPECT_EQ(d.m_max, 4);
    EXPECT_EQ(d.m_mean, 5);
    EXPECT_EQ(d.m_sd, 6);
    EXPECT_EQ(d.m_booleanP, 0.25);
    EXPECT_EQ(d.m_trials, -7);
    EXPECT_EQ(d.m_binomialP, 0.75);
    EXPECT_EQ(d.m_lambda, 8.5);
    EXPECT_EQ(d.m_type, TRIANGULAR);
    EXPECT_EQ(d.m_lowerLimit, -1);
    EXPECT_EQ(d.m_upperLimit, 1e9);
    // The stored bits are taken over without validation. These values are valid for their type and
    // limits, so a fresh check would have given 0.
    EXPECT_EQ(d.m_errorBits, 0x4000);
    EXPECT_EQ(d.m_unitFactor, 100);
    EXPECT_EQ(d.m_current, 42);
    EXPECT_THROW(f >> d, CompFileException);  // nothing more in the file
}

TEST_F(DistributionStream, UnknownTypeCodesReadAsUndefined) {
    for (short type : {short(-1), short(12), short(300), short(BOOLEAN), short(UNDEFINED)}) {
        SCOPED_TRACE(type);
        WriteRecord(type);
        CDistribution d;
        CompFile f;
        ASSERT_TRUE(f.Open(m_path.c_str(), "r"));
        f >> d;
        // Codes from 0 up to BOOLEAN are kept, and those outside become UNDEFINED, so that later
        // code never meets a type value it does not know.
        EXPECT_EQ(d.m_type, (type >= 0 && type <= short(BOOLEAN)) ? static_cast<DistributionType>(type) : UNDEFINED);
        EXPECT_NO_THROW(d.Format());
    }
}

TEST_F(DistributionStream, ReadingReplacesTheErrorsOfAnEarlierParse) {
    WriteRecord(static_cast<short>(SINGLE));
    CDistribution d;
    EXPECT_FALSE(d.Parse("abc"));
    CompFile f;
    ASSERT_TRUE(f.Open(m_path.c_str(), "r"));
    f >> d;
    // Reading must clear the remembered failure of "abc". The stored bits 0x4000 do not count
    // either, because Validate works them out again from the values.
    EXPECT_TRUE(d.Validate());
    EXPECT_EQ(d.Format(), "SINGLE(1.5)");
}

}  // namespace
