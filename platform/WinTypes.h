/*
 * Supplies the Win32 vocabulary for code that runs on Qt: integer aliases, handles that are plain
 * pointers, and the numbers of messages, notifications, styles and flags. Small functions split
 * and join the two 16-bit halves of a message parameter, and a few structures carry the data of
 * notifications and window creation. The same number often serves in several groups, so a constant
 * has meaning only with the call, message or control it belongs to.
 */
#pragma once
// The integer types, result codes, window messages and style bits that the program's windows
// are written against. Values follow the Win32 ones, so numbers quoted by the program
// (4025, 0x43, type 36 ...) keep their meaning.
#include <cstdint>

#include "base/Gdi.h"  // COLORREF, RGB and the drawing constants
#include "base/Geometry.h"

// Declarations are enough because the handles below are only pointers to these types; code that
// looks inside a handle must include the full definition.
class QWidget;
class QPixmap;
class CWnd;
struct MenuData;
struct RegKeyData;

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = long;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using COLORREF = DWORD;
using HWND = QWidget*;
using HMENU = MenuData*;
using HBITMAP = QPixmap*;
using HKEY = RegKeyData*;
using HACCEL = void*;
using HICON = void*;

#ifndef TRUE
// Other libraries' headers may define these too. Only TRUE is tested, so FALSE is taken to come
// with it.
#define TRUE 1
#define FALSE 0
#endif

// The half comes back unsigned: a packed -5 is 0xFFFB and reads as 65531 until it is cast to a
// signed 16-bit type.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Bits above the lower 32 are dropped, also where the parameter is 64 bits wide.
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The high half is widened before the shift, since a WORD would be promoted to int and 0x8000
// would reach the sign bit. MAKEWPARAM(1001, EN_CHANGE) gives 0x030003E9.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16); }

// Dialog and message box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
// Not zero, so an answer has to be compared with IDYES or IDNO and not used as a truth value.
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 9;

// Ids the windowing layer reserves: the status bar's window and the string of the program's title.
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
// This is 0xE000; the command ids at the end of the file lie above it, such as 57665, which is
// 0xE141.
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

// Message box types.
inline constexpr UINT MB_OK = 0x0;
// The button sets are consecutive numbers, not bits: 0x3 is Yes, No and Cancel, not a combination
// of 0x1 and 0x2.
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
// Cuts the button set out of a combined type: 0x24 gives 0x4 (Yes and No) here and 0x20 (question)
// with MB_ICONMASK.
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
// Names with the same value cannot be told apart, nor be separate cases of one switch.
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
// Contains the bits of both 0x10 and 0x20, so icons must be compared after masking, not tested bit
// by bit.
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
// Its data begins with an NMHDR, whose code tells which notification it is.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
// For a control's notification the low word is the control id and the high word the code:
// 0x030003E9 is EN_CHANGE from control 1001.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
// The right button's three messages follow the left button's in the same order, each 3 higher.
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MDIMAXIMIZE = 0x0225;
// Numbers from here up are free for the program's own messages, written as WM_USER plus an offset.
inline constexpr UINT WM_USER = 0x0400;

// Control notifications (the high word of a WM_COMMAND, or NMHDR::code).
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;
// List box and combo box codes overlap: 4 is LBN_SETFOCUS but CBN_KILLFOCUS, so the kind of
// control must be known before a code is read.
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int CBN_SELENDCANCEL = 10;
// Negative, so it fits the signed NMHDR::code and not the unsigned high word of a WM_COMMAND.
inline constexpr int TCN_SELCHANGE = -551;
inline constexpr int TCN_SELCHANGING = -552;

// Control messages the program sends by number.
inline constexpr UINT BM_GETCHECK = 0x00F0;
// Takes one of the BST values below, which BM_GETCHECK returns.
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_SETIMAGE = 0x00F7;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT LB_SETTABSTOPS = 0x0192;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT TCM_GETCURSEL = 0x130B;
inline constexpr UINT TCM_DELETEALLITEMS = 0x1309;

// Minus one, because 0 is the index of the first item.
inline constexpr int LB_ERR = -1;
inline constexpr int CB_ERR = -1;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
// A third state: testing for non-zero would take it for checked.
inline constexpr int BST_INDETERMINATE = 2;

// Window styles. WS_VISIBLE is honoured in templates: a control without it starts hidden.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_BORDER = 0x00800000;
// WS_BORDER and WS_DLGFRAME together, so a caption is present only if both bits are set; a plain
// test for non-zero also accepts a bare border.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
// Same bit as WS_GROUP, as WS_MAXIMIZEBOX is the same as WS_TABSTOP: on a control it means
// grouping or tabbing, on a framed window the title bar buttons.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Caption, system menu, thick frame and both boxes: 0xC0 + 0x08 + 0x04 + 0x02 + 0x01 is 0xCF in
// the third byte.
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
// Extended styles belong in dwExStyle, not in the style word, where 0x00020000 would mean
// WS_GROUP.
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Control styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
// Button kinds are numbers in the low four bits: 0x9 contains the bit of BS_DEFPUSHBUTTON, so mask
// before comparing. BS_BITMAP is a separate flag.
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_BITMAP = 0x80;
inline constexpr DWORD ES_LEFT = 0x0;
inline constexpr DWORD ES_CENTER = 0x1;
inline constexpr DWORD ES_RIGHT = 0x2;
inline constexpr DWORD ES_MULTILINE = 0x4;
inline constexpr DWORD ES_AUTOVSCROLL = 0x40;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_BLACKRECT = 0x4;
inline constexpr DWORD SS_WHITERECT = 0x6;
inline constexpr DWORD SS_BLACKFRAME = 0x7;
inline constexpr DWORD SS_SUNKEN = 0x1000;
inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
inline constexpr DWORD LBS_USETABSTOPS = 0x80;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
// Includes the CBS_DROPDOWN bit, so testing that bit alone is true for both kinds of combo box.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD CBS_SORT = 0x100;
inline constexpr DWORD TCS_FIXEDWIDTH = 0x400;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x1;
// The SWP_NO flags switch parts of the call off; with none of them given, position, size and
// stacking order all apply.
inline constexpr UINT SWP_NOMOVE = 0x2;
inline constexpr UINT SWP_NOZORDER = 0x4;
inline constexpr UINT SWP_NOREDRAW = 0x8;
inline constexpr UINT SWP_NOACTIVATE = 0x10;
inline constexpr UINT SWP_SHOWWINDOW = 0x40;
inline constexpr UINT SWP_HIDEWINDOW = 0x80;

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x1;
inline constexpr UINT RDW_ERASE = 0x4;
inline constexpr UINT RDW_UPDATENOW = 0x100;
inline constexpr UINT RDW_ALLCHILDREN = 0x80;

// Help.
inline constexpr UINT HELP_CONTEXT = 0x1;
inline constexpr UINT HELP_QUIT = 0x2;
inline constexpr UINT HELP_INDEX = 0x3;
inline constexpr UINT HELP_FINDER = 0xB;
inline constexpr int HELPINFO_WINDOW = 1;
inline constexpr int HELPINFO_MENUITEM = 2;
// iContextType decides whether iCtrlId is a control id or a menu item id.
struct HELPINFO {
    UINT cbSize = sizeof(HELPINFO);
    int iContextType = HELPINFO_WINDOW;
    int iCtrlId = 0;
    HWND hItemHandle = nullptr;
    DWORD dwContextId = 0;
    CPoint MousePos;
};

// Header of a WM_NOTIFY notification.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT idFrom = 0;
    int code = 0;
};

struct CREATESTRUCT {
    HWND hwndParent = nullptr;
    // Height comes before width and y before x, so initialising by position in the usual order
    // would swap them.
    int cy = 0, cx = 0, y = 0, x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Menu flags.
inline constexpr UINT MF_BYCOMMAND = 0x0;
// The flags of value 0 cannot be tested with a mask; they hold when their opposites, such as
// MF_GRAYED, MF_CHECKED or MF_BYPOSITION, are absent.
inline constexpr UINT MF_STRING = 0x0;
inline constexpr UINT MF_ENABLED = 0x0;
inline constexpr UINT MF_UNCHECKED = 0x0;
inline constexpr UINT MF_GRAYED = 0x1;
inline constexpr UINT MF_DISABLED = 0x2;
inline constexpr UINT MF_CHECKED = 0x8;
inline constexpr UINT MF_POPUP = 0x10;
inline constexpr UINT MF_SEPARATOR = 0x800;
inline constexpr UINT MF_BYPOSITION = 0x400;
inline constexpr UINT TPM_LEFTALIGN = 0x0;
inline constexpr UINT TPM_LEFTBUTTON = 0x0;
inline constexpr UINT TPM_RIGHTBUTTON = 0x2;
inline constexpr UINT TPM_CENTERALIGN = 0x4;
inline constexpr UINT TPM_RIGHTALIGN = 0x8;
inline constexpr UINT TPM_NONOTIFY = 0x80;
// Asks for the chosen command as the result of the menu call, where 0 means that nothing was
// chosen.
inline constexpr UINT TPM_RETURNCMD = 0x100;

// Keys the program names.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_F1 = 0x70;

// Modifier flags of mouse messages.
inline constexpr UINT MK_LBUTTON = 0x1;
inline constexpr UINT MK_RBUTTON = 0x2;
inline constexpr UINT MK_SHIFT = 0x4;
// These are bits that combine: dragging with the left button and Control held gives 0x9.
inline constexpr UINT MK_CONTROL = 0x8;

// WM_SIZE kinds.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// Command ids the windowing layer itself knows.
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP_FINDER = 57667;
inline constexpr UINT ID_HELP = 57670;
