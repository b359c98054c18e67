#pragma once
// A test's own dialog template, registered for the life of the object, so that the tests that
// look at every registered template see only the program's.
#include "platform/DialogTemplate.h"

class ScopedDialogTemplate {
public:
    explicit ScopedDialogTemplate(const DialogTemplate& t) : m_id(t.id) { RegisterDialogTemplate(t); }
    ~ScopedDialogTemplate() { UnregisterDialogTemplate(m_id); }
    ScopedDialogTemplate(const ScopedDialogTemplate&) = delete;
    ScopedDialogTemplate& operator=(const ScopedDialogTemplate&) = delete;

private:
    UINT m_id;
};
