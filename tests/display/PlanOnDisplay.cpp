/*
 * Reaches the program's X display from outside the session and reads menus off a picture. The
 * display's name comes from the environment of this process's child in /proc, and SetMaximised
 * opens a connection of its own with it for a single request, so it returns false when no such
 * child is found. MenuTextRows needs neither: it works on the grabbed picture it is given.
 */
#include "tests/display/PlanOnDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string ProgramDisplayName() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (line.substr(open + 1, close - open - 1) != "kelmora") continue;
        // The name may itself hold blanks or brackets, so parsing resumes two characters after the
        // last closing one: "4711 (kelmora) S 4700" leaves "S 4700", state S and parent 4700.
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid != getpid()) continue;
        std::ifstream environ(entry.path() / "environ", std::ios::binary);
        std::string var;
        while (std::getline(environ, var, '\0'))
            if (var.rfind("DISPLAY=", 0) == 0) return var.substr(8);
    }
    return {};
}

bool SetMaximised(const ClientWindow& w, bool maximised) {
    const std::string name = ProgramDisplayName();
    Display* d = name.empty() ? nullptr : XOpenDisplay(name.c_str());
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = maximised ? 1 : 0;  // add, remove
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // from an application
    // Window managers listen on the root window for these requests. True tells that one was sent,
    // not that the window has its new size yet.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

namespace {

int Grey(unsigned p) { return static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3; }

}  // namespace

std::vector<int> MenuTextRows(const ScreenImage& screen, const ScreenRect& menu) {
    // The text column: right of the check marks, left of the submenu arrows.
    const int left = menu.x + 28, right = menu.Right() - 24;
    std::vector<int> rows;
    int darkest = 256, height = 0;
    for (int y = menu.y + 2; y < menu.Bottom() - 2; ++y) {
        int row = 255;
        for (int x = left; x < right; ++x) row = std::min(row, Grey(screen.At(x, y)));
        // A line of text is a run of rows clearly darker than the menu's ground; a separator is
        // one or two rows.
        if (row < 200) {
            darkest = std::min(darkest, row);
            ++height;
            continue;
        }
        // A light row ends the run: rows of 90, 0, 0, 0, 60 and then 240 give one line of 0, while
        // the two rows of a separator are dropped.
        if (height >= 5) rows.push_back(darkest);
        darkest = 256;
        height = 0;
    }
    return rows;
}
