#pragma once
// Model-stream bytes for tests: written with CompFile's own writers into a temporary file,
// then read back through the readers under test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/TempFile.h"
#include "model/CompFile.h"
#include "model/Parameter.h"

// Written after a record; reading it back shows the record took exactly its own fields.
constexpr int kSentinel = 0x5E471E1;

class StreamFixture {
public:
    StreamFixture() {
        std::string pattern = CTempFile::TempFolder() + "/kelmora-stream-XXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd >= 0) close(fd);
        m_path = pattern;
    }
    ~StreamFixture() {
        m_reader.reset();
        m_writer.reset();
        std::remove(m_path.c_str());
    }
    StreamFixture(const StreamFixture&) = delete;
    StreamFixture& operator=(const StreamFixture&) = delete;

    CompFile& Writer() {
        if (!m_writer) {
            m_writer = std::make_unique<CompFile>();
            EXPECT_TRUE(m_writer->Open(m_path.c_str(), "w"));
        }
        return *m_writer;
    }
    // Ends the writing and opens the same bytes for reading, as a model file of that version.
    CompFile& Reader(const CVersion& version = CVersion()) {
        if (m_writer) m_writer->Close();
        m_writer.reset();
        m_reader = std::make_unique<CompFile>();
        EXPECT_TRUE(m_reader->Open(m_path.c_str(), "r"));
        m_reader->m_fileVersion = version;
        return *m_reader;
    }
    bool SentinelFollows() {
        int v = 0;
        return m_reader->GetInt(v) && v == kSentinel;
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::unique_ptr<CompFile> m_writer;
    std::unique_ptr<CompFile> m_reader;
};

// The distribution's stream form, field by field.
inline void WriteDistribution(CompFile& f, const CDistribution& d) {
    f << d.m_name << d.m_value << d.m_min << d.m_mode << d.m_max << d.m_mean << d.m_sd << d.m_booleanP;
    f << static_cast<short>(d.m_trials) << d.m_binomialP << d.m_lambda << static_cast<short>(d.m_type);
    f << d.m_lowerLimit << d.m_upperLimit << d.m_errorBits;
}

inline void WriteParameter(CompFile& f, const CParameter& p) {
    WriteDistribution(f, p.m_distribution);
    f << p.m_spare;
}

inline CParameter Single(double v) {
    CParameter p;
    p.m_distribution.m_type = SINGLE;
    p.m_distribution.m_value = v;
    return p;
}

inline CParameter Uniform(double min, double max) {
    CParameter p;
    p.m_distribution.m_type = UNIFORM;
    p.m_distribution.m_min = min;
    p.m_distribution.m_max = max;
    return p;
}

inline void WriteBool(CompFile& f, bool b) { f << static_cast<short>(b ? 1 : 0); }
