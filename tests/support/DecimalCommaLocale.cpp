/*
 * Looks for a usable comma locale in two rounds: first among the names the machine already knows,
 * then again after compiling one. The constructor saves the C and C++ locales before the first
 * attempt, and the destructor puts both back. Locales belong to the whole process, so objects must
 * end in reverse order of their creation.
 */
#include "tests/support/DecimalCommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {

const char* const kNames[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};

// Asks the locale now in force, because a name that setlocale accepts does not prove the separator
// is a comma.
bool HasDecimalComma() {
    const lconv* c = std::localeconv();
    return c && c->decimal_point && std::string(c->decimal_point) == ",";
}

bool TryNames() {
    for (const char* name : kNames) {
        if (std::setlocale(LC_ALL, name) && HasDecimalComma()) {
            try {
                std::locale::global(std::locale(name));
            } catch (const std::exception&) {
                std::locale::global(std::locale(""));
            }
            return true;
        }
    }
    return false;
}

// Compiles de_DE once into a shared temporary folder and points LOCPATH at it. Test processes
// run in parallel, so each compiles aside and moves the result into place.
bool CompileLocale() {
    // -1 means not tried, 0 failed, 1 made. It is set to 0 before the work, so an early return is
    // remembered as a failure and not repeated.
    static int made = -1;
    if (made >= 0) return made == 1;
    made = 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path() / "kelmora-locales";
    fs::path target = dir / "de_DE.UTF-8";
    fs::create_directories(dir, ec);
    if (!fs::exists(target)) {
        // Built inside the shared folder, so the later rename stays on one file system.
        std::string aside = (dir / "build-XXXXXX").string();
        if (!mkdtemp(aside.data())) return false;
        fs::path built = fs::path(aside) / "de_DE.UTF-8";
        std::string command = "localedef -i de_DE -f UTF-8 '" + built.string() + "' >/dev/null 2>&1";
        int rc = std::system(command.c_str());
        // localedef returns 1 for mere warnings; the folder tells whether it was made.
        if (rc != -1 && fs::exists(built / "LC_NUMERIC")) fs::rename(built, target, ec);
        fs::remove_all(aside, ec);
        // Judges by the target and not by the rename's error: when another process was first, its
        // folder serves as well.
        if (!fs::exists(target / "LC_NUMERIC")) return false;
    }
    // Must be set before the second TryNames, which finds the compiled locale through it.
    setenv("LOCPATH", dir.c_str(), 1);
    made = 1;
    return true;
}

}  // namespace

ScopedDecimalCommaLocale::ScopedDecimalCommaLocale() : m_previousCpp(std::locale()) {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, since a later setlocale call may overwrite the string it returned.
    m_previousC = current ? current : "C";
    m_active = TryNames() || (CompileLocale() && TryNames());
    // A failed search can still have switched to a locale without a comma, so this undoes it.
    if (!m_active) std::setlocale(LC_ALL, m_previousC.c_str());
}

ScopedDecimalCommaLocale::~ScopedDecimalCommaLocale() {
    std::setlocale(LC_ALL, m_previousC.c_str());
    std::locale::global(m_previousCpp);
}
