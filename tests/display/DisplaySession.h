#pragma once
// The program as a user meets it: the built `kelmora`, started in the build folder (where
// demo.kmr is) on a virtual X display of its own (Xvfb, 1600x1000) under the openbox window
// manager, driven by mouse and key events that go through the X server (XTEST), and read back
// from the window manager's view of its windows, the clipboard, its temporary folder and
// screenshots. Every step can leave a screenshot in build/display-shots/<test>/.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

// One top-level window of the program as the window manager has it.
struct ClientWindow {
    unsigned long id = 0;
    std::string title;
    explicit operator bool() const { return id != 0; }
};

// The pixels of the whole screen, 0xRRGGBB each.
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<unsigned> pixels;
    unsigned At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    // The part inside r, for comparing one area of two pictures.
    std::vector<unsigned> Area(const ScreenRect& r) const;
};

// The factor every time limit of the suite is multiplied by: KELMORA_DISPLAY_TIME_FACTOR, else 1
// (2 where CI is set), for a machine that other work keeps busy.
double TimeFactor();
std::chrono::milliseconds Scaled(std::chrono::milliseconds limit);

// Polls cond every 20 ms until it holds or the time is up (limit, scaled); true if it held.
bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit);

class DisplaySession {
public:
    // Starts the X server and the window manager and waits until a probe window gets its frame;
    // on failure Why() says what was missing or did not answer, ToolsMissing() whether a program
    // is not installed (the only reason to skip rather than fail).
    DisplaySession();
    ~DisplaySession();
    DisplaySession(const DisplaySession&) = delete;
    DisplaySession& operator=(const DisplaySession&) = delete;
    bool Ready() const { return m_display != nullptr && m_wmPid > 0; }
    const std::string& Why() const { return m_why; }
    bool ToolsMissing() const { return m_toolsMissing; }

    // Starts the program in `folder` (whose demo.kmr it loads) and waits until its main window is
    // managed, maximised and focused and has stopped drawing; empty if it is not, with Why()
    // saying which and Diagnose() done.
    ClientWindow StartProgram(const std::string& folder = KELMORA_BINARY_DIR);
    bool ProgramRunning();
    // The program's temporary folder (TMPDIR): its spool files during a run.
    const std::string& TempFolder() const { return m_tempFolder; }
    std::vector<std::string> SpoolFiles() const;

    // Windows by (part of) their title.
    std::vector<ClientWindow> Windows();
    ClientWindow FindWindow(const std::string& title);
    ClientWindow WaitForWindow(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool WaitUntilClosed(const ClientWindow& w, std::chrono::milliseconds limit = std::chrono::seconds(5));
    bool Exists(const ClientWindow& w);
    // The area of the window's own content, and of its frame with the title bar, on the screen.
    ScreenRect ClientRect(const ClientWindow& w);
    ScreenRect FrameRect(const ClientWindow& w);
    // What the window tells the window manager, and what the window manager allows on it.
    unsigned long TransientFor(const ClientWindow& w);
    std::vector<std::string> AtomList(const ClientWindow& w, const char* property);
    bool Iconic(const ClientWindow& w);
    bool Viewable(const ClientWindow& w);
    ClientWindow ActiveWindow();
    // Managed: the window manager has framed it; Maximised: both of its maximised states.
    bool Managed(const ClientWindow& w);
    bool Maximised(const ClientWindow& w);
    // The program's window keys go to: the topmost of its windows on screen, not minimised.
    ClientWindow TopWindow();
    // Waits until w (the top window when empty) is on screen, managed, active and holds the
    // keyboard focus; false after the limit.
    bool WaitForFocus(ClientWindow w = {}, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Writes what explains a failure into the shot folder (diagnosis.txt): every window with its
    // map state, the window manager's states of it and its parent, the focus, and the stacks of
    // the program's threads; returns the window part.
    std::string Diagnose(const std::string& why);
    const std::string& Diagnosis() const { return m_diagnosis; }
    // The open popup (a menu, a combo box's list): an unmanaged window on screen; empty if none.
    ScreenRect Popup();

    // Mouse and keys through the X server, as a user's device gives them.
    void MoveTo(int x, int y);
    void Click(int x, int y, int button = 1);
    void Drag(int x0, int y0, int x1, int y1);
    // Clicks a control of a dialog, placed by its template in dialog units.
    void ClickControl(const ClientWindow& dialog, unsigned templateId, int controlId);
    ScreenRect ControlRect(const ClientWindow& dialog, unsigned templateId, int controlId);
    // Keys by X key names joined with '+' ("Escape", "Return", "ctrl+n", "alt+f"), one after
    // another, each once the program's top window has the focus.
    void Key(const std::string& chord);
    // A key whose effect shows (a window opens or closes, the clipboard is taken): sent once
    // more where `effect` does not hold within `limit` (scaled), as a key the X server or the
    // program lost; a failure, naming the key and `what` should have followed, when it was lost
    // twice.
    bool Key(const std::string& chord, const std::function<bool()>& effect, const std::string& what,
             std::chrono::milliseconds limit = std::chrono::seconds(2));
    void Type(const std::string& text);
    // The window manager's close button on the window's title bar, and its minimise button.
    void ClickCloseBox(const ClientWindow& w);
    void ClickMinimiseBox(const ClientWindow& w);
    // The text the program holds on the clipboard ("" when none). After ClaimClipboard, the text
    // of the program's next copy: the clipboard is the session's until the program copies.
    std::string Clipboard();
    void ClaimClipboard();
    // Whether the program has taken the clipboard since the last claim.
    bool ClipboardTaken();

    ScreenImage Grab();
    // Saves the screen as build/display-shots/<test>/<nn>-<step>.png.
    void Shot(const std::string& step);
    // Waits until the screen has not changed for `quiet` (the program has finished drawing).
    bool WaitForStillScreen(std::chrono::milliseconds limit = std::chrono::seconds(5),
                            std::chrono::milliseconds quiet = std::chrono::milliseconds(150));

private:
    void StopProgram();
    void SendKey(const std::string& chord);
    bool StartWindowManager();
    std::string WindowTree();
    std::string ProgramStacks();
    unsigned long Intern(const char* name);
    std::string TextProperty(unsigned long window, const char* property);
    void Sync();

    void* m_display = nullptr;  // Display*
    pid_t m_serverPid = -1;
    pid_t m_wmPid = -1;
    pid_t m_programPid = -1;
    std::string m_displayName;
    std::string m_why;
    bool m_toolsMissing = false;
    std::string m_diagnosis;
    std::string m_home;
    std::string m_tempFolder;
    std::string m_shotFolder;
    int m_shots = 0;
    unsigned long m_clipboardWindow = 0;
};
