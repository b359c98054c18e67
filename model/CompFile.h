#pragma once
// Buffered binary file with run-length encoded contents and an optional raw header.
// Failures (other than a file that cannot be opened) throw CompFileException.
#include <cstdio>
#include <string>

#include "base/CString.h"
#include "base/Exception.h"
#include "model/Version.h"

class CompFile {
public:
    static constexpr unsigned kDefaultCapacity = 16384;

    CompFile();
    virtual ~CompFile();
    CompFile(const CompFile&) = delete;
    CompFile& operator=(const CompFile&) = delete;

    bool Open(const char* file, const char* mode, unsigned capacity = kDefaultCapacity, void* header = nullptr,
              unsigned headerLength = 0);
    // Opens the file a descriptor is open on, from its start ("w" empties it first), whatever
    // its name now stands for; name is for the messages. The descriptor stays the caller's.
    bool Open(int descriptor, const char* name, const char* mode, unsigned capacity = kDefaultCapacity);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    CompFile& operator<<(int value);
    CompFile& operator<<(short value);
    CompFile& operator<<(double value);
    CompFile& operator<<(const std::string& value);
    bool PutInt(int value);
    bool PutChars(const char* s, bool withLength);

    CompFile& operator>>(int& value);
    CompFile& operator>>(double& value);
    CompFile& operator>>(short& value);
    CompFile& operator>>(bool& value);
    CompFile& operator>>(std::string& value);
    CompFile& operator>>(CString& value);
    bool GetInt(int& value);
    bool GetChars(char* buffer, short length);
    int ReadInt();
    std::string ReadString();

    bool Flush();
    bool Fill();
    [[noreturn]] void ThrowError(int code);

    const CString& FileName() const { return m_fileName; }

    // Version of the model file this stream reads, set by its loader from the header; the
    // readers compare it with the version that added a field.
    CVersion m_fileVersion;

    FILE* m_file;
    char* m_buffer;
    unsigned m_capacity;
    long m_filePos;
    unsigned m_pos;
    unsigned m_end;
    std::string m_mode;
    CString m_fileName;

private:
    bool Begin(unsigned capacity, void* header, unsigned headerLength);
    void Reset();
    void Release();
    void Put(const void* bytes, unsigned n);
    void Take(void* bytes, unsigned n);
    bool Ensure(unsigned n);
    void CloseQuietly() noexcept;
};
