#pragma once
// printf-style formatting of texts that come from outside the program (language files).
// Every conversion is checked against the type of its argument; when the format does not
// fit the arguments, the text is returned unformatted. %n is never honoured.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace textformat {

struct Arg {
    enum Kind { Int, UInt, Double, String, Pointer } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const char* s = nullptr;
    const void* p = nullptr;
};

template <class T>
Arg MakeArg(const T& v) {
    using D = std::decay_t<T>;
    Arg a{Arg::Int};
    if constexpr (std::is_array_v<T>) {
        a.kind = Arg::String;
        a.s = v;
    } else if constexpr (std::is_same_v<D, bool>) {
        a.kind = Arg::Int;
        a.i = v ? 1 : 0;
    } else if constexpr (std::is_same_v<D, char*> || std::is_same_v<D, const char*>) {
        a.kind = Arg::String;
        a.s = v ? v : "";
        // NOLINTNEXTLINE(bugprone-branch-clone): the branches look alike but read different types
    } else if constexpr (std::is_same_v<D, std::string>) {
        a.kind = Arg::String;
        a.s = v.c_str();
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.kind = Arg::Int;
        a.i = v;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if constexpr (std::is_enum_v<D>) {
            a.kind = Arg::Int;
            a.i = static_cast<long long>(v);
        } else {
            a.kind = Arg::UInt;
            a.u = v;
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = Arg::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_pointer_v<D>) {
        a.kind = Arg::Pointer;
        a.p = static_cast<const void*>(v);
    } else if constexpr (requires { v.c_str(); }) {
        a.kind = Arg::String;
        a.s = v.c_str();
    } else if constexpr (std::is_convertible_v<D, const char*>) {
        a.kind = Arg::String;
        a.s = static_cast<const char*>(v);
    } else {
        static_assert(sizeof(D) == 0, "type cannot be formatted");
    }
    return a;
}

// Formats fmt with args; returns false (and out = fmt) when a conversion does not match.
bool FormatArgs(std::string_view fmt, const std::vector<Arg>& args, std::string& out);

}  // namespace textformat

template <class... Args>
std::string FormatText(const char* fmt, const Args&... args) {
    std::vector<textformat::Arg> list{textformat::MakeArg(args)...};
    std::string out;
    textformat::FormatArgs(fmt ? fmt : "", list, out);
    return out;
}

template <class... Args>
std::string FormatText(const std::string& fmt, const Args&... args) {
    return FormatText(fmt.c_str(), args...);
}
