/*
 * Keeps menus as trees of MenuData and mirrors them into Qt menus. CMenu is a handle on a tree
 * node: it owns a tree it created, loaded or attached, while objects from FromHandle only refer to
 * one. Editing through CMenu changes the tree alone; MenuBarSync::Refresh carries the change to
 * the Qt bar, and a popup is filled again when it opens. A choice in the bar is posted to the
 * owner window as WM_COMMAND, whereas a context menu runs modally and returns the chosen id to
 * TrackPopupMenu.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <map>

#include "platform/ModalSeam.h"
#include "platform/Wnd.h"

namespace {

std::map<UINT, std::vector<MenuTemplateItem>>& Resources() {
    // Made on first use, so it also works for registrations during static initialisation.
    static std::map<UINT, std::vector<MenuTemplateItem>> r;
    return r;
}

// One menu object per handle for FromHandle; removed when the menu goes.
std::map<MenuData*, std::unique_ptr<CMenu>>& Temporaries() {
    // Never freed, so that menus destroyed while the program exits can still remove their entries.
    static auto* t = new std::map<MenuData*, std::unique_ptr<CMenu>>;
    return *t;
}

// Copies the template in depth, so each loaded menu can be changed without touching the resource
// or other menus loaded from it.
void Fill(MenuData* m, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& t : items) {
        MenuItem item;
        item.flags = t.flags;
        item.id = t.id;
        item.text = t.text;
        if (t.flags & MF_POPUP) {
            item.popup = new MenuData;
            item.popup->parent = m;
            Fill(item.popup, t.popup);
        }
        m->items.push_back(std::move(item));
    }
}

// Searches depth first in item order and returns the first match. Popups and separators never
// match by id. The pointer leads into an items vector and holds only until that vector changes.
MenuItem* FindByCommand(MenuData* m, UINT id) {
    for (MenuItem& item : m->items) {
        if (item.popup) {
            if (MenuItem* found = FindByCommand(item.popup, id)) return found;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// With MF_POPUP the id argument is really a menu handle, and the popup becomes part of parent's
// tree, which frees it from then on.
MenuItem MakeItem(UINT nFlags, UINT_PTR nIDNewItem, const char* text, MenuData* parent) {
    MenuItem item;
    // MF_BYPOSITION says how an item is addressed and is no state of the item.
    item.flags = nFlags & ~(MF_BYPOSITION);
    item.text = text ? text : "";
    if (nFlags & MF_POPUP) {
        item.popup = reinterpret_cast<MenuData*>(nIDNewItem);
        if (item.popup) item.popup->parent = parent;
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    return item;
}

}  // namespace

// Takes all popups below with it. Erasing the entry also deletes the CMenu that FromHandle gave
// out, so such pointers are valid only as long as their menu.
MenuData::~MenuData() {
    for (MenuItem& item : items) delete item.popup;
    Temporaries().erase(this);
}

// A later registration replaces an earlier one; menus already loaded are copies and stay as they
// are.
void RegisterMenuResource(UINT id, std::vector<MenuTemplateItem> bar) { Resources()[id] = std::move(bar); }

MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags) {
    if (!menu) return nullptr;
    // A position counts in this menu only, whereas a command is looked for in its popups too. A
    // negative position cast to UINT becomes huge and so finds nothing.
    if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
    return FindByCommand(menu, item);
}

CMenu::~CMenu() {
    if (m_owned) DestroyMenu();
}

// Gives the same object for the same handle each time. It is not marked as owner, so deleting it
// leaves the menu alone.
CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    auto& t = Temporaries();
    auto it = t.find(hMenu);
    if (it != t.end()) return it->second.get();
    auto made = std::make_unique<CMenu>();
    made->m_hMenu = hMenu;
    made->m_temporary = true;
    CMenu* p = made.get();
    t[hMenu] = std::move(made);
    return p;
}

// Takes ownership, and refuses when this object already has a menu.
BOOL CMenu::Attach(HMENU hMenu) {
    if (m_hMenu || !hMenu) return FALSE;
    m_hMenu = hMenu;
    m_owned = true;
    return TRUE;
}

// Ownership passes to the caller; the destructor will no longer free the menu.
HMENU CMenu::Detach() {
    HMENU m = m_hMenu;
    m_hMenu = nullptr;
    m_owned = false;
    return m;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    auto it = Resources().find(nIDResource);
    // An unknown id or a menu already present fails and changes nothing.
    if (it == Resources().end() || m_hMenu) return FALSE;
    m_hMenu = new MenuData;
    m_owned = true;
    Fill(m_hMenu, it->second);
    return TRUE;
}

BOOL CMenu::CreateMenu() {
    if (m_hMenu) return FALSE;
    m_hMenu = new MenuData;
    m_owned = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    HMENU m = m_hMenu;
    m_hMenu = nullptr;
    m_owned = false;
    // A popup inside another menu belongs to that menu and only the handle is dropped. So a local
    // CMenu whose popup was appended to a bar with MF_POPUP can go out of scope while the popup
    // lives on in the bar.
    if (!m->parent) delete m;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    if (!m_hMenu) return FALSE;
    m_hMenu->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem, m_hMenu));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    if (!m_hMenu) return FALSE;
    size_t at = m_hMenu->items.size();
    if (nFlags & MF_BYPOSITION) {
        // A position past the end appends: 9 in a menu of 3 items becomes 3.
        at = std::min<size_t>(nPosition, m_hMenu->items.size());
    } else {
        // Unlike FindMenuItem, a command is sought at this level only. With duplicates the last
        // one counts, and an unknown id leaves the append position.
        for (size_t i = 0; i < m_hMenu->items.size(); ++i)
            if (!m_hMenu->items[i].popup && m_hMenu->items[i].id == nPosition) at = i;
    }
    m_hMenu->items.insert(m_hMenu->items.begin() + static_cast<long>(at),
                          MakeItem(nFlags, nIDNewItem, lpszNewItem, m_hMenu));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    MenuItem* item = FindMenuItem(m_hMenu, nPosition, nFlags);
    if (!item) return FALSE;
    if (item->popup && !(nFlags & MF_POPUP)) {
        // A popup title given new text keeps its popup.
        item->text = lpszNewItem ? lpszNewItem : "";
        // MF_POPUP is put back because the caller's flags lack it while the item still holds a
        // popup.
        item->flags = (nFlags & ~(MF_BYPOSITION | MF_SEPARATOR)) | MF_POPUP;
        return TRUE;
    }
    // The parent is needed for MakeItem, which enters it in a new popup. Found by position, the
    // item lies in this menu itself.
    MenuData* parent = m_hMenu;
    if (!(nFlags & MF_BYPOSITION)) {
        // The parent of an item found by command may be a popup.
        std::vector<MenuData*> todo{m_hMenu};
        while (!todo.empty()) {
            MenuData* m = todo.back();
            todo.pop_back();
            for (MenuItem& i : m->items) {
                // Compared by address, as ids may repeat in the tree.
                if (&i == item) parent = m;
                if (i.popup) todo.push_back(i.popup);
            }
        }
    }
    // The replaced popup is freed unless the caller passes the same one again, which would
    // otherwise be put back after its deletion.
    if (item->popup && (nFlags & MF_POPUP) && reinterpret_cast<MenuData*>(nIDNewItem) != item->popup)
        delete item->popup;
    *item = MakeItem(nFlags, nIDNewItem, lpszNewItem, parent);
    return TRUE;
}

// Takes out an item of this level without freeing its popup. A popup can be removed by position
// only, since the command test passes over popups.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    if (!m_hMenu) return FALSE;
    for (size_t i = 0; i < m_hMenu->items.size(); ++i) {
        bool match =
            (nFlags & MF_BYPOSITION) ? i == nPosition : (!m_hMenu->items[i].popup && m_hMenu->items[i].id == nPosition);
        if (match) {
            // Without a parent the popup is a tree of its own again, so DestroyMenu on it really
            // deletes it.
            if (m_hMenu->items[i].popup) m_hMenu->items[i].popup->parent = nullptr;
            m_hMenu->items.erase(m_hMenu->items.begin() + static_cast<long>(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    MenuItem* item = FindMenuItem(m_hMenu, nPosition, nFlags | MF_BYPOSITION * 0);
    // Noted before RemoveMenu erases the item that holds it; null for a plain command.
    MenuData* popup = item ? item->popup : nullptr;
    if (!RemoveMenu(nPosition, nFlags)) return FALSE;
    delete popup;
    return TRUE;
}

// nEnable carries both the way to address the item and its new state; with neither grey nor
// disabled bit the item becomes enabled. Returns the former bits, or -1 when there is no such
// item.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    MenuItem* item = FindMenuItem(m_hMenu, nIDEnableItem, nEnable);
    if (!item) return static_cast<UINT>(-1);
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    MenuItem* item = FindMenuItem(m_hMenu, nIDCheckItem, nCheck);
    if (!item) return static_cast<UINT>(-1);
    UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    MenuItem* item = FindMenuItem(m_hMenu, nID, nFlags);
    if (!item) return static_cast<UINT>(-1);
    UINT state = item->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    // The number of items goes above the low byte: a popup of 3 items adds 0x300.
    if (item->popup) state |= static_cast<UINT>(item->popup->items.size()) << 8;
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const {
    MenuItem* item = FindMenuItem(m_hMenu, nIDItem, nFlags);
    // A missing item gives an empty text and length 0, just as an item without text does.
    text = item ? CString(item->text) : CString();
    return text.GetLength();
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? static_cast<int>(m_hMenu->items.size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const {
    MenuItem* item = FindMenuItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // The popup test comes first, so the placeholder of a maximised child gives -1 although it is
    // flagged as a separator too.
    if (!item || item->popup) return static_cast<UINT>(-1);
    return (item->flags & MF_SEPARATOR) ? 0 : item->id;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    MenuItem* item = FindMenuItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // The object is owned by the table behind FromHandle; callers must not delete it.
    return item && item->popup ? FromHandle(item->popup) : nullptr;
}

// ---- Qt side ----

namespace {

QString QtText(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The menu tree a Qt popup shows.
constexpr const char* kMenuDataProperty = "kelmoraMenuData";

void FillQMenu(QMenu* q, MenuData* m, QPointer<QWidget> owner, bool post);

void AddItem(QWidget* target, const MenuItem& item, QPointer<QWidget> owner, bool post) {
    auto* asMenu = qobject_cast<QMenu*>(target);
    auto* asBar = qobject_cast<QMenuBar*>(target);
    bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    // Tested before popup, so an item flagged as both, the system menu of a maximised child,
    // appears as a mere separator.
    if (item.flags & MF_SEPARATOR) {
        if (asMenu)
            asMenu->addSeparator();
        else if (asBar)
            asBar->addSeparator();
        return;
    }
    if (item.popup) {
        auto* sub = new QMenu(QtText(item.text), target);
        MenuData* data = item.popup;
        sub->setProperty(kMenuDataProperty, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
        // The popup is filled now, so that its actions exist from the start, and again on each
        // opening, so that edits made since then show.
        QObject::connect(sub, &QMenu::aboutToShow, sub,
                         [sub, data, owner, post] { FillQMenu(sub, data, owner, post); });
        FillQMenu(sub, data, owner, post);
        QAction* a = asMenu ? asMenu->addMenu(sub) : asBar->addMenu(sub);
        a->setEnabled(enabled);
        return;
    }
    QAction* a = new QAction(QtText(item.text), target);
    a->setData(item.id);
    a->setEnabled(enabled);
    if (item.flags & MF_CHECKED) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // Only bars post. For a context menu, exec returns the action and RunContextMenu reads its id.
    if (post) {
        UINT id = item.id;
        // The id is copied because the item may be gone when the action fires. If the owner widget
        // has been destroyed, nothing is posted.
        QObject::connect(a, &QAction::triggered, a, [owner, id] {
            if (CWnd* w = owner ? CWnd::FromHandle(owner.data()) : nullptr) w->PostMessage(WM_COMMAND, id, 0);
        });
    }
    target->addAction(a);
}

// The Qt actions still stand for the items: the same separators, popups of the same menus and
// commands of the same ids, in the same order.
bool SameShape(const QList<QAction*>& actions, const MenuData* m) {
    if (static_cast<size_t>(actions.size()) != m->items.size()) return false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        const QAction* a = actions[static_cast<qsizetype>(i)];
        // The same order of tests as in AddItem; otherwise the placeholder would never match its
        // separator and each refresh would rebuild the bar.
        if ((item.flags & MF_SEPARATOR) != 0) {
            if (!a->isSeparator()) return false;
        } else if (item.popup) {
            // Only the identity of the popup is compared here. Its contents are compared in
            // UpdateActions, so a change inside one popup does not rebuild the whole bar.
            if (!a->menu() ||
                a->menu()->property(kMenuDataProperty).value<quintptr>() != reinterpret_cast<quintptr>(item.popup))
                return false;
        } else if (a->isSeparator() || a->menu() || a->data().toUInt() != item.id) {
            return false;
        }
    }
    return true;
}

// Texts, greying and check marks put on the actions there are, so that a menu open meanwhile
// stays open; a popup whose items changed otherwise is filled again.
void UpdateActions(const QList<QAction*>& actions, MenuData* m, QPointer<QWidget> owner, bool post) {
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        QAction* a = actions[static_cast<qsizetype>(i)];
        if (item.flags & MF_SEPARATOR) continue;
        a->setText(QtText(item.text));
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (QMenu* sub = a->menu()) {
            if (SameShape(sub->actions(), item.popup))
                UpdateActions(sub->actions(), item.popup, owner, post);
            else
                FillQMenu(sub, item.popup, owner, post);
            continue;
        }
        const bool checked = (item.flags & MF_CHECKED) != 0;
        // An action is checkable only while its item is checked; otherwise Qt would tick an
        // unchecked item by itself on a click.
        a->setCheckable(checked);
        a->setChecked(checked);
    }
}

void FillQMenu(QMenu* q, MenuData* m, QPointer<QWidget> owner, bool post) {
    // Old menus and actions are deleted later, because this can run from a signal of the very menu
    // being refilled.
    for (QMenu* old : q->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    for (QAction* a : q->actions()) {
        q->removeAction(a);
        // The action of a submenu belongs to that submenu and goes with it, so only actions owned
        // by q are deleted here.
        if (a->parent() == q) a->deleteLater();
    }
    for (const MenuItem& item : m->items) AddItem(q, item, owner, post);
}

struct BarState {
    // Becomes null by itself when the window takes the bar with it, and Refresh then does nothing.
    QPointer<QMenuBar> bar;
    HMENU menu = nullptr;
};

std::map<CWnd*, BarState>& Bars() {
    static std::map<CWnd*, BarState> b;
    return b;
}

void RunContextMenu(ModalRequest& request) {
    QMenu q;
    // No owner and no posting: the result goes back through the request, with 0 when the menu was
    // dismissed.
    FillQMenu(&q, request.menu->m_hMenu, QPointer<QWidget>(), false);
    QAction* chosen = q.exec(QPoint(request.point.x, request.point.y));
    request.result = chosen ? static_cast<int>(chosen->data().toUInt()) : 0;
}

struct Registration {
    // The runner is registered by constructing the static object below, before any context menu
    // can be asked for through this file.
    Registration() { RegisterModalRunner(ModalKind::ContextMenu, RunContextMenu); }
} g_registration;

}  // namespace

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const CRect*) {
    if (!m_hMenu) return FALSE;
    ModalRequest request;
    request.kind = ModalKind::ContextMenu;
    request.menu = this;
    request.point = CPoint(x, y);
    request.owner = pWnd;
    CurrentModalHandler().Run(request);
    UINT id = static_cast<UINT>(request.result);
    // With TPM_RETURNCMD the result is the chosen id, or 0 when nothing was chosen, and no message
    // is posted. Otherwise it is TRUE even for a dismissed menu.
    if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (id && pWnd && !(nFlags & TPM_NONOTIFY)) pWnd->PostMessage(WM_COMMAND, id, 0);
    return TRUE;
}

// Remembers which menu the window shows and makes the Qt bar at the first real menu. A null menu
// later keeps the bar but empties and hides it.
void MenuBarSync::Install(CWnd* wnd, CMenu* menu) {
    BarState& state = Bars()[wnd];
    state.menu = menu ? menu->m_hMenu : nullptr;
    if (!state.bar) {
        if (!menu) return;
        if (auto* main = qobject_cast<QMainWindow*>(wnd->m_hWnd)) {
            state.bar = main->menuBar();
        } else {
            state.bar = new QMenuBar(wnd->m_hWnd);
            if (QLayout* layout = wnd->m_hWnd->layout()) layout->setMenuBar(state.bar);
        }
        // Connected only when a bar is made. The lambda uses wnd merely as a key, so it does not
        // matter whether that object still exists.
        QObject::connect(wnd->m_hWnd, &QObject::destroyed, [wnd] { Bars().erase(wnd); });
    }
    Refresh(wnd);
}

void MenuBarSync::Refresh(CWnd* wnd) {
    auto it = Bars().find(wnd);
    if (it == Bars().end() || !it->second.bar) return;
    QMenuBar* bar = it->second.bar;
    QPointer<QWidget> owner(wnd->m_hWnd);
    // A change of state leaves the actions, and with them a menu the user has open, in place.
    if (it->second.menu && SameShape(bar->actions(), it->second.menu)) {
        UpdateActions(bar->actions(), it->second.menu, owner, true);
        return;
    }
    // Reached when items were added, removed or replaced, or when there is no menu: the bar is
    // emptied and built anew.
    for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    for (QAction* a : bar->actions()) {
        bar->removeAction(a);
        if (a->parent() == bar) a->deleteLater();
    }
    bar->setVisible(it->second.menu != nullptr);
    if (!it->second.menu) return;
    for (const MenuItem& item : it->second.menu->items) AddItem(bar, item, owner, true);
}

// Null for a window that has no bar or whose bar has been destroyed.
QWidget* MenuBarSync::MenuBarOf(CWnd* wnd) {
    auto it = Bars().find(wnd);
    return it == Bars().end() ? nullptr : it->second.bar.data();
}
