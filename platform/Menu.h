#pragma once
// Menus: a tree of popups and commands that the program changes by position or by command
// (texts, greying, check marks) and that is shown in a window's Qt menu bar or as a context
// menu. Nothing enables or greys an item by itself: every state is the one last set.
// A menu bar shows its top-level items as of the last DrawMenuBar; popups show the current
// state whenever they open.
#include <memory>
#include <string>
#include <vector>

#include "base/CString.h"
#include "platform/WinTypes.h"

class CWnd;

struct MenuItem {
    UINT flags = MF_STRING;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT id = 0;
    std::string text;
    MenuData* popup = nullptr;  // owned
};

struct MenuData {
    std::vector<MenuItem> items;
    MenuData* parent = nullptr;
    ~MenuData();
};

// A menu resource, for RegisterMenuResource.
struct MenuTemplateItem {
    std::string text;
    UINT id = 0;
    UINT flags = MF_STRING;
    std::vector<MenuTemplateItem> popup;
};
namespace menu {
inline MenuTemplateItem Item(const char* text, UINT id, UINT flags = MF_STRING) { return {text, id, flags, {}}; }
inline MenuTemplateItem Separator() { return {"", 0, MF_SEPARATOR, {}}; }
inline MenuTemplateItem Popup(const char* text, std::vector<MenuTemplateItem> items) {
    return {text, 0, MF_POPUP, std::move(items)};
}
}  // namespace menu
void RegisterMenuResource(UINT id, std::vector<MenuTemplateItem> bar);

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The menu object of a handle (one per menu, living as long as the menu).
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL LoadMenu(UINT nIDResource);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Frees the menu unless it has become a popup of another menu, which then owns it.
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    // Replaces the item; a popup item given MF_STRING without MF_POPUP keeps its popup.
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);

    // The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED; MF_CHECKED, MF_UNCHECKED), or
    // (UINT)-1 when there is no such item. By command, popups are searched too.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;  // (UINT)-1 for a popup, 0 for a separator
    CMenu* GetSubMenu(int nPos) const;

    // Shows the menu at (x, y) in screen pixels. The chosen command is posted to pWnd as
    // WM_COMMAND, so it arrives after the menu has closed; with TPM_RETURNCMD it is returned.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const CRect* lpRect = nullptr);

private:
    bool m_owned = false;
    bool m_temporary = false;
};

// Keeps a window's Qt menu bar in step with its menu tree.
struct MenuBarSync {
    static void Install(CWnd* wnd, CMenu* menu);
    static void Refresh(CWnd* wnd);
    static QWidget* MenuBarOf(CWnd* wnd);
};

// The item of a menu by position or by command (popups searched), or null.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags);
