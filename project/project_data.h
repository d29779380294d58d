#pragma once

#include <array>
#include <string>
#include <string_view>

namespace footing::project {

/// The project a sheet or drawing belongs to, as its title block states it. Every field is
/// free text as the engineer gives it; an empty field is left blank in the title block.
///
///     ProjectData data{.project = "Clinic, Block B", .engineer = "A. Hassan"};
///     for (const ProjectField& field : kProjectFields) std::cout << field.label;
struct ProjectData {
    std::string project;
    std::string client;
    std::string location;
    std::string engineer;
    std::string checker;
    std::string date;
    std::string revision;
    std::string number;  ///< the drawing or sheet number

    bool Empty() const {
        return project.empty() && client.empty() && location.empty() && engineer.empty() &&
               checker.empty() && date.empty() && revision.empty() && number.empty();
    }
};

/// One field of the title block: its key in a project file and in the user's settings, the
/// label the title block gives it, and where it is kept.
struct ProjectField {
    std::string_view key;
    std::string_view label;
    std::string ProjectData::*member;
};

/// The fields in the order the title block and the window's form list them; a new field is
/// a member above and a row here.
inline constexpr std::array<ProjectField, 8> kProjectFields = {{
    {"project", "Project", &ProjectData::project},
    {"client", "Client", &ProjectData::client},
    {"location", "Location", &ProjectData::location},
    {"engineer", "Engineer", &ProjectData::engineer},
    {"checker", "Checked", &ProjectData::checker},
    {"date", "Date", &ProjectData::date},
    {"revision", "Revision", &ProjectData::revision},
    {"number", "Number", &ProjectData::number},
}};

}  // namespace footing::project
