#pragma once
// Base of everything that receives commands: windows and the application object.
#include <exception>

#include "base/Exception.h"
#include "platform/MessageMap.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const MessageMap& ThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Handles command nID with notification nCode from this object's message map. Frames
    // override it to offer the command to their active view first.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);
};

// Runs program code called from the windowing layer: an _Exception or std::exception never
// leaves it; the message is shown when the exception asks for it. Returns false on an exception.
template <class F>
bool GuardedCall(F&& f);

void ReportException(const char* message, bool show);

template <class F>
bool GuardedCall(F&& f) {
    try {
        f();
        return true;
    } catch (const _Exception& e) {
        ReportException(e.message.c_str(), e.show);
    } catch (const std::exception& e) {
        ReportException(e.what(), true);
    }
    return false;
}
