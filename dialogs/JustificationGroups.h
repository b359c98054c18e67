#pragma once
// The groups of inputs that carry a justification record, as the bits an input dialog passes to
// the justification dialog for the groups its OK changed: one mask of model groups, one of the
// groups of a phase.
#include <cstdint>

namespace JustificationGroups {

// Model groups (8 bits).
inline constexpr unsigned kAquiferGeometry = 0x01;
inline constexpr unsigned kAquiferHydraulics = 0x02;
inline constexpr unsigned kAquiferDispersion = 0x04;
inline constexpr unsigned kVerticalPathway = 0x08;
inline constexpr unsigned kVerticalRetardation = 0x10;
inline constexpr unsigned kVerticalDispersion = 0x20;
inline constexpr unsigned kInventory = 0x40;
inline constexpr unsigned kAquiferRetardation = 0x80;
inline constexpr unsigned kAllModelGroups = 0xFF;

// Phase groups (32 bits; the three highest carry no group).
inline constexpr std::uint32_t kGeometry = 0x1;
inline constexpr std::uint32_t kBarrierType = 0x2;
inline constexpr std::uint32_t kCompositeGeomembrane = 0x4;
inline constexpr std::uint32_t kCompositeMineral = 0x8;
inline constexpr std::uint32_t kDoubleMineralUpper = 0x10;
inline constexpr std::uint32_t kDoubleMineralLower = 0x20;
inline constexpr std::uint32_t kDoubleGeomembrane = 0x40;
inline constexpr std::uint32_t kPipedDrainSpacing = 0x80;
inline constexpr std::uint32_t kPipedBaseSlopes = 0x100;
inline constexpr std::uint32_t kPipedDrainFailure = 0x200;
inline constexpr std::uint32_t kBlanketDrainage = 0x400;
inline constexpr std::uint32_t kManagedHead = 0x800;
inline constexpr std::uint32_t kDrainageLayerHydraulics = 0x1000;
inline constexpr std::uint32_t kLinerDrainSpacing = 0x2000;
inline constexpr std::uint32_t kLinerBaseSlopes = 0x4000;
inline constexpr std::uint32_t kLinerDrainFailure = 0x8000;
inline constexpr std::uint32_t kLinerBlanketDrainage = 0x10000;
inline constexpr std::uint32_t kUnsaturatedRetardation = 0x20000;
inline constexpr std::uint32_t kInfiltration = 0x40000;
inline constexpr std::uint32_t kSingleGeomembrane = 0x80000;
inline constexpr std::uint32_t kMineralHydraulics = 0x100000;
inline constexpr std::uint32_t kMineralTransport = 0x200000;
inline constexpr std::uint32_t kSourceConcentrations = 0x400000;
inline constexpr std::uint32_t kUnsaturatedHydraulics = 0x800000;
inline constexpr std::uint32_t kUnsaturatedThickness = 0x1000000;
inline constexpr std::uint32_t kUnsaturatedDispersion = 0x2000000;
inline constexpr std::uint32_t kDoubleCompositeUpper = 0x4000000;
inline constexpr std::uint32_t kDoubleCompositeLower = 0x8000000;
inline constexpr std::uint32_t kLinerRetardation = 0x10000000;
inline constexpr std::uint32_t kAllPhaseGroups = 0xFFFFFFFF;

}  // namespace JustificationGroups
