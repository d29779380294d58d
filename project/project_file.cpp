/*
 * Parses a project file's TOML into ProjectData by matching each top-level key against
 * kProjectFields and storing through that field's member pointer. Quoted strings are kept as
 * given, and TOML dates are formatted as YYYY-MM-DD. The first parse error, unknown key or value
 * of another kind ends the read. Its message is prefixed with the name and line, and fields stored
 * before it stay in data.
 */
#include "project/project_file.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace footing::project {

namespace {

// Gives the key list for the unknown-key message: "project, client, ..., number".
std::string Keys() {
    std::string keys;
    for (const ProjectField& field : kProjectFields) {
        keys += (keys.empty() ? "" : ", ") + std::string(field.key);
    }
    return keys;
}

std::string Where(std::string_view name, const toml::source_region& source) {
    // For example "clinic.toml:3: ".
    return std::string(name) + ":" + std::to_string(source.begin.line) + ": ";
}

// A date as the title block prints it: 2026-12-01.
std::string DateText(const toml::date& date) {
    // Each part is zero-padded to its width: 2026, 12 and 1 give "2026-12-01".
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                  static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
    return text;
}

}  // namespace

ProjectFileRead ReadProjectText(std::string_view text, std::string_view name) {
    ProjectFileRead read;
    toml::table table;
    try {
        // Malformed text throws here, including a key given twice, so the loop sees each key once.
        table = toml::parse(text, name);
    } catch (const toml::parse_error& error) {
        read.error = Where(name, error.source()) + std::string(error.description());
        return read;
    }
    for (const auto& [key, node] : table) {
        const std::string_view spelled = key.str();
        const auto field =
            std::find_if(kProjectFields.begin(), kProjectFields.end(),
                         [&](const ProjectField& known) { return known.key == spelled; });
        if (field == kProjectFields.end()) {
            // The line of the key itself, with every known key listed so the user can see the
            // spelling.
            read.error = Where(name, key.source()) + "unknown key \"" + std::string(key.str()) +
                         "\" (the keys are " + Keys() + ")";
            return read;
        }
        if (const auto* value = node.as_string()) {
            // Stores through the member pointer: "engineer" writes read.data.engineer.
            read.data.*field->member = value->get();
        } else if (const auto* date = node.as_date()) {
            read.data.*field->member = DateText(date->get());
        } else {
            read.error = Where(name, node.source()) + "\"" + std::string(key.str()) +
                         "\" needs a text in quotes";
            return read;
        }
    }
    return read;
}

ProjectFileRead ReadProjectFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::error_code ignored;
    // A folder is refused explicitly as well, since opening the stream alone need not fail for
    // one.
    if (!file || std::filesystem::is_directory(path, ignored)) {
        return {.data = {}, .error = "cannot read the project file \"" + path.string() + "\""};
    }
    std::ostringstream text;
    // The whole file is read at once and handed to the text parser under the path's name.
    text << file.rdbuf();
    return ReadProjectText(text.str(), path.string());
}

}  // namespace footing::project
