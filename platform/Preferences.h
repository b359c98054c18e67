#pragma once
// The registry of the current user, kept as a per-user settings file: a key
// "Software\<maker>\<product>\<group>" is group <group> of the INI file of organisation
// <maker> and application <product>. Values are strings (REG_SZ).
#include <string>

#include "platform/WinTypes.h"

using LONG_RESULT = long;
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_WRITE = 0x20006;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

extern const HKEY HKEY_CURRENT_USER;

long RegOpenKeyExA(HKEY root, const char* subKey, DWORD options, DWORD access, HKEY* result);
long RegCreateKeyExA(HKEY root, const char* subKey, DWORD reserved, const char* keyClass, DWORD options, DWORD access,
                     void* security, HKEY* result, DWORD* disposition);
long RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
long RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
long RegCloseKey(HKEY key);

// Tests keep the settings files in a folder of their own ("" restores the user's).
void SetPreferenceFolder(const std::string& folder);
// The settings file of organisation and application, where it would be written.
std::string PreferenceFilePath(const std::string& organisation, const std::string& application);
