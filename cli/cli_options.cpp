#include "cli/cli_options.h"

#include <filesystem>
#include <utility>

#include "engine/input_boxes.h"
#include "files/replaced_file.h"

namespace footing::cli {

CliOptions::CliOptions() {
    // The input boxes start with the texts the window shows when it opens.
    for (const InputBox& box : kInputBoxes) {
        Text(box.slot) = box.defaultText;
    }
}

namespace {

// Each option that names a file or folder to write, and what it puts there.
struct OutputOption {
    std::string_view option;
    std::string_view holds;
    std::optional<std::string> CliOptions::*path;
    bool folder;
};

constexpr std::array<OutputOption, 7> kOutputOptions = {{
    {"--dxf", "the drawing", &CliOptions::dxfFile, false},
    {"--dxf-dir", "drawings", &CliOptions::dxfDirectory, true},
    {"--sheet-html", "the sheet", &CliOptions::sheetHtmlFile, false},
    {"--sheet-pdf", "the sheet", &CliOptions::sheetPdfFile, false},
    {"--bbs", "the bar schedule", &CliOptions::bbsFile, false},
    {"--xlsx", "the workbook", &CliOptions::xlsxFile, false},
    {"--layout", "the layout plan", &CliOptions::layoutFile, false},
}};

// The file a path names, however it is spelt ("a.csv", "./a.csv", "dir/../a.csv").
std::filesystem::path SameFileKey(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
    return canonical.empty() ? std::filesystem::path(path) : canonical;
}

// The outputs that would write over another output, or over the schedule they read.
std::optional<std::string> OverlappingOutput(const CliOptions& options,
                                             const std::vector<Output>& outputs) {
    std::vector<std::pair<std::string, std::filesystem::path>> taken;
    if (options.scheduleFile && *options.scheduleFile != "-") {
        taken.emplace_back("--schedule", SameFileKey(*options.scheduleFile));
    }
    for (const Output& output : outputs) {
        const std::filesystem::path key = SameFileKey(output.path);
        for (const auto& [option, other] : taken) {
            if (key == other) {
                return std::string(output.option) + " would write over the file of " + option +
                       ", \"" + output.path + "\": give each its own";
            }
        }
        taken.emplace_back(output.option, key);
    }
    return std::nullopt;
}

}  // namespace

std::vector<Output> OutputsOf(const CliOptions& options) {
    std::vector<Output> outputs;
    for (const OutputOption& output : kOutputOptions) {
        if (const std::optional<std::string>& path = options.*output.path) {
            outputs.push_back({output.option, output.holds, *path, output.folder});
        }
    }
    return outputs;
}

std::optional<std::string> UnwritableOutput(const CliOptions& options) {
    const std::vector<Output> outputs = OutputsOf(options);
    for (const Output& output : outputs) {
        const files::WriteError why = output.folder ? files::CanWriteInto(output.path)
                                                    : files::ReplacedFile::CanWrite(output.path);
        if (why) {
            return "cannot write " + std::string(output.holds) +
                   (output.folder ? " into \"" : " to \"") + output.path + "\": " + *why;
        }
    }
    return OverlappingOutput(options, outputs);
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
