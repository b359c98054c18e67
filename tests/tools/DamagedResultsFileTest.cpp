// Results files spoiled in every way a disk or a hand can spoil them: each is refused with the
// read message, leaves the results of the open model as they were, and allocates nothing by a
// count the file does not back.
#include <filesystem>

#include "model/SeriesId.h"
#include "model/SeriesStats.h"
#include "tests/tools/AllocationWatch.h"
#include "tests/tools/ModelFileSupport.h"

namespace {

class DamagedResultsFile : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
        ASSERT_TRUE(m_loaded.Load((std::string(KELMORA_BINARY_DIR) + "/demo.kmr").c_str(), true));
        m_loaded.m_outputTimes = {0, 30, 100, 300, 1000};
        m_loaded.m_sliceIndices = {0, 1, 2, 3, 4};
        // Records whose means differ, so that a damaged byte changes what is read.
        double tag = 1;
        for (size_t i = 0; i < m_loaded.PhaseListSize(); ++i) {
            PerSeries<CSeriesStats>& stats = m_loaded.PhaseStats(i);
            stats[SeriesId::Dilution].m_series.resize(5);
            for (CResultStats& r : stats[SeriesId::Dilution].m_series) r.m_mean = tag++;
            stats[SeriesId::MaxHead].m_record.m_mean = tag++;
        }
        m_path = PathOf("results.tmp");
        ASSERT_TRUE(m_loaded.SaveResults(m_path.c_str()));
        m_good = ReadBytes(m_path);
        // The results the model holds when the damaged files are loaded.
        m_loaded.m_outputTimes = {7};
        m_loaded.m_sliceIndices = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < m_loaded.PhaseListSize(); ++i)
            m_loaded.PhaseStats(i)[SeriesId::Dilution].m_series.assign(1, CResultStats());
        m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series[0].m_mean = 77;
        m_host = RecordingHost();
    }

    // Loads content as a results file; true when it was accepted.
    bool Load(const std::string& content) {
        WriteFileBytes(m_path, content);
        m_host = RecordingHost();
        return m_loaded.LoadResults(m_path.c_str());
    }
    void ExpectRefusedAndUnchanged() {
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0].first, "Failed to read from file " + m_path);
        EXPECT_EQ(m_loaded.m_outputTimes, std::vector<int>{7});
        ASSERT_EQ(m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series.size(), 1u);
        EXPECT_EQ(m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series[0].m_mean, 77);
        EXPECT_TRUE(m_loaded.PhaseStats(0)[SeriesId::SourceConc].m_table.empty());
    }
    // The stream of a results file up to and with its time slices.
    std::string Head(int declaredTimes, const std::vector<int>& times) {
        CompFile out;
        EXPECT_TRUE(out.Open(m_path.c_str(), "wb"));
        out << m_loaded.m_filePath << m_loaded.m_footerText << declaredTimes;
        for (int t : times) out << t;
        if (declaredTimes > 0 && times.size() == static_cast<size_t>(declaredTimes))
            for (int s = 0; s < 5; ++s) out << s;
        out.Close();
        return ReadBytes(m_path);
    }

    std::string m_path;
    std::string m_good;
};

TEST_F(DamagedResultsFile, TheUnspoiledFileLoads) {
    ASSERT_TRUE(Load(m_good));
    EXPECT_EQ(m_loaded.m_outputTimes, (std::vector<int>{0, 30, 100, 300, 1000}));
    EXPECT_EQ(m_loaded.PhaseStats(2)[SeriesId::MaxHead].m_record.m_mean, 18);
    ASSERT_EQ(m_loaded.PhaseStats(0)[SeriesId::SourceConc].m_table.size(), m_loaded.m_contaminants.size());
    for (const auto& row : m_loaded.PhaseStats(0)[SeriesId::SourceConc].m_table) EXPECT_EQ(row.size(), 5u);
}

TEST_F(DamagedResultsFile, ShortAndCutFilesAreRefused) {
    ASSERT_GT(m_good.size(), 200u);
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"one byte", m_good.substr(0, 1)},
        {"cut inside the first packet", m_good.substr(0, 5)},
        {"cut in the middle", m_good.substr(0, m_good.size() / 2)},
        {"one byte short", m_good.substr(0, m_good.size() - 1)},
        {"two bytes short", m_good.substr(0, m_good.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.content));
        ExpectRefusedAndUnchanged();
    }
}

// Counts that only a damaged or forged file holds: output times that are not there, or that a
// few bytes of run-length packets declare.
TEST_F(DamagedResultsFile, DeclaredCountsAreNotTakenOnTrust) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"negative count", Head(-1, {})},
        {"count above the most output times", Head(20003, {})},
        {"the most output times, none there", Head(20002, {})},
        {"the most output times, all zero, nothing after", Head(20002, std::vector<int>(20002, 0))},
        {"the good file's times, no records", Head(5, {0, 30, 100, 300, 1000})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AllocationWatch watch;
        EXPECT_FALSE(Load(c.content));
        ExpectRefusedAndUnchanged();
        EXPECT_LT(watch.Peak(), 4 << 20) << "bytes held at once for a file of " << c.content.size();
    }
}

// Bytes changed all over a good file, and the file cut at many lengths: each load succeeds or
// is refused with the read message; a refused one changes nothing.
TEST_F(DamagedResultsFile, DamagedCopiesLoadOrFailCleanly) {
    auto check = [&](const std::string& content) {
        if (Load(content)) {
            EXPECT_TRUE(m_host.m_messages.empty());
            EXPECT_EQ(m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series.size(), m_loaded.m_outputTimes.size());
            m_loaded.m_outputTimes = {7};
            m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series.assign(1, CResultStats());
            m_loaded.PhaseStats(0)[SeriesId::Dilution].m_series[0].m_mean = 77;
            for (size_t i = 0; i < m_loaded.PhaseListSize(); ++i)
                m_loaded.PhaseStats(i)[SeriesId::SourceConc].m_table.clear();
        } else if (m_host.m_messages.size() == 1 && m_host.m_messages[0].second == ModelHost::BoxIconExclamation) {
            EXPECT_EQ(m_loaded.m_outputTimes, std::vector<int>{7}) << "a foreign file changes nothing";
        } else {
            ExpectRefusedAndUnchanged();
        }
    };
    for (size_t i = 0; i < m_good.size(); i += 23) {
        for (unsigned char flip : {0x01, 0xFF}) {
            std::string damaged = m_good;
            damaged[i] = static_cast<char>(static_cast<unsigned char>(damaged[i]) ^ flip);
            check(damaged);
        }
    }
    for (size_t n = 0; n < m_good.size(); n += 37) check(m_good.substr(0, n));
}

}  // namespace
