#pragma once
// The kinds of engineered barrier. The codes are the ones the model files store.

enum class LinerType : int {
    None = 0,
    Mineral = 1,
    DoubleMineral = 2,
    Composite = 3,          // geomembrane on a mineral layer
    Geomembrane = 4,        // geomembrane on the unsaturated zone
    DoubleGeomembrane = 5,  // two geomembranes with the liner drainage between them
    DoubleComposite = 6,
};

// Types whose mineral layer lies in the contaminant's path, so the run keeps base-of-liner results.
constexpr bool HasMineralLayer(LinerType t) {
    return t == LinerType::Mineral || t == LinerType::DoubleMineral || t == LinerType::Composite ||
           t == LinerType::DoubleComposite;
}

// Types with a second mineral layer, which the contaminant crosses instead of the first.
constexpr bool HasLowerMineralLayer(LinerType t) {
    return t == LinerType::DoubleMineral || t == LinerType::DoubleComposite;
}

constexpr bool HasGeomembrane(LinerType t) { return t >= LinerType::Composite && t <= LinerType::DoubleComposite; }

// Types with a drainage layer inside the barrier.
constexpr bool HasLinerDrainage(LinerType t) {
    return t == LinerType::DoubleMineral || t == LinerType::DoubleGeomembrane || t == LinerType::DoubleComposite;
}
