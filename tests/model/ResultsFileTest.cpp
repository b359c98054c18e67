/*
 * Saves the results of a small model to a file, loads them again and checks what came back. Every
 * record carries a number that tells its phase, series, contaminant and time, so a record in the
 * wrong place is recognised by its mean. The usual path is to fill the model, save, clear the
 * results, load and compare the collected tags. Other tests pin the order and the bytes of the
 * file, and require that a rejected or damaged file leaves the model as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "model/Phase.h"
#include "model/ResultSeries.h"
#include "tests/model/ModelFixture.h"
#include "tests/model/StreamFixture.h"

namespace {

// A record that shows where it came from: its mean, and a point, carry the tag.
CResultStats Tagged(double tag) {
    CResultStats s;
    s.m_mean = tag;
    // Differs from the mean by a half, so a mix-up of the two fields is visible.
    s.m_max = tag + 0.5;
    s.m_percentiles.assign(CResultStats::kPercentileCount, tag);
    s.m_points = {tag};
    return s;
}

class ResultsFile : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        m_model.AddPhase(3000, 1000, 200, 200, "North");
        // The file name and the footer text are what a results file is matched by when it is
        // loaded, so tests that change them decide whether it is accepted.
        m_model.m_filePath = "/home/user/sites/Quarry.kmr";
        m_model.m_footerText = "Quarry, issue 2";
        m_model.m_outputTimes = {0, 30, 100, 300, 1000, 20000};
        // Indices into the six output times above, where 0 to 5 are valid.
        m_model.m_sliceIndices = {1, 2, 3, 4, 5};
        Contaminant(0).m_included = true;
        // The middle contaminant is the one left out, so the records of contaminant 2 would be
        // misplaced if its position were not kept.
        Contaminant(1).m_included = false;
        Contaminant(2).m_included = true;
        // Comes last because the tables take their sizes from the output times and contaminants
        // set above.
        Fill();
    }

    // Every record of the file gets a tag of its own: phase, series, contaminant, time.
    void Fill() {
        const size_t n = m_model.m_outputTimes.size(), nc = m_model.m_contaminants.size();
        // One row per contaminant and one record per time. For the second phase, base 202000,
        // contaminant 2 and time 1 give 202000 + 200 + 1 = 202201.
        auto table = [&](double base) {
            std::vector<std::vector<CResultStats>> t(nc);
            for (size_t c = 0; c < nc; ++c)
                for (size_t k = 0; k < n; ++k) t[c].push_back(Tagged(base + 100 * c + k));
            return t;
        };
        auto series = [&](double base) {
            std::vector<CResultStats> s;
            for (size_t k = 0; k < n; ++k) s.push_back(Tagged(base + k));
            return s;
        };
        auto peaks = [&](double base) {
            std::vector<CResultStats> s;
            for (size_t c = 0; c < nc; ++c) s.push_back(Tagged(base + 100 * c));
            return s;
        };
        for (size_t i = 0; i < m_model.m_phases.size(); ++i) {
            CPhase& p = m_model.m_phases[i];
            // Tags within a phase stay below 10000 above this offset, so two phases never share
            // one, and the tags of plan point 0 lie below the first phase's.
            const double b = 100000.0 * (i + 1);
            p.m_stats[SeriesId::SourceConc].m_table = table(b + 1000);
            p.m_stats[SeriesId::LinerBaseConc].m_table = table(b + 2000);
            p.m_stats[SeriesId::UnsatBaseConc].m_table = table(b + 3000);
            p.m_stats[SeriesId::VerticalBaseConc].m_table = table(b + 4000);
            p.m_stats[SeriesId::UnsatPeakTime].m_series = peaks(b + 5000);
            p.m_stats[SeriesId::MaxHead].m_record = Tagged(b + 6000);
            p.m_stats[SeriesId::Dilution].m_series = series(b + 7000);
            p.m_stats[SeriesId::HeadOnEbs].m_series = series(b + 7100);
            p.m_stats[SeriesId::EbsLeakage].m_series = series(b + 7200);
            p.m_stats[SeriesId::Breakout].m_series = series(b + 7300);
            p.m_stats[SeriesId::TreatmentFlow].m_series = series(b + 7400);
            p.m_stats[SeriesId::AquiferFlow].m_series = series(b + 7500);
            // Needs a valid plan point for each phase: an index of -1 becomes a huge size_t, and
            // at() throws.
            CPlanPoint& own = m_model.m_planPoints.at(static_cast<size_t>(p.m_planPointIndex));
            own.m_concStats = table(b + 8000);
            own.m_peakTimeStats = peaks(b + 9000);
        }
        m_model.m_planPoints[0].m_concStats = table(10000);
        m_model.m_planPoints[0].m_peakTimeStats = peaks(20000);
    }

    void ClearResults() {
        for (CPhase& p : m_model.m_phases) {
            CPhase fresh;
            // The results move into the temporary phase and are destroyed with it at the end of
            // the pass. The path and footer are not touched, so the file still matches the model
            // afterwards.
            p.SwapFileResults(fresh);
        }
        for (CPlanPoint& point : m_model.m_planPoints) {
            point.m_concStats.clear();
            point.m_peakTimeStats.clear();
        }
        m_model.m_outputTimes.clear();
        m_model.m_sliceIndices.clear();
    }

    // The tags of every record of the model, in a fixed order, for comparison.
    std::vector<double> Tags() const {
        std::vector<double> tags;
        auto add = [&](const std::vector<CResultStats>& s) {
            for (const CResultStats& r : s) tags.push_back(r.m_mean);
        };
        auto addTable = [&](const std::vector<std::vector<CResultStats>>& t, bool included) {
            for (size_t c = 0; c < t.size(); ++c)
                if (!included || m_model.m_contaminants[c].m_included) add(t[c]);
        };
        for (const CPhase& p : m_model.m_phases) {
            for (auto* t : {&p.m_stats[SeriesId::SourceConc].m_table, &p.m_stats[SeriesId::LinerBaseConc].m_table,
                            &p.m_stats[SeriesId::UnsatBaseConc].m_table})
                addTable(*t, true);
            // Compared only while the pathway is switched on, because otherwise its table is not
            // part of the file.
            if (m_model.m_hasVerticalPathway) addTable(p.m_stats[SeriesId::VerticalBaseConc].m_table, true);
            for (auto* s : {&p.m_stats[SeriesId::Dilution].m_series, &p.m_stats[SeriesId::HeadOnEbs].m_series,
                            &p.m_stats[SeriesId::EbsLeakage].m_series, &p.m_stats[SeriesId::Breakout].m_series,
                            &p.m_stats[SeriesId::TreatmentFlow].m_series, &p.m_stats[SeriesId::AquiferFlow].m_series})
                add(*s);
            for (size_t c = 0; c < p.m_stats[SeriesId::UnsatPeakTime].m_series.size(); ++c)
                if (m_model.m_contaminants[c].m_included)
                    tags.push_back(p.m_stats[SeriesId::UnsatPeakTime].m_series[c].m_mean);
            tags.push_back(p.m_stats[SeriesId::MaxHead].m_record.m_mean);
        }
        for (const CPlanPoint& point : m_model.m_planPoints) {
            addTable(point.m_concStats, true);
            for (size_t c = 0; c < point.m_peakTimeStats.size(); ++c)
                if (m_model.m_contaminants[c].m_included) tags.push_back(point.m_peakTimeStats[c].m_mean);
        }
        return tags;
    }

    StreamFixture m_file;
};

TEST_F(ResultsFile, RoundTripRestoresTimesSlicesAndEveryRecord) {
    for (bool vertical : {true, false}) {
        m_model.m_hasVerticalPathway = vertical;
        // Refilled for each pass, since loading leaves the contaminant that is left out, and a
        // pathway that is switched off, without their tags.
        Fill();
        const std::vector<double> before = Tags();
        ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
        ClearResults();
        ASSERT_TRUE(m_model.LoadResults(m_file.Path().c_str()));
        EXPECT_EQ(m_model.m_outputTimes, (std::vector<int>{0, 30, 100, 300, 1000, 20000}));
        EXPECT_EQ(m_model.m_sliceIndices, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(Tags(), before) << vertical;
        // The excluded contaminant has a place in every table, without results.
        ASSERT_EQ(Phase(0).m_stats[SeriesId::SourceConc].m_table.size(), 3u);
        ASSERT_EQ(Phase(0).m_stats[SeriesId::SourceConc].m_table[1].size(), 6u);
        EXPECT_EQ(Phase(0).m_stats[SeriesId::SourceConc].m_table[1][0].m_mean, 0);
        EXPECT_EQ(m_model.m_planPoints[0].m_peakTimeStats.size(), 3u);
        // The second phase's offset 200000, the head's 6000 and the half that Tagged adds to the
        // maximum.
        EXPECT_EQ(Phase(1).m_stats[SeriesId::MaxHead].m_record.m_max, 206000.5);
    }
    EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(ResultsFile, LayoutOfTheStream) {
    // One phase and two times keep the expected list short. The times have to be set before Fill,
    // which sizes the tables by them.
    m_model.m_phases.pop_back();
    m_model.m_hasVerticalPathway = false;
    m_model.m_outputTimes = {0, 30};
    Fill();
    ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));

    CompFile& in = m_file.Reader();
    EXPECT_EQ(in.ReadString(), "/home/user/sites/Quarry.kmr");
    EXPECT_EQ(in.ReadString(), "Quarry, issue 2");
    EXPECT_EQ(in.ReadInt(), 2);
    EXPECT_EQ(in.ReadInt(), 0);
    EXPECT_EQ(in.ReadInt(), 30);
    // The output times are preceded by their number, but the five slice indices follow with no
    // count of their own.
    for (int s : {1, 2, 3, 4, 5}) EXPECT_EQ(in.ReadInt(), s);
    std::vector<double> expected;
    // The time runs inside the contaminant, and at each time the locations follow one another:
    // 101000, 102000, 103000, 108000, then 101001. The last of the four is the phase's own plan
    // point. Contaminant 1 takes no space in the file.
    for (int c : {0, 2})
        for (int t : {0, 1})
            for (int base : {101000, 102000, 103000, 108000}) expected.push_back(base + 100 * c + t);
    // Peak times have one record per contaminant, with the phase's value before that of its plan
    // point.
    for (int c : {0, 2})
        for (int base : {105000, 109000}) expected.push_back(base + 100 * c);
    expected.push_back(106000);
    // Here the time is the outer loop: all six series at the first time, then all six at the
    // second.
    for (int t : {0, 1})
        for (int base : {107000, 107100, 107200, 107300, 107400, 107500}) expected.push_back(base + t);
    // Plan point 0 comes after the phase, its concentrations first and its peak times last.
    for (int c : {0, 2})
        for (int t : {0, 1}) expected.push_back(10000 + 100 * c + t);
    for (int c : {0, 2}) expected.push_back(20000 + 100 * c);
    std::vector<double> read;
    for (size_t i = 0; i < expected.size(); ++i) {
        CResultStats r;
        in >> r;
        read.push_back(r.m_mean);
    }
    EXPECT_EQ(read, expected);
    int extra = 0;
    // Reading one more int must fail, which proves that nothing follows the last expected record.
    EXPECT_FALSE(in.GetInt(extra));
}

// Every series of the table reaches the file and comes back from it, its records found through
// the table alone; the contaminant left out keeps no records.
TEST_F(ResultsFile, EverySeriesOfTheTableRoundTrips) {
    m_model.m_hasVerticalPathway = true;
    const int phases = static_cast<int>(m_model.m_phases.size());
    const int times = static_cast<int>(m_model.m_outputTimes.size());
    auto tag = [](const ResultSeries& s, int p, int c, int t) {
        // The id is raised by one so that a series with id 0 also gets tags other than 0, the mean
        // of an empty record. Phase, contaminant and time fill the lower digits.
        return 1e6 * (static_cast<int>(s.m_id) + 1) + 10000.0 * p + 100.0 * c + t;
    };
    // A receptor series exists once for the whole model, so it is visited for owner 0 alone.
    auto owners = [&](const ResultSeries& s) { return s.m_owner == SeriesOwner::Receptor ? 1 : phases; };
    auto places = [&](const ResultSeries& s, const std::function<void(int, int, int)>& f) {
        // A series that lacks contaminants or times is visited once in that dimension, with index
        // 0.
        for (int p = 0; p < owners(s); ++p)
            for (int c = 0; c < (s.PerContaminant() ? 3 : 1); ++c)
                for (int t = 0; t < (s.PerOutputTime() ? times : 1); ++t) f(p, c, t);
    };
    for (const ResultSeries& s : AllResultSeries())
        places(s, [&](int p, int c, int t) {
            // Series over time are reached through their vector and the others as one record. The
            // check after loading uses Record instead, so both ways of finding a record must
            // agree.
            CResultStats* r =
                s.PerOutputTime() ? &s.OverTime(m_model, p, c)->at(static_cast<size_t>(t)) : s.Single(m_model, p, c);
            ASSERT_NE(r, nullptr) << s.m_key;
            *r = Tagged(tag(s, p, c, t));
        });
    ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
    ClearResults();
    ASSERT_TRUE(m_model.LoadResults(m_file.Path().c_str()));
    for (const ResultSeries& s : AllResultSeries())
        places(s, [&](int p, int c, int t) {
            const CResultStats* r = s.Record(m_model, p, c, t);
            ASSERT_NE(r, nullptr) << s.m_key << " " << p << " " << c << " " << t;
            // Only series kept per contaminant ever reach index 1, the one left out, whose records
            // must be empty.
            EXPECT_EQ(r->m_mean, c == 1 ? 0 : tag(s, p, c, t)) << s.m_key << " " << p << " " << c << " " << t;
        });
}

// The whole file, byte for byte, of two phases with the vertical pathway and a contaminant left
// out: a change of order, of a record's fields or of what is skipped changes the digest.
TEST_F(ResultsFile, WrittenBytesAreThoseOfTheFormat) {
    for (bool vertical : {true, false}) {
        m_model.m_hasVerticalPathway = vertical;
        ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
        std::ifstream in(m_file.Path(), std::ios::binary);
        // Stream buffer iterators deliver each byte unchanged, whitespace included, and binary
        // mode prevents any translation of line ends.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        uint64_t digest = 14695981039346656037ull;  // FNV-1a
        // The product wraps at 64 bits. Mixing a byte in before each multiplication makes the
        // digest depend on the order of the bytes. The numbers below also depend on the tags, path
        // and footer, so a change to Fill or SetUp changes them even if the format stays the same.
        for (unsigned char b : bytes) digest = (digest ^ b) * 1099511628211ull;
        EXPECT_EQ(bytes.size(), vertical ? 16946u : 15076u) << vertical;
        EXPECT_EQ(digest, vertical ? 18300988984956847450ull : 3908936679565857584ull) << vertical;
    }
}

TEST_F(ResultsFile, OnlyAFileOfTheSameModelIsAccepted) {
    ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
    const std::vector<double> before = Tags();
    struct Case {
        const char* path;
        const char* footer;
        bool accepted;
    } cases[] = {
        {"/mnt/elsewhere/Quarry.kmr", "Quarry, issue 2", true},
        {"C:\\Models\\Quarry.kmr", "Quarry, issue 2", true},
        {"Quarry.kmr", "Quarry, issue 2", true},
        {"/home/user/sites/quarry.kmr", "Quarry, issue 2", false},
        {"/home/user/sites/Quarry.kmr", "Quarry, issue 3", false},
    };
    for (const Case& c : cases) {
        ClearHost();
        m_model.m_filePath = c.path;
        m_model.m_footerText = c.footer;
        // A marker: an accepted file replaces the single time by its six, and a refused one leaves
        // the 5 in place.
        m_model.m_outputTimes = {5};
        EXPECT_EQ(m_model.LoadResults(m_file.Path().c_str()), c.accepted) << c.path;
        if (c.accepted) {
            EXPECT_TRUE(m_host.m_messages.empty());
            EXPECT_EQ(m_model.m_outputTimes.size(), 6u);
        } else {
            ASSERT_EQ(m_host.m_messages.size(), 1u) << c.path;
            EXPECT_EQ(m_host.m_messages[0], std::make_pair(Text(600018), ModelHost::BoxIconExclamation));
            EXPECT_EQ(m_model.m_outputTimes, std::vector<int>{5});
        }
        EXPECT_EQ(Tags(), before);
    }
}

TEST_F(ResultsFile, DamagedFileChangesNothing) {
    ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
    const auto size = std::filesystem::file_size(m_file.Path());
    // Only the last 40 bytes are cut off, so nearly all records can still be read. The model must
    // stay unchanged even then, which means nothing may be put into it before the whole file has
    // been read.
    std::filesystem::resize_file(m_file.Path(), size - 40);
    ClearResults();
    m_model.m_outputTimes = {7};
    EXPECT_FALSE(m_model.LoadResults(m_file.Path().c_str()));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].first, "Failed to read from file " + m_file.Path());
    EXPECT_EQ(m_model.m_outputTimes, std::vector<int>{7});
    EXPECT_TRUE(Phase(0).m_stats[SeriesId::SourceConc].m_table.empty());
    EXPECT_TRUE(m_model.m_planPoints[0].m_concStats.empty());

    // Counts the program never writes.
    for (int count : {-1, 1 << 30}) {
        ClearHost();
        {
            CompFile out;
            ASSERT_TRUE(out.Open(m_file.Path().c_str(), "wb"));
            // The path and footer match the model, so the load gets past the identity check and
            // fails on the count.
            out << m_model.m_filePath << m_model.m_footerText << count;
            out.Close();
        }
        EXPECT_FALSE(m_model.LoadResults(m_file.Path().c_str())) << count;
        EXPECT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_model.m_outputTimes, std::vector<int>{7});
    }
    // A complete file whose time slice lies outside its output times.
    for (int slice : {6, -1}) {
        ClearHost();
        // At this point the model has the single time 7, so each table gets one record per
        // contaminant. Saving with six times then writes empty records for the rest, and the file
        // is complete apart from its slice index.
        Fill();
        m_model.m_outputTimes = {0, 30, 100, 300, 1000, 20000};
        // With six output times, 6 is the first index past the end and -1 the first before the
        // start.
        m_model.m_sliceIndices = {1, 2, 3, 4, slice};
        ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
        ClearResults();
        m_model.m_outputTimes = {7};
        EXPECT_FALSE(m_model.LoadResults(m_file.Path().c_str())) << slice;
        EXPECT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_model.m_outputTimes, std::vector<int>{7});
        EXPECT_TRUE(Phase(0).m_stats[SeriesId::SourceConc].m_table.empty());
    }

    EXPECT_FALSE(m_model.LoadResults((m_file.Path() + ".missing").c_str()));
    EXPECT_FALSE(m_model.SaveResults("/nonexistent-folder/results.tmp"));
}

TEST_F(ResultsFile, MissingEntriesAreSavedAsEmptyRecords) {
    // An accepted edit emptied some results, and a phase lost its plan point.
    Phase(0).m_stats[SeriesId::SourceConc].m_table.clear();
    // The records of the first two times, 107100 and 107101, remain; the four later ones have to
    // be written as empty.
    Phase(0).m_stats[SeriesId::HeadOnEbs].m_series.resize(2);
    // Without a plan point the phase has no concentrations or peak times of its own to save, yet
    // their places in the file must be filled, or the later records would be read at the wrong
    // position.
    Phase(1).m_planPointIndex = -1;
    m_model.m_planPoints[0].m_peakTimeStats.clear();
    m_model.m_sliceIndices.clear();
    ASSERT_TRUE(m_model.SaveResults(m_file.Path().c_str()));
    ASSERT_TRUE(m_model.LoadResults(m_file.Path().c_str()));
    EXPECT_EQ(Phase(0).m_stats[SeriesId::SourceConc].m_table[0][3].m_mean, 0);
    EXPECT_EQ(Phase(0).m_stats[SeriesId::HeadOnEbs].m_series.size(), 6u);
    EXPECT_EQ(Phase(0).m_stats[SeriesId::HeadOnEbs].m_series[1].m_mean, 107101);
    EXPECT_EQ(Phase(0).m_stats[SeriesId::HeadOnEbs].m_series[2].m_mean, 0);
    EXPECT_EQ(Phase(0).m_stats[SeriesId::HeadOnEbs].m_series[2].GetPercentile(0), 0);
    // 200000 + 2000 + 200 + 1, a record written among the empty ones, shows that the gaps did not
    // shift its neighbours.
    EXPECT_EQ(Phase(1).m_stats[SeriesId::LinerBaseConc].m_table[2][1].m_mean, 202201);
    // An empty slice list is stored as five zeros, because the file has room for exactly five
    // indices.
    EXPECT_EQ(m_model.m_sliceIndices, std::vector<int>(5, 0));
}

}  // namespace
