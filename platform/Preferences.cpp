/*
 * Answers registry calls from INI files through QSettings. Opening or creating a key turns its
 * path into a RegKeyData on the heap, which serves as the handle and holds names and flags but no
 * settings object. Every read or write opens the settings again from those names, so nothing stays
 * open between calls. The caller ends with RegCloseKey, which frees the handle.
 */
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cstring>
#include <memory>

struct RegKeyData {
    bool root = false;
    QString organisation, application, group;
    bool writable = false;
};

namespace {

RegKeyData g_currentUser{true, {}, {}, {}, false};
QString g_folder;

std::unique_ptr<QSettings> Open(const RegKeyData& k) {
    if (!g_folder.isEmpty()) {
        QString path = g_folder + "/" + k.organisation + "/" + k.application + ".ini";
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, k.organisation, k.application);
}

// "Software\maker\product\group" (separators '\' or '/').
bool ParsePath(const char* subKey, RegKeyData& key) {
    // "Software\Maker\Product\A\B" gives organisation Maker, application Product and group A/B;
    // doubled separators are skipped and fewer than four parts fail.
    QStringList parts = QString::fromUtf8(subKey ? subKey : "").replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    if (parts.size() < 4 || parts[0].compare("Software", Qt::CaseInsensitive) != 0) return false;
    key.organisation = parts[1];
    key.application = parts[2];
    key.group = parts.mid(3).join('/');
    return true;
}

}  // namespace

// A static object, so the calls that take an opened key refuse it; RegCloseKey would otherwise
// delete it.
const HKEY HKEY_CURRENT_USER = &g_currentUser;

// Works at once for keys already open too, as each call builds the path anew.
void SetPreferenceFolder(const std::string& folder) { g_folder = QString::fromStdString(folder); }

std::string PreferenceFilePath(const std::string& organisation, const std::string& application) {
    RegKeyData k;
    k.organisation = QString::fromStdString(organisation);
    k.application = QString::fromStdString(application);
    return Open(k)->fileName().toStdString();
}

long RegOpenKeyExA(HKEY root, const char* subKey, DWORD, DWORD access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (root != HKEY_CURRENT_USER) return ERROR_INVALID_PARAMETER;
    auto key = std::make_unique<RegKeyData>();
    if (!ParsePath(subKey, *key)) return ERROR_FILE_NOT_FOUND;
    auto settings = Open(*key);
    if (settings->status() != QSettings::NoError) return ERROR_FILE_NOT_FOUND;
    settings->beginGroup(key->group);
    // A key counts as existing only when it holds a value or a subgroup, so one just created is
    // not found until something is written to it.
    bool exists = !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
    if (!exists) return ERROR_FILE_NOT_FOUND;
    // Needs all the bits: KEY_READ shares 0x20000 with KEY_WRITE, so a test for any common bit
    // would let readers write.
    key->writable = (access & KEY_WRITE) == KEY_WRITE;
    *result = key.release();
    return ERROR_SUCCESS;
}

long RegCreateKeyExA(HKEY root, const char* subKey, DWORD, const char*, DWORD, DWORD access, void*, HKEY* result,
                     DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (root != HKEY_CURRENT_USER) return ERROR_INVALID_PARAMETER;
    auto key = std::make_unique<RegKeyData>();
    if (!ParsePath(subKey, *key)) return ERROR_INVALID_PARAMETER;
    auto settings = Open(*key);
    if (!settings->isWritable()) return ERROR_ACCESS_DENIED;
    if (disposition) *disposition = 1;
    key->writable = (access & KEY_WRITE) == KEY_WRITE;
    *result = key.release();
    return ERROR_SUCCESS;
}

long RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (!key || key->root) return ERROR_INVALID_PARAMETER;
    auto settings = Open(*key);
    settings->beginGroup(key->group);
    QString name = QString::fromUtf8(valueName ? valueName : "");
    if (!settings->contains(name)) return ERROR_FILE_NOT_FOUND;
    std::string value = settings->value(name).toString().toUtf8().toStdString();
    // Counts the closing zero: a value of 5 bytes needs 6. A null data pointer asks for this size
    // alone.
    DWORD needed = static_cast<DWORD>(value.size() + 1);
    if (type) *type = REG_SZ;
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    // A buffer that is too small stays untouched, and the caller learns the size to try again
    // with.
    if (!size || *size < needed) {
        if (size) *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value.c_str(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

long RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!key || key->root || type != REG_SZ) return ERROR_INVALID_PARAMETER;
    if (!key->writable) return ERROR_ACCESS_DENIED;
    std::string value;
    // Stops at the first zero byte, so size may include the terminator or not.
    if (data && size > 0)
        value.assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    auto settings = Open(*key);
    if (!settings->isWritable()) return ERROR_ACCESS_DENIED;
    settings->beginGroup(key->group);
    settings->setValue(QString::fromUtf8(valueName ? valueName : ""), QString::fromUtf8(value.c_str()));
    settings->endGroup();
    // Writes the file now, so that a failure shows in status() and reaches the caller.
    settings->sync();
    return settings->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long RegCloseKey(HKEY key) {
    if (!key || key->root) return ERROR_INVALID_PARAMETER;
    delete key;
    return ERROR_SUCCESS;
}
