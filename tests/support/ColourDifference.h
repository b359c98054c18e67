/*
 * Converts colours to CIE Lab and measures how far apart two of them lie with the CIEDE2000
 * formula. Data runs one way: ColourDifference splits a packed integer into channels, LabOfRgb
 * converts each triple, and Ciede2000 reduces the two Lab values to one number. No state is kept
 * between calls.
 */
#pragma once
// How different two colours look: the CIEDE2000 colour difference of two sRGB colours (D65). About
// 1 is the smallest difference an eye sees side by side; classes of a map want 10 or more.
#include <algorithm>
#include <cmath>

struct Lab {
    double L, a, b;
};

// Takes channels from 0 to 255. Dividing x and z by the D65 white point makes white neutral: for
// 255, 255, 255 y is 1, f(y) is 1 and L is 116 - 16 = 100.
inline Lab LabOfRgb(int red, int green, int blue) {
    auto linear = [](int c) {
        const double v = c / 255.0;
        // Dark channels lie on a straight line: 10 / 255 = 0.039 is divided by 12.92, while 11 /
        // 255 = 0.043 already takes the power curve.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(red), g = linear(green), b = linear(blue);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Ciede2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double r) { return r * 180 / kPi; };
    auto rad = [](double d) { return d * kPi / 180; };
    auto pow7 = [](double v) { return std::pow(v, 7); };
    const double cMean = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    // Stretches a for dull colours: g nears 0.5 at zero chroma, is about 0.15 at a mean chroma of
    // 25, and fades to 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    // Goes the short way round the hue circle: from 350 to 10 gives -340, which becomes 20. A grey
    // has no hue, so dh stays 0.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.L - p.L, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lMean = (p.L + q.L) / 2, cpMean = (c1 + c2) / 2;
    double hMean = h1 + h2;
    // The mean must lie on the same short arc: 350 and 10 give (360 - 360) / 2 = 0, not 180. With
    // a grey, whose hue counts as 0, the plain sum is the other colour's hue.
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double turn = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2 * turn)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// For a colour stored as 0x00BBGGRR.
inline double ColourDifference(unsigned p, unsigned q) {
    // Red is the lowest byte, so 0x000000FF is pure red.
    auto lab = [](unsigned c) { return LabOfRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    return Ciede2000(lab(p), lab(q));
}
