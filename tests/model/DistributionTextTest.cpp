// Text form of a distribution: what Parse reads, the error bits it leaves, what Format writes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <sstream>
#include <string>

#include "model/Distribution.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/TestLanguage.h"

namespace {

// Error bits form a mask, so expectations join them with |: -3 read as a single value leaves
// Bit(22) | Bit(25).
constexpr int Bit(int b) { return 1 << b; }

// One row gives the text and the whole state expected after it has been parsed, failures included,
// so a refused text is checked as closely as an accepted one.
struct ParseCase {
    const char* text;
    bool ok;
    // The type is set even when the values fail: "1,5" still leaves SINGLE, while a name that is
    // not recognised leaves UNDEFINED.
    DistributionType type;
    // The mask is compared as a whole, so an additional bit fails the row too. In the table, bit 0
    // goes with an unknown name, bit 1 with values that cannot be read and bit 2 with an empty
    // text.
    int bits;
    // Text whose name or values cannot be read comes back as typed. Text that was read but breaks
    // a rule comes back in standard form: "UNIFORM(2, 1)" gives "UNIFORM(2,1)" with bit 3 set.
    const char* format;
};

// White space is accepted before a number but not before a comma, and a bare number may be
// indented while a type name may not. An exponent without digits is dropped, so "1.5e" reads as
// 1.5. Binomial counts lose their fraction (10.9 gives 10), and 40000 is refused where 32767 is
// accepted. Output keeps six significant digits, so 1234567.891 shows as 1.23457e+06.
const ParseCase kParseCases[] = {
    // empty, bare numbers and SINGLE
    {"", false, UNDEFINED, Bit(2), "UNDEFINED"},
    {"12.5", true, SINGLE, 0, "SINGLE(12.5)"},
    {"  12.5", true, SINGLE, 0, "SINGLE(12.5)"},
    {"single(12.5)", true, SINGLE, 0, "SINGLE(12.5)"},
    {"SiNgLe( 12.5 )", true, SINGLE, 0, "SINGLE(12.5)"},
    {"1e5", true, SINGLE, 0, "SINGLE(100000)"},
    {"1e-400", false, SINGLE, Bit(1), "1e-400"},
    // A comma is never a decimal separator: what follows the number makes the text invalid.
    // A text that does not parse shows as typed: it stands for no other number.
    {"1,5", false, SINGLE, Bit(1), "1,5"},
    {"12,5", false, SINGLE, Bit(1), "12,5"},
    {"12.5  ", true, SINGLE, 0, "SINGLE(12.5)"},
    {"12.5)", false, SINGLE, Bit(1), "12.5)"},
    {"1.5e", true, SINGLE, 0, "SINGLE(1.5)"},
    {"abc", false, SINGLE, Bit(1), "abc"},
    {"-3", false, SINGLE, Bit(22) | Bit(25), "SINGLE(-3)"},
    // type names
    {"SINGLE (12.5)", false, UNDEFINED, Bit(0), "SINGLE (12.5)"},
    {" SINGLE(12.5)", false, UNDEFINED, Bit(0), " SINGLE(12.5)"},
    {"UNDEFINED(3)", false, UNDEFINED, Bit(0), "UNDEFINED(3)"},
    {"(3)", false, UNDEFINED, Bit(0), "(3)"},
    {"GAMMA(1, 2)", false, UNDEFINED, Bit(0), "GAMMA(1, 2)"},
    // separators, missing parenthesis, trailing text
    {"TRIANGULAR(0, 0.1, 2)", true, TRIANGULAR, 0, "TRIANGULAR(0,0.1,2)"},
    {"triangular(0,0.1,2)", true, TRIANGULAR, 0, "TRIANGULAR(0,0.1,2)"},
    {"TRIANGULAR(0,\t 0.1,\n  2)", true, TRIANGULAR, 0, "TRIANGULAR(0,0.1,2)"},
    {"TRIANGULAR(0 ,0.1,2)", false, TRIANGULAR, Bit(1), "TRIANGULAR(0 ,0.1,2)"},
    {"TRIANGULAR(0, 0.1 , 2)", false, TRIANGULAR, Bit(1), "TRIANGULAR(0, 0.1 , 2)"},
    {"TRIANGULAR(1, 2)", false, TRIANGULAR, Bit(1), "TRIANGULAR(1, 2)"},
    {"TRIANGULAR()", false, TRIANGULAR, Bit(1), "TRIANGULAR()"},
    {"UNIFORM(1, 2", true, UNIFORM, 0, "UNIFORM(1,2)"},
    {"UNIFORM(1, 2)  ", true, UNIFORM, 0, "UNIFORM(1,2)"},
    {"UNIFORM(1, 2 ) ", true, UNIFORM, 0, "UNIFORM(1,2)"},
    {"UNIFORM(1, 2) and more", false, UNIFORM, Bit(1), "UNIFORM(1, 2) and more"},
    {"UNIFORM(1, 2))", false, UNIFORM, Bit(1), "UNIFORM(1, 2))"},
    {"UNIFORM(1, 2, 3)", false, UNIFORM, Bit(1), "UNIFORM(1, 2, 3)"},
    {"UNIFORM(1,5, 2,5)", false, UNIFORM, Bit(1), "UNIFORM(1,5, 2,5)"},
    {"UNIFORM(1e, 2)", true, UNIFORM, 0, "UNIFORM(1,2)"},
    {"UNIFORM(1,, 2)", false, UNIFORM, Bit(1), "UNIFORM(1,, 2)"},
    // every type
    {"LOGUNIFORM(1, 100)", true, LOGUNIFORM, 0, "LOGUNIFORM(1,100)"},
    {"LOGTRIANGULAR(1, 10, 100)", true, LOGTRIANGULAR, 0, "LOGTRIANGULAR(1,10,100)"},
    {"NORMAL(10, 2)", true, NORMAL, 0, "NORMAL(10,2)"},
    {"LOGNORMAL(1.5e-3, 2e-4)", true, LOGNORMAL, 0, "LOGNORMAL(0.0015,0.0002)"},
    {"POISSON(3.5)", true, POISSON, 0, "POISSON(3.5)"},
    {"POISSON(0)", true, POISSON, 0, "POISSON(0)"},
    {"BINOMIAL(10, 0.5)", true, BINOMIAL, 0, "BINOMIAL(10,0.5)"},
    {"BINOMIAL(10.9, 0.5)", true, BINOMIAL, 0, "BINOMIAL(10,0.5)"},
    {"BINOMIAL(32767, 0.5)", true, BINOMIAL, 0, "BINOMIAL(32767,0.5)"},
    {"BINOMIAL(40000, 0.5)", false, BINOMIAL, Bit(1), "BINOMIAL(40000, 0.5)"},
    {"BINOMIAL(-40000, 0.5)", false, BINOMIAL, Bit(1), "BINOMIAL(-40000, 0.5)"},
    {"EXPONENTIAL(5)", true, EXPONENTIAL, 0, "EXPONENTIAL(5)"},
    {"BOOLEAN(0.3)", true, BOOLEAN, 0, "BOOLEAN(0.3)"},
    {"UNIFORM(2, 1)", false, UNIFORM, Bit(3), "UNIFORM(2,1)"},
    {"1234567.891", true, SINGLE, 0, "SINGLE(1.23457e+06)"},
    // non-finite, out of range and hexadecimal numbers are no numbers
    {"nan", false, SINGLE, Bit(1), "nan"},
    {"SINGLE(inf)", false, SINGLE, Bit(1), "SINGLE(inf)"},
    {"-Infinity", false, SINGLE, Bit(1), "-Infinity"},
    {"1e999", false, SINGLE, Bit(1), "1e999"},
    {"-1e999", false, SINGLE, Bit(1), "-1e999"},
    {"TRIANGULAR(1e-400, 2, 3)", false, TRIANGULAR, Bit(1), "TRIANGULAR(1e-400, 2, 3)"},
    {"0e-400", true, SINGLE, 0, "SINGLE(0)"},
    {"0.000e999", true, SINGLE, 0, "SINGLE(0)"},
    {"0x10", false, SINGLE, Bit(1), "0x10"},
    {"UNIFORM(1, 0x1p3)", false, UNIFORM, Bit(1), "UNIFORM(1, 0x1p3)"},
    {"NORMAL(1, NAN)", false, NORMAL, Bit(1), "NORMAL(1, NAN)"},
};

// Shared by the two tests below, so the same expectations hold under either locale. A new
// distribution for each row keeps one row's state from reaching the next.
void CheckParseTable() {
    for (const ParseCase& c : kParseCases) {
        // The rows share the same expectation lines, so the trace is what tells which text failed.
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        CDistribution d;
        EXPECT_EQ(d.Parse(c.text), c.ok);
        EXPECT_EQ(d.m_type, c.type);
        EXPECT_EQ(d.m_errorBits, c.bits);
        EXPECT_EQ(d.Format(), c.format);
    }
}

TEST(DistributionParse, ReadsTheTextForms) { CheckParseTable(); }

TEST(DistributionParse, ReadsTheSameUnderADecimalCommaLocale) {
    ScopedDecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // Both printf and streams must really write "1,5" here. Otherwise the table would pass without
    // having met a decimal comma.
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");
    std::ostringstream stream;
    stream << 1.5;
    ASSERT_EQ(stream.str(), "1,5");
    CheckParseTable();
}

TEST(DistributionParse, KeepsValuesReadBeforeAFailure) {
    CDistribution d;
    // The values 7, 8 and 9 mark what was there before. Two numbers are read and replace 7 and 8,
    // and the 9 that remains shows that the missing third was not set to anything.
    d.SetTriangular(7, 8, 9);
    EXPECT_FALSE(d.Parse("TRIANGULAR(1, 2)"));
    EXPECT_EQ(d.m_min, 1);
    EXPECT_EQ(d.m_mode, 2);
    EXPECT_EQ(d.m_max, 9);
}

// Typed key by key, "1e999" passes through "1e99", a valid text; what is left at the end is the
// text that did not parse, invalid, and never the number of the text before it.
TEST(DistributionParse, ATextThatFailsKeepsNoNumberOfAnEarlierText) {
    // The error text is compared with an entry of g_distributionMessages further down, so the
    // language and the messages are set up first.
    InstallTestLanguage();
    CDistribution::LoadMessages();
    for (const char* typed : {"1e999", "TRIANGULAR(1, 2, 3e999)", "12,5"}) {
        SCOPED_TRACE(typed);
        CDistribution d;
        d.m_name = "Head";
        const std::string text = typed;
        // The same distribution parses every prefix, as when typing: "12,5" goes through "1", "12"
        // and "12,". Starting at one character leaves the empty text out.
        for (size_t n = 1; n <= text.size(); ++n) d.Parse(text.substr(0, n).c_str());
        EXPECT_FALSE(d.Validate()) << "still invalid when checked again";
        EXPECT_EQ(d.Format(), text);
        EXPECT_EQ(d.GetErrorText(), "Head - " + g_distributionMessages[2]);
        // For "1e999" this is the valid 1e99. For "12,5" it is "12,", which fails as well, so two
        // failed texts must also compare unequal when they differ.
        CDistribution before;
        before.Parse(text.substr(0, text.size() - 1).c_str());
        EXPECT_NE(d, before);
        const CDistribution copy = d;
        EXPECT_EQ(copy, d);
        EXPECT_EQ(copy.Format(), text);
        // A setter or a good text ends it.
        CDistribution set = d;
        // Working on a copy leaves d in its failed state, so the later Parse("4") has a failure of
        // its own to clear.
        set.SetSingle(3);
        EXPECT_TRUE(set.Validate());
        EXPECT_EQ(set.Format(), "SINGLE(3)");
        EXPECT_TRUE(d.Parse("4"));
        EXPECT_EQ(d.Format(), "SINGLE(4)");
    }
}

TEST(DistributionParse, BinomialCountIsStoredAsAnInteger) {
    CDistribution d;
    ASSERT_TRUE(d.Parse("BINOMIAL(10, 0.5)"));
    EXPECT_EQ(d.m_trials, 10);
    EXPECT_EQ(d.m_binomialP, 0.5);
    EXPECT_EQ(d.GetN(), 10.0);
}

TEST(DistributionParse, AcceptsTextsOfAnyLength) {
    // The 1 stands at the 5001st decimal, far below the precision of a double, so the nearest
    // value is exactly 1.0 and equality can be tested. What matters is that no digit limit cuts
    // in.
    std::string longNumber = "1." + std::string(5000, '0') + "1";
    CDistribution d;
    EXPECT_TRUE(d.Parse(longNumber.c_str()));
    EXPECT_EQ(d.m_value, 1.0);
    std::string padded = "UNIFORM(" + std::string(3000, ' ') + "1," + std::string(3000, '\t') + "2)";
    EXPECT_TRUE(d.Parse(padded.c_str()));
    EXPECT_EQ(d.Format(), "UNIFORM(1,2)");
    // Without a parenthesis there is no type name to look up, so the text is tried as a bare
    // number and gets bit 1 rather than bit 0.
    std::string junk(100000, 'x');
    EXPECT_FALSE(d.Parse(junk.c_str()));
    EXPECT_EQ(d.m_errorBits, Bit(1));
}

// A null pointer gives the same result as "" in the table.
TEST(DistributionParse, NullTextIsEmpty) {
    CDistribution d;
    EXPECT_FALSE(d.Parse(nullptr));
    EXPECT_EQ(d.m_errorBits, Bit(2));
}

// The C library's scanf is the reference for how values and separators are read (under "C"),
// but for numbers too small for a double, which it reads as 0 (the table above refuses them).
TEST(DistributionParse, ReadsValuesAsScanfDoes) {
    const char* const values[] = {
        "1, 2, 3",
        "1,2,3",
        "1 ,2,3",
        " 1,\t2,\n3",
        "1e,2,3",
        "1e+,2,3",
        "1E-2,2,3",
        "1.e5,2,3",
        ".5,2.,3",
        "-1,+2,-.5",
        "1,,3",
        "1, 2",
        "",
        ",1,2",
        "1.5.5,2,3",
        "1e5x,2,3",
        "00012,2,3e-2",
        "1,2,3)",
        "   ",
        "-",
        ".",
        "+-1,2,3",
        "123456789012345678901234567890,1,1",
        "0.1,0.2,0.30000000000000004",
        "1,2 ,3",
        "1,\v2,\f3",
        "2.2250738585072011e-308,1,1",
    };
    // sscanf follows LC_NUMERIC, so under another locale the reference itself would change.
    // Passing null queries the setting without altering it.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (const char* v : values) {
        SCOPED_TRACE(std::string("values \"") + v + "\"");
        std::string text = std::string("TRIANGULAR(") + v + ")";
        // Both sides start from -7, so a value that is not reached must stay -7 in the
        // distribution just as it does for sscanf.
        double expected[3] = {-7, -7, -7};
        // The first item skips the name up to the parenthesis and is not counted. A blank in the
        // format matches any run of white space, but none stands before the commas, so "1 ,2,3"
        // stops after one value. The final ")" does not affect the count.
        int items = std::sscanf(text.c_str(), "%*[^(](%lf, %lf, %lf)", &expected[0], &expected[1], &expected[2]);
        // sscanf returns a negative EOF when the input ends before the first conversion, which
        // counts as nothing read.
        if (items < 0) items = 0;
        CDistribution d;
        d.SetTriangular(-7, -7, -7);
        d.Parse(text.c_str());
        // A second ")" after the values is more text than the closing parenthesis.
        const bool extraClose = std::string(v).find(')') != std::string::npos;
        // Other bits are left out because sscanf knows nothing of the order of the values:
        // 123456789012345678901234567890,1,1 is read in full although its minimum exceeds its
        // maximum.
        EXPECT_EQ((d.m_errorBits & Bit(1)) != 0, items < 3 || extraClose);
        // Exact comparison demands the same rounding as sscanf to the last bit, even for
        // 2.2250738585072011e-308, which lies just below the smallest normal double.
        EXPECT_EQ(d.m_min, expected[0]);
        EXPECT_EQ(d.m_mode, expected[1]);
        EXPECT_EQ(d.m_max, expected[2]);
    }
}

TEST(DistributionParse, AppliesTheUnitFactorToTheTypesThatHaveUnits) {
    struct Case {
        const char* text;
        double stored;  // first defining value, in stored units
        const char* format;
    } cases[] = {
        {"2", 2000, "SINGLE(2)"},
        {"UNIFORM(1, 3)", 1000, "UNIFORM(1,3)"},
        {"TRIANGULAR(1, 2, 3)", 1000, "TRIANGULAR(1,2,3)"},
        {"NORMAL(4, 1)", 4000, "NORMAL(4,1)"},
        {"EXPONENTIAL(0.5)", 500, "EXPONENTIAL(0.5)"},
        {"POISSON(3)", 3, "POISSON(3)"},
        {"BOOLEAN(0.5)", 0.5, "BOOLEAN(0.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDistribution d;
        d.m_unitFactor = 1000;
        // Limits apply to stored values, so this one leaves room for typed numbers multiplied by
        // 1000, such as 4 stored as 4000.
        d.m_upperLimit = 1e6;
        ASSERT_TRUE(d.Parse(c.text));
        double first = 0;
        switch (d.m_type) {
        case UNDEFINED: break;
        case SINGLE: first = d.m_value; break;
        case UNIFORM:
        case LOGUNIFORM:
        case TRIANGULAR:
        case LOGTRIANGULAR: first = d.m_min; break;
        case NORMAL:
        case LOGNORMAL:
        case EXPONENTIAL: first = d.m_mean; break;
        case POISSON: first = d.m_lambda; break;
        case BINOMIAL: first = d.m_trials; break;
        case BOOLEAN: first = d.m_booleanP; break;
        }
        // POISSON and BOOLEAN have no unit and keep 3 and 0.5 unscaled. For the others Format
        // undoes the factor, so 2 is stored as 2000 and shown as 2.
        EXPECT_EQ(first, c.stored);
        EXPECT_EQ(d.Format(), c.format);
    }
}

TEST(DistributionParse, ComparesLimitsWithStoredValues) {
    CDistribution d;
    d.m_unitFactor = 1000;
    d.m_upperLimit = 1500;
    // Typed 2 is below 1500, but stored it is 2000 and exceeds the limit. The refused value is
    // kept, and the next text, stored as 1000, clears the error.
    EXPECT_FALSE(d.Parse("2"));
    EXPECT_EQ(d.m_value, 2000);
    EXPECT_EQ(d.m_errorBits, Bit(23));
    EXPECT_TRUE(d.Parse("1"));
}

// Scaling waits until the whole text has been read. Scaling value by value would leave 1000 and
// 2000 here.
TEST(DistributionParse, FailedParseLeavesValuesUnscaled) {
    CDistribution d;
    d.m_unitFactor = 1000;
    EXPECT_FALSE(d.Parse("TRIANGULAR(1, 2)"));
    EXPECT_EQ(d.m_min, 1);
    EXPECT_EQ(d.m_mode, 2);
}

}  // namespace
