#pragma once
// Unencoded temporary spool file of a run, opened for update. Copies share the open file;
// it is closed when the last copy lets go, so no copy closes a file another still uses.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class CTempFile {
public:
    CTempFile() = default;
    CTempFile(const CTempFile&) = default;
    CTempFile& operator=(const CTempFile&) = default;
    CTempFile(CTempFile&&) noexcept = default;
    CTempFile& operator=(CTempFile&&) noexcept = default;
    ~CTempFile() = default;

    // Opens name with mode "w+b".
    bool Open(const char* name);
    // Creates a new file exclusively in the temporary folder (TMPDIR, else /tmp) with the given
    // prefix, and keeps it open.
    bool Create(const char* prefix = "KEL");
    void Close();
    void Rewind();
    size_t Read(void* data, size_t size, size_t count);
    size_t Write(const void* data, size_t size, size_t count);
    CTempFile& operator<<(double value);
    CTempFile& operator>>(double& value);
    bool Remove();

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Name() const { return m_name; }
    FILE* File() const { return m_file.get(); }

    static std::string TempFolder();

private:
    std::shared_ptr<FILE> m_file;
    std::string m_name;
};
