// Field and record readers of the legacy layout, on bytes from the fixture writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/Exception.h"
#include "base/TempFile.h"
#include "model/LegacyInput.h"
#include "tools/fixture/LegacyWriter.h"

namespace {

// Written behind a record and read back after it. A reader that takes one byte too many or too few
// yields another number here.
constexpr int kSentinel = 0x5E471E1;

// Narrows as the file does and widens again, which lets the tests compare with exact equality
// instead of a tolerance.
double F32(double v) { return static_cast<float>(v); }

// Tests collect bytes in w, then call Input() to put them on disk and get a reader positioned at
// the start.
class LegacyRecords : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    void SetUp() override { m_path = CTempFile::TempFolder() + "/kelmora-legacy-record-" + std::to_string(getpid()); }
    void TearDown() override {
        m_file.reset();
        std::remove(m_path.c_str());
    }
    // Each call rewrites the file from w and replaces the reader, so references from earlier calls
    // are dead. To continue reading, keep the returned reference or use m_input. EXPECT is used
    // because ASSERT needs a function returning void.
    LegacyInput& Input() {
        EXPECT_TRUE(WriteFileBytes(m_path, w.Bytes()));
        m_file.reset(std::fopen(m_path.c_str(), "rb"));
        m_input = std::make_unique<LegacyInput>(m_file.get(), m_path);
        return *m_input;
    }

    LegacyWriter w;
    std::string m_path;
    // unique_ptr does not call its deleter for a null pointer, so fclose never sees the initial
    // nullptr.
    std::unique_ptr<FILE, int (*)(FILE*)> m_file{nullptr, &std::fclose};
    std::unique_ptr<LegacyInput> m_input;
};

TEST_F(LegacyRecords, ParameterFieldsAreFloat32AndTheRecordTakes77BytesPlusItsName) {
    CDistribution d;
    d.m_name = "Waste thickness";
    d.m_type = TRIANGULAR;
    d.m_value = 0.1;
    d.m_min = 1.3;
    d.m_mode = 2.7;
    d.m_max = 9.1;
    d.m_mean = 4.4;
    d.m_sd = 0.3;
    d.m_booleanP = 0.35;
    d.m_trials = 12;
    d.m_binomialP = 0.45;
    d.m_lambda = 3.3;
    d.m_lowerLimit = 0.5;
    d.m_upperLimit = 99.9;
    d.m_errorBits = 0x41;
    w.Parameter(d);
    // The name has 15 characters, so 92 bytes are expected. The check stands before the sentinel,
    // which would add four more.
    ASSERT_EQ(w.Bytes().size(), 77u + d.m_name.size());
    w.Int32(kSentinel);

    CDistribution out;
    // Stale values, there to show that the reader replaces the whole distribution and does not
    // merely fill in the stored fields.
    out.m_unitFactor = 1000;
    out.m_current = 17;
    ReadLegacyParameter(Input(), out);
    EXPECT_EQ(out.m_name, "Waste thickness");
    EXPECT_EQ(out.m_type, TRIANGULAR);
    EXPECT_EQ(out.m_value, F32(0.1));
    EXPECT_EQ(out.m_min, F32(1.3));
    EXPECT_EQ(out.m_mode, F32(2.7));
    EXPECT_EQ(out.m_max, F32(9.1));
    EXPECT_EQ(out.m_mean, F32(4.4));
    EXPECT_EQ(out.m_sd, F32(0.3));
    EXPECT_EQ(out.m_booleanP, F32(0.35));
    EXPECT_EQ(out.m_trials, 12);
    EXPECT_EQ(out.m_binomialP, F32(0.45));
    EXPECT_EQ(out.m_lambda, F32(3.3));
    EXPECT_EQ(out.m_lowerLimit, F32(0.5));
    EXPECT_EQ(out.m_upperLimit, F32(99.9));
    EXPECT_EQ(out.m_errorBits, 0x41);
    // Not in the record: those of a new distribution.
    EXPECT_EQ(out.m_unitFactor, 0);
    EXPECT_EQ(out.m_current, 0);
    // Input() would start again at the first byte, so the sentinel is read through m_input.
    EXPECT_EQ(m_input->Int32(), kSentinel);
}

// The flag outranks the code: 3 gives TRIANGULAR when defined and UNDEFINED when not, and even 200
// is accepted as long as the flag is off.
TEST_F(LegacyRecords, TypeCodesAndTheDefinedFlag) {
    struct Case {
        int code;
        bool defined;
        DistributionType type;
    };
    const Case cases[] = {{0, true, SINGLE},      {1, true, UNIFORM},  {3, true, TRIANGULAR}, {4, true, LOGTRIANGULAR},
                          {9, true, EXPONENTIAL}, {10, true, BOOLEAN}, {3, false, UNDEFINED}, {200, false, UNDEFINED}};
    // The records are written back to back and read through one reader, so a record of the wrong
    // length would also upset the cases after it.
    for (const Case& c : cases) w.Parameter(CDistribution(), c.code, c.defined);
    LegacyInput& in = Input();
    for (const Case& c : cases) {
        CDistribution out;
        ReadLegacyParameter(in, out);
        EXPECT_EQ(out.m_type, c.type) << "code " << c.code << " defined " << c.defined;
    }
}

TEST_F(LegacyRecords, DefinedTypeCodesBeyondTheKnownTypesAreRefused) {
    for (int code : {11, 12, 255}) {
        // Bytes pile up in a writer. Without a new one, each pass would read the first code's
        // record again.
        w = LegacyWriter();
        w.Parameter(CDistribution(), code, true);
        CDistribution out = CDistribution();
        // A known state other than that of a new distribution, so that a partial write before the
        // exception would show.
        out.SetSingle(4);
        try {
            ReadLegacyParameter(Input(), out);
            ADD_FAILURE() << "code " << code << " was taken";
        } catch (const CompFileException& e) {
            EXPECT_TRUE(e.show);
            EXPECT_EQ(e.message, "Failed to read from file " + m_path);
        }
        EXPECT_EQ(out.m_type, SINGLE) << "a refused record left its target alone";
    }
}

TEST_F(LegacyRecords, StringsAndNames) {
    // A string starts with an int16 length, so this and the next line are two strings without
    // text. Were -4 to consume anything, "Blanket" would be misread.
    w.Int16(0);
    w.Int16(-4);
    w.String("Blanket");
    // Trailing spaces are dropped on reading, while the space inside the name stays.
    w.Name30("Cell A   ");
    w.Name30(std::string(30, 'x'));
    w.Int32(kSentinel);
    LegacyInput& in = Input();
    EXPECT_EQ(ReadLegacyString(in), "");
    EXPECT_EQ(ReadLegacyString(in), "") << "a negative length reads nothing further";
    EXPECT_EQ(ReadLegacyString(in), "Blanket");
    EXPECT_EQ(in.Name30(), "Cell A");
    EXPECT_EQ(in.Name30(), std::string(30, 'x')) << "a full field has no NUL";
    EXPECT_EQ(in.Int32(), kSentinel);
}

// Nothing is trimmed before comparing, so one trailing space is enough to make a keyword differ.
TEST_F(LegacyRecords, KeywordsMatchRegardlessOfCaseOnly) {
    EXPECT_TRUE(LegacyKeywordIs("CALCULATE", "calculate"));
    EXPECT_TRUE(LegacyKeywordIs("Centre", "centre"));
    EXPECT_FALSE(LegacyKeywordIs("center", "centre"));
    EXPECT_FALSE(LegacyKeywordIs("calculate ", "calculate"));
}

TEST_F(LegacyRecords, DataEndingInsideAFieldIsRefused) {
    // A string claiming more text than follows, then fields cut short.
    const struct {
        const char* what;
        // Lengths are given explicitly because the data contains NUL bytes. The first case
        // announces 8 characters and supplies 3; its literal is split because a, b and c are hex
        // digits and would be drawn into the escape before them. The others are one byte short: 3
        // of 4, 7 of 8 and 29 of 30.
        std::string bytes;
    } cases[] = {{"string", std::string("\x08\x00"
                                        "abc",
                                        5)},
                 {"int32", std::string("\x01\x02\x03", 3)},
                 {"float64", std::string(7, '\0')},
                 {"name30", std::string(29, 'n')}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(m_path, c.bytes));
        // Every case has its own handle, declared before the reader that uses it and closed at the
        // end of the pass.
        std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(m_path.c_str(), "rb"), &std::fclose);
        LegacyInput in(f.get(), m_path);
        // Held as a std::string so that == compares the text and not the pointers.
        std::string what = c.what;
        auto read = [&] {
            if (what == "string")
                ReadLegacyString(in);
            else if (what == "int32")
                in.Int32();
            else if (what == "float64")
                in.Float64();
            else
                in.Name30();
        };
        EXPECT_THROW(read(), CompFileException) << c.what;
    }
}

TEST_F(LegacyRecords, ContaminantRecord) {
    CContaminant c;
    c.m_name = "Toluene";
    c.m_included = true;
    c.m_sourceConcentration.m_distribution.SetTriangular(0.1, 0.2, 0.3);
    c.m_unsaturatedKd.m_distribution.SetSingle(1.1);
    c.m_saturatedKd.m_distribution.SetSingle(2.2);
    c.m_aquiferKd.m_distribution.SetSingle(3.3);
    // These are exact in binary, as are the half-lives of 10, 20 and 30, so they are compared
    // without F32.
    c.m_logScale[0] = -1.25;
    c.m_logScale[1] = -2;
    c.m_logScale[2] = 9.75;
    c.m_notInDatabase = true;
    c.m_unsaturatedHalfLife.m_distribution.SetSingle(10);
    c.m_saturatedHalfLife.m_distribution.SetSingle(20);
    c.m_aquiferHalfLife.m_distribution.SetSingle(30);
    c.m_addBackground = true;
    c.m_background.m_distribution.SetSingle(0.01);
    // Opposite settings for the two neighbouring switches, so that reading them in the wrong order
    // shows.
    c.m_verticalOrganic = true;
    c.m_aquiferOrganic = false;
    c.m_id = 61;
    w.Contaminant(c);
    w.Int32(kSentinel);

    CContaminant out;
    // Unlike ReadLegacyParameter, which resets what the record lacks, the contaminant reader
    // leaves this field as it finds it.
    out.m_kappaC = 0.7;
    ReadLegacyContaminant(Input(), out);
    EXPECT_EQ(out.m_name, "Toluene");
    EXPECT_TRUE(out.m_included);
    EXPECT_EQ(out.m_sourceConcentration.m_distribution.m_mode, F32(0.2));
    EXPECT_EQ(out.m_unsaturatedKd.m_distribution.m_value, F32(1.1));
    EXPECT_EQ(out.m_saturatedKd.m_distribution.m_value, F32(2.2));
    EXPECT_EQ(out.m_aquiferKd.m_distribution.m_value, F32(3.3));
    EXPECT_EQ(out.m_logScale[0], -1.25);
    EXPECT_EQ(out.m_logScale[2], 9.75);
    EXPECT_TRUE(out.m_notInDatabase);
    EXPECT_EQ(out.m_unsaturatedHalfLife.m_distribution.m_value, 10);
    EXPECT_EQ(out.m_saturatedHalfLife.m_distribution.m_value, 20);
    EXPECT_EQ(out.m_aquiferHalfLife.m_distribution.m_value, 30);
    EXPECT_TRUE(out.m_addBackground);
    EXPECT_EQ(out.m_background.m_distribution.m_value, F32(0.01));
    EXPECT_TRUE(out.m_verticalOrganic);
    EXPECT_FALSE(out.m_aquiferOrganic);
    EXPECT_EQ(out.m_id, 61);
    EXPECT_EQ(out.m_kappaC, 0.7) << "not in the record";
    EXPECT_EQ(m_input->Int32(), kSentinel);
}

}  // namespace
