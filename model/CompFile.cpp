/*
 * Reads and writes binary values through a buffer that is run-length packed on its way to disk.
 * Writing collects plain bytes up to m_pos, and Flush packs them; reading has Fill unpack whole
 * packets, and m_pos then moves towards m_end as values are taken. Both directions share one
 * buffer and position. The stored form carries no types or names, so values have to be read back
 * in the order and widths they were written. An optional header stays unpacked, ahead of the
 * packets.
 */
#include "model/CompFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr int kAllocError = 0;
constexpr int kReadError = 2;
constexpr int kWriteError = 3;
}  // namespace

CompFile::CompFile() { Reset(); }

// A destructor must not throw, so a failing last write is dropped here; a caller who needs to know
// of it calls Close first.
CompFile::~CompFile() { CloseQuietly(); }

// m_fileName is left alone, because ThrowError still names the file after Release has come through
// here.
void CompFile::Reset() {
    m_file = nullptr;
    m_buffer = nullptr;
    m_capacity = kDefaultCapacity;
    m_filePos = 0;
    m_pos = 0;
    m_end = 0;
    m_mode.clear();
}

void CompFile::Release() {
    if (m_file) std::fclose(m_file);
    std::free(m_buffer);
    Reset();
}

void CompFile::ThrowError(int code) {
    std::string name = m_fileName.str();
    std::string message;
    switch (code) {
    case kAllocError: message = "Failed to allocate memeory for file " + name; break;
    case kReadError: message = "Failed to read from file " + name; break;
    case kWriteError: message = "Failed to write to file " + name; break;
    default: message = "Unknown error in file " + name; break;
    }
    throw CompFileException(true, message);
}

bool CompFile::Open(const char* file, const char* mode, unsigned capacity, void* header, unsigned headerLength) {
    if (m_file) CloseQuietly();
    m_fileName = file ? file : "";
    m_capacity = capacity ? capacity : kDefaultCapacity;
    m_mode = mode ? mode : "r";
    // The packed bytes have to pass unchanged, so text mode is ruled out on platforms that tell
    // the two apart.
    if (m_mode.find('b') == std::string::npos) m_mode += 'b';
    m_file = std::fopen(m_fileName, m_mode.c_str());
    return Begin(m_capacity, header, headerLength);
}

bool CompFile::Open(int descriptor, const char* name, const char* mode, unsigned capacity) {
    if (m_file) CloseQuietly();
    m_fileName = name ? name : "";
    m_capacity = capacity ? capacity : kDefaultCapacity;
    m_mode = mode ? mode : "r";
    if (m_mode.find('b') == std::string::npos) m_mode += 'b';
    // A copy of the descriptor, so that closing this stream leaves the caller's open.
    const int own = descriptor < 0 ? -1 : ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    // Unlike fopen, fdopen does not empty the file for a "w" mode, so that is done by hand.
    const bool emptied = m_mode.find('w') == std::string::npos || (own >= 0 && ::ftruncate(own, 0) == 0);
    // The copy shares its file offset with the caller's descriptor, so this rewinds both.
    if (own >= 0 && emptied && ::lseek(own, 0, SEEK_SET) == 0) m_file = ::fdopen(own, m_mode.c_str());
    // Once fdopen succeeds the stream owns the copy and closes it; until then it has to be closed
    // here.
    if (!m_file && own >= 0) ::close(own);
    return Begin(m_capacity, nullptr, 0);
}

bool CompFile::Begin(unsigned capacity, void* header, unsigned headerLength) {
    // A file that could not be opened gives false, while a failed allocation or header raises an
    // exception. Reset puts the default capacity back, so the requested one is set again.
    if (!m_file) {
        Reset();
        m_capacity = capacity;
        return false;
    }
    m_buffer = static_cast<char*>(std::calloc(m_capacity + 1, 1));
    if (!m_buffer) {
        Release();
        ThrowError(kAllocError);
    }
    if (header && headerLength) {
        if (m_mode.find('r') != std::string::npos) {
            if (std::fread(header, 1, headerLength, m_file) != headerLength) {
                Release();
                ThrowError(kReadError);
            }
        } else if (m_mode.find('w') != std::string::npos) {
            if (std::fwrite(header, 1, headerLength, m_file) != headerLength) {
                Release();
                ThrowError(kWriteError);
            }
        }
    }
    m_filePos = std::ftell(m_file);
    // Reading starts with a filled buffer. An empty file still opens, and the first value asked of
    // it fails.
    if (m_mode.find('r') != std::string::npos) Fill();
    return true;
}

void CompFile::Close() {
    if (!m_file) return;
    bool writing = m_mode.find('+') != std::string::npos || m_mode.find('w') != std::string::npos;
    bool flushed = true;
    if (writing) {
        try {
            Flush();
        } catch (const CompFileException&) {
            // The failure is only noted, so that the file is closed and the buffer freed before it
            // is reported.
            flushed = false;
        }
    }
    bool closed = std::fclose(m_file) == 0;
    // Cleared so that Release does not close the stream a second time.
    m_file = nullptr;
    Release();
    if (writing && (!flushed || !closed)) ThrowError(kWriteError);
}

void CompFile::CloseQuietly() noexcept {
    try {
        Close();
    } catch (...) {
        // A second failure while an earlier one is on its way is not reported.
    }
}

// ---- writing ----

void CompFile::Put(const void* bytes, unsigned n) {
    if (!m_file || !m_buffer) ThrowError(kWriteError);
    // A value goes into the buffer whole: with capacity 10 and 8 bytes waiting, a 4-byte int first
    // flushes those 8.
    if (m_pos + n > m_capacity) Flush();
    std::memcpy(m_buffer + m_pos, bytes, n);
    m_pos += n;
}

CompFile& CompFile::operator<<(int value) {
    Put(&value, 4);
    return *this;
}

CompFile& CompFile::operator<<(short value) {
    Put(&value, 2);
    return *this;
}

CompFile& CompFile::operator<<(double value) {
    Put(&value, 8);
    return *this;
}

CompFile& CompFile::operator<<(const std::string& value) {
    // An empty string is stored as its length alone, without a terminator, which is how the
    // reading operator expects it.
    if (!PutInt(static_cast<int>(value.size())) || (!value.empty() && !PutChars(value.c_str(), false)))
        ThrowError(kWriteError);
    return *this;
}

bool CompFile::PutInt(int value) {
    try {
        Put(&value, 4);
    } catch (const CompFileException&) {
        return false;
    }
    return true;
}

bool CompFile::PutChars(const char* s, bool withLength) {
    if (!s) s = "";
    size_t length = std::strlen(s);
    if (withLength) {
        if (!PutInt(static_cast<int>(length))) return false;
        if (length == 0) return true;
    }
    try {
        // Long strings go through the buffer in pieces; the reader needs them in one load.
        size_t done = 0;
        // The terminator counts as one more byte. With capacity 10 and 8 bytes waiting, a text of
        // 4 puts 2 bytes in, flushes and puts in the other 3.
        while (done < length + 1) {
            if (m_pos >= m_capacity) Flush();
            unsigned room = m_capacity - m_pos;
            size_t chunk = std::min<size_t>(room, length + 1 - done);
            std::memcpy(m_buffer + m_pos, s + done, chunk);
            m_pos += static_cast<unsigned>(chunk);
            done += chunk;
        }
    } catch (const CompFileException&) {
        return false;
    }
    return true;
}

bool CompFile::Flush() {
    if (!m_file || !m_buffer) ThrowError(kWriteError);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(m_buffer);
    const unsigned m = m_pos;
    unsigned char packet[128];
    unsigned i = 0;
    while (i < m) {
        unsigned c;
        // Two or more equal bytes become a pair of count and value. The bytes A A A B give 3 A,
        // then 129 B for the single byte left. The count stops at 127 because its top bit marks
        // the other packet kind.
        if (i + 1 < m && b[i + 1] == b[i]) {
            c = 1;
            while (i + c < m && c < 127 && b[i + c] == b[i]) ++c;
            packet[0] = static_cast<unsigned char>(c);
            packet[1] = b[i];
            if (std::fwrite(packet, 1, 2, m_file) != 2) ThrowError(kWriteError);
        } else {
            c = 1;
            while (i + c < m) {
                if (c == 127) break;
                // Shorter stretches swallow a pair, since splitting costs more: A B B C as one
                // packet takes 5 bytes, as three packets 6.
                if (c >= 4 && i + c + 1 < m && b[i + c] == b[i + c + 1]) break;
                ++c;
            }
            // Adding 128 sets the top bit, so 4 unpacked bytes are announced by 132. At the limit
            // of 127 the control byte is 255 and the packet array is full.
            packet[0] = static_cast<unsigned char>(c + 128);
            std::memcpy(packet + 1, b + i, c);
            if (std::fwrite(packet, 1, c + 1, m_file) != c + 1) ThrowError(kWriteError);
        }
        i += c;
    }
    m_pos = 0;
    m_filePos = std::ftell(m_file);
    return true;
}

// ---- reading ----

bool CompFile::Fill() {
    // Meeting the end while filling is no error, but a further Fill after it is, as nothing can
    // follow.
    if (!m_file || !m_buffer || std::feof(m_file)) ThrowError(kReadError);
    unsigned unread = m_end > m_pos ? m_end - m_pos : 0;
    // Bytes not yet taken move to the front, so a value that began at the end of one load
    // continues in the next.
    if (unread) std::memmove(m_buffer, m_buffer + m_pos, unread);
    std::memset(m_buffer + unread, 0, m_capacity + 1 - unread);
    m_pos = 0;
    unsigned end = unread;
    while (end < m_capacity) {
        int control = std::fgetc(m_file);
        if (control == EOF) {
            if (std::ferror(m_file)) ThrowError(kReadError);
            break;
        }
        unsigned length = static_cast<unsigned>(control) & 0x7F;
        // A packet is unpacked whole or not at all. Its control byte goes back to the stream, so
        // that the next Fill starts with it once there is room.
        if (end + length > m_capacity) {
            std::ungetc(control, m_file);
            break;
        }
        if (control & 0x80) {
            if (length && std::fread(m_buffer + end, 1, length, m_file) != length) ThrowError(kReadError);
        } else {
            // Without the top bit, one value byte follows and stands for length copies: 3 A
            // unpacks to A A A.
            int value = std::fgetc(m_file);
            if (value == EOF) ThrowError(kReadError);
            std::memset(m_buffer + end, value, length);
        }
        end += length;
    }
    m_end = end;
    m_filePos = std::ftell(m_file);
    return true;
}

// Makes n decoded bytes available at m_pos; false when the file cannot supply them.
bool CompFile::Ensure(unsigned n) {
    if (n > m_capacity) return false;
    // Buffered bytes are used up before the file is touched, so the last values can still be read
    // after the stream has reached its end.
    if (m_pos + n <= m_end) return true;
    try {
        Fill();
    } catch (const CompFileException&) {
        return false;
    }
    // One Fill can still bring too few bytes, at the end of the file or when the next packet did
    // not fit.
    return m_pos + n <= m_end;
}

void CompFile::Take(void* bytes, unsigned n) {
    if (!Ensure(n)) ThrowError(kReadError);
    std::memcpy(bytes, m_buffer + m_pos, n);
    m_pos += n;
}

CompFile& CompFile::operator>>(int& value) {
    Take(&value, 4);
    return *this;
}

CompFile& CompFile::operator>>(double& value) {
    Take(&value, 8);
    return *this;
}

CompFile& CompFile::operator>>(short& value) {
    Take(&value, 2);
    return *this;
}

CompFile& CompFile::operator>>(bool& value) {
    // A flag takes two bytes in the file, and any value but 0 reads as true.
    short v;
    Take(&v, 2);
    value = v != 0;
    return *this;
}

CompFile& CompFile::operator>>(std::string& value) {
    int length;
    *this >> length;
    // No terminator follows a length of 0, so there is nothing more to skip; a negative length is
    // treated alike.
    if (length <= 0) {
        value.clear();
        return *this;
    }
    unsigned need = static_cast<unsigned>(length) + 1;
    // Text and terminator have to sit in the buffer together: a capacity of 100 takes texts of up
    // to 99 characters.
    if (static_cast<unsigned>(length) >= m_capacity || !Ensure(need)) ThrowError(kReadError);
    value.assign(m_buffer + m_pos, static_cast<size_t>(length));
    // Moves past the terminator too, so that the next value starts at its first byte.
    m_pos += need;
    return *this;
}

CompFile& CompFile::operator>>(CString& value) {
    std::string s;
    *this >> s;
    value = s;
    return *this;
}

bool CompFile::GetInt(int& value) {
    // Reports a shortage by its result, where the reading operators throw; value is then
    // unchanged.
    if (!Ensure(4)) return false;
    std::memcpy(&value, m_buffer + m_pos, 4);
    m_pos += 4;
    return true;
}

bool CompFile::GetChars(char* buffer, short length) {
    // A length of 0 or less succeeds without touching the buffer. Otherwise the bytes are copied
    // as they are, and no terminator is added.
    if (length <= 0) return true;
    if (!Ensure(static_cast<unsigned>(length))) return false;
    std::memcpy(buffer, m_buffer + m_pos, static_cast<size_t>(length));
    m_pos += static_cast<unsigned>(length);
    return true;
}

int CompFile::ReadInt() {
    int value = 0;
    // A failed read gives 0, which the caller cannot tell from a stored 0.
    return GetInt(value) ? value : 0;
}

// Unlike ReadInt, this lets the exception of a failed read through.
std::string CompFile::ReadString() {
    CString s;
    *this >> s;
    return s.str();
}
