#pragma once
#include <locale>
#include <string>

// Switches the C and C++ locales to one whose decimal separator is a comma, for as long as the
// object lives. When the machine has no such locale, one is compiled into a temporary folder.
// Active() is false when none could be had; the test should then skip.
class ScopedDecimalCommaLocale {
public:
    ScopedDecimalCommaLocale();
    ~ScopedDecimalCommaLocale();
    ScopedDecimalCommaLocale(const ScopedDecimalCommaLocale&) = delete;
    ScopedDecimalCommaLocale& operator=(const ScopedDecimalCommaLocale&) = delete;

    bool Active() const { return m_active; }

private:
    bool m_active = false;
    std::string m_previousC;
    std::locale m_previousCpp;
};
