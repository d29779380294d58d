#pragma once

#include <string_view>

// The system's own texts, exactly as the user sees them, blanks included.
namespace footing::texts {

inline constexpr std::string_view kReviseTitle = "INCREASE THICKNESS";
inline constexpr std::string_view kOverReinforced =
    "section is over reinforced increase R/c thickness";
inline constexpr std::string_view kShearUnsafe = " shear is unsafe increase R/c thickness";
inline constexpr std::string_view kPunchUnsafe = " punch is unsafe increase R/c thickness";
inline constexpr std::string_view kBondUnsafe = "Bond is unsafe increase R/c thickness";

inline constexpr std::string_view kShearSafe = "shear stress is safe ";
inline constexpr std::string_view kPunchSafe = "punch safe";
inline constexpr std::string_view kPunchUnsafeStatus = "punch unsafe";
inline constexpr std::string_view kAnchorageSafe = " Anchorage and flexural Bond stress is safe ";

inline constexpr std::string_view kFewBarsPrompt =
    "Note that number of bars must be at least 5 at meter";
inline constexpr std::string_view kFewBarsTitle =
    "note that number of bars must be at least 5 at meter";

/// The warning of a bar change whose bar the design's anchorage length does not anchor.
inline constexpr std::string_view kBarBondUnsafe = "Bond is unsafe for this bar diameter";
inline constexpr std::string_view kBarBondUnsafeTitle = "bond is unsafe for this bar diameter";

/// Why a run ends when the pad comes out no wider than the column (never shown in the window).
inline constexpr std::string_view kPadWithinColumn = "the pad does not reach beyond the column";

/// The text a design writes into the bar list: no blank, so it matches none of its items.
inline constexpr std::string_view kDesignBarText = "d=12mm";

}  // namespace footing::texts
