/*
 * Decodes the little-endian fields of an old model file and builds parameter and contaminant
 * records from them. Field reads end in Bytes, which throws on a missing file or a short read, so
 * callers need no error checks. Nothing seeks: the free functions consume fields in file order and
 * must read even those they drop, or the next field would start at the wrong byte.
 */
#include "model/LegacyInput.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/Exception.h"

namespace {

constexpr int kName30 = 30;
// A type's code here is one below its model-file code: the old files have no UNDEFINED.
constexpr int kFileCodeOffset = 1;

}  // namespace

void LegacyInput::Fail() const { throw CompFileException(true, "Failed to read from file " + m_path); }

void LegacyInput::Bytes(void* out, size_t count) {
    if (count == 0) return;
    if (!m_file || std::fread(out, 1, count, m_file) != count) Fail();
}

int LegacyInput::Int16() {
    unsigned char b[2];
    Bytes(b, 2);
    // The cast to a signed type restores negatives: the bytes FF FF become -1, not 65535.
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

int LegacyInput::Int32() {
    unsigned char b[4];
    Bytes(b, 4);
    // Each byte is widened to unsigned before the shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return static_cast<int32_t>(u);
}

int LegacyInput::UInt8() {
    unsigned char b = 0;
    Bytes(&b, 1);
    return b;
}

double LegacyInput::Float32() {
    uint32_t u = static_cast<uint32_t>(Int32());
    float f = 0;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

double LegacyInput::Float64() {
    unsigned char b[8];
    Bytes(b, 8);
    uint64_t u = 0;
    // Starts at the last byte, so that b[0] ends up lowest.
    for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Read rather than seek, so that a skip past the end is noticed too.
void LegacyInput::Skip(int count) { Chars(count); }

std::string LegacyInput::Chars(int count) {
    std::string bytes(static_cast<size_t>(count > 0 ? count : 0), '\0');
    Bytes(bytes.data(), bytes.size());
    return bytes;
}

std::string LegacyInput::Name30() {
    char b[kName30];
    Bytes(b, sizeof b);
    // strnlen stops at the end of the field, as a name that fills all 30 bytes has no NUL.
    CString name(b, static_cast<int>(strnlen(b, sizeof b)));
    name.TrimRight();
    return name.str();
}

int LegacyInput::InRange(int value, int limit) {
    if (value < 0 || value > limit) Fail();
    return value;
}

double LegacyInput::Finite(double value) {
    if (!std::isfinite(value)) Fail();
    return value;
}

CString ReadLegacyString(LegacyInput& in) {
    int length = in.Int16();
    // The length is signed, so a prefix of 0xFFFF reads as -1 and gives an empty string.
    return length <= 0 ? CString() : CString(in.Chars(length));
}

bool LegacyKeywordIs(const CString& word, const char* fixed) { return word.CompareNoCase(fixed) == 0; }

// Fills a local record and assigns it at the end, so a read that fails leaves out as it was.
void ReadLegacyParameter(LegacyInput& in, CDistribution& out) {
    // The unit factor and the current value are not in the record: those of a new distribution.
    CDistribution d;
    d.m_name = ReadLegacyString(in).str();
    d.m_value = in.Float32();
    d.m_min = in.Float32();
    d.m_mode = in.Float32();
    d.m_max = in.Float32();
    d.m_mean = in.Float32();
    d.m_sd = in.Float32();
    d.m_booleanP = in.Float32();
    d.m_trials = static_cast<int16_t>(in.Int16());
    d.m_binomialP = in.Float32();
    d.m_lambda = in.Float32();
    in.Float32();
    const int code = in.UInt8();
    in.Int16();
    in.Int16();
    in.Float32();
    in.Float32();
    in.Int16();
    d.m_lowerLimit = in.Float32();
    d.m_upperLimit = in.Float32();
    in.Float32();
    const bool defined = in.Int16() != 0;
    d.m_errorBits = in.Int32();
    if (defined) {
        // The type code precedes the defined flag in the file, so it can only be checked here:
        // code 0 is looked up as 1. An undefined record may hold any code.
        const std::optional<DistributionType> type = DistributionTypeOfCode(code + kFileCodeOffset);
        if (!type || *type == UNDEFINED) in.Fail();
        d.m_type = *type;
    } else {
        d.m_type = UNDEFINED;
    }
    out = d;
}

void ReadLegacyContaminant(LegacyInput& in, CContaminant& out) {
    out.m_name = ReadLegacyString(in).str();
    out.m_included = in.Flag();
    ReadLegacyParameter(in, out.m_sourceConcentration.m_distribution);
    ReadLegacyParameter(in, out.m_unsaturatedKd.m_distribution);
    ReadLegacyParameter(in, out.m_saturatedKd.m_distribution);
    ReadLegacyParameter(in, out.m_aquiferKd.m_distribution);
    for (double& l : out.m_logScale) l = in.Float64();
    out.m_notInDatabase = in.Flag();
    ReadLegacyParameter(in, out.m_unsaturatedHalfLife.m_distribution);
    ReadLegacyParameter(in, out.m_saturatedHalfLife.m_distribution);
    ReadLegacyParameter(in, out.m_aquiferHalfLife.m_distribution);
    out.m_addBackground = in.Flag();
    ReadLegacyParameter(in, out.m_background.m_distribution);
    out.m_verticalOrganic = in.Flag();
    out.m_aquiferOrganic = in.Flag();
    // This can differ from the id in front of the record; ReadContaminants settles which one is
    // used.
    out.m_id = in.Int16();
}
