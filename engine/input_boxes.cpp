#include "engine/input_boxes.h"

#include "engine/number_rules.h"

namespace footing {

std::string InputRuleBroken(const InputBox& box, double value, std::string_view text) {
    if (box.Admits(value)) {
        return {};
    }
    const std::string bound = NumberText(box.bound) + " " + std::string(box.unit);
    const std::string rule = box.boundIncluded ? "must be " + bound + " or more"
                                               : "must be more than " + bound;
    return std::string(box.symbol.name()) + " " + rule + " (read " + NumberText(value) +
           " from \"" + std::string(text) + "\")";
}

}  // namespace footing
