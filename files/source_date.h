#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace footing::files {

/// The latest time a file may be dated with: 9999-12-31 23:59:59 UTC, the last a PDF's or a
/// workbook's four-digit year can write.
inline constexpr std::int64_t kLatestSourceDate = 253402300799;

/// The date a file written now is to carry instead of the time now, so that two runs on the
/// same inputs write the same bytes: the environment's SOURCE_DATE_EPOCH, whole seconds since
/// 1970-01-01 00:00:00 UTC, as reproducible builds set it. Nothing when it is unset, or is
/// anything but digits alone up to kLatestSourceDate; the writer then dates the file now.
///
///     SOURCE_DATE_EPOCH=1700000000   SourceDate() == 1700000000   (2023-11-14 22:13:20 UTC)
///     SOURCE_DATE_EPOCH=" 17"        SourceDate() == std::nullopt
inline std::optional<std::int64_t> SourceDate() {
    const char* set = std::getenv("SOURCE_DATE_EPOCH");
    if (set == nullptr || *set == '\0') {
        return std::nullopt;
    }
    std::int64_t seconds = 0;
    for (const char c : std::string_view(set)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        seconds = seconds * 10 + (c - '0');
        // Checked at each digit, so the sum never grows past what it holds.
        if (seconds > kLatestSourceDate) {
            return std::nullopt;
        }
    }
    return seconds;
}

}  // namespace footing::files
