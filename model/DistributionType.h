#pragma once
// The types a distribution can have and the one description of each: its name in the text form,
// its code in the model file, the values it takes and its sampler.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

class CDistribution;

// The numbers are the codes of the model file.
enum class DistributionType : int16_t {
    UNDEFINED = 0,
    SINGLE = 1,
    UNIFORM = 2,
    LOGUNIFORM = 3,
    TRIANGULAR = 4,
    LOGTRIANGULAR = 5,
    NORMAL = 6,
    LOGNORMAL = 7,
    POISSON = 8,
    BINOMIAL = 9,
    EXPONENTIAL = 10,
    BOOLEAN = 11,
};
using enum DistributionType;

// One value of a type's text form; each names the member of CDistribution that holds it.
enum class DistributionValue {
    Value,               // m_value
    Minimum,             // m_min
    Mode,                // m_mode
    Maximum,             // m_max
    Mean,                // m_mean
    Deviation,           // m_sd
    Rate,                // m_lambda
    Trials,              // m_trials, a 16-bit count
    SuccessProbability,  // m_binomialP
    TrueProbability,     // m_booleanP
};

// Whether the unit factor converts the value: amounts do, rates, counts and probabilities not.
bool InUnits(DistributionValue value);

// The values of a type, in the order of its text form.
class DistributionValueList {
public:
    constexpr DistributionValueList() = default;
    constexpr DistributionValueList(std::initializer_list<DistributionValue> values) {
        for (DistributionValue v : values) m_values[m_count++] = v;
    }
    constexpr const DistributionValue* begin() const { return m_values; }
    constexpr const DistributionValue* end() const { return m_values + m_count; }
    constexpr size_t size() const { return m_count; }

private:
    DistributionValue m_values[3] = {};
    size_t m_count = 0;
};

struct DistributionTypeInfo {
    DistributionType type;
    const char* name;  // in the text form, upper case
    int16_t code;      // in the model file
    DistributionValueList values;
    double (CDistribution::*sampler)() const;  // none for UNDEFINED, which gives its current value
    bool offered;                              // in the distribution dialog's list

    std::span<const DistributionValue> Values() const { return {values.begin(), values.size()}; }
};

// Every type, in the order of its code.
std::span<const DistributionTypeInfo> DistributionTypes();
// The description of a type; a value that is no type has UNDEFINED's.
const DistributionTypeInfo& Describe(DistributionType type);
// The type of a model-file code; none for a code that no type has.
std::optional<DistributionType> DistributionTypeOfCode(int code);
