#include "ui/window_view.h"

#include <QString>

#include "engine/design_failure.h"
#include "runtime/form.h"

namespace footing::ui {

namespace {

using footing::Slot;

// The input box stands 300 twips from the screen's left and top edges.
constexpr int kAskLeft = 300;
constexpr int kAskTop = 300;

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string_view Name(Slot slot) {
    return footing::SlotName(slot);
}

bool IsTextBox(Slot slot) {
    return footing::SlotIndex(slot) >= footing::SlotIndex(Slot::Text1) &&
           footing::SlotIndex(slot) <= footing::SlotIndex(Slot::Text8);
}

// A run-time error of the form reaches the engine as the failure that ends the run.
template <typename Operation>
auto Reporting(Operation operation) {
    try {
        return operation();
    } catch (const footing::runtime::RuntimeError& error) {
        throw footing::DesignFailure(footing::FailureKind::ViewFailure, error.what());
    }
}

}  // namespace

std::string WindowView::GetSlotText(Slot slot) {
    return Reporting([&] {
        if (IsTextBox(slot)) {
            return FromQt(form_.text(Name(slot)));
        }
        if (slot == Slot::bars) {
            return FromQt(form_.editText(Name(slot)));
        }
        return FromQt(form_.caption(Name(slot)));
    });
}

void WindowView::SetSlotText(Slot slot, std::string_view text) {
    Reporting([&] {
        if (IsTextBox(slot)) {
            form_.setText(Name(slot), ToQt(text));
        } else if (slot == Slot::bars) {
            // Only the edit text: no row is chosen and the list's Click does not run.
            form_.setEditText(Name(slot), ToQt(text));
        } else {
            form_.setCaption(Name(slot), ToQt(text));
        }
    });
}

void WindowView::MarkSlotSafe(Slot slot) {
    Reporting([&] {
        form_.setBackStyle(Name(slot), footing::runtime::BackStyle::Opaque);
        form_.setBackColor(Name(slot), footing::runtime::Rgb{0, 255, 0});
    });
}

void WindowView::ShowSlot(Slot slot) {
    Reporting([&] { form_.setShown(Name(slot), true); });
}

std::string WindowView::AskThickness(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) {
    return Reporting([&] {
        return FromQt(
            form_.inputBox(ToQt(prompt), ToQt(title), ToQt(defaultText), kAskLeft, kAskTop));
    });
}

void WindowView::ShowWarning(std::string_view prompt, std::string_view title) {
    Reporting([&] { form_.messageBox(ToQt(prompt), ToQt(title)); });
}

}  // namespace footing::ui
