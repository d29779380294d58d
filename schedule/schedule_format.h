#pragma once

namespace footing::schedule {

/// How a footing schedule is written.
enum class ScheduleFormat { Markdown, Csv };

}  // namespace footing::schedule
