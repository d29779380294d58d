#include "cli/cli_options.h"

#include "engine/recording_view.h"

namespace footing::cli {

CliOptions::CliOptions() {
    // The input boxes start with the texts the window shows when it opens.
    for (std::size_t i = 0; i < kDefaultInputTexts.size(); ++i) {
        slotTexts[SlotIndex(Slot::Text1) + i] = kDefaultInputTexts[i];
    }
}

}  // namespace footing::cli
