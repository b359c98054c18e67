#pragma once
// The one user preference kept outside the model (the language name), stored under
// Software\Halvorne\Kelmora2_5\<subkey> of the current user.
#include <string>

#include "platform/Preferences.h"

// The maker key, also the application's registry key.
inline constexpr const char* kMakerKey = "Halvorne\\";
inline constexpr const char* kProductKey = "Kelmora2_5\\";

// Owns one open key; the key is closed before another is taken and when the holder goes.
class RegKeyHolder {
public:
    RegKeyHolder() = default;
    ~RegKeyHolder() { Close(); }
    RegKeyHolder(const RegKeyHolder&) = delete;
    RegKeyHolder& operator=(const RegKeyHolder&) = delete;

    void Close();
    // Closes the key held and hands out the place for the next one.
    HKEY* Receive();
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// "Software\Halvorne\Kelmora2_5\" followed by subkey.
std::string UserPreferencePath(const std::string& subkey);

// Throws _Exception with show cleared when the key or the value is missing, or the value is
// longer than 999 bytes.
void GetUserPreference(const std::string& subkey, const std::string& valueName, std::string& value,
                       HKEY root = HKEY_CURRENT_USER);
// Throws _Exception with show set when the key cannot be made or the value cannot be written.
void SetUserPreference(const std::string& subkey, const std::string& valueName, const std::string& data,
                       HKEY root = HKEY_CURRENT_USER);
