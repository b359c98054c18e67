#include "engine/RepeatedSum.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Below this many additions the loop itself is quicker.
constexpr long long kShortRun = 256;

double FromBits(uint64_t b) {
    double v = 0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

}  // namespace

double AddRepeatedly(double x, double h, long long n) {
    const bool termOrdinary = h >= 0 && std::isfinite(h);
    while (n > 0) {
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        // Biased exponent of x; far from the subnormals and the overflow, or the loop does it.
        const int biased = static_cast<int>(bits >> 52);  // the sign bit makes negatives large
        if (n <= kShortRun || !termOrdinary || biased >= 2046) {
            for (; n > 0; --n) x += h;
            return x;
        }
        // Near 0 (a sum that starts there, above all) one step at a time, until the sum is
        // far enough from the subnormals for the shortcut.
        if (biased <= 53) {
            x += h;
            --n;
            continue;
        }
        // x lies in [upper / 2, upper), where the doubles are u apart.
        const double upper = FromBits(static_cast<uint64_t>(biased + 1) << 52);
        const double u = FromBits(static_cast<uint64_t>(biased - 52) << 52);
        const double y = x + h;
        --n;
        if (y >= upper - u) {
            x = y;
            continue;
        }
        // Both on the grid of u below upper, so d and r are exact; |r| <= u / 2.
        const double d = y - x;
        const double r = h - d;
        x = y;
        // On a tie the parity of x decides each rounding: one step at a time.
        if (2 * std::fabs(r) == u) {
            x += h;
            --n;
            continue;
        }
        if (d == 0) return x;
        // Away from ties, x + h rounds to x + d while x + d stays at most upper - u.
        double k = std::floor((upper - u - x) / d) - 1;
        if (k > static_cast<double>(n)) k = static_cast<double>(n);
        while (k > 0 && x + k * d > upper - u) --k;
        if (k <= 0) continue;
        x += k * d;
        n -= static_cast<long long>(k);
    }
    return x;
}
