#include "cli/cli_options.h"

#include "engine/input_boxes.h"

namespace footing::cli {

CliOptions::CliOptions() {
    // The input boxes start with the texts the window shows when it opens.
    for (const InputBox& box : kInputBoxes) {
        Text(box.slot) = box.defaultText;
    }
}

drawing::FootingDxfOptions DxfOptionsFrom(const CliOptions& options) {
    return {.scale = options.drawingScale,
            .foundingLevel = options.foundingLevel,
            .foundingDepth = options.site.foundingDepth,
            .project = options.project};
}

schedule::ScheduleSettings ScheduleSettingsFrom(const CliOptions& options) {
    schedule::ScheduleSettings settings;
    for (std::size_t i = 0; i < settings.defaults.size(); ++i) {
        settings.defaults[i] = options.Text(kInputBoxes[i].slot);
    }
    settings.format = options.scheduleFormat.value_or(ScheduleFormat::Markdown);
    settings.group = options.groupSchedule;
    settings.bars = {.row = options.barRow, .automatic = options.autoBars};
    settings.groupStep = options.groupStep;
    settings.dxfDirectory = options.dxfDirectory;
    settings.drawing = DxfOptionsFrom(options);
    settings.layoutFile = options.layoutFile;
    settings.loads = options.loads;
    settings.site = options.site;
    settings.bbsFile = options.bbsFile;
    settings.xlsxFile = options.xlsxFile;
    settings.scheduleFile = options.scheduleFile.value_or("");
    return settings;
}

}  // namespace footing::cli
