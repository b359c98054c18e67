/*
 * Gives classes a runtime record of name, factory and base, linked into a chain that can be walked
 * upwards. The macros declare and define one static record per class, and its address is the
 * identity of the class; names are not compared.
 */
#pragma once
// Classes the layer makes by name: a frame of a runtime class (CreateNewChild) or a view.
//   class CPlanFrame : public CMDIChildWnd { DECLARE_DYNCREATE(CPlanFrame) ... };
//   IMPLEMENT_DYNCREATE(CPlanFrame, CMDIChildWnd)
#include <cstring>

class CCmdTarget;

struct CRuntimeClass {
    const char* m_lpszClassName;
    // Null for classes declared with DECLARE_DYNAMIC, for which CreateObject returns null.
    CCmdTarget* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // A class counts as derived from itself; a null base gives false.
    bool IsDerivedFrom(const CRuntimeClass* base) const {
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base) return true;
        return false;
    }
};

#define RUNTIME_CLASS(cls) (const_cast<CRuntimeClass*>(&cls::class##cls))

// Members that follow the macro in the class are public.
#define DECLARE_DYNAMIC(cls)               \
public:                                    \
    static const CRuntimeClass class##cls; \
    const CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CCmdTarget* CreateObject();

#define IMPLEMENT_DYNAMIC(cls, base)                                           \
    const CRuntimeClass cls::class##cls = {#cls, nullptr, &base::class##base}; \
    const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }

// The class needs a default constructor, and the caller receives a new object to own.
#define IMPLEMENT_DYNCREATE(cls, base)                                                    \
    CCmdTarget* cls::CreateObject() { return new cls; }                                   \
    const CRuntimeClass cls::class##cls = {#cls, &cls::CreateObject, &base::class##base}; \
    const CRuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }
