/*
 * Keeps the parameters of a probability distribution, checks them and words the errors found.
 * Values lie in stored units, which are display units times m_unitFactor, where 0 means no
 * conversion; the setters convert on the way in and the getters on the way out, so the factor has
 * to be set before either is used. Validate collects faults as bits in m_errorBits, and
 * GetErrorText turns those bits into messages from a table shared by all distributions, which
 * LoadMessages must have filled. Reading from a file restores values and bits without converting
 * anything.
 */
#include "model/Distribution.h"

#include <cmath>
#include <iterator>
#include <locale>
#include <sstream>

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/CompFile.h"

// Entry 0 is the heading, and the message of error bit b is at b + 1, so bit 3 is worded by entry
// 4.
std::vector<std::string> g_distributionMessages;

namespace {

// The heading, then the message of each error bit in the bits' order.
constexpr int kMessageTexts[] = {kTextDistErrorDistributionError,       kTextDistErrorDistributionTypeMissing,
                                 kTextDistErrorDistributionWrongNumber, kTextDistErrorDistributionUndefined,
                                 kTextDistErrorMinimumGreaterMaximum,   kTextDistErrorMinimumGreaterMost,
                                 kTextDistErrorMostLikelyValueGreater,  kTextDistErrorMinimumBelowLower,
                                 kTextDistErrorMinimumAboveUpper,       kTextDistErrorMostLikelyValueBelow,
                                 kTextDistErrorMostLikelyValueAbove,    kTextDistErrorMaximumBelowLower,
                                 kTextDistErrorMaximumAboveUpper,       kTextDistErrorNumberTrialsMust,
                                 kTextDistErrorProbabilitySuccessLess,  kTextDistErrorProbabilitySuccessGreater,
                                 kTextDistErrorMeanBelowLower,          kTextDistErrorMeanAboveUpper,
                                 kTextDistErrorStandardDeviationMust,   kTextDistErrorMeanMustNot,
                                 kTextDistErrorPoissonRateNegative,     kTextDistErrorProbabilityLess0,
                                 kTextDistErrorProbabilityGreater1,     kTextDistErrorValueBelowLower,
                                 kTextDistErrorValueAboveUpper,         kTextDistErrorUnknownDistributionError,
                                 kTextDistErrorValuesMustNot,           kTextDistErrorMinimumEqualsMaximum};
constexpr int kMessageCount = static_cast<int>(std::size(kMessageTexts));

// Here b is a bit number, not a mask: bit 3 is tested with 8.
bool IsBit(int bits, int b) { return (bits & (1 << b)) != 0; }

// " (%g)" of a limit, independent of the C locale.
std::string LimitText(double limit) {
    std::ostringstream out;
    // Without this a global locale could write a decimal comma or group the digits.
    out.imbue(std::locale::classic());
    out << " (" << limit << ")";
    return out.str();
}

}  // namespace

CDistribution::CDistribution() { Reset(); }

// Leaves m_name alone, so a caller that wants another name sets it separately. The type becomes
// UNDEFINED, which Validate rejects with bit 2 until a type is set.
void CDistribution::Reset() {
    m_type = UNDEFINED;
    m_value = m_unitFactor = m_current = 0;
    m_min = m_mode = m_max = m_mean = m_sd = 0;
    m_booleanP = m_binomialP = m_lambda = 0;
    m_trials = 0;
    m_lowerLimit = 0;
    m_upperLimit = 1e30;
    m_errorBits = 0;
    ClearParseErrors();
}

// Judges only the parameters the current type uses and collects all the faults it finds instead of
// stopping at the first. The result replaces the earlier m_errorBits, so it must be called again
// after a change of values.
bool CDistribution::Validate() {
    m_errorBits = m_parseErrorBits;
    // Values of a text that did not parse are left-overs; judging them would only add noise.
    if (m_errorBits != 0) return false;

    const double lower = m_lowerLimit;
    const double upper = m_upperLimit;
    // An upper limit of 0 or less switches the upper checks off; the lower limit is tested
    // regardless.
    const bool testUpper = upper > 0;
    auto set = [this](int b) { m_errorBits |= 1 << b; };

    switch (KnownType()) {
    case UNDEFINED: set(2); break;
    case SINGLE:
        if (m_value < lower) set(22);
        if (testUpper && m_value > upper) set(23);
        // Negative values fail even where the lower limit would allow them: -1 with a lower limit
        // of -5 sets bit 25 alone.
        if (m_value < 0) set(25);
        break;
    case UNIFORM:
    case LOGUNIFORM:
        if (m_min < lower) set(6);
        if (testUpper && m_min > upper) set(7);
        if (m_max < lower) set(10);
        if (testUpper && m_max > upper) set(11);
        if (m_min > m_max) set(3);
        if (m_min == m_max) set(26);
        if (m_min < 0 || m_max < 0) set(25);
        // A logarithmic form cannot include 0, which has no logarithm. Negative values were
        // already caught above under the same bit.
        if (m_type == LOGUNIFORM && (m_min == 0 || m_max == 0)) set(25);
        break;
    case TRIANGULAR:
    case LOGTRIANGULAR:
        if (m_min < lower) set(6);
        if (testUpper && m_min > upper) set(7);
        if (m_mode < lower) set(8);
        if (testUpper && m_mode > upper) set(9);
        if (m_max < lower) set(10);
        if (testUpper && m_max > upper) set(11);
        // Only a range of zero width is refused; a mode equal to one of the ends passes.
        if (m_min == m_max) set(26);
        if (m_min > m_mode) set(4);
        // The three order tests are independent, so several may fire: 5, 2, 3 as minimum, mode and
        // maximum sets bits 4 and 3, but not 5, since 2 is below 3.
        if (m_min > m_max) set(3);
        if (m_mode > m_max) set(5);
        if (m_min < 0 || m_mode < 0 || m_max < 0) set(25);
        if (m_type == LOGTRIANGULAR && (m_min == 0 || m_mode == 0 || m_max == 0)) set(25);
        break;
    case NORMAL:
    case LOGNORMAL:
        if (m_mean < lower) set(22);
        if (testUpper && m_mean > upper) set(23);
        // A deviation of exactly 0 is refused as well, since it would leave no spread.
        if (m_sd <= 0) set(17);
        if (m_mean < 0) set(18);
        if (m_type == LOGNORMAL && m_mean == 0) set(18);
        break;
    case POISSON:
        if (m_lambda < 0) set(19);
        break;
    case BINOMIAL:
        if (m_trials < 1) set(12);
        if (m_binomialP < 0) set(13);
        if (m_binomialP > 1) set(14);
        break;
    case EXPONENTIAL:
        if (m_mean < 0) set(18);
        if (m_mean < lower) set(15);
        if (testUpper && m_mean > upper) set(16);
        break;
    case BOOLEAN:
        if (m_booleanP > 1) set(21);
        if (m_booleanP < 0) set(20);
        break;
    }
    return m_errorBits == 0;
}

// Words the bits as they stand and does no checking itself, so Validate must have run or the bits
// must have come from a file.
std::string CDistribution::GetErrorText() const {
    if (m_errorBits == 0) return "";
    std::string text = m_name;
    // With the messages not loaded, the name alone is returned; indexing the table below would
    // otherwise run past its end.
    if (g_distributionMessages.size() < static_cast<size_t>(kMessageCount)) return text;
    if (!m_name.empty()) text += " - ";
    // Limits are held in stored units but shown in the user's: a limit of 0.01 with a factor of
    // 0.001 is printed as 10.
    const double display = m_unitFactor > 0 ? m_unitFactor : 1;
    bool first = true;
    for (int b = 0; b <= kDistributionLastErrorBit; ++b) {
        if (!IsBit(m_errorBits, b)) continue;
        if (!first) text += "\n ";
        first = false;
        text += g_distributionMessages[b + 1];
        // Only messages about a limit get the number appended, the first group the lower limit and
        // the second the upper one. A new limit bit needs a case here.
        switch (b) {
        case 6:
        case 8:
        case 10:
        case 15:
        case 22: text += LimitText(m_lowerLimit / display); break;
        case 7:
        case 9:
        case 11:
        case 16:
        case 23: text += LimitText(m_upperLimit / display); break;
        default: break;
        }
    }
    return text;
}

// Has to run again after a change of language, since the texts are kept as copies.
void CDistribution::LoadMessages() {
    // Filled aside so that a language lacking a text leaves the previous messages in place.
    std::vector<std::string> messages;
    messages.reserve(kMessageCount);
    for (int i = 0; i < kMessageCount; ++i) messages.push_back(theLanguageTable.Lookup(kMessageTexts[i]));
    g_distributionMessages = std::move(messages);
}

// Converts values that were stored in display units, such as 5 with a factor of 0.001 to 0.005.
// Nothing records that it has run, so a second call would convert again. The limits are left out,
// being in stored units already.
void CDistribution::ApplyUnitFactor() {
    const double f = m_unitFactor;
    if (f == 0) return;  // 0 means no conversion
    for (DistributionValue v : Describe(m_type).Values())
        if (InUnits(v)) Store(v, Stored(v) * f);
}

// Multiplies the limits too, so with a positive factor a value within them stays within them.
// Rate, trials and probabilities carry no such scale and are left alone.
void CDistribution::Scale(double f) {
    m_current *= f;
    m_value *= f;
    m_min *= f;
    m_mode *= f;
    m_max *= f;
    m_mean *= f;
    m_sd *= f;
    m_lowerLimit *= f;
    m_upperLimit *= f;
}

// The deviation is not moved, since a shift leaves the spread as it was. The limits stay too, so
// Validate judges the moved values against the same bounds.
void CDistribution::Shift(double d) {
    m_current += d;
    m_value += d;
    m_min += d;
    m_mode += d;
    m_max += d;
    m_mean += d;
}

bool CDistribution::operator==(const CDistribution& o) const {
    // A text that did not parse defines no values: it equals only the same text.
    if (m_parseErrorBits != 0 || o.m_parseErrorBits != 0)
        return m_parseErrorBits == o.m_parseErrorBits && m_failedText == o.m_failedText;
    // Past this point only the values the type uses count. Two SINGLE distributions of 5 are equal
    // whatever their left-over minimum, and name, limits and unit factor are not compared.
    if (m_type != o.m_type) return false;
    for (DistributionValue v : Describe(m_type).Values())
        if (Stored(v) != o.Stored(v)) return false;
    return true;
}

namespace {
// These two undo each other: with a factor of 0.01, 5 is stored as 0.05 and shown as 5 again. The
// test for 0 also keeps the second from dividing by it.
double InStoredUnits(double v, double factor) { return factor != 0 ? v * factor : v; }
double InDisplayUnits(double v, double factor) { return factor != 0 ? v / factor : v; }
}  // namespace

// As in the other setters, parse errors are cleared because Validate stops at them and would never
// look at the new value. Parameters of other types keep their old contents.
void CDistribution::SetSingle(double v) {
    m_type = SINGLE;
    m_value = InStoredUnits(v, m_unitFactor);
    ClearParseErrors();
}

void CDistribution::SetUniform(double min, double max) {
    m_type = UNIFORM;
    m_min = InStoredUnits(min, m_unitFactor);
    m_max = InStoredUnits(max, m_unitFactor);
    ClearParseErrors();
}

void CDistribution::SetLogUniform(double min, double max) {
    // SetUniform sets the type to UNIFORM, so the logarithmic type has to be assigned after the
    // call. The other logarithmic setters follow the same order.
    SetUniform(min, max);
    m_type = LOGUNIFORM;
}

void CDistribution::SetTriangular(double min, double mode, double max) {
    m_type = TRIANGULAR;
    m_min = InStoredUnits(min, m_unitFactor);
    m_mode = InStoredUnits(mode, m_unitFactor);
    m_max = InStoredUnits(max, m_unitFactor);
    ClearParseErrors();
}

void CDistribution::SetLogTriangular(double min, double mode, double max) {
    SetTriangular(min, mode, max);
    m_type = LOGTRIANGULAR;
}

void CDistribution::SetNormal(double mean, double sd) {
    m_type = NORMAL;
    m_mean = InStoredUnits(mean, m_unitFactor);
    // The deviation is converted like the mean, as it is measured in the same unit.
    m_sd = InStoredUnits(sd, m_unitFactor);
    ClearParseErrors();
}

void CDistribution::SetLogNormal(double mean, double sd) {
    SetNormal(mean, sd);
    m_type = LOGNORMAL;
}

void CDistribution::SetExponential(double mean) {
    m_type = EXPONENTIAL;
    m_mean = InStoredUnits(mean, m_unitFactor);
    ClearParseErrors();
}

// Neither the probability nor the count has a unit, so both are stored as given.
void CDistribution::SetBinomial(double p, int16_t n) {
    m_type = BINOMIAL;
    m_binomialP = p;
    m_trials = n;
    ClearParseErrors();
}

void CDistribution::SetPoissonLambda(double lambda) {
    m_lambda = lambda;
    ClearParseErrors();
}

// Values are matched by position to the order in which Describe lists the type's parameters.
// Surplus values are ignored, and parameters without one keep what they held.
void CDistribution::Set(DistributionType type, std::span<const double> values) {
    m_type = type;
    const std::span<const DistributionValue> kinds = Describe(type).Values();
    for (size_t i = 0; i < kinds.size() && i < values.size(); ++i)
        Store(kinds[i], InUnits(kinds[i]) ? InStoredUnits(values[i], m_unitFactor) : values[i]);
    ClearParseErrors();
}

double CDistribution::Stored(DistributionValue value) const {
    switch (value) {
    case DistributionValue::Value: return m_value;
    case DistributionValue::Minimum: return m_min;
    case DistributionValue::Mode: return m_mode;
    case DistributionValue::Maximum: return m_max;
    case DistributionValue::Mean: return m_mean;
    case DistributionValue::Deviation: return m_sd;
    case DistributionValue::Rate: return m_lambda;
    case DistributionValue::Trials: return m_trials;
    case DistributionValue::SuccessProbability: return m_binomialP;
    case DistributionValue::TrueProbability: return m_booleanP;
    }
    // Reached only for a number that is none of the enumerators.
    return 0;
}

// Probabilities, for example, must not be divided by the unit factor, so only kinds that InUnits
// accepts are converted.
double CDistribution::Shown(DistributionValue value) const {
    return InUnits(value) ? InDisplayUnits(Stored(value), m_unitFactor) : Stored(value);
}

// Writes v as it is, so callers convert to stored units first. A trial count loses its fraction:
// 7.9 becomes 7.
void CDistribution::Store(DistributionValue value, double v) {
    switch (value) {
    case DistributionValue::Value: m_value = v; break;
    case DistributionValue::Minimum: m_min = v; break;
    case DistributionValue::Mode: m_mode = v; break;
    case DistributionValue::Maximum: m_max = v; break;
    case DistributionValue::Mean: m_mean = v; break;
    case DistributionValue::Deviation: m_sd = v; break;
    case DistributionValue::Rate: m_lambda = v; break;
    // The caller keeps a count within 16 bits.
    case DistributionValue::Trials: m_trials = static_cast<int16_t>(std::trunc(v)); break;
    case DistributionValue::SuccessProbability: m_binomialP = v; break;
    case DistributionValue::TrueProbability: m_booleanP = v; break;
    }
}

// The getters convert whatever the member holds without looking at the type, so a parameter the
// type does not use yields a left-over value.
double CDistribution::GetValue() const { return InDisplayUnits(m_value, m_unitFactor); }
double CDistribution::GetMin() const { return InDisplayUnits(m_min, m_unitFactor); }
double CDistribution::GetMode() const { return InDisplayUnits(m_mode, m_unitFactor); }
double CDistribution::GetMax() const { return InDisplayUnits(m_max, m_unitFactor); }
double CDistribution::GetMean() const { return InDisplayUnits(m_mean, m_unitFactor); }
double CDistribution::GetSD() const { return InDisplayUnits(m_sd, m_unitFactor); }

// The order and widths of the reads are the file layout. Unit factor and current value are not
// part of the record, so d keeps the ones it had.
CompFile& operator>>(CompFile& file, CDistribution& d) {
    short trials = 0;
    short type = 0;
    int bits = 0;
    file >> d.m_name >> d.m_value >> d.m_min >> d.m_mode >> d.m_max >> d.m_mean >> d.m_sd >> d.m_booleanP;
    file >> trials;
    file >> d.m_binomialP >> d.m_lambda;
    // Read as a short and translated below, because the file holds a code and not the enumeration
    // itself.
    file >> type;
    file >> d.m_lowerLimit >> d.m_upperLimit;
    file >> bits;
    d.m_trials = trials;
    // A code that no type has reads as no type, which no check passes.
    d.m_type = DistributionTypeOfCode(type).value_or(UNDEFINED);
    // Taken from the file, so GetErrorText can report them before the next Validate works them out
    // afresh.
    d.m_errorBits = bits;
    // The record carries no failed text. An old failure left in d would make Validate reject the
    // values just read and operator== ignore them.
    d.m_parseErrorBits = 0;
    d.m_failedText.clear();
    return file;
}
