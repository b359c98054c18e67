#pragma once
#include <string>

// The program's exception value. A catch site shows the message when show is set.
struct _Exception {  // NOLINT(bugprone-reserved-identifier): the name every catch site uses
    bool show = false;
    std::string message;

    _Exception() = default;
    _Exception(bool s, std::string m) : show(s), message(std::move(m)) {}
};

struct CompFileException : _Exception {
    using _Exception::_Exception;
};
