/*
 * Creates, writes and deletes temporary files, and has SIGINT and SIGTERM unlink the ones still on
 * disk. Create puts the new name into a slot list that the signal handler walks, and Remove takes
 * it out again before deleting the file. Copies of a file share one Shared, so a write that fails
 * through one copy is seen by all of them. Write goes through the stream's buffer, while WriteAt
 * goes straight to the descriptor.
 */
#include "model/TempFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Not copyable, since two owners of one FILE would close it twice; copies of a CTempFile share it
// through the shared_ptr instead.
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

// Bytes that may still be written over all files together, or -1 for no bound. FailWritesAfter
// sets it and WithinBudget draws it down.
std::atomic<int64_t> g_writeBudget{-1};

// Names of the created files that are not yet removed, for the signal handler. The handler
// may only read memory that never moves or goes, so the names live inline in chunks that
// are never freed, and a slot is read only once it is marked live.
constexpr size_t kNameLength = 512;
constexpr size_t kSlotsPerChunk = 1024;
// Room for 1024 x 1024 = 1,048,576 names. The table of chunks has a fixed size and each chunk is
// allocated when its first slot is needed.
constexpr size_t kChunkCount = 1024;

struct Slot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 live
    char name[kNameLength];
};
struct Chunk {
    Slot slots[kSlotsPerChunk];
};

std::atomic<Chunk*> g_chunks[kChunkCount];
std::mutex g_listMutex;
std::vector<long> g_freeSlots;
size_t g_usedSlots = 0;
struct sigaction g_previous[2];
bool g_handlersInstalled = false;

// Takes no lock: the signal may have interrupted a thread that holds g_listMutex, and waiting for
// it would hang the process. The acquire loads pair with the release stores in List.
void RemoveListedFiles() {
    for (auto& c : g_chunks) {
        Chunk* chunk = c.load(std::memory_order_acquire);
        if (!chunk) continue;
        for (Slot& s : chunk->slots)
            if (s.state.load(std::memory_order_acquire) == 2) ::unlink(s.name);
    }
}

// The files go first, because what follows may end the process. A plain handler that was there
// before ours is then called and decides what happens next.
void OnTerminatingSignal(int signal) {
    RemoveListedFiles();
    const struct sigaction& previous = g_previous[signal == SIGINT ? 0 : 1];
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && !(previous.sa_flags & SA_SIGINFO)) {
        previous.sa_handler(signal);
        return;
    }
    // End the way the signal would have ended the process.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one takes effect with the
    // default action once this returns.
    std::raise(signal);
}

// List calls this with g_listMutex held, which is what guards the flag.
void InstallHandlers() {
    if (g_handlersInstalled) return;
    g_handlersInstalled = true;
    const int signals[2] = {SIGINT, SIGTERM};
    for (int i = 0; i < 2; ++i) {
        struct sigaction current {};
        sigaction(signals[i], nullptr, &current);
        // An ignored signal ends nothing; a handler with extra information is left alone.
        if (current.sa_handler == SIG_IGN || (current.sa_flags & SA_SIGINFO)) continue;
        // Saved before our handler goes in, so a signal that arrives at once already finds its
        // predecessor.
        g_previous[i] = current;
        struct sigaction ours {};
        ours.sa_handler = OnTerminatingSignal;
        sigemptyset(&ours.sa_mask);
        sigaction(signals[i], &ours, nullptr);
    }
}

// Returns the slot of the name, or -1 when the name is longer than 511 characters or the slots
// have run out. A file with -1 works as usual, but a signal leaves it on disk.
long List(const std::string& name) {
    if (name.size() >= kNameLength) return -1;
    std::lock_guard lock(g_listMutex);
    InstallHandlers();
    long index = -1;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        if (g_usedSlots >= kSlotsPerChunk * kChunkCount) return -1;
        index = static_cast<long>(g_usedSlots++);
        // Index 1500 falls in chunk 1, slot 476. The chunk is published with release order, so the
        // handler sees its slots as free and not as raw memory.
        std::atomic<Chunk*>& c = g_chunks[static_cast<size_t>(index) / kSlotsPerChunk];
        if (!c.load(std::memory_order_relaxed)) c.store(new Chunk, std::memory_order_release);
    }
    Slot& s = g_chunks[static_cast<size_t>(index) / kSlotsPerChunk].load()->slots[static_cast<size_t>(index) % kSlotsPerChunk];
    // State 1 keeps the handler away while the name is half copied; only the store of 2 after the
    // copy makes it readable.
    s.state.store(1, std::memory_order_release);
    std::memcpy(s.name, name.c_str(), name.size() + 1);
    s.state.store(2, std::memory_order_release);
    return index;
}

void Unlist(long index, const std::string& name) {
    if (index < 0) return;
    std::lock_guard lock(g_listMutex);
    Slot& s = g_chunks[static_cast<size_t>(index) / kSlotsPerChunk].load()->slots[static_cast<size_t>(index) % kSlotsPerChunk];
    // A copy of a file another copy removed may point at a slot that now lists another file.
    if (s.state.load() != 2 || name != s.name) return;
    s.state.store(0, std::memory_order_release);
    g_freeSlots.push_back(index);
}

}  // namespace

// An unset or empty TMPDIR gives /tmp. Trailing slashes are cut, so /data// becomes /data, but a
// lone / stays.
std::string CTempFile::TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    std::string folder = (dir && *dir) ? dir : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Returns the earlier bound so that a caller can put it back; any negative number means no bound.
int64_t CTempFile::FailWritesAfter(int64_t bytes) { return g_writeBudget.exchange(bytes < 0 ? -1 : bytes); }

// Mode w+b empties a file that already exists. The name is not listed, so a signal does not delete
// a file opened this way.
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
    std::string pattern = TempFolder() + "/" + (prefix ? prefix : "KEL") + "XXXXXX";
    // mkstemp replaces the X characters in pattern and creates the file itself, never opening an
    // existing one, so two runs cannot end up with the same file.
    int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    FILE* f = fdopen(fd, "w+b");
    if (!f) {
        // The clean-up calls may change errno, and OpenResultFiles reads it to tell a shortage of
        // descriptors from a folder problem.
        const int error = errno;
        ::close(fd);
        std::remove(pattern.c_str());
        errno = error;
        return false;
    }
    m_file = std::make_shared<Shared>(f);
    m_name = pattern;
    m_signalSlot = List(m_name);
    return true;
}

// Lets go of this copy's hold only. The name and slot stay, so Remove can still delete a file that
// was closed.
void CTempFile::Close() { m_file.reset(); }

FILE* CTempFile::File() const { return m_file ? m_file->file : nullptr; }

// failed is never reset: after one lost write each later Flush returns false, even if the stream
// itself recovers.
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

// Flushed first, because fstat does not see bytes still in the stream's buffer.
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
        // If another thread took bytes meanwhile, the exchange fails, loads the new budget and the
        // loop tries again. With a budget of 10, two writes of 8 get 8 and 2, and the second is
        // marked cut.
        if (g_writeBudget.compare_exchange_weak(budget, budget - allowed)) {
            cut = allowed < static_cast<int64_t>(bytes);
            return static_cast<size_t>(allowed);
        }
    }
    return bytes;
}

}  // namespace

// Counts whole items: 20 bytes written with a size of 8 return 2. A cut write sets ENOSPC, so it
// looks to the caller like a full disk.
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

// pwrite leaves the file position alone, so threads may write to separate places at once. It may
// write less than asked, so the loop carries on from where it stopped; an interrupted call is
// repeated and a result of 0 ends the loop.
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

// On a stream opened for update, C requires a seek, rewind or flush between writing and reading.
bool CTempFile::Seek(int64_t offset) {
    return m_file && std::fseek(m_file->file, static_cast<long>(offset), SEEK_SET) == 0;
}

int64_t CTempFile::Position() {
    if (!m_file || !Flush()) return -1;
    return static_cast<int64_t>(std::ftell(m_file->file));
}

// The operator drops the item count; a failed write shows in Failed or in the result of the next
// Flush.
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
    // Unlisted before the file is deleted: afterwards another process could take the freed name,
    // and the handler would unlink that file.
    Unlist(m_signalSlot, m_name);
    m_signalSlot = -1;
    if (std::remove(m_name.c_str()) != 0) return false;
    // Cleared only after the deletion worked, so a failed Remove can be tried again.
    m_name.clear();
    return true;
}
