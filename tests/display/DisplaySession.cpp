/*
 * Runs a GUI program on a private virtual X server, so that tests can drive it with faked input
 * and look at what it shows. The constructor starts Xvfb, connects to it and brings up openbox; a
 * failure on the way leaves its reason in m_why and ends the setup there. StartProgram comes next
 * and returns the main window once it is framed, maximised and focused. Input goes out as XTEST
 * events, queries read window properties from the server, and waits poll such queries through
 * WaitUntil with limits stretched by TimeFactor. When a start fails, Diagnose records the windows,
 * the stacks and a picture.
 */
#include "tests/display/DisplaySession.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/DialogTemplate.h"
#include "resources/Resources.h"

// Last: Xlib's macros (None, Status, Bool) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Used twice, for the server's -screen argument and for the area Grab reads. The two must agree:
// XGetImage fails if the area reaches beyond the root window.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

Display* Dpy(void* d) { return static_cast<Display*>(d); }

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Tries the folders of PATH in order until one holds an executable of that name. With
// "/usr/bin:/bin" the first piece runs from 0 to 8 and the next from 9 to 13; then at is 14, past
// the end, and the loop stops. An unset PATH falls back to those same two folders.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= rest.size()) {
        size_t end = rest.find(':', at);
        if (end == std::string::npos) end = rest.size();
        if (access((rest.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Starts a program with some variables of the environment replaced; its output goes to log.
pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::string& folder, const std::string& log, int keepFd = -1) {
    // The child gets the test's own environment minus the names that env replaces. WAYLAND_DISPLAY
    // and XAUTHORITY are dropped too, since they belong to the desktop the test was started from
    // and not to the private server.
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        std::string name = v.substr(0, v.find('='));
        if (!env.count(name) && name != "WAYLAND_DISPLAY" && name != "XAUTHORITY") vars.push_back(v);
    }
    // An empty value means the variable is removed: the loop above has already left out the
    // inherited one, and nothing is put in its place.
    for (const auto& [name, value] : env)
        if (!value.empty()) vars.push_back(name + "=" + value);
    // The pointer arrays borrow the strings of argv and vars, so neither may change before the
    // exec. They are built ahead of the fork because a child forked from a process with several
    // threads should not allocate: another thread may have held the heap's lock at that moment.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    // The parent leaves here, also with -1 when the fork failed. Stop and ProgramRunning both
    // treat a pid that is not positive as no process.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Ends with the test, also when the test is killed (a time-out of ctest).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The debugger that writes a diagnosis may read its stacks (where Yama restricts that).
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // A process group of its own keeps a Ctrl+C in the test's terminal from reaching the child
    // directly; it ends through Stop or through the death signal set above.
    setpgid(0, 0);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    // Append mode lets stdout and stderr share the log without overwriting each other. If the log
    // cannot be opened, the child keeps the test's own output.
    const int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    // Descriptors of the test, such as its X connection, must not leak into the child. keepFd is
    // the exception: Xvfb needs the write end of the pipe under the same number that its command
    // line names.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    execvpe(args[0], args.data(), envp.data());
    // Reached only when the exec failed. _exit skips the exit handlers and stream buffers copied
    // from the test, which would otherwise run or be flushed a second time.
    _exit(127);
}

// Asks with SIGTERM first and polls for about two seconds (100 times 20 ms), then kills. Either
// way the child is reaped and pid becomes -1, so a second call does nothing. The two seconds are
// not stretched by TimeFactor.
void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        Pause(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Gives the name used for the shot folder and in messages. Parameterised tests have slashes in
// their names, which would make nested folders, so "Suite/0.Case" becomes "Suite-0.Case". Outside
// a running test the name is "session".
std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "session";
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

// Windows can vanish between being listed and being queried. Xlib's default handler ends the
// process on such an error; with this one the failing call just returns its failure value, which
// the queries below check for.
int ErrorsIgnored(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Collects the pixels row by row, from left to right, clipped to the image. A rectangle starting
// at x = -5 is read from column 0, so the result can be shorter than the rectangle's area, and it
// is empty when the two do not overlap.
std::vector<unsigned> ScreenImage::Area(const ScreenRect& r) const {
    std::vector<unsigned> out;
    for (int y = std::max(0, r.y); y < std::min(height, r.Bottom()); ++y)
        for (int x = std::max(0, r.x); x < std::min(width, r.Right()); ++x) out.push_back(At(x, y));
    return out;
}

double TimeFactor() {
    // Worked out once, at the first call; later changes of the environment have no effect. A
    // variable of "3" gives 3 and "50" is capped at 20, while "abc" or "0" parses to 0 and falls
    // through to CI, which gives 2 unless it is empty, "false" or "0".
    static const double factor = [] {
        const char* set = std::getenv("KELMORA_DISPLAY_TIME_FACTOR");
        const double f = set ? std::strtod(set, nullptr) : 0;
        if (f > 0) return std::min(f, 20.0);
        const char* ci = std::getenv("CI");
        return ci && *ci && std::strcmp(ci, "false") != 0 && std::strcmp(ci, "0") != 0 ? 2.0 : 1.0;
    }();
    return factor;
}

std::chrono::milliseconds Scaled(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(limit.count()) * TimeFactor()));
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero,
// and once more after the last pause. The limit is scaled here, so callers pass the plain value;
// scaling it beforehand would stretch it twice.
bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + Scaled(limit);
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        Pause(20);
    }
}

DisplaySession::DisplaySession() {
    // The pid keeps test processes that run side by side apart, and whatever an earlier process
    // with the same pid left behind is removed first. Two sessions alive at once in one process
    // would share this folder, so a process may hold only one at a time.
    const std::string base = fs::temp_directory_path() / ("kelmora-display-" + std::to_string(getpid()));
    fs::remove_all(base);
    m_home = base + "/home";
    m_tempFolder = base + "/tmp";
    fs::create_directories(m_home);
    fs::create_directories(m_tempFolder);
    // The shots and logs live in the build folder and not under base, so they outlast the session.
    // They are cleared when a session for the same test starts again.
    m_shotFolder = std::string(KELMORA_BINARY_DIR) + "/display-shots/" + TestName();
    fs::remove_all(m_shotFolder);
    fs::create_directories(m_shotFolder);
    // Missing tools set a flag of their own besides m_why, which tells this case apart from a
    // server or window manager that is installed but did not start.
    for (const char* needed : {"Xvfb", "openbox"})
        if (!OnPath(needed)) {
            m_why = std::string(needed) + " is not installed (tools/install-deps.sh installs it)";
            m_toolsMissing = true;
            return;
        }
    int ready[2];
    if (pipe(ready) != 0) {
        m_why = "no pipe for the X server";
        return;
    }
    // The server picks a free display and writes its number once it takes connections.
    m_serverPid =
        Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
               std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten", "tcp"},
              {}, "", m_shotFolder + "/xvfb.log", ready[1]);
    // With the parent's copy of the write end closed, a server that dies early makes the read
    // below return 0 and ends the wait. With it open, poll would sit out its whole limit.
    close(ready[1]);
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    const int serverLimit = static_cast<int>(Scaled(std::chrono::seconds(30)).count());
    // The number may arrive in pieces, so reading goes on until the newline that ends it. The
    // limit applies to each poll and not to the loop as a whole.
    while (number.find('\n') == std::string::npos && poll(&p, 1, serverLimit) > 0) {
        char buffer[16];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(ready[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        m_why = "Xvfb did not start within " + std::to_string(serverLimit / 1000) + " s (see " + m_shotFolder +
                "/xvfb.log)";
        return;
    }
    // "5\n" from the pipe becomes the display name ":5", which the window manager and the program
    // later get as DISPLAY.
    m_displayName = ":" + number.substr(0, number.find('\n'));
    m_display = XOpenDisplay(m_displayName.c_str());
    if (!m_display) {
        m_why = "cannot connect to Xvfb on " + m_displayName;
        return;
    }
    // The handler applies to the whole process and is set before the first queries on windows that
    // may already be gone.
    XSetErrorHandler(ErrorsIgnored);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(Dpy(m_display), &event, &error, &major, &minor)) {
        m_why = "the X server has no XTEST extension";
        return;
    }
    if (!StartWindowManager()) {
        // A failed probe has already written its diagnosis inside StartWindowManager; only the
        // earlier failure still needs one. It has to come before the window manager is stopped, so
        // that the tree shows the state in which it failed.
        if (m_diagnosis.empty()) Diagnose(m_why);
        Stop(m_wmPid);
    }
}

// Works in two stages: wait until openbox announces itself on the root window, then prove with a
// probe window that it really manages new ones. On failure m_why says which stage did not finish.
bool DisplaySession::StartWindowManager() {
    Display* d = Dpy(m_display);
    const Window root = DefaultRootWindow(d);
    m_wmPid = Spawn({"openbox", "--sm-disable"}, {{"DISPLAY", m_displayName}, {"HOME", m_home}}, m_home,
                    m_shotFolder + "/openbox.log");
    const bool announced = WaitUntil(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, root, Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data);
            if (data) XFree(data);
            // Only the presence of the property matters here, not its value: one item was asked
            // for, and the count is 1 as soon as the window manager has set it.
            return count == 1;
        },
        std::chrono::seconds(30));
    if (!announced) {
        m_why = "openbox did not take the display within " +
                std::to_string(Scaled(std::chrono::seconds(30)).count() / 1000) + " s (see " + m_shotFolder +
                "/openbox.log)";
        return false;
    }
    // Announcing itself does not prove that it manages new windows yet: a map request that comes
    // while it starts may be lost. A probe window must get its frame and its place in the client
    // list; a new one is mapped every two seconds until one does.
    Window probe = 0;
    bool framed = false;
    const auto end = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(30));
    for (int round = 0; !framed && std::chrono::steady_clock::now() < end; ++round) {
        // The unframed probe of the round before goes first, so there is at most one at a time and
        // the id tested below is that of the newest.
        if (probe) XDestroyWindow(d, probe);
        probe = XCreateSimpleWindow(d, root, 20, 20, 200, 100, 0, 0, 0);
        XStoreName(d, probe, "kelmora-display-probe");
        XMapWindow(d, probe);
        Sync();
        const ClientWindow w{probe, "kelmora-display-probe"};
        framed = WaitUntil([&] { return Managed(w) && Viewable(w); }, std::chrono::milliseconds(2000));
        if (framed && round > 0)
            std::fprintf(stderr, "%s: openbox framed probe window %d, not the ones before\n", TestName().c_str(),
                         round + 1);
    }
    if (!framed) {
        m_why = "openbox did not frame a probe window within " +
                std::to_string(Scaled(std::chrono::seconds(30)).count() / 1000) + " s";
        Diagnose(m_why);
    }
    XDestroyWindow(d, probe);
    Sync();
    if (!framed) return false;
    // Waits until the destroyed probe has left the client list, so that later searches through
    // Windows do not meet it. The result is ignored: a list that is slow to update is no reason to
    // give up the session.
    WaitUntil(
        [&] {
            for (const ClientWindow& c : Windows())
                if (c.id == probe) return false;
            return true;
        },
        std::chrono::seconds(5));
    return true;
}

// The order matters. The clients end before their server, and the test's own connection is closed
// while the server still runs, since Xlib ends the process when it finds its connection broken.
// Members that a failed setup never filled are skipped.
DisplaySession::~DisplaySession() {
    StopProgram();
    Stop(m_wmPid);
    if (m_display) XCloseDisplay(Dpy(m_display));
    Stop(m_serverPid);
    fs::remove_all(fs::path(m_home).parent_path());
}

void DisplaySession::StopProgram() { Stop(m_programPid); }

unsigned long DisplaySession::Intern(const char* name) { return XInternAtom(Dpy(m_display), name, False); }

void DisplaySession::Sync() { XSync(Dpy(m_display), False); }

// Starts the program in the given folder and passes through a chain of waits, each of which needs
// the one before it: window there, framed and maximised, focused. The first that fails sets m_why,
// a diagnosis is written and an empty window is returned; the process itself keeps running until
// StopProgram or the destructor.
ClientWindow DisplaySession::StartProgram(const std::string& folder) {
    const std::string build = KELMORA_BINARY_DIR;
    // HOME and TMPDIR point into the session's own folders, so the user's settings stay out of the
    // test and SpoolFiles can find what the program writes. The empty entries take inherited
    // variables away, which would otherwise lead back to the user's session.
    m_programPid = Spawn({build + "/kelmora"},
                         {{"DISPLAY", m_displayName},
                          {"HOME", m_home},
                          {"TMPDIR", m_tempFolder},
                          {"QT_QPA_PLATFORM", "xcb"},
                          {"XDG_CONFIG_HOME", ""},
                          {"XDG_RUNTIME_DIR", ""},
                          {"SESSION_MANAGER", ""}},
                         folder, m_shotFolder + "/kelmora.log");
    ClientWindow main = WaitForWindow("Kelmora", std::chrono::seconds(60));
    if (!main) {
        m_why = "the main window did not appear within " +
                std::to_string(Scaled(std::chrono::seconds(60)).count() / 1000) + " s" +
                (ProgramRunning() ? " (the program is running)" : " (the program ended)");
    } else if (!WaitUntil([&] { return Managed(main) && Maximised(main); }, std::chrono::seconds(20))) {
        m_why = "the main window was not framed and maximised by the window manager";
    } else if (!WaitForFocus(main, std::chrono::seconds(20))) {
        m_why = "the main window did not get the focus";
    } else {
        // The windows inside it take their places after it is maximised: a second's stillness.
        WaitForStillScreen(std::chrono::seconds(10), std::chrono::seconds(1));
        return main;
    }
    Diagnose(m_why);
    return {};
}

// WNOHANG makes this a question and not a wait: 0 means the child still runs. The first call after
// its end reaps it, and later ones get -1, so the answer stays false.
bool DisplaySession::ProgramRunning() { return m_programPid > 0 && waitpid(m_programPid, nullptr, WNOHANG) == 0; }

std::vector<std::string> DisplaySession::SpoolFiles() const {
    std::vector<std::string> files;
    // Looks only at the top level of the temporary folder; rfind with position 0 is a test for the
    // prefix.
    for (const auto& e : fs::directory_iterator(m_tempFolder))
        if (e.path().filename().string().rfind("KEL", 0) == 0) files.push_back(e.path().filename().string());
    return files;
}

std::string DisplaySession::TextProperty(unsigned long window, const char* property) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length of 1024 counts units of four bytes, so at most 4096 bytes of text come back. A
    // property that is missing, or whose items are not bytes, gives an empty string.
    if (XGetWindowProperty(Dpy(m_display), window, Intern(property), 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

std::vector<ClientWindow> DisplaySession::Windows() {
    std::vector<ClientWindow> out;
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), DefaultRootWindow(Dpy(m_display)), Intern("_NET_CLIENT_LIST"), 0, 1024, False,
                       XA_WINDOW, &type, &format, &count, &after, &data);
    if (!data) return out;
    // Xlib hands out items of format 32 as longs, which take eight bytes on 64-bit Linux. Reading
    // them as 32-bit integers would mix up the ids.
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        ClientWindow w;
        w.id = ids[i];
        w.title = TextProperty(w.id, "_NET_WM_NAME");
        // Clients that do not set the UTF-8 title still have the older WM_NAME.
        if (w.title.empty()) w.title = TextProperty(w.id, "WM_NAME");
        out.push_back(w);
    }
    XFree(data);
    return out;
}

ClientWindow DisplaySession::FindWindow(const std::string& title) {
    // The newest window of that title: a dialog opened over another of the same name.
    std::vector<ClientWindow> all = Windows();
    // The client list runs from the oldest window to the newest, hence the walk from its end. The
    // title need only contain the text, and windows that are not viewable are passed over.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->title.find(title) != std::string::npos && Viewable(*it)) return *it;
    return {};
}

ClientWindow DisplaySession::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) {
    ClientWindow found;
    WaitUntil(
        [&] {
            found = FindWindow(title);
            return bool(found);
        },
        limit);
    return found;
}

// A window that is still listed but no longer viewable counts as gone, so WaitUntilClosed also
// returns for one that was merely hidden or minimised.
bool DisplaySession::Exists(const ClientWindow& w) {
    for (const ClientWindow& c : Windows())
        if (c.id == w.id) return Viewable(c);
    return false;
}

bool DisplaySession::WaitUntilClosed(const ClientWindow& w, std::chrono::milliseconds limit) {
    return WaitUntil([&] { return !Exists(w); }, limit);
}

ScreenRect DisplaySession::ClientRect(const ClientWindow& w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(Dpy(m_display), w.id, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the frame once the window is
    // managed. Translating the window's own corner (0, 0) to the root gives the place on the
    // screen.
    XTranslateCoordinates(Dpy(m_display), w.id, DefaultRootWindow(Dpy(m_display)), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

// Widens the client area by the borders that the window manager reports. A client at (100, 80) of
// 400 by 300 with extents 1, 1, 20, 5 gives a frame at (99, 60) of 402 by 325. Without the
// property the result equals ClientRect, which Managed relies on to notice a missing title bar.
ScreenRect DisplaySession::FrameRect(const ClientWindow& w) {
    ScreenRect r = ClientRect(w);
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), w.id, Intern("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type, &format,
                       &count, &after, &data);
    if (data && count == 4) {
        const auto* e = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        r = {r.x - static_cast<int>(e[0]), r.y - static_cast<int>(e[2]), r.width + static_cast<int>(e[0] + e[1]),
             r.height + static_cast<int>(e[2] + e[3])};
    }
    if (data) XFree(data);
    return r;
}

unsigned long DisplaySession::TransientFor(const ClientWindow& w) {
    Window owner = 0;
    return XGetTransientForHint(Dpy(m_display), w.id, &owner) ? owner : 0;
}

std::vector<std::string> DisplaySession::AtomList(const ClientWindow& w, const char* property) {
    std::vector<std::string> names;
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), w.id, Intern(property), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                       &data);
    if (!data) return names;
    const auto* atoms = reinterpret_cast<const ::Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(Dpy(m_display), atoms[i]);
        if (name) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    XFree(data);
    return names;
}

bool DisplaySession::Iconic(const ClientWindow& w) {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), w.id, Intern("WM_STATE"), 0, 2, False, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    // The first item of WM_STATE is the state. A window without the property counts as not iconic.
    const bool iconic = data && count >= 1 && reinterpret_cast<const long*>(data)[0] == IconicState;
    if (data) XFree(data);
    return iconic;
}

// IsViewable asks more than being mapped: the ancestors must be mapped as well, so a client inside
// a hidden frame does not pass.
bool DisplaySession::Viewable(const ClientWindow& w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(Dpy(m_display), w.id, &a) && a.map_state == IsViewable;
}

ClientWindow DisplaySession::ActiveWindow() {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), DefaultRootWindow(Dpy(m_display)), Intern("_NET_ACTIVE_WINDOW"), 0, 1, False,
                       XA_WINDOW, &type, &format, &count, &after, &data);
    ClientWindow w;
    if (data && count == 1) w.id = *reinterpret_cast<const unsigned long*>(data);
    if (data) XFree(data);
    if (w) w.title = TextProperty(w.id, "_NET_WM_NAME");
    return w;
}

// Finds menus, drop-down lists and the like: they bypass the window manager and sit directly under
// the root, so they are missing from Windows. The server lists children from bottom to top, so the
// last match, and thus the topmost, wins. Windows of 10 pixels or less in either direction are
// left out.
ScreenRect DisplaySession::Popup() {
    Display* d = Dpy(m_display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    ScreenRect found;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
            a.width > 10 && a.height > 10)
            found = {a.x, a.y, a.width, a.height};
    }
    if (children) XFree(children);
    return found;
}

// Sync makes sure the server has handled the motion before the pause begins; without it the event
// could still wait in Xlib's buffer. The same pairing follows the button and key events below.
void DisplaySession::MoveTo(int x, int y) {
    XTestFakeMotionEvent(Dpy(m_display), -1, x, y, CurrentTime);
    Sync();
    Pause(15);
}

void DisplaySession::Click(int x, int y, int button) {
    MoveTo(x, y);
    XTestFakeButtonEvent(Dpy(m_display), static_cast<unsigned>(button), True, CurrentTime);
    Sync();
    Pause(30);
    XTestFakeButtonEvent(Dpy(m_display), static_cast<unsigned>(button), False, CurrentTime);
    Sync();
    Pause(30);
}

void DisplaySession::Drag(int x0, int y0, int x1, int y1) {
    // The pointer rests on the start until what it hovers over has been drawn, as a hand does.
    MoveTo(x0 + 2, y0);
    MoveTo(x0, y0);
    WaitForStillScreen(std::chrono::seconds(2));
    XTestFakeButtonEvent(Dpy(m_display), 1, True, CurrentTime);
    Sync();
    Pause(40);
    // Ten steps give the program a series of motion events and not a single jump. Multiplying
    // before dividing makes the last step land exactly on the end: from 100 to 150 the x values
    // run 105, 110 and so on to 150.
    for (int i = 1; i <= 10; ++i) MoveTo(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    XTestFakeButtonEvent(Dpy(m_display), 1, False, CurrentTime);
    Sync();
    Pause(40);
}

// Works out where a control should be from its dialog template, as an X client sees one window and
// not necessarily its parts. An unknown template or control gives an empty rectangle.
ScreenRect DisplaySession::ControlRect(const ClientWindow& dialog, unsigned templateId, int controlId) {
    RegisterProgramResources();
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t) return {};
    for (const DialogControl& c : t->controls)
        if (c.id == controlId) {
            const ScreenRect client = ClientRect(dialog);
            const int left = DluToPixelsX(c.x), top = DluToPixelsY(c.y);
            // Width and height are the differences of converted edges, not converted sizes, so
            // rounding cannot move the right or bottom edge away from where the same coordinate
            // lands when it is another control's left or top.
            return {client.x + left, client.y + top, DluToPixelsX(c.x + c.cx) - left, DluToPixelsY(c.y + c.cy) - top};
        }
    return {};
}

void DisplaySession::ClickControl(const ClientWindow& dialog, unsigned templateId, int controlId) {
    if (!WaitForFocus(dialog, std::chrono::seconds(3)))
        std::fprintf(stderr, "%s: control %d clicked while its dialog had no focus\n", TestName().c_str(), controlId);
    const ScreenRect r = ControlRect(dialog, templateId, controlId);
    EXPECT_GT(r.width, 0) << "control " << controlId << " is not in template " << templateId;
    // A check box or radio button takes a click on its box and text only, so on its box; a
    // combo box's height in the template is that of its open list.
    const DialogTemplate* t = FindDialogTemplate(templateId);
    CtlKind kind = CtlKind::Static;
    for (const DialogControl& c : t ? t->controls : std::vector<DialogControl>{})
        if (c.id == controlId) kind = c.kind;
    const bool box = kind == CtlKind::CheckBox || kind == CtlKind::RadioButton;
    Click(box ? r.x + 7 : r.CentreX(), kind == CtlKind::ComboBox ? r.y + 10 : r.CentreY());
}

// Three signs must come together: the window was moved from the root into a frame, it stands in
// the client list, and its frame begins above its client area, which means the title bar's size is
// known. Clicks on the title bar depend on that last one.
bool DisplaySession::Managed(const ClientWindow& w) {
    Display* d = Dpy(m_display);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w.id, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    if (parent == root) return false;
    bool listed = false;
    for (const ClientWindow& c : Windows()) listed = listed || c.id == w.id;
    return listed && FrameRect(w).y < ClientRect(w).y;
}

// The window manager keeps one state for each direction; a window stretched in only one of them
// does not count.
bool DisplaySession::Maximised(const ClientWindow& w) {
    const std::vector<std::string> states = AtomList(w, "_NET_WM_STATE");
    auto has = [&](const char* s) { return std::find(states.begin(), states.end(), s) != states.end(); };
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

ClientWindow DisplaySession::TopWindow() {
    ::Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(Dpy(m_display), DefaultRootWindow(Dpy(m_display)), Intern("_NET_CLIENT_LIST_STACKING"), 0, 1024,
                       False, XA_WINDOW, &type, &format, &count, &after, &data);
    ClientWindow top;
    if (!data) return top;
    const auto* ids = reinterpret_cast<const unsigned long*>(data);
    // The stacking list runs from bottom to top, so the search starts at its end. The test i-- > 0
    // suits the unsigned index: a count of 3 visits 2, 1, 0, and a count of 0 visits nothing.
    for (unsigned long i = count; i-- > 0 && !top;) {
        const ClientWindow w{ids[i], {}};
        if (Viewable(w) && !Iconic(w)) top = w;
    }
    XFree(data);
    if (top) top.title = TextProperty(top.id, "_NET_WM_NAME");
    return top;
}

// Without a window it waits for whichever is on top, looked up afresh at each poll because a
// dialog may open or close meanwhile. w is a copy, so the caller's window stays as it was. The
// window manager's idea of the active window and the server's input focus must both agree, as they
// change at different moments.
bool DisplaySession::WaitForFocus(ClientWindow w, std::chrono::milliseconds limit) {
    Display* d = Dpy(m_display);
    const bool top = !w;
    return WaitUntil(
        [&] {
            if (top) w = TopWindow();
            if (!w || !Viewable(w) || ActiveWindow().id != w.id || !Managed(w)) return false;
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(d, &focus, &revert);
            // The focus is the window itself or one inside it.
            for (int depth = 0; focus > PointerRoot && depth < 32; ++depth) {
                if (focus == w.id) return true;
                Window root = 0, parent = 0, *children = nullptr;
                unsigned count = 0;
                if (!XQueryTree(d, focus, &root, &parent, &children, &count)) return false;
                if (children) XFree(children);
                focus = parent;
            }
            return false;
        },
        limit);
}

void DisplaySession::Key(const std::string& chord) { SendKey(chord); }

// Sends the chord, waits for its effect and tries once more if nothing followed. The effect must
// therefore be one that a late first press and a second one together still satisfy; a chord that
// toggles something could undo itself. Two misses record a test failure without ending the test.
bool DisplaySession::Key(const std::string& chord, const std::function<bool()>& effect, const std::string& what,
                         std::chrono::milliseconds limit) {
    for (int sent = 1; sent <= 2; ++sent) {
        SendKey(chord);
        if (WaitUntil(effect, limit)) return true;
        if (sent == 1)
            std::fprintf(stderr, "%s: \"%s\" was lost (%s did not follow); sent again\n", TestName().c_str(),
                         chord.c_str(), what.c_str());
    }
    ADD_FAILURE() << "the key \"" << chord << "\" was lost twice: " << what << " did not follow it within "
                  << Scaled(limit).count() << " ms either time";
    return false;
}

void DisplaySession::SendKey(const std::string& chord) {
    // Faked keys go to whatever holds the focus, so this waits for the program's top window first.
    // If the wait runs out, the chord is sent all the same and a line on stderr tells of it.
    // Before the program has been started there is nothing to wait for.
    if (m_programPid > 0 && !WaitForFocus())
        std::fprintf(stderr, "%s: \"%s\" sent while no window of the program had the focus\n", TestName().c_str(),
                     chord.c_str());
    std::vector<KeyCode> codes;
    size_t at = 0;
    while (at <= chord.size()) {
        // The search for the next plus sign begins one character into the name. "ctrl+s" gives
        // "ctrl" from 0 to 4 and "s" from 5 to 6; then at is 7 and the loop ends.
        size_t end = chord.find('+', at == chord.size() ? at : at + 1);
        if (end == std::string::npos) end = chord.size();
        std::string name = chord.substr(at, end - at);
        if (name == "ctrl") name = "Control_L";
        if (name == "alt") name = "Alt_L";
        if (name == "shift") name = "Shift_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = XKeysymToKeycode(Dpy(m_display), sym);
        EXPECT_NE(code, 0) << "no key for " << name;
        // A name without a key on this keyboard is reported as a failure and left out, while the
        // rest of the chord is still sent.
        if (code) codes.push_back(code);
        at = end + 1;
    }
    // Keys go down in the order written and come up in reverse, so modifiers enclose the main key:
    // for "ctrl+s" Control_L down, s down, s up, Control_L up.
    for (KeyCode c : codes) {
        XTestFakeKeyEvent(Dpy(m_display), c, True, CurrentTime);
        Sync();
        Pause(10);
    }
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        XTestFakeKeyEvent(Dpy(m_display), *it, False, CurrentTime);
        Sync();
        Pause(10);
    }
    Pause(30);
}

// Turns each character into a chord and sends it by itself, so the focus is checked again for
// every one. "A-1" becomes "shift+A", "minus" and "1". Punctuation needs the table because X names
// those keys by words.
void DisplaySession::Type(const std::string& text) {
    static const std::map<char, std::string> names = {{'.', "period"},          {'-', "minus"},
                                                      {',', "comma"},           {' ', "space"},
                                                      {'(', "shift+parenleft"}, {')', "shift+parenright"},
                                                      {'+', "shift+plus"},      {'_', "shift+underscore"}};
    for (char c : text) {
        auto it = names.find(c);
        if (it != names.end())
            Key(it->second);
        else if (c >= 'A' && c <= 'Z')
            Key("shift+" + std::string(1, c));
        else
            Key(std::string(1, c));
    }
}

void DisplaySession::ClickCloseBox(const ClientWindow& w) {
    // openbox's title bar ends with the close button (title layout "NLIMC").
    const ScreenRect frame = FrameRect(w), client = ClientRect(w);
    const int title = client.y - frame.y;
    // The buttons are taken as about as wide as the title bar is high. With a frame ending at 500
    // and a bar of 20, the click lands at x = 488, ten pixels below the frame's top.
    Click(frame.Right() - title / 2 - 2, frame.y + title / 2);
}

void DisplaySession::ClickMinimiseBox(const ClientWindow& w) {
    // Two buttons left of the close button: openbox draws minimise and maximise on every dialog,
    // whether the window can be maximised or not.
    const ScreenRect frame = FrameRect(w), client = ClientRect(w);
    const int title = client.y - frame.y;
    // Each button is taken to be title - 4 pixels from the next. In the same example, with a bar
    // of 20, that is 2 * 16 = 32 to the left of 488, so 456.
    Click(frame.Right() - title / 2 - 2 - 2 * (title - 4), frame.y + title / 2);
}

// Makes the test the owner of the clipboard, so that a later copy by the program shows as a change
// of owner. Call it before the action that copies; ClipboardTaken and Clipboard then compare the
// owner with this window. The window is made on first use and never mapped.
void DisplaySession::ClaimClipboard() {
    Display* d = Dpy(m_display);
    if (!m_clipboardWindow) m_clipboardWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, Intern("CLIPBOARD"), m_clipboardWindow, CurrentTime);
    Sync();
}

bool DisplaySession::ClipboardTaken() {
    Display* d = Dpy(m_display);
    return !m_clipboardWindow || XGetSelectionOwner(d, Intern("CLIPBOARD")) != m_clipboardWindow;
}

std::string DisplaySession::Clipboard() {
    Display* d = Dpy(m_display);
    if (!m_clipboardWindow) m_clipboardWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    // After a claim, the program's copy is there once it owns the clipboard again; until then
    // it would answer with what it held before.
    const ::Atom clipboard = Intern("CLIPBOARD");
    if (XGetSelectionOwner(d, clipboard) == m_clipboardWindow &&
        !WaitUntil([&] { return XGetSelectionOwner(d, clipboard) != m_clipboardWindow; }, std::chrono::seconds(3)))
        return {};
    const ::Atom property = Intern("KELMORA_TEST_CLIPBOARD");
    // Clears what an earlier call left, so old text cannot be taken for the new answer.
    XDeleteProperty(d, m_clipboardWindow, property);
    // The owner is asked to write the text into our property and to report with a SelectionNotify
    // event. If it cannot deliver this form, the event carries None as its property and the result
    // is empty.
    XConvertSelection(d, Intern("CLIPBOARD"), Intern("UTF8_STRING"), property, m_clipboardWindow, CurrentTime);
    Sync();
    XEvent e{};
    const bool answered =
        WaitUntil([&] { return XCheckTypedWindowEvent(d, m_clipboardWindow, SelectionNotify, &e) == True; },
                  std::chrono::seconds(3));
    if (!answered || e.xselection.property == None) return {};
    return TextProperty(m_clipboardWindow, "KELMORA_TEST_CLIPBOARD");
}

ScreenImage DisplaySession::Grab() {
    Display* d = Dpy(m_display);
    ScreenImage image;
    XImage* x = XGetImage(d, DefaultRootWindow(d), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (!x) return image;
    image.width = x->width;
    image.height = x->height;
    image.pixels.resize(static_cast<size_t>(x->width) * static_cast<size_t>(x->height));
    for (int y = 0; y < x->height; ++y) {
        // Rows are found through bytes_per_line, as they may be padded. Reading 32-bit values
        // rests on the depth of 24 the server was started with, whose pixels take four bytes. The
        // mask drops the unused top byte, so equal colours compare as equal.
        const auto* row = reinterpret_cast<const uint32_t*>(x->data + static_cast<ptrdiff_t>(y) * x->bytes_per_line);
        for (int i = 0; i < x->width; ++i) image.pixels[static_cast<size_t>(y) * x->width + i] = row[i] & 0xFFFFFFu;
    }
    XDestroyImage(x);
    return image;
}

void DisplaySession::Shot(const std::string& step) {
    ScreenImage image = Grab();
    if (image.pixels.empty()) return;
    // The QImage only borrows the pixels, so image has to stay alive until the picture is saved.
    QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                   QImage::Format_RGB32);
    char number[16];
    // The running number makes the files sort in the order they were taken, and it keeps two shots
    // of the same step apart: a first step "open file" is saved as "01-open-file.png".
    std::snprintf(number, sizeof number, "%02d-", ++m_shots);
    std::string name = step;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
    // Light compression: a shot costs a few tens of milliseconds, not a few hundred.
    picture.save(QString::fromStdString(m_shotFolder + "/" + number + name + ".png"), "PNG", 80);
}

bool DisplaySession::WaitForStillScreen(std::chrono::milliseconds limit, std::chrono::milliseconds quiet) {
    // Still: unchanged over `quiet` (scaled, as a loaded machine draws late), grabbed every 150 ms.
    ScreenImage last = Grab();
    auto changed = std::chrono::steady_clock::now();
    const auto wanted = Scaled(quiet);
    return WaitUntil(
        [&] {
            Pause(150);
            ScreenImage now = Grab();
            // Any difference starts the quiet time anew. With a quiet time of one second, a change
            // seen at 0.6 s means the earliest success is at 1.6 s.
            if (now.pixels != last.pixels) changed = std::chrono::steady_clock::now();
            last = std::move(now);
            return std::chrono::steady_clock::now() - changed >= wanted;
        },
        limit + quiet);
}

std::string DisplaySession::WindowTree() {
    Display* d = Dpy(m_display);
    std::set<unsigned long> listed;
    for (const ClientWindow& c : Windows()) listed.insert(c.id);
    std::string out;
    char line[512];
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    std::snprintf(line, sizeof line, "active window 0x%lx, input focus 0x%lx\n", ActiveWindow().id, focus);
    out += line;
    int lines = 0;
    // Prints one line per window, indented by depth, and calls itself for the children, which is
    // why it is a std::function and not a plain lambda. It prints at most 300 windows and does not
    // go below depth 3, so a crowded screen still gives a readable report. A window that vanishes
    // during the walk is left out.
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, w, &a) || ++lines > 300) return;
        const ClientWindow c{w, {}};
        std::string name = TextProperty(w, "_NET_WM_NAME");
        if (name.empty()) name = TextProperty(w, "WM_NAME");
        std::string wmState = "-";
        ::Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, w, Intern("WM_STATE"), 0, 2, False, AnyPropertyType, &type, &format, &count, &after,
                           &data);
        if (data && count >= 1) {
            const long state = reinterpret_cast<const long*>(data)[0];
            wmState = state == NormalState ? "normal" : state == IconicState ? "iconic" : "withdrawn";
        }
        if (data) XFree(data);
        std::string netStates;
        // Keeps only what follows the last underscore: _NET_WM_STATE_MAXIMIZED_VERT is shown as
        // VERT.
        for (const std::string& n : AtomList(c, "_NET_WM_STATE")) netStates += " " + n.substr(n.rfind('_') + 1);
        static const char* const kMap[] = {"unmapped", "unviewable", "viewable"};
        std::snprintf(line, sizeof line, "%*s0x%lx %dx%d+%d+%d %s%s%s WM_STATE=%s NET_WM_STATE=[%s] \"%s\"\n",
                      depth * 2, "", w, a.width, a.height, a.x, a.y, kMap[std::clamp(a.map_state, 0, 2)],
                      a.override_redirect ? " override-redirect" : "", listed.count(w) ? " managed" : "",
                      wmState.c_str(), netStates.c_str(), name.substr(0, 60).c_str());
        out += line;
        if (depth >= 3) return;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
        for (unsigned i = 0; i < n; ++i) walk(children[i], depth + 1);
        if (children) XFree(children);
    };
    walk(DefaultRootWindow(d), 0);
    return out;
}

std::string DisplaySession::ProgramStacks() {
    if (!ProgramRunning()) return "the program is not running\n";
    const std::string pid = std::to_string(m_programPid);
    std::string out;
    if (OnPath("gdb")) {
        // The time-out keeps a debugger that hangs from blocking the test. Its error output is
        // captured as well, so a refusal to attach shows up in the report.
        const std::string command = "timeout " + std::to_string(Scaled(std::chrono::seconds(30)).count() / 1000) +
                                    " gdb -p " + pid + " -batch -nx -ex 'thread apply all bt' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char buffer[4096];
        while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    }
    // The word "Thread" in the output is the sign that gdb delivered stacks. If it is missing, the
    // kernel's view is added after whatever gdb printed.
    if (out.find("Thread") == std::string::npos) {
        // Without a debugger: what each thread waits in, as the kernel says.
        for (const auto& task : fs::directory_iterator("/proc/" + pid + "/task")) {
            std::string stat, wchan;
            std::getline(std::ifstream(task.path() / "stat"), stat);
            std::getline(std::ifstream(task.path() / "wchan"), wchan);
            out += task.path().filename().string() + " wchan=" + wchan + " " + stat + "\n";
        }
    }
    return out;
}

// Can be called several times in a test: the file is appended to, while m_diagnosis keeps the
// latest tree. Without a connection to the server there is nothing to record, and the result is
// empty.
std::string DisplaySession::Diagnose(const std::string& why) {
    if (!m_display) return {};
    // The tree is taken first, because collecting stacks may take many seconds and halts the
    // program meanwhile.
    const std::string tree = WindowTree();
    std::ofstream file(m_shotFolder + "/diagnosis.txt", std::ios::app);
    file << "== " << why << "\n== windows\n" << tree << "== stacks of the program\n" << ProgramStacks();
    Shot("diagnosis");
    m_diagnosis = tree + "(stacks and more in " + m_shotFolder + "/diagnosis.txt)";
    return m_diagnosis;
}
