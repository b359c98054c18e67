// Text form of a distribution: "TRIANGULAR(0, 0.1, 2)", or a bare number for SINGLE.
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <locale>
#include <span>
#include <sstream>
#include <string_view>

#include "model/Distribution.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the digits before the exponent of a number's text are not all zeros.
bool HasNonZeroDigit(std::string_view number) {
    for (char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

locale_t ClassicLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Reads the values of "name(v1, v2, ...)" with the rules of scanf's "%*[^(](%lf, %lf, ...)":
// a value may have white space before it, a comma must follow the previous value directly,
// and a value is decimal only (no hexadecimal, no nan or infinity) and finite. Only blanks and
// the closing parenthesis may follow the last value.
class ValueScanner {
public:
    explicit ValueScanner(std::string_view text) : m_text(text) {}

    // Number of values read before the first mismatch, at most count.
    int Scan(double* values, int count) {
        if (!SkipName() || !Literal('(')) return 0;
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                if (!Literal(',')) return i;
                SkipSpace();
            }
            if (!Number(values[i])) return i;
        }
        return count;
    }

    // After the last value: blanks, the closing ")" (which may be missing) and blanks only.
    bool OnlyCloseFollows() {
        SkipSpace();
        Literal(')');
        SkipSpace();
        return m_pos == m_text.size();
    }

private:
    bool SkipName() {
        size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '(') ++m_pos;
        return m_pos > start;
    }

    bool Literal(char c) {
        if (m_pos >= m_text.size() || m_text[m_pos] != c) return false;
        ++m_pos;
        return true;
    }

    void SkipSpace() {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) ++m_pos;
    }

    bool At(size_t p, char c) const { return p < m_text.size() && m_text[p] == c; }
    bool DigitAt(size_t p) const { return p < m_text.size() && IsDigit(m_text[p]); }

    bool Number(double& value) {
        SkipSpace();
        size_t p = m_pos;
        if (At(p, '+') || At(p, '-')) ++p;
        if (At(p, '0') && (At(p + 1, 'x') || At(p + 1, 'X'))) return false;
        int digits = 0;
        while (DigitAt(p)) ++p, ++digits;
        if (At(p, '.')) {
            ++p;
            while (DigitAt(p)) ++p, ++digits;
        }
        if (digits == 0) return false;
        size_t numberEnd = p;
        if (At(p, 'e') || At(p, 'E')) {
            size_t q = p + 1;
            if (At(q, '+') || At(q, '-')) ++q;
            size_t exponentDigits = q;
            while (DigitAt(q)) ++q;
            if (q > exponentDigits) numberEnd = q;
            // Like the C library, an exponent marker without digits is taken and ignored.
            p = q;
        }
        std::string token(m_text.substr(m_pos, numberEnd - m_pos));
        locale_t c = ClassicLocale();
        double v = c ? strtod_l(token.c_str(), nullptr, c) : std::strtod(token.c_str(), nullptr);
        if (!std::isfinite(v)) return false;
        // Too small for a double: it would read as 0, another number than the one written.
        if (v == 0 && HasNonZeroDigit(token)) return false;
        value = v;
        m_pos = p;
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

DistributionType TypeOfName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = Upper(c);
    for (const DistributionTypeInfo& t : DistributionTypes())
        if (upper == t.name) return t.type;
    return UNDEFINED;
}

}  // namespace

bool CDistribution::Parse(const char* text) {
    m_type = UNDEFINED;
    m_errorBits = 0;
    ClearParseErrors();
    std::string_view input = text ? text : "";
    auto failed = [&] {
        m_parseErrorBits = m_errorBits & kDistributionParseErrors;
        m_failedText = input;
        return false;
    };
    if (input.empty()) return Validate();

    std::string wrapped;
    std::string_view buffer = input;
    size_t open = input.find('(');
    if (open == std::string_view::npos) {
        wrapped = "SINGLE(" + std::string(input) + ")";
        buffer = wrapped;
        m_type = SINGLE;
    } else {
        if (open > 0) m_type = TypeOfName(input.substr(0, open));
        if (m_type == UNDEFINED) m_errorBits |= 1;
        if (m_errorBits != 0) return failed();
    }

    const std::span<const DistributionValue> kinds = Describe(m_type).Values();
    const int count = static_cast<int>(kinds.size());
    double values[3] = {0, 0, 0};
    ValueScanner scanner(buffer);
    int read = scanner.Scan(values, count);
    // The trial count is stored as a 16-bit integer: a count outside that range is no number.
    for (int i = 0; i < read; ++i) {
        const double n = std::trunc(values[i]);
        if (kinds[static_cast<size_t>(i)] == DistributionValue::Trials && (n < -32768 || n > 32767)) read = i;
    }
    // Anything more, such as a decimal comma ("12,5"), would silently change a number.
    if (read < count || !scanner.OnlyCloseFollows()) m_errorBits |= 2;

    for (int i = 0; i < read; ++i) Store(kinds[static_cast<size_t>(i)], values[i]);

    if (m_errorBits == 0 && m_unitFactor != 0) ApplyUnitFactor();
    if (m_errorBits != 0) return failed();
    return Validate();
}

std::string CDistribution::Format() const {
    if (m_parseErrorBits != 0) return m_failedText;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const double k = m_unitFactor != 0 ? 1 / m_unitFactor : 1;
    const DistributionTypeInfo& type = Describe(m_type);
    if (type.type == UNDEFINED) return type.name;
    out << type.name << "(";
    const char* separator = "";
    for (DistributionValue v : type.Values()) {
        out << separator << (InUnits(v) ? Stored(v) * k : Stored(v));
        separator = ",";
    }
    out << ")";
    return out.str();
}
