/*
 * Sends each modal request to the installed handler or, with none installed, to the runner
 * registered for its kind.
 */
#include "platform/ModalSeam.h"

#include <map>

namespace {

// Built on first use, so a static initialiser elsewhere, such as the print preview's, can register
// before main.
std::map<ModalKind, ModalRunner>& Runners() {
    static std::map<ModalKind, ModalRunner> r;
    return r;
}

class ProgramHandler : public ModalHandler {
public:
    void Run(ModalRequest& request) override {
        auto it = Runners().find(request.kind);
        // A kind without a runner returns with the result still as the caller set it.
        if (it != Runners().end()) it->second(request);
    }
};

ModalHandler* g_handler = nullptr;

}  // namespace

const char* ModalKindName(ModalKind kind) {
    switch (kind) {
    case ModalKind::Dialog: return "dialog";
    case ModalKind::MessageBox: return "message box";
    case ModalKind::ContextMenu: return "context menu";
    case ModalKind::FileDialog: return "file dialog";
    case ModalKind::PrintPreview: return "print preview";
    }
    return "interaction";
}

ModalHandler& CurrentModalHandler() {
    static ProgramHandler program;
    return g_handler ? *g_handler : program;
}

// Not owned: the handler must live until it is replaced.
void SetModalHandler(ModalHandler* handler) { g_handler = handler; }
ModalHandler* InstalledModalHandler() { return g_handler; }

void RegisterModalRunner(ModalKind kind, ModalRunner runner) { Runners()[kind] = std::move(runner); }
