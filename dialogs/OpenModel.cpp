/*
 * Keeps one pointer it does not own; while that is null, callers share one static model.
 */
#include "dialogs/OpenModel.h"

#include "model/LandfillModel.h"

namespace {

CLandfillModel* g_openModel = nullptr;

}  // namespace

CLandfillModel& OpenModel() {
    if (g_openModel) return *g_openModel;
    static CLandfillModel none;
    return none;
}

void SetOpenModel(CLandfillModel* model) { g_openModel = model; }
