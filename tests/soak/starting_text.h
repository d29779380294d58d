#pragma once

#include <QString>
#include <string_view>

#include "ui/form1.h"

namespace footing::testing {

/// The text a control of the window starts with: a text box's default value.
inline QString StartingText(std::string_view control) {
    const footing::runtime::Control* found = footing::ui::FindForm1Control(control);
    return found != nullptr ? QString::fromUtf8(found->caption.data(),
                                                static_cast<qsizetype>(found->caption.size()))
                            : QString();
}

}  // namespace footing::testing
