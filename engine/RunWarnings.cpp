/*
 * Turns the raised warning flags of a run into one message, joining their language-table texts in
 * flag order.
 */
#include "engine/RunWarnings.h"

#include "engine/RunContext.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"

void AppendParagraphBreak(std::string& text) {
    if (!text.empty()) text += "\n\n";
}

bool BuildRunWarnings(const CRunContext& run, std::string& text) {
    // Indexed by RunWarning, so the entries must keep the enum's order; one left out would still
    // compile, as text id 0.
    static constexpr int kTexts[kRunWarningCount] = {kTextRunWarnBreakoutHeadLowered, kTextRunWarnFieldCapacityLowered,
                                                     kTextRunWarnBarrierHeadLimit,    kTextRunWarnLowerLinerHeadLimit,
                                                     kTextRunWarnAquiferFlow,         kTextRunWarnLeakageFell};
    // Whatever the caller's string held is dropped, and the first paragraph gets no break because
    // the text is empty.
    text.clear();
    bool raised = false;
    for (int w = 0; w < kRunWarningCount; ++w) {
        if (!run.m_runWarnings[static_cast<size_t>(w)]) continue;
        raised = true;
        AppendParagraphBreak(text);
        text += theLanguageTable.Lookup(kTexts[w]);
        // The aquifer-flow warning is one sentence in three texts.
        if (w == kWarnAquiferFlow)
            text += theLanguageTable.Lookup(kTextRunWarnAquiferFlowZone) +
                    theLanguageTable.Lookup(kTextRunWarnAquiferFlowAdded);
    }
    return raised;
}
