/*
 * Builds static tables that tie window messages and control notifications to member functions.
 * Between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, each macro adds a MessageEntry whose lambda
 * unpacks WPARAM and LPARAM for one handler signature and calls the handler. A class's map points
 * to the map of its base class, so a lookup can continue from derived to base. Whoever finds an
 * entry runs it with the target object, the raw arguments and a slot for the result.
 */
#pragma once
// Message maps: per class, a table of (message, notification code, control id range, handler).
// Each entry is made by a template that checks the handler's signature, so a table reads like
// the handler list of the window it belongs to:
//
//   BEGIN_MESSAGE_MAP(CAquiferDlg, CDialog)
//       ON_NOTIFY(TCN_SELCHANGE, 1009, &CAquiferDlg::OnSelchangeTabs)
//       ON_BN_CLICKED(1017, &CAquiferDlg::OnCheck1017)
//       ON_WM_HELPINFO()
//   END_MESSAGE_MAP()
#include <functional>
#include <vector>

#include "platform/WinTypes.h"

class CCmdTarget;
class CDC;
class CScrollBar;
struct MINMAXINFO;

// Reflected notifications (handled by the control that sent them) are looked up under this bit.
constexpr UINT kReflectBase = 0xBC00;

// One table row. A single control is stored with firstId equal to lastId, so the range includes
// both ends. Rows for plain window messages leave code and both ids at 0, as only the message
// identifies them.
struct MessageEntry {
    UINT message = 0;
    int code = 0;
    UINT firstId = 0;
    UINT lastId = 0;
    // Runs the handler; returns false when the handler declines (the _EX reflect forms).
    std::function<bool(CCmdTarget*, UINT message, WPARAM, LPARAM, LRESULT& result)> call;
};

// The maps made by the macros are function-local statics, which is why handing out pointers to
// them and to their entries is possible.
class MessageMap {
public:
    MessageMap(const MessageMap* base, std::vector<MessageEntry> entries)
        : m_base(base), m_entries(std::move(entries)) {}
    const MessageMap* Base() const { return m_base; }
    const std::vector<MessageEntry>& Entries() const { return m_entries; }

    // First entry for a window message (not WM_COMMAND/WM_NOTIFY), searching derived maps first.
    const MessageEntry* FindMessage(UINT message) const;
    // First entry of WM_COMMAND or WM_NOTIFY (or their reflected forms) for code and id.
    const MessageEntry* FindControl(UINT message, int code, UINT id) const;

private:
    // Not owned; the base map must live at least as long as this one.
    const MessageMap* m_base;
    // Kept in the order written in the table, which decides between two entries that match the
    // same message.
    std::vector<MessageEntry> m_entries;
};

namespace msgmap {

// An unchecked downcast: T must derive from CCmdTarget, and an entry may only be run on an object
// that really is a T. Taking entries from the object's own GetMessageMap() chain keeps this true.
template <class T>
T* Target(CCmdTarget* p) {
    return static_cast<T*>(p);
}

// The handler takes no arguments and gives no result, so the result slot keeps what the caller put
// there.
template <class T>
MessageEntry Control(UINT message, int code, UINT id, void (T::*pmf)()) {
    return {message, code, id, id, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM, LRESULT&) {
                (Target<T>(p)->*pmf)();
                return true;
            }};
}

// One handler serves several controls and learns which one from the low word of WPARAM: 0x000103F9
// gives id 1017, while the high word 1 is the notification code.
template <class T>
MessageEntry ControlRange(UINT message, int code, UINT first, UINT last, void (T::*pmf)(UINT)) {
    return {message, code, first, last, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM, LRESULT&) {
                (Target<T>(p)->*pmf)(LOWORD(w));
                return true;
            }};
}

// LPARAM carries the address of the NMHDR. The handler gets the address of the result slot and
// answers by writing through it; if it writes nothing, the caller's initial value stands.
template <class T>
MessageEntry Notify(int code, UINT id, void (T::*pmf)(NMHDR*, LRESULT*)) {
    return {WM_NOTIFY, code, id, id, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM l, LRESULT& r) {
                (Target<T>(p)->*pmf)(reinterpret_cast<NMHDR*>(l), &r);
                return true;
            }};
}

// The id range 0 to 0xFFFF accepts every control id, because the control handles its own
// notification here and need not know its id. The base is added to the message, so WM_COMMAND
// (0x0111) is stored as 0xBD11 and can't be confused with the ordinary command.
template <class T>
MessageEntry Reflect(int code, void (T::*pmf)()) {
    return {kReflectBase + WM_COMMAND, code, 0, 0xFFFF, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM, LRESULT&) {
                (Target<T>(p)->*pmf)();
                return true;
            }};
}

// As Reflect, but the handler's BOOL becomes the return value of the call: FALSE reports the
// notification as not handled. It does not go into the result slot.
template <class T>
MessageEntry ReflectEx(int code, BOOL (T::*pmf)()) {
    return {kReflectBase + WM_COMMAND, code, 0, 0xFFFF,
            [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM, LRESULT&) { return (Target<T>(p)->*pmf)() != FALSE; }};
}

template <class T>
MessageEntry Message(UINT message, LRESULT (T::*pmf)(WPARAM, LPARAM)) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM l, LRESULT& r) {
                r = (Target<T>(p)->*pmf)(w, l);
                return true;
            }};
}

// Window messages with their unpacked arguments.
template <class T>
MessageEntry Void(UINT message, void (T::*pmf)()) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM, LRESULT&) {
                (Target<T>(p)->*pmf)();
                return true;
            }};
}

// The int is widened with its sign, so a handler's -1 reaches the caller as -1.
template <class T>
MessageEntry Create(int (T::*pmf)(LPCREATESTRUCT)) {
    return {WM_CREATE, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM l, LRESULT& r) {
                r = (Target<T>(p)->*pmf)(reinterpret_cast<LPCREATESTRUCT>(l));
                return true;
            }};
}

// Width and height are packed in LPARAM: 0x01E00280 gives 640 and 480.
template <class T>
MessageEntry Size(void (T::*pmf)(UINT, int, int)) {
    return {WM_SIZE, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM l, LRESULT&) {
                (Target<T>(p)->*pmf)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)),
                                     static_cast<short>(HIWORD(l)));
                return true;
            }};
}

template <class T>
MessageEntry Focus(UINT message, void (T::*pmf)(CWnd*));

// The low word of LPARAM is the repeat count and the high word holds the key flags. The mask after
// the shift is needed because LPARAM is signed: with the top bit set, as on key release, the shift
// would otherwise fill the upper bits with ones.
template <class T>
MessageEntry Key(UINT message, void (T::*pmf)(UINT, UINT, UINT)) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM l, LRESULT&) {
                (Target<T>(p)->*pmf)(static_cast<UINT>(w), static_cast<UINT>(l & 0xFFFF),
                                     static_cast<UINT>((l >> 16) & 0xFFFF));
                return true;
            }};
}

// The casts to short keep the sign of coordinates left of or above the window, as happens while
// the mouse is captured: a low word of 0xFFFB is x = -5, not 65531.
template <class T>
MessageEntry Mouse(UINT message, void (T::*pmf)(UINT, CPoint)) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM l, LRESULT&) {
                (Target<T>(p)->*pmf)(static_cast<UINT>(w),
                                     CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))));
                return true;
            }};
}

template <class T>
MessageEntry HelpInfo(BOOL (T::*pmf)(HELPINFO*)) {
    return {WM_HELP, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM l, LRESULT& r) {
                r = (Target<T>(p)->*pmf)(reinterpret_cast<HELPINFO*>(l));
                return true;
            }};
}

// WPARAM must hold the address of a CDC object, not a device context handle, since it is cast
// straight to CDC*.
template <class T>
MessageEntry EraseBkgnd(BOOL (T::*pmf)(CDC*)) {
    return {WM_ERASEBKGND, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM, LRESULT& r) {
                r = (Target<T>(p)->*pmf)(reinterpret_cast<CDC*>(w));
                return true;
            }};
}

// The handler edits the sender's structure in place; that is its only way to answer.
template <class T>
MessageEntry MinMaxInfo(void (T::*pmf)(MINMAXINFO*)) {
    return {WM_GETMINMAXINFO, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM, LPARAM l, LRESULT&) {
                (Target<T>(p)->*pmf)(reinterpret_cast<MINMAXINFO*>(l));
                return true;
            }};
}

// The low word of WPARAM is the scroll code and the high word the position, so a position passed
// this way is limited to 16 bits. LPARAM is the CScrollBar address; 0 reaches the handler as null.
template <class T>
MessageEntry Scroll(UINT message, void (T::*pmf)(UINT, UINT, CScrollBar*)) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM l, LRESULT&) {
                (Target<T>(p)->*pmf)(LOWORD(w), HIWORD(w), reinterpret_cast<CScrollBar*>(l));
                return true;
            }};
}

}  // namespace msgmap

// ThisMessageMap() names the map of one class without an object; the virtual GetMessageMap() gives
// that of the object's actual class. The macro leaves the class in its public section, so members
// declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP()                  \
public:                                        \
    static const MessageMap& ThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

// The map is built on the first call, and its base map before it, so no order of static
// initialization between source files matters. The ThisClass alias is what the entry macros use to
// name the handler's class; an empty table leaves it unused. If baseClass declares no map itself,
// the call finds the inherited one.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const MessageMap* theClass::GetMessageMap() const { return &ThisMessageMap(); } \
    const MessageMap& theClass::ThisMessageMap() {                                  \
        using ThisClass [[maybe_unused]] = theClass;                                \
        static const MessageMap map(&baseClass::ThisMessageMap(), {
// Closes the entry list opened by BEGIN_MESSAGE_MAP; the two work only as a pair.
#define END_MESSAGE_MAP() \
    });                   \
    return map;           \
    }

// The entry macros end in a comma, so table rows are written without separators. The code 0 used
// here equals BN_CLICKED, so a menu command and a button click with the same id match the same
// entry.
#define ON_COMMAND(id, pmf) ::msgmap::Control<ThisClass>(WM_COMMAND, 0, (id), pmf),
#define ON_COMMAND_RANGE(first, last, pmf) ::msgmap::ControlRange<ThisClass>(WM_COMMAND, 0, (first), (last), pmf),
#define ON_CONTROL(code, id, pmf) ::msgmap::Control<ThisClass>(WM_COMMAND, (code), (id), pmf),
#define ON_CONTROL_RANGE(code, first, last, pmf) \
    ::msgmap::ControlRange<ThisClass>(WM_COMMAND, (code), (first), (last), pmf),
// These shorthands add no comma of their own, because ON_CONTROL already supplies it.
#define ON_BN_CLICKED(id, pmf) ON_CONTROL(BN_CLICKED, id, pmf)
#define ON_EN_CHANGE(id, pmf) ON_CONTROL(EN_CHANGE, id, pmf)
#define ON_EN_KILLFOCUS(id, pmf) ON_CONTROL(EN_KILLFOCUS, id, pmf)
#define ON_EN_SETFOCUS(id, pmf) ON_CONTROL(EN_SETFOCUS, id, pmf)
#define ON_LBN_SELCHANGE(id, pmf) ON_CONTROL(LBN_SELCHANGE, id, pmf)
#define ON_LBN_DBLCLK(id, pmf) ON_CONTROL(LBN_DBLCLK, id, pmf)
#define ON_CBN_SELCHANGE(id, pmf) ON_CONTROL(CBN_SELCHANGE, id, pmf)
#define ON_CBN_SELENDOK(id, pmf) ON_CONTROL(CBN_SELENDOK, id, pmf)
#define ON_CBN_EDITCHANGE(id, pmf) ON_CONTROL(CBN_EDITCHANGE, id, pmf)
#define ON_NOTIFY(code, id, pmf) ::msgmap::Notify<ThisClass>((code), (id), pmf),
#define ON_CONTROL_REFLECT(code, pmf) ::msgmap::Reflect<ThisClass>((code), pmf),
#define ON_CONTROL_REFLECT_EX(code, pmf) ::msgmap::ReflectEx<ThisClass>((code), pmf),
#define ON_EN_CHANGE_REFLECT(pmf) ON_CONTROL_REFLECT(EN_CHANGE, pmf)
#define ON_MESSAGE(message, pmf) ::msgmap::Message<ThisClass>((message), pmf),

// The ON_WM_ macros fix both the handler's name and its signature: ON_WM_CREATE() compiles only if
// the class has a matching int OnCreate(LPCREATESTRUCT).
#define ON_WM_CREATE() ::msgmap::Create<ThisClass>(&ThisClass::OnCreate),
#define ON_WM_SIZE() ::msgmap::Size<ThisClass>(&ThisClass::OnSize),
#define ON_WM_PAINT() ::msgmap::Void<ThisClass>(WM_PAINT, &ThisClass::OnPaint),
#define ON_WM_NCPAINT() ::msgmap::Void<ThisClass>(WM_NCPAINT, &ThisClass::OnNcPaint),
#define ON_WM_CLOSE() ::msgmap::Void<ThisClass>(WM_CLOSE, &ThisClass::OnClose),
#define ON_WM_DESTROY() ::msgmap::Void<ThisClass>(WM_DESTROY, &ThisClass::OnDestroy),
#define ON_WM_SETFOCUS() ::msgmap::Focus<ThisClass>(WM_SETFOCUS, &ThisClass::OnSetFocus),
#define ON_WM_KILLFOCUS() ::msgmap::Focus<ThisClass>(WM_KILLFOCUS, &ThisClass::OnKillFocus),
#define ON_WM_KEYDOWN() ::msgmap::Key<ThisClass>(WM_KEYDOWN, &ThisClass::OnKeyDown),
#define ON_WM_KEYUP() ::msgmap::Key<ThisClass>(WM_KEYUP, &ThisClass::OnKeyUp),
#define ON_WM_MOUSEMOVE() ::msgmap::Mouse<ThisClass>(WM_MOUSEMOVE, &ThisClass::OnMouseMove),
#define ON_WM_LBUTTONDOWN() ::msgmap::Mouse<ThisClass>(WM_LBUTTONDOWN, &ThisClass::OnLButtonDown),
#define ON_WM_LBUTTONUP() ::msgmap::Mouse<ThisClass>(WM_LBUTTONUP, &ThisClass::OnLButtonUp),
#define ON_WM_LBUTTONDBLCLK() ::msgmap::Mouse<ThisClass>(WM_LBUTTONDBLCLK, &ThisClass::OnLButtonDblClk),
#define ON_WM_RBUTTONDOWN() ::msgmap::Mouse<ThisClass>(WM_RBUTTONDOWN, &ThisClass::OnRButtonDown),
#define ON_WM_RBUTTONUP() ::msgmap::Mouse<ThisClass>(WM_RBUTTONUP, &ThisClass::OnRButtonUp),
#define ON_WM_HELPINFO() ::msgmap::HelpInfo<ThisClass>(&ThisClass::OnHelpInfo),
#define ON_WM_ERASEBKGND() ::msgmap::EraseBkgnd<ThisClass>(&ThisClass::OnEraseBkgnd),
#define ON_WM_GETMINMAXINFO() ::msgmap::MinMaxInfo<ThisClass>(&ThisClass::OnGetMinMaxInfo),
#define ON_WM_HSCROLL() ::msgmap::Scroll<ThisClass>(WM_HSCROLL, &ThisClass::OnHScroll),
#define ON_WM_VSCROLL() ::msgmap::Scroll<ThisClass>(WM_VSCROLL, &ThisClass::OnVScroll),
