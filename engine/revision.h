#pragma once

#include <optional>

namespace footing {

/// The places where a pass asks for a thicker pad, one for each row of kDesignChecks and
/// in its order: the two over-reinforcement checks of the flexural design, then shear,
/// punching and anchorage.
enum class RevisionSite { OverReinforcement, NeutralAxis, Shear, Punching, Anchorage };

/// How a stage of a pass ends: empty when the pass goes on, or the site of the check that
/// asks for a thicker pad.
using Revision = std::optional<RevisionSite>;

}  // namespace footing
