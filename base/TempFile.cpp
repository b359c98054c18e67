#include "base/TempFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

struct CTempFile::Shared {
    explicit Shared(FILE* f) : file(f) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
        if (file) std::fclose(file);  // the run checked its flushes; a failure here loses nothing
    }
    FILE* file;
    // Threads that write at places of their own may fail at once.
    std::atomic<bool> failed{false};
};

namespace {

std::atomic<int64_t> g_writeBudget{-1};
// More than a buffer's write that failed would have needed.
constexpr unsigned long long kRoomLeft = 1 << 20;

// Names of the created files that are not yet removed, for the signal handler. The handler
// may only read memory that never moves or goes, so the names live inline in chunks that
// are never freed, and a slot is read only once it is marked live. A slot holds the file's
// name within its folder and a descriptor of the folder, so a path of any length fits.
constexpr size_t kSlotsPerChunk = 1024;
constexpr size_t kChunkCount = 1024;

struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 live
    int folder = -1;
    char name[NAME_MAX + 1];
};
struct Chunk {
    Slot slots[kSlotsPerChunk];
};

// An open folder of listed files, closed once no listed file is in it.
struct Folder {
    std::string path;
    int fd = -1;
    long files = 0;
};

std::atomic<Chunk*> g_chunks[kChunkCount];
std::mutex g_listMutex;
std::vector<long> g_freeSlots;
std::vector<Folder> g_folders;
size_t g_usedSlots = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGUSR1, SIGALRM};
// The user whose leftovers may go; -1 for the effective user.
std::atomic<long> g_userForTests{-1};
struct sigaction g_previous[std::size(kSignals)];
bool g_handlersInstalled = false;

void RemoveListedFiles() {
    for (auto& c : g_chunks) {
        Chunk* chunk = c.load(std::memory_order_acquire);
        if (!chunk) continue;
        for (Slot& s : chunk->slots)
            if (s.state.load(std::memory_order_acquire) == 2) ::unlinkat(s.folder, s.name, 0);
    }
}

void OnTerminatingSignal(int signal) {
    RemoveListedFiles();
    size_t i = 0;
    while (i + 1 < std::size(kSignals) && kSignals[i] != signal) ++i;
    const struct sigaction& previous = g_previous[i];
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && !(previous.sa_flags & SA_SIGINFO)) {
        previous.sa_handler(signal);
        return;
    }
    // End the way the signal would have ended the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers() {
    if (g_handlersInstalled) return;
    g_handlersInstalled = true;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        sigaction(kSignals[i], nullptr, &current);
        // An ignored signal ends nothing; a handler with extra information is left alone.
        if (current.sa_handler == SIG_IGN || (current.sa_flags & SA_SIGINFO)) continue;
        g_previous[i] = current;
        struct sigaction ours {};
        ours.sa_handler = OnTerminatingSignal;
        sigemptyset(&ours.sa_mask);
        sigaction(kSignals[i], &ours, nullptr);
    }
    // A write past the file-size limit then fails with EFBIG, as on a full disk, instead of
    // ending the process with its files left.
    struct sigaction limit {};
    sigaction(SIGXFSZ, nullptr, &limit);
    if (limit.sa_handler == SIG_DFL && !(limit.sa_flags & SA_SIGINFO)) std::signal(SIGXFSZ, SIG_IGN);
}

Slot& SlotAt(long index) {
    return g_chunks[static_cast<size_t>(index) / kSlotsPerChunk]
        .load()
        ->slots[static_cast<size_t>(index) % kSlotsPerChunk];
}

// The descriptor of the folder, opened for the first file listed in it; -1 with errno set.
int OpenFolder(const std::string& path) {
    for (Folder& f : g_folders)
        if (f.path == path) {
            ++f.files;
            return f.fd;
        }
    Folder entry{path, -1, 1};
    g_folders.reserve(g_folders.size() + 1);
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    entry.fd = fd;
    g_folders.push_back(std::move(entry));
    return fd;
}

void LeaveFolder(int fd) {
    for (size_t i = 0; i < g_folders.size(); ++i) {
        if (g_folders[i].fd != fd || --g_folders[i].files > 0) continue;
        ::close(fd);
        g_folders.erase(g_folders.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Lists folder/name before the file exists; -1 with errno set when it cannot be listed, and
// then the file must not be made.
long List(const std::string& folder, const std::string& name) {
    if (name.size() > NAME_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::lock_guard lock(g_listMutex);
    InstallHandlers();
    if (g_freeSlots.empty() && g_usedSlots >= kSlotsPerChunk * kChunkCount) {
        errno = EMFILE;
        return -1;
    }
    // The slot's memory, and room to give it back, before anything is counted as taken.
    if (g_freeSlots.empty()) {
        std::atomic<Chunk*>& c = g_chunks[g_usedSlots / kSlotsPerChunk];
        if (!c.load(std::memory_order_relaxed)) c.store(new Chunk, std::memory_order_release);
    }
    g_freeSlots.reserve(g_usedSlots + 1);
    const int fd = OpenFolder(folder);
    if (fd < 0) return -1;
    long index = -1;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        index = static_cast<long>(g_usedSlots++);
    }
    Slot& s = SlotAt(index);
    s.state.store(1, std::memory_order_release);
    s.folder = fd;
    std::memcpy(s.name, name.c_str(), name.size() + 1);
    s.state.store(2, std::memory_order_release);
    return index;
}

void Unlist(long index, const std::string& name) {
    if (index < 0) return;
    std::lock_guard lock(g_listMutex);
    Slot& s = SlotAt(index);
    // A copy of a file another copy removed may point at a slot that now lists another file.
    if (s.state.load() != 2 || name != s.name) return;
    s.state.store(0, std::memory_order_release);
    LeaveFolder(s.folder);
    g_freeSlots.push_back(index);
}

// The process id in the name of a file Create made: the prefix, the id, '_' and six
// characters; 0 for a name of another form.
pid_t OwnerOf(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const size_t digits = name.size() - prefix.size() - 7;
    if (digits > 10 || name[prefix.size() + digits] != '_') return 0;
    long long pid = 0;
    for (size_t i = prefix.size(); i < prefix.size() + digits; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

uid_t RunningUser() {
    const long forTests = g_userForTests.load();
    return forTests >= 0 ? static_cast<uid_t>(forTests) : ::geteuid();
}

// Only what a run of this user made: a regular file of its own, 0600, with no other name.
bool MadeByARun(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == RunningUser() && (st.st_mode & 07777) == 0600 && st.st_nlink == 1;
}

// Made like mkstemp, but with no permissions until the caller holds its lock, so that a
// clean-up never takes a file of a live run for a leftover in between.
int MakeLocked(std::string& pattern) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const size_t start = pattern.size() - 6;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
        for (size_t i = 0; i < 6; ++i) pattern[start + i] = kLetters[random[i] % (sizeof kLetters - 1)];
        const int fd = ::open(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fchmod(fd, 0600) == 0) return fd;
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        errno = error;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

// Blocks the signals that remove the listed files while a file is made and listed.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kSignals) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &m_previous);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

private:
    sigset_t m_previous;
};

}  // namespace

std::string CTempFile::TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

CTempFile::FolderProblem CTempFile::TempFolderProblem() {
    const std::string folder = TempFolder();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return FolderProblem::Missing;
    struct statvfs fs {};
    // Permissions do not stop root, a read-only mount does.
    if ((::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) || ::access(folder.c_str(), W_OK | X_OK) != 0)
        return FolderProblem::ReadOnly;
    // Under a file-size limit the folder may well have room left: then the limit refused.
    const unsigned long long free =
        ::statvfs(folder.c_str(), &fs) == 0
            ? static_cast<unsigned long long>(::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * fs.f_frsize
            : 0;
    if (FileSizeLimit() >= 0 && free >= kRoomLeft) return FolderProblem::SizeLimit;
    return FolderProblem::Full;
}

int64_t CTempFile::FileSizeLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(INT64_MAX))
        return -1;
    return static_cast<int64_t>(limit.rlim_cur);
}

int64_t CTempFile::FailWritesAfter(int64_t bytes) { return g_writeBudget.exchange(bytes < 0 ? -1 : bytes); }

bool CTempFile::Open(const char* name) {
    Close();
    if (!name) return false;
    FILE* f = std::fopen(name, "w+b");
    if (!f) return false;
    m_file = std::make_shared<Shared>(f);
    m_name = name;
    m_signalSlot = -1;
    return true;
}

bool CTempFile::Create(const char* prefix) {
    Close();
    const std::string folder = TempFolder();
    // The process id marks the file as this run's; the lock says it is still in use.
    std::string pattern = folder + "/" + (prefix ? prefix : "KEL") + std::to_string(::getpid()) + "_XXXXXX";
    // Whatever the file needs is allocated before it exists: a failure to allocate leaves none.
    std::string listed = pattern.substr(folder.size() + 1);
    std::string name = pattern;
    auto shared = std::make_shared<Shared>(nullptr);
    SignalsHeld held;
    const int fd = MakeLocked(pattern);
    if (fd < 0) return false;
    std::copy(pattern.end() - 6, pattern.end(), listed.end() - 6);
    std::copy(pattern.begin(), pattern.end(), name.begin());
    FILE* f = nullptr;
    long slot = -1;
    try {
        slot = List(folder, listed);
    } catch (...) {
        ::close(fd);
        std::remove(pattern.c_str());
        throw;
    }
    if (slot >= 0) f = fdopen(fd, "w+b");
    if (!f) {
        const int error = errno;
        Unlist(slot, listed);
        ::close(fd);
        std::remove(pattern.c_str());
        errno = error;
        return false;
    }
    shared->file = f;
    m_file = std::move(shared);
    m_name.swap(name);
    m_signalSlot = slot;
    return true;
}

int CTempFile::RemoveLeftovers(const char* prefix) {
    const std::string folder = TempFolder();
    const std::string start = prefix ? prefix : "KEL";
    // Closed however the loop ends: a name is compared as a string, which may fail to allocate.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return 0;
    const int at = ::dirfd(dir.get());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        const pid_t owner = OwnerOf(name, start);
        if (owner == 0 || owner == ::getpid()) continue;
        // Looked at before it is opened, so that no fifo or device of that name is opened.
        struct stat before {};
        if (::fstatat(at, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !MadeByARun(before)) continue;
        const int fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        // The free lock, not the process id, tells that the run is over: the id may be
        // another process's by now, and a run elsewhere may share the folder but not the ids.
        struct stat opened {};
        struct stat now {};
        if (::fstat(fd, &opened) == 0 && MadeByARun(opened) && opened.st_ino == before.st_ino &&
            opened.st_dev == before.st_dev && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(at, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == opened.st_ino &&
            now.st_dev == opened.st_dev && ::unlinkat(at, name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

void CTempFile::ActAsUser(long uid) { g_userForTests = uid < 0 ? -1 : uid; }

void CTempFile::CatchEndingSignals() {
    std::lock_guard lock(g_listMutex);
    InstallHandlers();
}

void CTempFile::Close() { m_file.reset(); }

FILE* CTempFile::File() const { return m_file ? m_file->file : nullptr; }

int CTempFile::Descriptor() const { return m_file ? ::fileno(m_file->file) : -1; }

bool CTempFile::Flush() {
    if (!m_file) return false;
    if (std::fflush(m_file->file) != 0 || std::ferror(m_file->file)) m_file->failed = true;
    return !m_file->failed;
}

bool CTempFile::Failed() const { return m_file && (m_file->failed || std::ferror(m_file->file)); }

bool CTempFile::Rewind() {
    if (!m_file) return false;
    // rewind clears the error indicator, so it is read first.
    const bool ok = Flush();
    std::rewind(m_file->file);
    return ok;
}

int64_t CTempFile::Size() {
    if (!m_file || !Flush()) return -1;
    struct stat st {};
    if (fstat(fileno(m_file->file), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

size_t CTempFile::Read(void* data, size_t size, size_t count) {
    return m_file ? std::fread(data, size, count, m_file->file) : 0;
}

namespace {

// Takes up to bytes from the bound of the test seam; the bytes that may be written, and cut
// set when fewer than asked.
size_t WithinBudget(size_t bytes, bool& cut) {
    int64_t budget = g_writeBudget.load();
    cut = false;
    while (budget >= 0) {
        const int64_t allowed = std::min<int64_t>(budget, static_cast<int64_t>(bytes));
        if (g_writeBudget.compare_exchange_weak(budget, budget - allowed)) {
            cut = allowed < static_cast<int64_t>(bytes);
            return static_cast<size_t>(allowed);
        }
    }
    return bytes;
}

}  // namespace

size_t CTempFile::Write(const void* data, size_t size, size_t count) {
    if (!m_file || size == 0) return 0;
    bool cut = false;
    const size_t bytes = WithinBudget(size * count, cut);
    const size_t written = bytes ? std::fwrite(data, 1, bytes, m_file->file) : 0;
    if (cut || written < bytes) {
        m_file->failed = true;
        errno = cut ? ENOSPC : errno;
    }
    return written / size;
}

bool CTempFile::WriteAt(const void* data, size_t size, int64_t offset) {
    if (!m_file) return false;
    bool cut = false;
    const size_t bytes = WithinBudget(size, cut);
    const int fd = fileno(m_file->file);
    size_t written = 0;
    while (written < bytes) {
        const ssize_t n = ::pwrite(fd, static_cast<const char*>(data) + written, bytes - written,
                                   static_cast<off_t>(offset + static_cast<int64_t>(written)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    if (cut || written < bytes) {
        m_file->failed = true;
        if (cut) errno = ENOSPC;
        return false;
    }
    return true;
}

bool CTempFile::Seek(int64_t offset) {
    return m_file && std::fseek(m_file->file, static_cast<long>(offset), SEEK_SET) == 0;
}

int64_t CTempFile::Position() {
    if (!m_file || !Flush()) return -1;
    return static_cast<int64_t>(std::ftell(m_file->file));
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
    Unlist(m_signalSlot, m_name);
    m_signalSlot = -1;
    if (std::remove(m_name.c_str()) != 0) return false;
    m_name.clear();
    return true;
}
