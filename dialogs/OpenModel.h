#pragma once
// The model the program has open. The barrier and drainage dialogs are handed only a phase and
// check and justify their changes against the model that holds it; the application object
// registers its model when it is made, so the dialogs need not know the application.
class CLandfillModel;

// The registered model; a model of its own, empty, while none is registered.
CLandfillModel& OpenModel();
void SetOpenModel(CLandfillModel* model);
