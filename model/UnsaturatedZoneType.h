#pragma once
// How the unsaturated zone carries the flux. The codes are the ones the model files store.

enum class UnsaturatedZoneType : int {
    SinglePorosity = 1,  // the flux over one porosity gives the pore velocity
    DualPorosity = 2,    // the matrix carries the flux up to a limit, the fissures the excess
};
