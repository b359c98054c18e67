#pragma once
// The plume of kelmora-run's --plume, checked against the model before anything is calculated.
#include <string>

class CLandfillModel;

// The index of the contaminant a name (in any case) or an index names; -1 when it names none
// or one the model does not include, after the included ones are listed.
int ChooseContaminant(const CLandfillModel& model, const std::string& wanted);

// True, with the contaminant and year said, when the model's plume settings can be run; else
// false after the engine's refusal, which for a year names the years the run can map.
bool PlumeSettingsHold(const CLandfillModel& model);
