#include "engine/SolverKernels.h"

#include <atomic>

#include <immintrin.h>

namespace {
std::atomic<KernelSet> g_kernels{KernelSet::Vectorised};

bool HasAvx2() {
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2;
}

// Points the AVX2 kernels take, in whole groups of four; the rest go point by point.
int Grouped(int count) { return SelectedKernels() == KernelSet::Vectorised && HasAvx2() ? count / 4 * 4 : 0; }

// Principal root of a value with a positive real part, as the library takes it in the range
// the solver meets, given its modulus as hypot gives it; 1 + q is a small difference, so the
// root must be as exact.
inline Complex SqrtRightHalf(const Complex& w, double modulus) {
    const double x = w.real(), y = w.imag();
    if (!(x > 1e-300) || std::fabs(x) > 1e300 || std::fabs(y) > 1e300) return std::sqrt(w);
    const double re = std::sqrt(0.5 * (modulus + x));
    return {re, 0.5 * (y / re)};
}

// re + i im := SqrtRightHalf(x + i y) given the moduli h, for every point whose value is in
// the ordinary range; false if some point is not.
bool OrdinaryRootsScalar(const double* x, const double* y, const double* h, int count, double* re, double* im) {
    bool ordinary = true;
    for (int p = 0; p < count; ++p) {
        ordinary &= x[p] > 1e-300 && std::fabs(x[p]) <= 1e300 && std::fabs(y[p]) <= 1e300;
        const double r = std::sqrt(0.5 * (h[p] + x[p]));
        re[p] = r;
        im[p] = 0.5 * (y[p] / r);
    }
    return ordinary;
}

// The same four points at a time; count is a whole number of groups.
__attribute__((target("avx2"))) bool OrdinaryRootsAvx(const double* x, const double* y, const double* h, int count,
                                                      double* re, double* im) {
    const __m256d half = _mm256_set1_pd(0.5), tiny = _mm256_set1_pd(1e-300), huge = _mm256_set1_pd(1e300);
    const __m256d sign = _mm256_set1_pd(-0.0);
    __m256d ordinary = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    for (int p = 0; p < count; p += 4) {
        const __m256d vx = _mm256_loadu_pd(x + p), vy = _mm256_loadu_pd(y + p), vh = _mm256_loadu_pd(h + p);
        const __m256d inRange =
            _mm256_and_pd(_mm256_cmp_pd(vx, tiny, _CMP_GT_OQ),
                          _mm256_and_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, vx), huge, _CMP_LE_OQ),
                                        _mm256_cmp_pd(_mm256_andnot_pd(sign, vy), huge, _CMP_LE_OQ)));
        ordinary = _mm256_and_pd(ordinary, inRange);
        const __m256d r = _mm256_sqrt_pd(_mm256_mul_pd(half, _mm256_add_pd(vh, vx)));
        _mm256_storeu_pd(re + p, r);
        _mm256_storeu_pd(im + p, _mm256_mul_pd(half, _mm256_div_pd(vy, r)));
    }
    return _mm256_movemask_pd(ordinary) == 0xf;
}

// h := hypot(x, y) four points at a time, as the C library takes it in its ordinary range (both
// finite, the larger at most 6.7e153, the smaller at least 6.7e-139 and above 2^-54 of the
// larger): the root of the sum of squares with one correcting step. A group with a point outside
// it goes to the library; count is a whole number of groups.
__attribute__((target("avx2"))) void ModuliAvx(const double* x, const double* y, int count, double* h) {
    const __m256d sign = _mm256_set1_pd(-0.0), four = _mm256_set1_pd(4.0), eps = _mm256_set1_pd(0x1p-54);
    const __m256d large = _mm256_set1_pd(6.7039039649712985e153), tiny = _mm256_set1_pd(6.7178761075670888e-139);
    for (int p = 0; p < count; p += 4) {
        const __m256d fx = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + p));
        const __m256d fy = _mm256_andnot_pd(sign, _mm256_loadu_pd(y + p));
        const __m256d swap = _mm256_cmp_pd(fy, fx, _CMP_GT_OQ);
        const __m256d ax = _mm256_blendv_pd(fx, fy, swap), ay = _mm256_blendv_pd(fy, fx, swap);
        const __m256d ordinary = _mm256_and_pd(
            _mm256_cmp_pd(ax, large, _CMP_LE_OQ),
            _mm256_and_pd(_mm256_cmp_pd(ay, tiny, _CMP_GE_OQ), _mm256_cmp_pd(ay, _mm256_mul_pd(eps, ax), _CMP_GT_OQ)));
        if (_mm256_movemask_pd(ordinary) != 0xf) {
            for (int q = p; q < p + 4; ++q) h[q] = std::hypot(x[q], y[q]);
            continue;
        }
        const __m256d r = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(ax, ax), _mm256_mul_pd(ay, ay)));
        const __m256d twoAy = _mm256_add_pd(ay, ay);
        // The correction as the library splits it at r = 2 ay.
        const __m256d dA = _mm256_sub_pd(r, ay), axy = _mm256_sub_pd(ax, ay);
        const __m256d t1A = _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(dA, dA), ax), ax);
        const __m256d t2A = _mm256_mul_pd(_mm256_sub_pd(dA, _mm256_add_pd(axy, axy)), dA);
        const __m256d dB = _mm256_sub_pd(r, ax);
        const __m256d t1B = _mm256_mul_pd(_mm256_add_pd(dB, dB), _mm256_sub_pd(ax, twoAy));
        const __m256d t2B =
            _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(four, dB), ay), ay), _mm256_mul_pd(dB, dB));
        const __m256d t =
            _mm256_blendv_pd(_mm256_add_pd(t1B, t2B), _mm256_add_pd(t1A, t2A), _mm256_cmp_pd(twoAy, r, _CMP_GE_OQ));
        _mm256_storeu_pd(h + p, _mm256_sub_pd(r, _mm256_div_pd(t, _mm256_add_pd(r, r))));
    }
}
}  // namespace

void SelectKernels(KernelSet set) { g_kernels.store(set, std::memory_order_relaxed); }
KernelSet SelectedKernels() { return g_kernels.load(std::memory_order_relaxed); }

void Moduli(const double* x, const double* y, int count, double* h) {
    const int grouped = Grouped(count);
    if (grouped > 0) ModuliAvx(x, y, grouped, h);
    for (int p = grouped; p < count; ++p) h[p] = std::hypot(x[p], y[p]);
}

void RootStage(double* x, double* y, const double* h, int count, double lb) {
    double re[kKernelPoints], im[kKernelPoints];
    const int grouped = Grouped(count);
    bool ordinary = grouped == 0 || OrdinaryRootsAvx(x, y, h, grouped, re, im);
    ordinary &= OrdinaryRootsScalar(x + grouped, y + grouped, h + grouped, count - grouped, re + grouped, im + grouped);
    if (!ordinary) {
        for (int p = 0; p < count; ++p) {
            const Complex q = SqrtRightHalf(Complex(x[p], y[p]), h[p]);
            re[p] = q.real();
            im[p] = q.imag();
        }
    }
    for (int p = 0; p < count; ++p) {
        const bool flip = re[p] >= 1;
        x[p] = lb * (1.0 + (flip ? -re[p] : re[p]));
        y[p] = lb * (flip ? -im[p] : im[p]);
    }
}

// The lane groups pass between inlined helpers only, so their argument ABI does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
namespace {
// Four lanes of the quotient-difference rows; each lane does exactly the scalar operations.
using Lanes = double __attribute__((vector_size(32)));
using Mask = long __attribute__((vector_size(32)));
constexpr int kLanes = 4;
constexpr int kPadded = 40;  // room for reads one past a row of 31 in whole lane groups
using Padded = double[kPadded];

#define KELMORA_LANES inline __attribute__((always_inline))
// A valid-lane mask for a group of four starting at `first` in a row of `count`.
KELMORA_LANES Mask ValidLanes(int first, int count) {
    static const Mask kTail[kLanes] = {{0, 0, 0, 0}, {-1, 0, 0, 0}, {-1, -1, 0, 0}, {-1, -1, -1, 0}};
    const int left = count - first;
    return left >= kLanes ? Mask{-1, -1, -1, -1} : kTail[left];
}

KELMORA_LANES Lanes Load(const double* p) {
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
KELMORA_LANES void Store(double* p, Lanes v) { __builtin_memcpy(p, &v, sizeof v); }
KELMORA_LANES Lanes Abs(Lanes v) { return v < 0 ? -v : v; }
KELMORA_LANES Lanes Splat(double x) { return Lanes{x, x, x, x}; }

// Stops for four lanes.
KELMORA_LANES Mask StopLanes(Lanes re, Lanes im) {
    const Lanes ar = Abs(re), ai = Abs(im);
    const Lanes huge = Splat(1.79769313486231570e308);
    return ((ar < 1e-60) & (ai < 1e-60)) | !(ar <= huge) | !(ai <= huge);
}

// Divide for four lanes where the quotient is ordinary; marks the lanes that need the
// scalar routine (any value out of range, or a NaN).
KELMORA_LANES void DivideLanes(Lanes a, Lanes b, Lanes c, Lanes d, Lanes& x, Lanes& y, Mask& odd) {
    const Lanes fa = Abs(a), fb = Abs(b), fc = Abs(c), fd = Abs(d);
    const Mask swap = fc < fd;
    const Lanes p = swap ? c : d, r = swap ? d : c;
    const Lanes ratio = p / r;
    const Lanes denom = (p * ratio) + r;
    const Lanes u = swap ? a : b, w = swap ? b : a;
    x = ((u * ratio) + w) / denom;
    const Lanes ySwap = (b * ratio) - a, yKeep = b - (a * ratio);
    y = (swap ? ySwap : yKeep) / denom;
    const Mask ordinary = (fa < 1e150) & (fb < 1e150) & (fc < 1e150) & (fd < 1e150) & ((fc > 1e-150) | (fd > 1e-150)) &
                          ((a == 0) | (fa >= 1e-150)) & ((b == 0) | (fb >= 1e-150)) & (Abs(ratio) > 1e-300);
    odd = !ordinary;
}

KELMORA_LANES bool AnyLane(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// qr/qi = (nr + i ni) / (dr + i di) for indices 0 .. count - 1; true if any of them stops.
KELMORA_LANES bool DivideRow(const double* nr, const double* ni, const double* dr, const double* di, double* qr,
                             double* qi, int count) {
    // Lanes the library must divide: in the first row, the real point's divisor is real.
    alignas(32) long oddLanes[kPadded];
    Mask odd = {0, 0, 0, 0};
    for (int i = 0; i < count; i += kLanes) {
        Lanes x, y;
        Mask laneOdd;
        DivideLanes(Load(nr + i), Load(ni + i), Load(dr + i), Load(di + i), x, y, laneOdd);
        Store(qr + i, x);
        Store(qi + i, y);
        laneOdd &= ValidLanes(i, count);
        __builtin_memcpy(oddLanes + i, &laneOdd, sizeof laneOdd);
        odd |= laneOdd;
    }
    if (AnyLane(odd)) {
        for (int i = 0; i < count; ++i) {
            if (!oddLanes[i]) continue;
            const Complex q = Divide(Complex(nr[i], ni[i]), Complex(dr[i], di[i]));
            qr[i] = q.real();
            qi[i] = q.imag();
        }
    }
    Mask stop = {0, 0, 0, 0};
    for (int i = 0; i < count; i += kLanes) stop |= StopLanes(Load(qr + i), Load(qi + i)) & ValidLanes(i, count);
    return AnyLane(stop);
}

// Quotient-difference table by rows in separate real and imaginary arrays; a row is
// computed whole and the table ends at the first row holding a stop, which gives the
// coefficients of the element-by-element scheme. Returns how many coefficients d holds.
// ThreadSanitizer instruments the clones' resolver, which the loader runs before the sanitizer
// is set up, so that build takes the default clone only.
#ifdef __SANITIZE_THREAD__
#define KELMORA_QD_CLONES
#else
#define KELMORA_QD_CLONES __attribute__((target_clones("avx2", "default")))
#endif
KELMORA_QD_CLONES int QuotientDifferenceLanes(const Complex* a, Complex* d) {
    constexpr int kTerms = kLaplacePoints - 1;  // 2M
    alignas(32) Padded nr{}, ni{}, dr{}, di{};
    alignas(32) Padded qr[2]{}, qi[2]{}, er[2]{}, ei[2]{};
    d[0] = a[0] * 0.5;
    for (int i = 0; i < kTerms; ++i) {
        nr[i] = a[i + 1].real();
        ni[i] = a[i + 1].imag();
        dr[i] = i == 0 ? d[0].real() : a[i].real();
        di[i] = i == 0 ? d[0].imag() : a[i].imag();
    }
    int coefficients = 1;
    int qRow = 0, eRow = 0;
    bool stopped = DivideRow(nr, ni, dr, di, qr[0], qi[0], kTerms);
    if (!stopped) {
        d[1] = -Complex(qr[0][0], qi[0][0]);
        coefficients = 2;
    }
    for (int r = 1; 2 * r <= kTerms && !stopped; ++r) {
        // e row r: indices 0 .. 2M - 2r.
        const int eCount = kTerms - 2 * r + 1;
        const double *q0r = qr[qRow], *q0i = qi[qRow], *e0r = er[eRow], *e0i = ei[eRow];
        double *e1r = er[1 - eRow], *e1i = ei[1 - eRow];
        Mask stop = {0, 0, 0, 0};
        for (int i = 0; i < eCount; i += kLanes) {
            const Lanes xr = (Load(q0r + i + 1) - Load(q0r + i)) + Load(e0r + i + 1);
            const Lanes xi = (Load(q0i + i + 1) - Load(q0i + i)) + Load(e0i + i + 1);
            Store(e1r + i, xr);
            Store(e1i + i, xi);
            stop |= StopLanes(xr, xi) & ValidLanes(i, eCount);
        }
        eRow = 1 - eRow;
        if (AnyLane(stop)) break;
        d[2 * r] = -Complex(e1r[0], e1i[0]);  // NOLINT(bugprone-implicit-widening-of-multiplication-result): r <= 15
        coefficients = 2 * r + 1;
        if (2 * r == kTerms) break;
        // q row r + 1: indices 0 .. 2M - 2r - 1.
        const int qCount = kTerms - 2 * r;
        for (int i = 0; i < qCount; i += kLanes) {
            const Lanes ar = Load(q0r + i + 1), ai = Load(q0i + i + 1);
            const Lanes br = Load(e1r + i + 1), bi = Load(e1i + i + 1);
            Store(nr + i, ar * br - ai * bi);
            Store(ni + i, ar * bi + ai * br);
        }
        stopped = DivideRow(nr, ni, e1r, e1i, qr[1 - qRow], qi[1 - qRow], qCount);
        qRow = 1 - qRow;
        if (stopped) break;
        d[2 * r + 1] = -Complex(qr[qRow][0], qi[qRow][0]);
        coefficients = 2 * r + 2;
    }

    return coefficients;
}

// A stop of the table: a zero, or a value that is not finite.
bool Stops(const Complex& v) {
    const double re = std::fabs(v.real()), im = std::fabs(v.imag());
    return (re < 1e-60 && im < 1e-60) || !(re <= 1.79769313486231570e308) || !(im <= 1.79769313486231570e308);
}

// The same table point by point, each row overwriting the one before in place.
int QuotientDifferenceScalar(const Complex* a, Complex* d) {
    constexpr int kTerms = kLaplacePoints - 1;  // 2M
    Complex q[kTerms], e[kTerms + 1]{};
    d[0] = a[0] * 0.5;
    bool stopped = false;
    for (int i = 0; i < kTerms; ++i) {
        q[i] = Divide(a[i + 1], i == 0 ? d[0] : a[i]);
        stopped |= Stops(q[i]);
    }
    if (stopped) return 1;
    d[1] = -q[0];
    int coefficients = 2;
    for (int r = 1; 2 * r <= kTerms; ++r) {
        // e row r: indices 0 .. 2M - 2r.
        const int eCount = kTerms - 2 * r + 1;
        bool stop = false;
        for (int i = 0; i < eCount; ++i) {
            e[i] = (q[i + 1] - q[i]) + e[i + 1];
            stop |= Stops(e[i]);
        }
        if (stop) break;
        d[2 * r] = -e[0];  // NOLINT(bugprone-implicit-widening-of-multiplication-result): r <= 15
        coefficients = 2 * r + 1;
        if (2 * r == kTerms) break;
        // q row r + 1: indices 0 .. 2M - 2r - 1.
        const int qCount = kTerms - 2 * r;
        for (int i = 0; i < qCount; ++i) {
            q[i] = Divide(Multiply(q[i + 1], e[i + 1]), e[i]);
            stop |= Stops(q[i]);
        }
        if (stop) break;
        d[2 * r + 1] = -q[0];
        coefficients = 2 * r + 2;
    }
    return coefficients;
}
}  // namespace

int QuotientDifference(const Complex* a, Complex* d) {
    return SelectedKernels() == KernelSet::Vectorised ? QuotientDifferenceLanes(a, d) : QuotientDifferenceScalar(a, d);
}
