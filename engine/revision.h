#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/texts.h"

namespace footing {

/// The five places where a pass asks for a thicker pad: the two over-reinforcement checks
/// of the flexural design, then shear, punching and anchorage.
enum class RevisionSite { OverReinforcement, NeutralAxis, Shear, Punching, Anchorage };

/// The sites in the order a pass reaches them.
inline constexpr std::array<RevisionSite, 5> kRevisionSites = {
    RevisionSite::OverReinforcement, RevisionSite::NeutralAxis, RevisionSite::Shear,
    RevisionSite::Punching, RevisionSite::Anchorage};

/// The prompt of each site, in the order of kRevisionSites: both over-reinforcement checks
/// ask with the same text.
inline constexpr std::array<std::string_view, 5> kRevisionPrompts = {
    texts::kOverReinforced, texts::kOverReinforced, texts::kShearUnsafe, texts::kPunchUnsafe,
    texts::kBondUnsafe};

/// The prompt the thickness question of a site asks with.
///
///     RevisionPrompt(RevisionSite::Shear)   // " shear is unsafe increase R/c thickness"
constexpr std::string_view RevisionPrompt(RevisionSite site) {
    return kRevisionPrompts[static_cast<std::size_t>(site)];
}

/// How a stage of a pass ends: empty when the pass goes on, or the site of the check that
/// asks for a thicker pad.
using Revision = std::optional<RevisionSite>;

}  // namespace footing
