/*
 * Builds, at compile time, one table with a row for each distribution type and answers lookups in
 * it by type or by file code. Row supplies the descriptions, CountTypes finds how many there are,
 * and kTypes places each at the index equal to its enum number, which lets Describe index the
 * table directly. Parsing, formatting and drawing all take a type's name, value order or sampler
 * from these rows, so a change to a row changes them together. The table is constant, and the
 * references and spans given out stay valid for the whole run.
 */
#include "model/DistributionType.h"

#include <array>

#include "model/Distribution.h"

namespace {

using V = DistributionValue;
using Info = DistributionTypeInfo;

// The description of each type. A switch without a default, so that a type added to the enum
// without its description does not compile.
constexpr Info Row(DistributionType t) {
    // The order in values is the order in which Parse reads and Format writes them. A row can hold
    // at most three, the size of the array in DistributionValueList and of the one in Parse.
    switch (t) {
    case UNDEFINED:
        return {.type = t, .name = "UNDEFINED", .code = 0, .values = {}, .sampler = nullptr, .offered = false};
    case SINGLE:
        return {.type = t,
                .name = "SINGLE",
                .code = 1,
                .values = {V::Value},
                .sampler = &CDistribution::SampleSingle,
                .offered = true};
    case UNIFORM:
        return {.type = t,
                .name = "UNIFORM",
                .code = 2,
                .values = {V::Minimum, V::Maximum},
                .sampler = &CDistribution::SampleUniform,
                .offered = true};
    case LOGUNIFORM:
        return {.type = t,
                .name = "LOGUNIFORM",
                .code = 3,
                .values = {V::Minimum, V::Maximum},
                .sampler = &CDistribution::SampleLogUniform,
                .offered = true};
    case TRIANGULAR:
        return {.type = t,
                .name = "TRIANGULAR",
                .code = 4,
                .values = {V::Minimum, V::Mode, V::Maximum},
                .sampler = &CDistribution::SampleTriangular,
                .offered = true};
    case LOGTRIANGULAR:
        return {.type = t,
                .name = "LOGTRIANGULAR",
                .code = 5,
                .values = {V::Minimum, V::Mode, V::Maximum},
                .sampler = &CDistribution::SampleLogTriangular,
                .offered = true};
    case NORMAL:
        // SampleNormal has two parameters, and default arguments do not apply through a member
        // pointer, so the row names the wrapper without parameters.
        return {.type = t,
                .name = "NORMAL",
                .code = 6,
                .values = {V::Mean, V::Deviation},
                .sampler = &CDistribution::SampleNormalOfRecord,
                .offered = true};
    case LOGNORMAL:
        return {.type = t,
                .name = "LOGNORMAL",
                .code = 7,
                .values = {V::Mean, V::Deviation},
                .sampler = &CDistribution::SampleLogNormal,
                .offered = true};
    case POISSON:
        return {.type = t,
                .name = "POISSON",
                .code = 8,
                .values = {V::Rate},
                .sampler = &CDistribution::SamplePoisson,
                .offered = true};
    case BINOMIAL:
        // The trial count comes first in the text, as in BINOMIAL(10,0.3), while SetBinomial takes
        // the probability first.
        return {.type = t,
                .name = "BINOMIAL",
                .code = 9,
                .values = {V::Trials, V::SuccessProbability},
                .sampler = &CDistribution::SampleBinomial,
                .offered = true};
    case EXPONENTIAL:
        return {.type = t,
                .name = "EXPONENTIAL",
                .code = 10,
                .values = {V::Mean},
                .sampler = &CDistribution::SampleExponential,
                .offered = true};
    // Not in the dialog's list: only files and the text form give it.
    case BOOLEAN:
        return {.type = t,
                .name = "BOOLEAN",
                .code = 11,
                .values = {V::TrueProbability},
                .sampler = &CDistribution::SampleBoolean,
                .offered = false};
    }
    // A value that is no type.
    return {.type = t, .name = nullptr, .code = -1, .values = {}, .sampler = nullptr, .offered = false};
}

// The codes run from 0 without a gap, so the first value without a description ends the list.
constexpr int CountTypes() {
    // Row names the numbers 0 to 11 and returns a null name for 12, so the count is 12.
    int n = 0;
    while (Row(static_cast<DistributionType>(n)).name != nullptr) ++n;
    return n;
}

constexpr auto kTypes = [] {
    std::array<Info, CountTypes()> rows{};
    for (int i = 0; i < CountTypes(); ++i) rows[static_cast<size_t>(i)] = Row(static_cast<DistributionType>(i));
    return rows;
}();

// The model file stores the enum's number, so each code must be it.
constexpr bool CodesAreTheEnumsNumbers() {
    for (const Info& r : kTypes)
        if (r.code != static_cast<int16_t>(r.type)) return false;
    return true;
}
static_assert(CodesAreTheEnumsNumbers());

}  // namespace

// Format multiplies only these amounts by the inverse of the unit factor: with a factor of 1000, a
// stored mean of 2000 is written as 2, while a Poisson rate is written as stored.
bool InUnits(DistributionValue value) {
    switch (value) {
    case V::Value:
    case V::Minimum:
    case V::Mode:
    case V::Maximum:
    case V::Mean:
    case V::Deviation: return true;
    case V::Rate:
    case V::Trials:
    case V::SuccessProbability:
    case V::TrueProbability: return false;
    }
    return false;
}

std::span<const DistributionTypeInfo> DistributionTypes() { return kTypes; }

const DistributionTypeInfo& Describe(DistributionType type) {
    // A negative number becomes a huge size_t, so the single upper bound check below catches it as
    // well as 12 and above; both get the row of UNDEFINED.
    const auto i = static_cast<size_t>(static_cast<int16_t>(type));
    return i < kTypes.size() ? kTypes[i] : kTypes[0];
}

// Unlike Describe, this has no fallback, so a caller can tell code 0, which is UNDEFINED, from an
// unknown code. The code is compared as an int, without narrowing: 65537 is not taken for 1.
std::optional<DistributionType> DistributionTypeOfCode(int code) {
    for (const Info& r : kTypes)
        if (r.code == code) return r.type;
    return std::nullopt;
}
