#pragma once

#include "project/project_data.h"

namespace footing::ui {

/// The project's fields as the user last gave them, kept in the user's settings (group
/// "project", one key per field), so that the next sheet starts from them; blank before
/// the first.
///
///     StoreProject({.project = "Clinic"});
///     StoredProject().project;   // "Clinic", in this run and the next
footing::project::ProjectData StoredProject();
void StoreProject(const footing::project::ProjectData& project);

}  // namespace footing::ui
