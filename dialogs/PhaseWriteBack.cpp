/*
 * Parks the old live phase in kept, so its file results and highlight outlast the assignment.
 */
#include "dialogs/PhaseWriteBack.h"

#include <utility>

#include "model/Phase.h"

void WritePhaseInputsBack(CPhase& live, const CPhase& copy) {
    if (&live == &copy) return;
    CPhase kept(std::move(live));
    live = copy;
    live.SwapFileResults(kept);
    live.m_highlighted = kept.m_highlighted;
}
