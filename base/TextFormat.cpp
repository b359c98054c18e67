/*
 * Expands a printf-style text in one left-to-right pass, building the result apart from the
 * caller's string. Each conversion is cut out of the text, checked against the kind of the next
 * unused argument, and rebuilt with a length modifier that fits the stored type before the C
 * library sees it. The first mismatch ends the pass and hands back the raw text with false, so a
 * partly formatted result never gets out.
 */
#include "base/TextFormat.h"

#include <cstdio>

namespace textformat {
namespace {

// Widths and precisions above this are refused: a language text could otherwise ask for
// gigabytes of padding.
constexpr int kMaxWidth = 1000;

// Reads the digits at i; false when their value is above the bound.
bool ReadBound(std::string_view fmt, size_t& i) {
    // No digits at all is accepted and leaves i where it was, since width and precision are
    // optional. Testing after every digit keeps value at 1000 or less before the next
    // multiplication, so it cannot overflow.
    int value = 0;
    for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) {
        value = value * 10 + (fmt[i] - '0');
        if (value > kMaxWidth) return false;
    }
    return true;
}

// spec must hold exactly one conversion matching V, plus one '*' when hasStar is set.
template <class V>
std::string Snprintf(const std::string& spec, bool hasStar, int star, V value) {
    char small[256];
    int n = hasStar ? std::snprintf(small, sizeof small, spec.c_str(), star, value)
                    : std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return {};
    // n leaves out the terminating zero, so 255 characters still fit and 256 take the second pass.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    if (hasStar)
        std::snprintf(big.data(), big.size(), spec.c_str(), star, value);
    else
        std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace

bool FormatArgs(std::string_view fmt, const std::vector<Arg>& args, std::string& out) {
    std::string result;
    // Index of the next unused argument; a '*' width takes one as well as the conversion itself.
    size_t next = 0;
    size_t i = 0;
    auto fail = [&] {
        out.assign(fmt);
        return false;
    };
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c != '%') {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            result += '%';
            i += 2;
            continue;
        }
        size_t start = i++;
        while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos) ++i;
        bool star = false;
        int starValue = 0;
        if (i < fmt.size() && fmt[i] == '*') {
            star = true;
            ++i;
            if (next >= args.size() || args[next].kind != Arg::Int) return fail();
            const long long width = args[next++].i;
            // Negative widths are let through because printf reads them as left alignment.
            if (width < -kMaxWidth || width > kMaxWidth) return fail();
            starValue = static_cast<int>(width);
        } else if (!ReadBound(fmt, i)) {
            return fail();
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // Refusing a '*' precision leaves at most one star value to pass to Snprintf.
            if (i < fmt.size() && fmt[i] == '*') return fail();
            if (!ReadBound(fmt, i)) return fail();
        }
        // Cut before the length modifiers: "%-8ld" leaves "%-8", to which the 'd' case adds "lld".
        std::string spec(fmt.substr(start, i - start));
        // Length modifiers are dropped; the argument kind decides the width passed on.
        while (i < fmt.size() && std::string_view("hlLqjzt").find(fmt[i]) != std::string_view::npos) ++i;
        if (i >= fmt.size()) return fail();
        char conv = fmt[i++];
        if (next >= args.size()) return fail();
        const Arg& a = args[next++];
        bool integral = a.kind == Arg::Int || a.kind == Arg::UInt;
        long long asSigned = a.kind == Arg::Int ? a.i : static_cast<long long>(a.u);
        switch (conv) {
        case 'c':
            if (!integral) return fail();
            result += Snprintf(spec + "c", star, starValue, static_cast<int>(asSigned));
            break;
        case 'd':
        case 'i':
            if (!integral) return fail();
            result += Snprintf(spec + "lld", star, starValue, asSigned);
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            if (!integral) return fail();
            // A signed value in the 32-bit range goes through unsigned int, so -1 with %x prints
            // ffffffff rather than sixteen f's. Larger magnitudes keep all 64 bits.
            unsigned long long v = a.kind == Arg::UInt
                                       ? a.u
                                       : (a.i >= INT32_MIN && a.i <= INT32_MAX ? static_cast<unsigned int>(a.i)
                                                                               : static_cast<unsigned long long>(a.i));
            result += Snprintf(spec + "ll" + conv, star, starValue, v);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (a.kind != Arg::Double) return fail();
            result += Snprintf(spec + conv, star, starValue, a.d);
            break;
        case 's':
            if (a.kind != Arg::String) return fail();
            result += Snprintf(spec + "s", star, starValue, a.s);
            break;
        case 'p':
            if (a.kind != Arg::Pointer) return fail();
            result += Snprintf(spec + "p", star, starValue, a.p);
            break;
        default: return fail();  // %n and unknown conversions
        }
    }
    // Leftover arguments count as a mismatch too.
    if (next != args.size()) return fail();
    out = std::move(result);
    return true;
}

}  // namespace textformat
