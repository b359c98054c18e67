#pragma once
// Probability distribution of one model input, with its text form, validation and messages.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/DistributionType.h"

class CompFile;

// Entry 0 is the heading kTextDistErrorDistributionError; entry b + 1 is the message of error bit b.
extern std::vector<std::string> g_distributionMessages;

// Error bits set by Parse; the others come from Validate.
constexpr int kDistributionParseErrors = 0x3;
// Highest error bit that has a message.
constexpr int kDistributionLastErrorBit = 26;

class CDistribution {
public:
    CDistribution();
    virtual ~CDistribution() = default;
    CDistribution(const CDistribution&) = default;
    CDistribution& operator=(const CDistribution&) = default;
    CDistribution(CDistribution&&) noexcept = default;
    CDistribution& operator=(CDistribution&&) noexcept = default;

    void Reset();
    // Reads the text form; true when it is well formed and passes Validate. Never throws. A text
    // that is not well formed is kept (m_failedText) and the record stays invalid until a good
    // Parse or a setter: what it holds then is no value the user gave.
    bool Parse(const char* text);
    // The text form; the text of a failed Parse as it was typed.
    std::string Format() const;
    // Recomputes m_errorBits; the bits of a failed Parse stay until a good Parse or a setter.
    bool Validate();
    std::string GetErrorText() const;
    static void LoadMessages();

    void ApplyUnitFactor();
    void Scale(double f);
    void Shift(double d);
    bool operator==(const CDistribution& o) const;
    bool operator!=(const CDistribution& o) const { return !(*this == o); }

    void SetSingle(double v);
    void SetUniform(double min, double max);
    void SetLogUniform(double min, double max);
    void SetTriangular(double min, double mode, double max);
    void SetLogTriangular(double min, double mode, double max);
    void SetNormal(double mean, double sd);
    void SetLogNormal(double mean, double sd);
    void SetExponential(double mean);
    void SetBinomial(double p, int16_t n);
    void SetPoissonLambda(double lambda);
    // The type with its values in display units, in the order of its text.
    void Set(DistributionType type, std::span<const double> values);

    // A value as stored, and as shown (in display units).
    double Stored(DistributionValue value) const;
    double Shown(DistributionValue value) const;

    double GetValue() const;
    double GetMin() const;
    double GetMode() const;
    double GetMax() const;
    double GetMean() const;
    double GetSD() const;
    double GetLambda() const { return m_lambda; }
    double GetN() const { return m_trials; }

    // Drawing (random source: Random.h); a draw changes nothing here. Sample repeats negative
    // draws and throws _Exception when a bounded number of draws gave nothing admissible.
    double Sample(bool bestEstimate) const;
    double BestEstimate() const;
    double SampleNormal(double mu = -1, double sigma = -1) const;
    double SampleNormalOfRecord() const { return SampleNormal(); }
    double SampleSingle() const;
    double SampleUniform() const;
    double SampleLogUniform() const;
    double SampleTriangular() const;
    double SampleLogTriangular() const;
    double SampleLogNormal() const;
    double SamplePoisson() const;
    double SampleBinomial() const;
    double SampleExponential() const;
    double SampleBoolean() const;

    double m_value = 0;
    double m_unitFactor = 0;
    std::string m_name;
    DistributionType m_type = UNDEFINED;
    double m_lowerLimit = 0;
    double m_upperLimit = 1e30;
    // What a distribution of no type gives; Scale and Shift move it with the rest.
    double m_current = 0;
    double m_min = 0;
    double m_mode = 0;
    double m_max = 0;
    double m_mean = 0;
    double m_sd = 0;
    double m_booleanP = 0;
    int16_t m_trials = 0;
    double m_binomialP = 0;
    double m_lambda = 0;
    int m_errorBits = 0;
    // Bits 0 and 1 of the last Parse and the text that set them; not part of the stream form.
    int m_parseErrorBits = 0;
    std::string m_failedText;

private:
    // The type, or UNDEFINED for a value that is no type.
    DistributionType KnownType() const { return Describe(m_type).type; }
    void Store(DistributionValue value, double v);
    double DrawOnce() const;
    double DrawNormal(double mu, double sigma) const;
    void ClearParseErrors() {
        m_parseErrorBits = 0;
        m_failedText.clear();
    }
};

CompFile& operator>>(CompFile& file, CDistribution& d);
