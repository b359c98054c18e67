#pragma once
// The input dialog behind each link of the phase view, run modally on the live model; the
// phase links work on the model's current phase. Returns the dialog's result.
#include "app/PhaseLink.h"
#include "platform/WinTypes.h"

class CLandfillModel;

INT_PTR RunComponentDialog(PhaseLink link, CLandfillModel& model);
