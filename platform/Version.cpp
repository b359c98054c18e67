/*
 * Answers version queries for the program's own file from a list of strings in memory. The caller
 * asks for the size, has the block filled, then searches it by path with VerQueryValueA. Size and
 * content both come from Serialise, so the list must not grow between the first two calls.
 */
#include "platform/Version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

namespace {

const std::vector<VersionString>& BuiltIn() {
    static const std::vector<VersionString> strings = {
        {"040904B0", "FileVersion", "2, 5, 14, 2"},
        {"040904B0", "ProductVersion", "2, 5, 14, 2"},
    };
    return strings;
}

// Starts as a copy of the built-in strings, so replacing it leaves them intact for
// RestoreVersionResource.
std::vector<VersionString>& Current() {
    static std::vector<VersionString> strings = BuiltIn();
    return strings;
}

// A block is "block\tname\tvalue" entries, each ended by a NUL, then one more NUL.
std::string Serialise() {
    std::string out;
    for (const VersionString& s : Current()) {
        out += s.block + "\t" + s.name + "\t" + s.value;
        out += '\0';
    }
    return out;
}

// Only the last path part is compared, with case: for module "kelmora", both "kelmora" and
// "kelmora.exe" match in whatever folder.
bool IsProgramFile(const char* fileName) {
    if (!fileName) return false;
    std::string name = fileName;
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::string module = ProgramModuleName();
    return name == module + ".exe" || name == module;
}

}  // namespace

std::string ProgramModuleName() {
    if (!QCoreApplication::instance()) return "kelmora";
    // Only the last extension is dropped: "plan.v2.exe" gives "plan.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

void SetVersionResource(std::vector<VersionString> strings) { Current() = std::move(strings); }
void RestoreVersionResource() { Current() = BuiltIn(); }

DWORD GetFileVersionInfoSizeA(const char* fileName, DWORD* handle) {
    if (handle) *handle = 0;
    if (!IsProgramFile(fileName) || Current().empty()) return 0;
    // One more byte for the closing NUL. The two built-in entries take 33 and 36 bytes, so the
    // size is 70.
    return static_cast<DWORD>(Serialise().size() + 1);
}

BOOL GetFileVersionInfoA(const char* fileName, DWORD, DWORD size, void* data) {
    if (!IsProgramFile(fileName) || Current().empty() || !data) return FALSE;
    std::string block = Serialise();
    if (size < block.size() + 1) return FALSE;
    std::memcpy(data, block.data(), block.size());
    static_cast<char*>(data)[block.size()] = '\0';
    return TRUE;
}

BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length) {
    if (!block || !subBlock || !buffer) return FALSE;
    std::string path = subBlock;
    const std::string prefix = "\\StringFileInfo\\";
    if (path.rfind(prefix, 0) != 0) return FALSE;
    std::string rest = path.substr(prefix.size());
    size_t sep = rest.find('\\');
    if (sep == std::string::npos) return FALSE;
    // The trailing tab makes the name match in full, not just as a prefix.
    std::string wanted = rest.substr(0, sep) + "\t" + rest.substr(sep + 1) + "\t";
    const char* text = static_cast<const char*>(block);
    // Steps over each entry and its NUL; an empty entry is the end of the block.
    for (const char* entry = text; *entry; entry += std::strlen(entry) + 1) {
        if (std::strncmp(entry, wanted.c_str(), wanted.size()) == 0) {
            const char* value = entry + wanted.size();
            *buffer = const_cast<char*>(value);
            // The length includes the NUL, and the value points into the caller's block, so it
            // lasts only as long as that block.
            if (length) *length = static_cast<UINT>(std::strlen(value) + 1);
            return TRUE;
        }
    }
    return FALSE;
}
