#pragma once

#include <optional>

#include "project/project_data.h"

class QWidget;

namespace footing::ui {

/// "Project": a modal dialog with one line edit per field of the title block (named by the
/// field's key, labelled by its label), filled from `current`. The fields as typed on OK,
/// nothing on Cancel.
///
///     if (auto project = AskProject(&form, StoredProject())) { StoreProject(*project); ... }
std::optional<footing::project::ProjectData> AskProject(
    QWidget* parent, const footing::project::ProjectData& current);

}  // namespace footing::ui
