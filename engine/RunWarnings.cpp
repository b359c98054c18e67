#include "engine/RunWarnings.h"

#include "engine/RunContext.h"
#include "language/LanguageTable.h"

void AppendParagraphBreak(std::string& text) {
    if (!text.empty()) text += "\n\n";
}

bool BuildRunWarnings(const CRunContext& run, std::string& text) {
    // text ids: 400003-400009, 400013
    static constexpr int kTexts[kRunWarningCount] = {400003, 400004, 400005, 400006, 400007, 400013};
    text.clear();
    bool raised = false;
    for (int w = 0; w < kRunWarningCount; ++w) {
        if (!run.m_runWarnings[static_cast<size_t>(w)]) continue;
        raised = true;
        AppendParagraphBreak(text);
        text += theLanguageTable.Lookup(kTexts[w]);
        // The aquifer-flow warning is one sentence in three texts.
        if (w == kWarnAquiferFlow) text += theLanguageTable.Lookup(400008) + theLanguageTable.Lookup(400009);
    }
    return raised;
}
