/*
 * Checks how loading a model file copes with bad input: values out of range, files cut short,
 * refused versions, a missing file and scattered byte damage. Each test writes a file, by way of a
 * source model, a bare header or raw bytes, loads it into the fixture's m_loaded and looks at the
 * messages its recording host received. Failures after the file was opened share ExpectFailedLoad;
 * a file that can't be opened has rules of its own. The host is replaced before each load in a
 * loop, because the checks expect exactly one message or none.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "model/FileChecks.h"
#include "model/Phase.h"
#include "tests/tools/ModelFileSupport.h"

namespace {

class DamagedFile : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        m_path = PathOf("damaged.kmr");
    }

    // A failed load leaves the reset model with whatever was read, named by the new path, and
    // its lists still agree with their counts.
    void ExpectFailedLoad(const std::string& message) {
        // The later lines index the first message, so a wrong count has to stop here. ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0].first, message);
        EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxOk);
        EXPECT_EQ(m_loaded.m_filePath, m_path);
        // Holds for old files as well: the version read from the header is kept apart, in
        // m_fileVersion.
        EXPECT_EQ(m_loaded.m_version, (std::array<int, 3>{2, 5, 14}));
        EXPECT_TRUE(m_loaded.m_untitled);
        ExpectConsistentLists();
    }
    // Each list is stored beside a separate count. A load that gave up between reading a count and
    // filling its list would show here as a mismatch.
    void ExpectConsistentLists() {
        EXPECT_EQ(m_loaded.m_phaseCount, static_cast<int>(m_loaded.m_phases.size()));
        EXPECT_EQ(m_loaded.m_planPointCount, static_cast<int>(m_loaded.m_planPoints.size()));
        EXPECT_EQ(m_loaded.m_contaminantCount, static_cast<int>(m_loaded.m_contaminants.size()));
    }
    // A good model of three phases and three contaminants, which the cases below spoil.
    void BuildPlain(CLandfillModel& m) {
        // Reset leaves one phase, so the two added below make three, at indexes 0 to 2. With the
        // receptor at plan point 0, the phases use points 1 to 3.
        ASSERT_TRUE(m.Reset());
        m.AddPhase(2000, 1000, 300, 200, "second");
        m.AddPhase(2500, 1400, 300, 200, "third");
    }
    std::string ReadFailure() const { return "Failed to read from file " + m_path; }

    std::string m_path;
};

// Each case spoils one value of an otherwise good model before it is written.
struct Spoiled {
    // Names the case in the trace of a failing check.
    const char* what;
    // The realisation count travels beside the model, not in it, so a case gets it by reference as
    // a second argument.
    std::function<void(CLandfillModel&, int& realisations)> spoil;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Many rows sit just outside a limit, so that a check off by one is noticed. With three phases the
// plan points run from 0 to 3, which makes index 4 the first one past the end; with three
// contaminants, default 3 is likewise one too far. Rows that change a list's length or an id rely
// on the three phases and three contaminants of BuildPlain, so changing that model means going
// through these values again.
const Spoiled kSpoiled[] = {
    {"huge phase count", [](CLandfillModel& m, int&) { m.m_phaseCount = INT_MAX; }},
    {"negative phase count", [](CLandfillModel& m, int&) { m.m_phaseCount = -1; }},
    {"no phase", [](CLandfillModel& m, int&) { m.m_phaseCount = 0; }},
    {"huge plan-point count", [](CLandfillModel& m, int&) { m.m_planPointCount = INT_MAX; }},
    {"negative plan-point count", [](CLandfillModel& m, int&) { m.m_planPointCount = -1; }},
    {"plan-point index past the points", [](CLandfillModel& m, int&) { m.m_phases[1].m_planPointIndex = 4; }},
    {"plan-point index of the receptor", [](CLandfillModel& m, int&) { m.m_phases[1].m_planPointIndex = 0; }},
    {"negative plan-point index", [](CLandfillModel& m, int&) { m.m_phases[2].m_planPointIndex = -1; }},
    {"two phases with one id", [](CLandfillModel& m, int&) { m.m_phases[2].m_id = m.m_phases[0].m_id; }},
    {"two contaminants with one id",
     [](CLandfillModel& m, int&) { m.m_contaminants[1].m_id = m.m_contaminants[0].m_id; }},
    {"contaminant count beside the list", [](CLandfillModel& m, int&) { m.m_contaminantCount = 4; }},
    {"database count above the list", [](CLandfillModel& m, int&) { m.m_databaseContaminantCount = 4; }},
    {"negative database count", [](CLandfillModel& m, int&) { m.m_databaseContaminantCount = -1; }},
    {"default contaminant past the list", [](CLandfillModel& m, int&) { m.m_defaultContaminant = 3; }},
    {"four time slices", [](CLandfillModel& m, int&) { m.m_timeSlices.pop_back(); }},
    {"six time slices", [](CLandfillModel& m, int&) { m.m_timeSlices.push_back(20000); }},
    {"time slice past the last year", [](CLandfillModel& m, int&) { m.m_timeSlices[4] = 20001; }},
    {"negative time slice", [](CLandfillModel& m, int&) { m.m_timeSlices[0] = -1; }},
    {"liner type 7", [](CLandfillModel& m, int&) { m.m_phases[1].m_liner.m_linerType = 7; }},
    {"negative liner type", [](CLandfillModel& m, int&) { m.m_phases[0].m_liner.m_linerType = -1; }},
    {"drainage kind 3", [](CLandfillModel& m, int&) { m.m_phases[0].m_drainage.m_drainageKind = 3; }},
    {"liner drainage kind -1", [](CLandfillModel& m, int&) { m.m_phases[2].m_linerDrainage.m_drainageKind = -1; }},
    {"unsaturated zone type 0", [](CLandfillModel& m, int&) { m.m_phases[1].m_unsaturatedZoneType = 0; }},
    {"unsaturated zone type 3", [](CLandfillModel& m, int&) { m.m_phases[1].m_unsaturatedZoneType = 3; }},
    {"too many justification records",
     [](CLandfillModel& m, int&) { m.m_phases[0].m_justifications.resize(kMaxFileJustifications + 1); }},
    {"grid spacing below a metre", [](CLandfillModel& m, int&) { m.m_gridSpacing = 0.5; }},
    {"grid spacing not a number", [](CLandfillModel& m, int&) { m.m_gridSpacing = kNaN; }},
    {"no scale", [](CLandfillModel& m, int&) { m.m_metresPerPixelX = 0; }},
    {"negative scale", [](CLandfillModel& m, int&) { m.m_metresPerPixelY = -2; }},
    {"empty plan", [](CLandfillModel& m, int&) { m.m_worldHeight = 0; }},
    {"endless plan", [](CLandfillModel& m, int&) { m.m_worldWidth = std::numeric_limits<double>::infinity(); }},
    {"negative realisation count", [](CLandfillModel&, int& r) { r = -1; }},
    {"realisation count above the preferences' limit", [](CLandfillModel&, int& r) { r = 1002; }},
};

TEST_F(DamagedFile, ValuesOutOfTheirRangeRefuseTheFile) {
    for (const Spoiled& c : kSpoiled) {
        SCOPED_TRACE(c.what);
        CLandfillModel source;
        BuildPlain(source);
        // Set again for each row, since a row may overwrite it through the reference.
        m_sourceRealisations = 100;
        c.spoil(source, m_sourceRealisations);
        m_host = RecordingHost();

        EXPECT_FALSE(WriteAndLoad(source, kCurrentVersion, "damaged.kmr"));
        ExpectFailedLoad(ReadFailure());
        // The last two rows write -1 and 1002, so finding 100 still there shows that the bad count
        // was not stored.
        EXPECT_EQ(m_loadedRealisations, 100) << "a refused count is not taken";
    }
}

// The control for the table above: if the plain model itself were refused, every row there would
// pass without testing its own value.
TEST_F(DamagedFile, TheUnspoiledModelOfTheTableLoads) {
    CLandfillModel source;
    BuildPlain(source);
    EXPECT_TRUE(WriteAndLoad(source, kCurrentVersion, "damaged.kmr"));
    EXPECT_TRUE(m_host.m_messages.empty());
}

// Cut and truncated files, made from the bytes of a good one.
TEST_F(DamagedFile, ShortFilesFailWithTheReadMessage) {
    CLandfillModel source;
    BuildSource(source);
    const std::string good = PathOf("good.kmr");
    WriteModelFile(source, good, kCurrentVersion);
    const std::string bytes = ReadBytes(good);
    // Keeps the cuts below meaningful: each one must be shorter than the whole file, and on an
    // empty string size() - 1 would wrap round and cut nothing.
    ASSERT_GT(bytes.size(), 100u);

    // The header takes six bytes, so the cuts at 3, 6 and 7 end inside it, exactly after it and
    // one byte into the body. The last case shows that even the final byte is needed.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"part of the header", bytes.substr(0, 3)},
        {"header only", bytes.substr(0, 6)},
        {"header and one byte", bytes.substr(0, 7)},
        {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(m_path, c.content);
        m_host = RecordingHost();
        // The same m_loaded serves all cases, so each load also starts from what the failed one
        // before it left behind.
        EXPECT_FALSE(m_loaded.Load(m_path.c_str(), true));
        ExpectFailedLoad(ReadFailure());
    }
}

TEST_F(DamagedFile, HeaderOnlyLeavesTheResetModel) {
    WriteModelHeader(m_path, kCurrentVersion);
    m_loaded.m_footerText = "before";
    ASSERT_TRUE(m_loaded.Reset());
    // Makes two phases, so that the single one found after the load proves that Load reset the
    // model itself.
    m_loaded.AddPhase(2000, 1000, 300, 200, "extra");

    EXPECT_FALSE(m_loaded.Load(m_path.c_str(), true));
    ExpectFailedLoad(ReadFailure());
    EXPECT_EQ(m_loaded.m_phases.size(), 1u);
    EXPECT_EQ(m_loaded.m_phases[0].m_name, "T600006 1");
    EXPECT_EQ(m_loaded.m_footerText, "before") << "reset does not touch the footer";
    // The header was read in full, so its version is kept although the body failed.
    EXPECT_EQ(m_loaded.m_fileVersion, kCurrentVersion);
}

// The message gives the major number and the minor one padded to two digits, so 1, 9 becomes 1.09;
// the third number is left out, as 2, 1, 5 shows with 2.01.
TEST_F(DamagedFile, OldVersionsAreRefusedByNumber) {
    const struct {
        CVersion version;
        const char* message;
    } cases[] = {
        {{1, 9, 0}, "Can't open version 1.09 files"},
        {{2, 1, 5}, "Can't open version 2.01 files"},
        {{2, 0, 0}, "Can't open version 2.00 files"},
        {{-1, 5, 0}, "Can't open version -1.05 files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CLandfillModel source;
        BuildSource(source);
        m_host = RecordingHost();
        // A complete model is written here, so the refusal comes from the version and not from a
        // short body.
        EXPECT_FALSE(WriteAndLoad(source, c.version, "damaged.kmr"));
        ExpectFailedLoad(c.message);
        EXPECT_EQ(m_loaded.m_phases.size(), 1u) << "nothing of the body is read";
        EXPECT_EQ(m_loaded.m_fileVersion, c.version);
    }
}

// 2.02 to 2.04 go to the older layout's reader; an empty body fails there too.
TEST_F(DamagedFile, EmptyLegacyBodiesFail) {
    for (int minor : {2, 3, 4}) {
        SCOPED_TRACE(minor);
        WriteModelHeader(m_path, CVersion(2, minor, 0));
        m_host = RecordingHost();
        EXPECT_FALSE(m_loaded.Load(m_path.c_str(), true));
        ExpectFailedLoad(ReadFailure());
    }
}

// Opening comes before the reset: unlike a read failure, this one leaves the path and both phases
// as they were.
TEST_F(DamagedFile, AFileThatCannotBeOpenedChangesNothing) {
    ASSERT_TRUE(m_loaded.Reset());
    m_loaded.AddPhase(2000, 1000, 300, 200, "kept");
    m_loaded.m_filePath = "before.kmr";
    const std::string missing = PathOf("missing.kmr");

    EXPECT_FALSE(m_loaded.Load(missing.c_str(), true));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    // Only the path is looked for, so the rest of the wording is free to change.
    EXPECT_NE(m_host.m_messages[0].first.find(missing), std::string::npos);
    // The icon sets this message apart from read failures, which are shown with BoxOk.
    EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconExclamation);
    EXPECT_EQ(m_loaded.m_filePath, "before.kmr");
    EXPECT_EQ(m_loaded.m_phases.size(), 2u);
}

// Takes one path through each kind of failure: a file that can't be opened, a body that is missing
// and a version that is refused. Load must still return false for all three.
TEST_F(DamagedFile, WithoutErrorReportingNothingIsShown) {
    const std::string missing = PathOf("missing.kmr");
    WriteModelHeader(m_path, kCurrentVersion);
    const std::string old = PathOf("old.kmr");
    WriteModelHeader(old, CVersion(2, 1, 0));
    for (const std::string& path : {missing, m_path, old}) EXPECT_FALSE(m_loaded.Load(path.c_str(), false)) << path;
    EXPECT_TRUE(m_host.m_messages.empty());
}

// Bytes all over a good file changed, and the file cut at many lengths: each load either
// succeeds with a model that holds together or fails with the read message.
TEST_F(DamagedFile, DamagedCopiesLoadOrFailCleanly) {
    CLandfillModel source;
    BuildSource(source);
    const std::string good = PathOf("good.kmr");
    WriteModelFile(source, good, kCurrentVersion);
    const std::string bytes = ReadBytes(good);

    // Damage may hit a value where any content is valid, such as text, so success is allowed. What
    // matters then is that the accepted model keeps the rules that the table of spoiled values
    // tests one by one.
    auto check = [&](const std::string& content) {
        WriteFileBytes(m_path, content);
        m_host = RecordingHost();
        if (m_loaded.Load(m_path.c_str(), true)) {
            EXPECT_TRUE(m_host.m_messages.empty());
            ExpectConsistentLists();
            // Starts from 1 because point 0 is the receptor, which no phase may use.
            for (const CPhase& p : m_loaded.m_phases)
                EXPECT_TRUE(p.m_planPointIndex >= 1 && p.m_planPointIndex < m_loaded.m_planPointCount);
            EXPECT_EQ(m_loaded.m_timeSlices.size(), 5u);
            EXPECT_GE(m_loaded.m_gridSpacing, 1);
        } else {
            ASSERT_EQ(m_host.m_messages.size(), 1u);
            // The header is never damaged here, so a refusal by version can't occur and the read
            // message is the only one possible.
            EXPECT_EQ(m_host.m_messages[0].first, ReadFailure());
            ExpectConsistentLists();
        }
    };
    // Starts behind the six header bytes and visits offsets 6, 23, 40 and so on; a step of 17
    // reaches differing positions within fields of 4 or 8 bytes.
    for (size_t i = 6; i < bytes.size(); i += 17) {
        // The first mask changes a value slightly, the second turns over all eight bits: a byte of
        // 0x05 becomes 0x04 and then 0xFA.
        for (unsigned char flip : {0x01, 0xFF}) {
            // A fresh copy each time, so that only one byte differs from the good file.
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ flip);
            check(damaged);
        }
    }
    // Lengths 7, 36, 65 and so on, each with at least one byte of the body and always short of the
    // full file.
    for (size_t n = 7; n < bytes.size(); n += 29) check(bytes.substr(0, n));
}

}  // namespace
