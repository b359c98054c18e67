/*
 * Reads and writes text values in the registry below the program's own key. Both functions build
 * the path in the same way, open the key into a RegKeyHolder, which closes it even when an
 * exception is thrown, and report failure by throwing. A failed read leaves the caller's value
 * unchanged.
 */
#include "app/UserPreference.h"

#include "base/Exception.h"

void RegKeyHolder::Close() {
    if (m_key) RegCloseKey(m_key);
    m_key = nullptr;
}

HKEY* RegKeyHolder::Receive() {
    Close();
    return &m_key;
}

std::string UserPreferencePath(const std::string& subkey) {
    // The subkey is appended without a separator because the product key already ends in a
    // backslash.
    return std::string("Software\\") + kMakerKey + kProductKey + subkey;
}

void GetUserPreference(const std::string& subkey, const std::string& valueName, std::string& value, HKEY root) {
    const std::string path = UserPreferencePath(subkey);
    RegKeyHolder key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        throw _Exception(false, "Cannot find user preference for " + path);
    BYTE buffer[1000];
    // Holds the buffer's capacity going in and the number of bytes read coming out, which bounds
    // the search for the NUL below.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, buffer, &size) != ERROR_SUCCESS)
        throw _Exception(false, "Cannot find user preference for " + valueName);
    // The stored text ends at its first NUL, or at the end of what was read.
    const char* text = reinterpret_cast<const char*>(buffer);
    size_t length = 0;
    while (length < size && text[length]) ++length;
    value.assign(text, length);
}

void SetUserPreference(const std::string& subkey, const std::string& valueName, const std::string& data, HKEY root) {
    const std::string path = UserPreferencePath(subkey);
    RegKeyHolder key;
    DWORD disposition = 0;
    // Opens the key if it exists and creates it otherwise.
    if (RegCreateKeyExA(root, path.c_str(), 0, "REG_SZ", REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Receive(),
                        &disposition) != ERROR_SUCCESS)
        throw _Exception(true, "Cannot set user preference for " + path);
    // The size includes the closing NUL, so "abc" is stored as 4 bytes.
    if (RegSetValueExA(key.Get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS)
        throw _Exception(true, "Cannot set user preference for " + valueName);
}
