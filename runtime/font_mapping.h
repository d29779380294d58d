#pragma once

#include <QFont>
#include <QString>

#include "runtime/form_description.h"

namespace footing::runtime {

/// Pixels per point at 96 dpi: stored sizes are points, Qt sizes are set in pixels so the
/// layout stays put whatever the screen's dpi setting.
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

/// True when the text holds any Arabic letter, which the Latin fonts lack.
bool ContainsArabic(const QString& text);

/// The installed font that stands in for a stored one, sized in pixels. Text with Arabic
/// letters is shown with a font that has them.
QFont MappedFont(const FontSpec& stored, const QString& text = {});

}  // namespace footing::runtime
