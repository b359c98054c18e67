#pragma once
// Unencoded temporary spool file of a run, opened for update. Copies share the open file;
// it is closed when the last copy lets go, so no copy closes a file another still uses.
#include <cstddef>
#include <cstdint>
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
    // Creates a new file exclusively in the temporary folder (TMPDIR, else /tmp), named the
    // prefix, the process id, '_' and six characters, keeps it open and holds a lock on it.
    // Until it is removed, the file goes if the process ends on SIGINT, SIGTERM, SIGHUP,
    // SIGQUIT, SIGXCPU, SIGUSR1 or SIGALRM. On failure errno tells why.
    bool Create(const char* prefix = "KEL");
    // Removes the files Create made with this prefix in the temporary folder for runs that
    // ended without removing them (killed outright, say): regular files of the running user,
    // mode 0600, with one link and no lock on them; never another user's, whatever the running
    // user may do. The number removed.
    static int RemoveLeftovers(const char* prefix = "KEL");
    // From now on the ending signals remove the files Create made, and a write past the
    // file-size limit fails (EFBIG) instead of ending the process. Create does it too.
    static void CatchEndingSignals();
    void Close();
    // Flushes, then goes back to the start; false when the flush or an earlier write failed.
    bool Rewind();
    // Writes out what is buffered; false when that or any earlier write failed.
    bool Flush();
    // A write or flush failed since the file was opened.
    bool Failed() const;
    // Bytes in the file after a flush; -1 when unknown.
    int64_t Size();
    size_t Read(void* data, size_t size, size_t count);
    size_t Write(const void* data, size_t size, size_t count);
    // Writes size bytes at offset past the buffer and the file position, so that threads may
    // write places of their own in one file at once; false (and the file failed) when not all
    // were written. Only for a file nothing has been written to through the buffer since its
    // last flush.
    bool WriteAt(const void* data, size_t size, int64_t offset);
    // Sets the position of the next Read or Write.
    bool Seek(int64_t offset);
    // The position after a flush; -1 when unknown or the flush failed.
    int64_t Position();
    CTempFile& operator<<(double value);
    CTempFile& operator>>(double& value);
    bool Remove();

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Name() const { return m_name; }
    FILE* File() const;
    // The open file's descriptor; -1 when closed.
    int Descriptor() const;

    static std::string TempFolder();
    // Why files of the temporary folder cannot be made or written, as far as the folder shows:
    // it is not there, it cannot be written, the files have reached the file-size limit while
    // the folder has room, or else it is full.
    enum class FolderProblem { Full, ReadOnly, Missing, SizeLimit };
    static FolderProblem TempFolderProblem();
    // The soft limit of a file's size in bytes; -1 when there is none.
    static int64_t FileSizeLimit();
    // Test seam: from now on the temporary files together take only this many more bytes, as
    // on a disk that is then full; a negative count lifts the bound. Returns what was left of
    // the bound before (negative when there was none).
    static int64_t FailWritesAfter(int64_t bytes);
    // Test seam: RemoveLeftovers takes this user id for the running user's; -1 for the
    // effective user again.
    static void ActAsUser(long uid);

private:
    struct Shared;
    std::shared_ptr<Shared> m_file;
    std::string m_name;
    // Index in the table of files removed on a signal; -1 when not listed.
    long m_signalSlot = -1;
};
