#pragma once
// The links of the phase view: each one's label and its place over the pictures, in the view's
// order from the top.
#include <array>
#include <optional>

#include "language/TextIds.h"

enum class PhaseLink {
    Infiltration,
    Geometry,
    Inventory,
    Drainage,
    EngineeredBarrier,
    UnsaturatedZone,
    VerticalPathway,
    Aquifer,
};

struct PhaseLinkInfo {
    PhaseLink link;
    int textId;       // of its label
    int top, bottom;  // its rows over the pictures, in client pixels
    bool white;       // over a dark layer
};

namespace phase_link_detail {

// A switch without a default, so that a link added to the enum without its row does not compile.
constexpr PhaseLinkInfo Row(PhaseLink l) {
    using enum PhaseLink;
    switch (l) {
    case Infiltration: return {.link = l, .textId = kTextLinkInfiltration, .top = 52, .bottom = 82, .white = false};
    case Geometry: return {.link = l, .textId = kTextLinkLandfillGeometry, .top = 118, .bottom = 148, .white = false};
    case Inventory: return {.link = l, .textId = kTextLinkInventory, .top = 152, .bottom = 182, .white = false};
    case Drainage: return {.link = l, .textId = kTextLinkDrainage, .top = 252, .bottom = 282, .white = false};
    case EngineeredBarrier:
        return {.link = l, .textId = kTextLinkEngineeredBarrier, .top = 272, .bottom = 302, .white = true};
    case UnsaturatedZone:
        return {.link = l, .textId = kTextLinkUnsaturatedZone, .top = 321, .bottom = 351, .white = true};
    case VerticalPathway:
        return {.link = l, .textId = kTextLinkVerticalPathway, .top = 447, .bottom = 477, .white = true};
    case Aquifer: return {.link = l, .textId = kTextLinkAquifer, .top = 580, .bottom = 610, .white = true};
    }
    return {.link = l, .textId = 0, .top = 0, .bottom = 0, .white = false};  // a value that is no link
}

// The links' numbers run from 0 without a gap, so the first without a text ends the list.
constexpr int Count() {
    int n = 0;
    while (Row(static_cast<PhaseLink>(n)).textId != 0) ++n;
    return n;
}

}  // namespace phase_link_detail

// Every link in the view's order: the view's link i is kPhaseLinks[i].
inline constexpr auto kPhaseLinks = [] {
    std::array<PhaseLinkInfo, phase_link_detail::Count()> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = phase_link_detail::Row(static_cast<PhaseLink>(i));
    return rows;
}();

// The link at a place of the view; none for an index outside the links.
constexpr std::optional<PhaseLink> PhaseLinkAt(int index) {
    if (index < 0 || index >= static_cast<int>(kPhaseLinks.size())) return std::nullopt;
    return kPhaseLinks[static_cast<size_t>(index)].link;
}
