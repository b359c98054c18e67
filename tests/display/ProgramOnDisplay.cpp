/*
 * Runs each test against a freshly started program and drives it with keys and with clicks at
 * places on the screen. SetUp makes the session and the main window, whose id tells the program's
 * other windows apart in SettleAfter and CloseOthers; TearDown ends the session. Windows come and
 * go some time after a key or click, so the helpers that follow them poll the session's window
 * list up to a time limit.
 */
#include "tests/display/ProgramOnDisplay.h"

#include <algorithm>
#include <cstdlib>

#include "tests/display/FieldsOnDisplay.h"

void ProgramOnDisplay::SetUp() {
    m_session = std::make_unique<DisplaySession>();
    // Skipped only where a program is not installed; a server that does not answer is a failure.
    if (!m_session->Ready() && m_session->ToolsMissing())
        GTEST_SKIP() << "No X server for the tests on a real display: " << m_session->Why() << "; skipped.";
    ASSERT_TRUE(m_session->Ready()) << "The X server and its window manager did not start: " << m_session->Why() << "\n"
                                    << m_session->Diagnosis();
    m_main = m_session->StartProgram(StartFolder());
    ASSERT_TRUE(m_main) << m_session->Why() << "\n" << m_session->Diagnosis();
    m_session->Shot("started");
}

void ProgramOnDisplay::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, and a derived SetUp may skip before this
    // one has made a session, so the pointer is tested first. The diagnosis needs the session
    // alive, so the reset comes last.
    if (m_session && m_session->Ready()) {
        if (HasFailure() && m_main) m_session->Diagnose("at the failure");
        EXPECT_TRUE(m_session->ProgramRunning()) << "the program ended during the test";
    }
    m_session.reset();
}

void ProgramOnDisplay::Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) S().Key(k);
}

void ProgramOnDisplay::MenuKeys(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    S().Key(
        keys.front(), [&] { return S().Popup().width > 0; }, "its menu", std::chrono::seconds(1));
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] == "@")
            S().WaitForStillScreen(std::chrono::seconds(2));
        else
            S().Key(keys[i]);
    }
}

void ProgramOnDisplay::ClickPhaseLink(int i) {
    // Rows of the links in the phase view, from the main window's top right corner; the
    // Drainage and Engineered Barrier rows overlap, so each is clicked on its own part.
    static const int kRows[8] = {67, 133, 167, 258, 296, 336, 462, 595};
    // i indexes kRows and must be 0 to 7; link 7 is clicked 44 + 595 = 639 pixels below the
    // window's top.
    const ScreenRect main = S().ClientRect(m_main);
    S().Click(main.Right() - 279, main.y + 44 + kRows[i]);
}

bool ProgramOnDisplay::SettleAfter(const ClientWindow& dialog) {
    for (int round = 0; round < 4; ++round) {
        std::vector<ClientWindow> others;
        // The wait ends early with nothing left or with one window other than the dialog. A box
        // over a dialog that is still open makes two, so it is answered only when the three
        // seconds are over.
        WaitUntil(
            [&] {
                others.clear();
                for (const ClientWindow& w : S().Windows())
                    if (w.id != m_main.id && S().Viewable(w)) others.push_back(w);
                return others.empty() || (others.size() == 1 && others[0].id != dialog.id);
            },
            std::chrono::seconds(3));
        if (others.empty()) return true;
        // The last window in the list is the one to answer; if that is the dialog itself, it has
        // stayed open with no further question to confirm.
        if (others.back().id == dialog.id) return false;
        S().Shot("then-" + others.back().title);
        const ClientWindow box = others.back();
        S().Key(
            "Return", [&] { return !S().Exists(box) || !S().Viewable(box); }, "the close of " + box.title,
            std::chrono::seconds(3));
    }
    return false;
}

std::set<unsigned long> ProgramOnDisplay::OpenIds() {
    // Hidden windows are left out, so one that exists already but is first shown by an action
    // still counts as new.
    std::set<unsigned long> ids;
    for (const ClientWindow& w : S().Windows())
        if (S().Viewable(w)) ids.insert(w.id);
    return ids;
}

ClientWindow ProgramOnDisplay::WaitForWindowOtherThan(const std::set<unsigned long>& known,
                                                      std::chrono::milliseconds limit) {
    // Stays unset when the limit passes, which callers test as false. A window whose frame does
    // not come within its two seconds is returned all the same.
    ClientWindow found;
    WaitUntil(
        [&] {
            for (const ClientWindow& w : S().Windows())
                if (!known.count(w.id) && S().Viewable(w)) {
                    found = w;
                    return true;
                }
            return false;
        },
        limit);
    // The window manager has it once it has its frame.
    if (found) WaitUntil([&] { return S().FrameRect(found).y < S().ClientRect(found).y; }, std::chrono::seconds(2));
    return found;
}

ClientWindow ProgramOnDisplay::NewWindowAfter(const std::function<void()>& action, std::chrono::milliseconds limit) {
    // The ids must be taken before the action, or a window that opens at once would count as known
    // and be waited for in vain.
    const std::set<unsigned long> before = OpenIds();
    action();
    return WaitForWindowOtherThan(before, limit);
}

std::string ProgramOnDisplay::FocusedText() { return CopyFocusedText(S()); }

void ProgramOnDisplay::TypeInto(const ClientWindow& dialog, unsigned templateId, int controlId,
                                const std::string& text) {
    S().ClickControl(dialog, templateId, controlId);
    S().Key("ctrl+a");
    S().Type(text);
}

ScreenRect ProgramOnDisplay::BoxButton(const ClientWindow& box) {
    const ScreenRect r = S().ClientRect(box);
    const ScreenImage screen = S().Grab();
    const unsigned background = screen.At(r.x + 3, r.Bottom() - 3);
    // Sums the differences of the three channels: 10 in each gives 30 and counts as drawn, 8 in
    // each gives 24 and still passes for background.
    auto differs = [&](int x, int y) {
        const unsigned p = screen.At(x, y);
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((background >> shift) & 255));
        return d > 24;
    };
    // Columns of the lowest 45 pixels that hold something, from the right; a button is a run
    // of such columns at least 40 pixels wide.
    const int top = std::max(r.y, r.Bottom() - 45), bottom = r.Bottom() - 2;
    int right = -1, left = -1, gap = 0;
    for (int x = r.Right() - 3; x > r.x + 2; --x) {
        bool used = false;
        for (int y = top; y < bottom && !used; ++y) used = differs(x, y);
        if (used) {
            if (right < 0) right = x;
            left = x;
            gap = 0;
        } else if (right >= 0 && ++gap > 4) {
            // Up to four empty columns are bridged and the fifth ends the run. One from 300 down
            // to 226 spans 74 and is kept as the button; one from 300 to 290 is dropped and the
            // search goes on to the left.
            if (right - left >= 40) break;
            right = left = -1;
            gap = 0;
        }
    }
    if (right < 0) return {};
    // The height comes from the button's middle column alone: the bounds start crossed over, and
    // the first differing pixel sets both. Pixels from 700 to 722 give a height of 23.
    int high = bottom, low = top;
    for (int y = top; y < bottom; ++y)
        if (differs((left + right) / 2, y)) {
            high = std::min(high, y);
            low = std::max(low, y);
        }
    return {left, high, right - left + 1, low - high + 1};
}

void ProgramOnDisplay::CloseOthers() {
    for (int round = 0; round < 6; ++round) {
        // The list is read anew each round, since closing one window can close or open others. Six
        // rounds bound the loop when a window does not go away.
        std::vector<ClientWindow> others;
        for (const ClientWindow& w : S().Windows())
            if (w.id != m_main.id && S().Viewable(w)) others.push_back(w);
        if (others.empty()) return;
        const ClientWindow top = others.back();
        S().Key(
            "Escape", [&] { return !S().Exists(top) || !S().Viewable(top); }, "the close of " + top.title);
    }
}
