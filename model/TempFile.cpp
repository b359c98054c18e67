#include "TempFile.h"

#include <cstdlib>
#include <unistd.h>

namespace {
struct FileCloser {
    void operator()(FILE* f) const noexcept {
        if (f) std::fclose(f);  // a failed final flush is not reported
    }
};
}  // namespace

std::string CTempFile::TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool CTempFile::Open(const char* name) {
    Close();
    if (!name) return false;
    FILE* f = std::fopen(name, "w+b");
    if (!f) return false;
    m_file.reset(f, FileCloser());
    m_name = name;
    return true;
}

bool CTempFile::Create(const char* prefix) {
    Close();
    std::string pattern = TempFolder() + "/" + (prefix ? prefix : "KEL") + "XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    FILE* f = fdopen(fd, "w+b");
    if (!f) {
        ::close(fd);
        std::remove(pattern.c_str());
        return false;
    }
    m_file.reset(f, FileCloser());
    m_name = pattern;
    return true;
}

void CTempFile::Close() { m_file.reset(); }

void CTempFile::Rewind() {
    if (m_file) std::rewind(m_file.get());
}

size_t CTempFile::Read(void* data, size_t size, size_t count) {
    return m_file ? std::fread(data, size, count, m_file.get()) : 0;
}

size_t CTempFile::Write(const void* data, size_t size, size_t count) {
    return m_file ? std::fwrite(data, size, count, m_file.get()) : 0;
}

CTempFile& CTempFile::operator<<(double value) {
    Write(&value, sizeof value, 1);
    return *this;
}

CTempFile& CTempFile::operator>>(double& value) {
    Read(&value, sizeof value, 1);
    return *this;
}

bool CTempFile::Remove() {
    if (m_name.empty()) return false;
    Close();
    if (std::remove(m_name.c_str()) != 0) return false;
    m_name.clear();
    return true;
}
