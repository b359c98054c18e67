/*
 * Checks the packed binary stream CompFile, both as bytes on disk and as values read back. Values
 * are gathered in a buffer and written as packets: a control byte with the top bit set is followed
 * by that many literal bytes, and one with it clear by a single byte to repeat. The low seven bits
 * hold the length, so a packet covers at most 127 bytes. Tests either write through the stream and
 * take the file apart, or write bytes by hand and read them through the stream. A writer has to be
 * closed before its file is examined.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/TempFile.h"
#include "model/CompFile.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each test has its own file, named after the test, so tests of this fixture that run side by side
// don't overwrite each other's data.
class CompFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = CTempFile::TempFolder() + "/compfile-test-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    Bytes FileBytes() const {
        std::ifstream in(m_path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFileBytes(const Bytes& b) const {
        std::ofstream out(m_path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Writes raw decoded bytes through the encoder (as int16 pairs are awkward, use chars).
    void EncodeRaw(const Bytes& data) {
        CompFile f;
        ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
        for (unsigned char c : data) {
            // Filling the buffer by hand skips the stream's own check for room, so the buffer is
            // flushed here before a byte would land past its end.
            if (f.m_pos + 1 > f.m_capacity) f.Flush();
            f.m_buffer[f.m_pos++] = static_cast<char>(c);
        }
        f.Close();
    }
    // Lengths of the packets in the file, with negative values for literal packets.
    std::vector<int> Packets() const {
        // A literal of n bytes takes 1 + n bytes in the file and a run takes 2, whatever its
        // length. For example 0x84 gives -4 and moves on by 5, while 0x06 gives 6 and moves on by
        // 2.
        Bytes b = FileBytes();
        std::vector<int> lengths;
        for (size_t i = 0; i < b.size();) {
            int c = b[i];
            if (c & 0x80) {
                lengths.push_back(-(c & 0x7F));
                i += 1 + (c & 0x7F);
            } else {
                lengths.push_back(c);
                i += 2;
            }
        }
        return lengths;
    }

    std::string m_path;
};

TEST_F(CompFileTest, IntAndDoubleEncodeToKnownBytes) {
    CompFile f;
    ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
    f << 5 << 1.0;
    f.Close();
    // The twelve bytes are 05, nine zeros, F0 and 3F, low byte first. The first literal takes in
    // three of the zeros because a run starts only after four literal bytes. The other six zeros
    // become a run, and the last two bytes a second literal.
    EXPECT_EQ(FileBytes(), (Bytes{0x84, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x82, 0xF0, 0x3F}));
}

TEST_F(CompFileTest, PacketShapes) {
    struct Case {
        const char* name;
        Bytes data;
        std::vector<int> packets;
    };
    Bytes distinct;
    for (int i = 0; i < 200; ++i) distinct.push_back(static_cast<unsigned char>(i));
    // Lengths follow from the limit of 127: 300 = 127 + 127 + 46 and 200 = 127 + 73. In the third
    // case the pair of 2s comes after one literal byte and stays in the literal. In the fourth the
    // 5s come after four and get a run of their own.
    std::vector<Case> cases = {
        {"300 equal bytes", Bytes(300, 0xAB), {127, 127, 46}},
        {"200 distinct bytes", distinct, {-127, -73}},
        {"short literal swallows a pair", Bytes{1, 2, 2, 3, 4, 5}, {-6}},
        {"pair after four literal bytes starts a run", Bytes{1, 2, 3, 4, 5, 5, 5}, {-4, 3}},
        {"single byte", Bytes{9}, {-1}},
    };
    for (const auto& c : cases) {
        EncodeRaw(c.data);
        EXPECT_EQ(Packets(), c.packets) << c.name;
        CompFile r;
        ASSERT_TRUE(r.Open(m_path.c_str(), "r"));
        // Nothing has been read yet, so this relies on Open having already decoded the first load
        // into the buffer.
        ASSERT_EQ(r.m_end, c.data.size()) << c.name;
        EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), reinterpret_cast<unsigned char*>(r.m_buffer))) << c.name;
    }
}

TEST_F(CompFileTest, PacketsNeverCrossABufferLoad) {
    {
        CompFile f;
        ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
        // 4097 ints are 16388 bytes, four more than one buffer load of 16384. As all bytes are
        // equal, only the end of the load can break a run: 129 packets of 127 reach 16383, and a
        // packet of one byte must close the load.
        for (int i = 0; i < 4097; ++i) f << 0x07070707;
        f.Close();
    }
    std::vector<int> packets = Packets();
    long decoded = 0;
    bool sawBoundary = false;
    for (int p : packets) {
        long next = decoded + std::abs(p);
        if (decoded < 16384 && next > 16384) ADD_FAILURE() << "packet crosses the buffer load";
        if (next == 16384) sawBoundary = true;
        decoded = next;
    }
    EXPECT_TRUE(sawBoundary);
    EXPECT_EQ(decoded, 4097 * 4);
    CompFile r;
    ASSERT_TRUE(r.Open(m_path.c_str(), "r"));
    for (int i = 0; i < 4097; ++i) {
        int v = 0;
        r >> v;
        ASSERT_EQ(v, 0x07070707) << i;
    }
    int extra;
    EXPECT_THROW(r >> extra, CompFileException);
}

TEST_F(CompFileTest, ReaderAcceptsAnyPacketLength) {
    // literal of 2, run of 2, empty literal, empty run, literal of 2
    WriteFileBytes({0x82, 0x05, 0x00, 0x02, 0x00, 0x80, 0x00, 0x33, 0x82, 0x00, 0x00});
    CompFile r;
    ASSERT_TRUE(r.Open(m_path.c_str(), "r"));
    int v = 0;
    r >> v;
    EXPECT_EQ(v, 5);
    // Starts at -1 so that the 0 can only have come from the file.
    short s = -1;
    r >> s;
    EXPECT_EQ(s, 0);
}

TEST_F(CompFileTest, RoundTripOfEveryKind) {
    std::string longText(16000, 'x');
    {
        CompFile f;
        ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
        // The values up to the long text's last character take 16036 bytes, so the ints that
        // follow cross the end of the first buffer load after 87 of them, and later that of the
        // second.
        f << -123456 << short(-2) << short(1) << 3.25 << std::string("") << std::string("Chloride") << longText;
        for (int i = 0; i < 5000; ++i) f << i;
        f.Close();
    }
    CompFile r;
    ASSERT_TRUE(r.Open(m_path.c_str(), "r"));
    int i = 0;
    short s = 0;
    bool b = false;
    double d = 0;
    std::string empty = "was", name;
    CString text;
    // A bool is read from the two bytes of a short, and a CString from the same form as a
    // std::string. The variable for the empty string starts with text, to show that reading clears
    // it.
    r >> i >> s >> b >> d >> empty >> name >> text;
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(s, -2);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 3.25);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(name, "Chloride");
    EXPECT_EQ(text.str(), longText);
    for (int k = 0; k < 5000; ++k) ASSERT_EQ(r.ReadInt(), k);
    // Past the end ReadInt gives 0, where the >> operator throws.
    EXPECT_EQ(r.ReadInt(), 0);
}

TEST_F(CompFileTest, EmptyStringIsTheLengthAlone) {
    {
        CompFile f;
        ASSERT_TRUE(f.Open(m_path.c_str(), "w"));
        f << std::string();
        f.Close();
    }
    // The length is a four-byte int, so an empty string is a run of four zeros, with no terminator
    // after it.
    EXPECT_EQ(FileBytes(), (Bytes{0x04, 0x00}));
}

TEST_F(CompFileTest, HeaderIsRawAndRead) {
    unsigned char header[6] = {2, 0, 5, 0, 14, 0};
    {
        CompFile f;
        // The header goes to the file unpacked, ahead of the first packet. A reader must therefore
        // ask for the same header size, or it would take header bytes for packets.
        ASSERT_TRUE(f.Open(m_path.c_str(), "wb", 16384, header, 6));
        f << 7;
        f.Close();
    }
    Bytes bytes = FileBytes();
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_TRUE(std::equal(header, header + 6, bytes.begin()));
    unsigned char back[6] = {};
    CompFile r;
    ASSERT_TRUE(r.Open(m_path.c_str(), "rb", 16384, back, 6));
    EXPECT_TRUE(std::equal(header, header + 6, back));
    EXPECT_EQ(r.ReadInt(), 7);
}

TEST_F(CompFileTest, FailuresAndTheirMessages) {
    CompFile missing;
    // A file that can't be opened is reported by the return value. A header that is too short
    // throws, although it is found during the same call.
    EXPECT_FALSE(missing.Open((m_path + ".none").c_str(), "r"));

    unsigned char header[6];
    WriteFileBytes({1, 2, 3});
    try {
        CompFile f;
        f.Open(m_path.c_str(), "r", 16384, header, 6);
        FAIL() << "short header accepted";
    } catch (const _Exception& e) {
        EXPECT_TRUE(e.show);
        EXPECT_EQ(e.message, "Failed to read from file " + m_path);
    }

    // One packet with exactly one int: the first read uses it up and the second has nothing left.
    WriteFileBytes({0x84, 1, 2, 3, 4});
    CompFile r;
    ASSERT_TRUE(r.Open(m_path.c_str(), "r"));
    int v;
    r >> v;
    try {
        r >> v;
        FAIL() << "read past the end";
    } catch (const CompFileException& e) {
        EXPECT_EQ(e.message, "Failed to read from file " + m_path);
    }
}

TEST_F(CompFileTest, DamagedValuesAreRefused) {
    struct Case {
        const char* name;
        Bytes file;
    };
    std::vector<Case> cases = {
        // a double of which the file holds only 4 bytes
        {"value cut short", {0x84, 1, 2, 3, 4}},
        // a string length of 1,000,000
        {"huge string length", {0x84, 0x40, 0x42, 0x0F, 0x00}},
        // a string length of 3 with only two characters
        {"string cut short", {0x86, 0x03, 0x00, 0x00, 0x00, 'a', 'b'}},
        // a literal packet whose bytes are missing
        {"truncated packet", {0x90, 1, 2}},
    };
    // Opening and reading share one try block, because damage may show up at either step: 0x90
    // announces 16 literal bytes where two follow. The length 1,000,000 is 0x000F4240, stored low
    // byte first.
    for (const auto& c : cases) {
        WriteFileBytes(c.file);
        try {
            CompFile r;
            if (!r.Open(m_path.c_str(), "r")) {
                ADD_FAILURE() << c.name;
                continue;
            }
            double d;
            std::string s;
            if (std::string(c.name) == "value cut short")
                r >> d;
            else
                r >> s;
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const CompFileException& e) {
            EXPECT_EQ(e.message, "Failed to read from file " + m_path) << c.name;
        }
    }
}

TEST(CompFileMessages, EveryCode) {
    struct Case {
        int code;
        const char* prefix;
    };
    // 7 stands for a code without a message of its own. The file name is set by hand, as no file
    // is open.
    for (auto c : {Case{0, "Failed to allocate memeory for file "}, Case{2, "Failed to read from file "},
                   Case{3, "Failed to write to file "}, Case{7, "Unknown error in file "}}) {
        CompFile f;
        f.m_fileName = "x.kmr";
        try {
            f.ThrowError(c.code);
        } catch (const CompFileException& e) {
            EXPECT_TRUE(e.show);
            EXPECT_EQ(e.message, std::string(c.prefix) + "x.kmr");
        }
    }
}

TEST(CompFileWrite, FlushOfAClosedStreamThrows) {
    CompFile f;
    // Without an open file Flush throws, while PutInt reports the failure by returning false.
    EXPECT_THROW(f.Flush(), CompFileException);
    EXPECT_FALSE(f.PutInt(1));
}

}  // namespace
