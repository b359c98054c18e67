// Random draws and best estimates of a distribution. Each sampler takes its uniform numbers
// in a fixed order, so a run repeats exactly from the same generator state.
#include <cmath>
#include <string>

#include "base/Exception.h"
#include "model/Distribution.h"
#include "model/Random.h"

namespace {

// Draws tried before a distribution that gives no admissible value is given up. A valid
// distribution gives a negative draw at most half of the time.
constexpr int kMaxDraws = 10000;

double Pow10(double x) { return std::pow(10.0, x); }

}  // namespace

double CDistribution::Sample(bool bestEstimate) const {
    // A number that is no type counts as UNDEFINED here. This return and the best estimate take no
    // random numbers and skip the test for negative or infinite results that draws go through.
    if (KnownType() == UNDEFINED) return m_current;
    if (bestEstimate) return BestEstimate();
    for (int i = 0; i < kMaxDraws; ++i) {
        double x = DrawOnce();
        // An infinite draw, from a huge spread, is rejected like a negative one or NaN.
        if (x >= 0 && std::isfinite(x)) return x;
    }
    std::string what = m_name.empty() ? Format() : m_name + " " + Format();
    throw _Exception(true, "No value can be drawn for " + what + ": " + std::to_string(kMaxDraws) +
                               " draws in a row were negative or not finite.");
}

double CDistribution::DrawOnce() const {
    const auto sampler = Describe(m_type).sampler;
    return sampler ? (this->*sampler)() : m_current;
}

double CDistribution::BestEstimate() const {
    switch (KnownType()) {
    case UNDEFINED: return m_current;
    case SINGLE: return m_value;
    case UNIFORM: return (m_min + m_max) * 0.5;
    // The midpoint on the log scale, so 1 and 100 give 10. A bound of zero or less has no finite
    // logarithm, and the result is then 0.
    case LOGUNIFORM: return (m_min > 0 && m_max > 0) ? Pow10((std::log10(m_min) + std::log10(m_max)) * 0.5) : 0;
    case TRIANGULAR:
    case LOGTRIANGULAR: return m_mode;
    case NORMAL:
    case LOGNORMAL:
    case EXPONENTIAL: return m_mean;
    case POISSON: return m_lambda;
    case BINOMIAL: return m_trials * m_binomialP;
    case BOOLEAN: return 0;
    }
    return m_current;
}

double CDistribution::SampleSingle() const { return m_value; }

double CDistribution::SampleUniform() const {
    double u = UniformRandom();
    return m_min + u * (m_max - m_min);
}

double CDistribution::SampleLogUniform() const {
    double u = UniformRandom();
    double a = std::log10(m_min);
    double b = std::log10(m_max);
    return Pow10(a + u * (b - a));
}

// Inverts the cumulative distribution, where r is the probability below the mode. For 0, 1, 4, r
// is 0.25: u = 0.0625 gives 0.5 and u = 0.8125 gives 2.5. With the mode at the minimum, r is 0 and
// the first branch is never taken; at the maximum, r is 1 and it always is, so neither division is
// by zero.
double CDistribution::SampleTriangular() const {
    double u = UniformRandom();
    if (u < 1e-8) return m_min;
    if (u > 0.99999999) return m_max;
    if (m_max == m_min) return m_mode;
    double r = (m_mode - m_min) / (m_max - m_min);
    if (u < r) return m_min + (m_mode - m_min) * std::sqrt(u / r);
    return m_max - (m_max - m_mode) * std::sqrt((1 - u) / (1 - r));
}

// The inversion of SampleTriangular on log10 values, so the minimum must be positive: 1, 10, 10000
// give r = 0.25, and u = 0.0625 returns about 3.16.
double CDistribution::SampleLogTriangular() const {
    double u = UniformRandom();
    if (u < 1e-8) return m_min;
    if (u > 0.99999999) return m_max;
    if (m_max == m_min) return m_mode;
    double a = std::log10(m_min);
    double c = std::log10(m_mode);
    double b = std::log10(m_max);
    double r = (c - a) / (b - a);
    if (u < r) return Pow10(a + (c - a) * std::sqrt(u / r));
    return Pow10(b - (b - c) * std::sqrt((1 - u) / (1 - r)));
}

// Polar method: a point of the square is kept only inside the unit circle and off its centre,
// where the logarithm and the division fail. Nothing is saved for the next call.
double CDistribution::DrawNormal(double mu, double sigma) const {
    double a, b, s;
    do {
        a = 2 * UniformRandom() - 1;
        b = 2 * UniformRandom() - 1;
        s = a * a + b * b;
    } while (s > 1 || s == 0);
    return mu + sigma * b * std::sqrt(-2 * std::log(s) / s);
}

double CDistribution::SampleNormal(double mu, double sigma) const {
    if (mu == -1 && sigma == -1) {
        mu = m_mean;
        sigma = m_sd;
    }
    return DrawNormal(mu, sigma);
}

double CDistribution::SampleLogNormal() const {
    const double m = m_mean;
    const double s = m_sd;
    // Turns the mean and deviation of the value into those of its logarithm: 2 and 2 give sigma
    // 0.833 and mu 0.347. A mean of 0 would divide by zero.
    double sigma = std::sqrt(std::log(1 + s * s / (m * m)));
    double mu = std::log(m * m / std::sqrt(m * m + s * s));
    return std::exp(DrawNormal(mu, sigma));
}

double CDistribution::SamplePoisson() const {
    double limit = std::exp(-m_lambda);
    // A rate of zero or less ends here with -1, which Sample rejects. Otherwise k counts the
    // factors before the product falls to the limit: with limit 0.5, draws of 0.8, 0.7 and 0.5
    // give 0.8, 0.56 and 0.28, so k is 2.
    if (limit >= 1) return -1;
    int k = 0;
    double product = UniformRandom();
    while (product > limit) {
        ++k;
        product *= UniformRandom();
    }
    return k;
}

double CDistribution::SampleBinomial() const {
    int hits = 0;
    for (int i = 0; i < m_trials; ++i)
        if (UniformRandom() < m_binomialP) ++hits;
    return hits;
}

double CDistribution::SampleExponential() const {
    double u;
    do u = UniformRandom();
    while (u == 1);  // -ln(0) would be infinite
    return -std::log(1 - u) * m_mean;
}

double CDistribution::SampleBoolean() const {
    double u = UniformRandom();
    return (u > 0.5 - 0.5 * m_booleanP) ? 1 : 0;
}
