/*
 * Looks up a message or command in a chain of message maps, from an object's own class towards its
 * base, and runs the handler it finds. It also shows the text of exceptions that GuardedCall has
 * caught.
 */
#include "platform/CmdTarget.h"

#include "platform/MessageBox.h"

const MessageEntry* MessageMap::FindMessage(UINT message) const {
    for (const MessageMap* m = this; m; m = m->m_base)
        for (const MessageEntry& e : m->m_entries)
            if (e.message == message) return &e;
    return nullptr;
}

const MessageEntry* MessageMap::FindControl(UINT message, int code, UINT id) const {
    // The derived class's map comes first, so its entry hides a base entry for the same control.
    for (const MessageMap* m = this; m; m = m->m_base)
        for (const MessageEntry& e : m->m_entries)
            if (e.message == message && e.code == code && id >= e.firstId && id <= e.lastId) return &e;
    return nullptr;
}

const MessageMap& CCmdTarget::ThisMessageMap() {
    static const MessageMap map(nullptr, {});
    return map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return &ThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const MessageMap* map = GetMessageMap();
    const MessageEntry* e = map ? map->FindControl(WM_COMMAND, nCode, nID) : nullptr;
    if (!e) return FALSE;
    LRESULT r = 0;
    // A handler that returns false counts as not handled.
    return e->call(this, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0, r) ? TRUE : FALSE;
}

void ReportException(const char* message, bool show) {
    if (show && message) AfxMessageBox(message, MB_OK);
}
