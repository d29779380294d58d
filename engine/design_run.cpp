#include "engine/design_run.h"

#include <array>

#include "engine/design_flexure.h"
#include "engine/footing_inputs.h"
#include "engine/footing_results.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "engine/safety_checks.h"
#include "engine/size_footing.h"
#include "engine/texts.h"

namespace footing {

namespace {

// Ends the run when a value read from a box is one no footing can have.
void CheckInput(Slot box, double value, std::string_view text) {
    const InputBox& input = InputBoxOf(box);
    if (!input.Admits(value)) {
        throw DesignFailure(FailureKind::InvalidInput, InputRuleBroken(input, value, text));
    }
}

// Reads the boxes in the run's order (Text6 before Text5), showing bc and tc as it goes;
// then, all eight read, ends the run at the first that no footing can have.
FootingInputs ReadInputs(DesignView& view, const ValueTrail& trail) {
    struct Read {
        Slot box = Slot::Text1;
        std::string text;
        double value = 0;
    };
    std::array<Read, kInputBoxes.size()> reads;
    std::size_t count = 0;
    const auto read = [&](Slot slot, ObservedSymbol symbol) {
        std::string text = view.GetSlotText(slot);
        const double value = trail(symbol, ReadLeadingNumber(text)).value();
        reads.at(count++) = {slot, std::move(text), value};
        return value;
    };
    FootingInputs inputs;
    inputs.bc = read(Slot::Text1, "bc");
    view.SetSlotText(Slot::Label20, NumberText(inputs.bc));
    inputs.tc = read(Slot::Text2, "tc");
    view.SetSlotText(Slot::Label21, NumberText(inputs.tc));
    // The product is checked at once: an overflowing load ends the run before Text4 is read.
    inputs.Pu = trail("Pu", Real(read(Slot::Text3, "P")) * 1.5).value();
    inputs.fcu = read(Slot::Text4, "fcu");
    inputs.t = Thickness(read(Slot::Text6, "t"));
    inputs.fy = read(Slot::Text5, "fy");
    inputs.tpc = read(Slot::Text7, "tpc");
    inputs.qa = read(Slot::Text8, "qa");
    for (const Read& input : reads) {
        CheckInput(input.box, input.value, input.text);
    }
    return inputs;
}

void ShowFinalDisplay(const FootingInputs& inputs, DesignView& view) {
    view.SetSlotText(Slot::Label22, inputs.t.Shown());
    view.SetSlotText(Slot::Label23, NumberText(inputs.tpc));
    for (Slot slot : kFinalDisplaySlots) {
        view.ShowSlot(slot);
    }
}

}  // namespace

void ReviseThickness(RevisionSite site, Thickness& t, DesignView& view, DesignObserver* observer) {
    const std::string_view prompt = RevisionPrompt(site);
    // The default adds 5 to the thickness as a number, never by joining texts.
    const std::string reply =
        view.AskThickness(prompt, texts::kReviseTitle, NumberText((t.Value() + 5).value()));
    if (observer != nullptr) {
        observer->OnRevision(site, prompt, reply);
    }
    Thickness revised = Thickness::FromReply(reply);
    CheckInput(Slot::Text6, revised.Value().value(), reply);
    t = std::move(revised);
    view.SetSlotText(Slot::Text6, reply);
}

DesignOutcome DesignRun(DesignView& view, DesignObserver* observer) {
    try {
        FootingInputs inputs = ReadInputs(view, ValueTrail(observer));
        FootingResults results;
        SizeFooting(inputs, results, view, observer);
        for (;;) {
            if (observer != nullptr) {
                observer->OnPass(inputs.t.Shown());
            }
            Revision revision =
                DesignFlexure(results.Mu, inputs.t, inputs.fcu, inputs.fy, view, observer);
            if (!revision) {
                revision = RunSafetyChecks(inputs, results, inputs.t, view, observer);
            }
            if (!revision) {
                break;
            }
            ReviseThickness(*revision, inputs.t, view, observer);
        }
        ShowFinalDisplay(inputs, view);
        return {.completed = true,
                .failure = {},
                .failureKind = std::nullopt,
                .anchorageLength = results.La};
    } catch (const DesignFailure& failure) {
        return {.completed = false,
                .failure = failure.what(),
                .failureKind = failure.kind(),
                .anchorageLength = std::nullopt};
    }
}

}  // namespace footing
