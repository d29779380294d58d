#include "engine/built_footing.h"

#include <cmath>

#include "engine/bar_arrangement.h"
#include "engine/design_run.h"
#include "engine/input_boxes.h"
#include "engine/recording_view.h"
#include "engine/value_trail.h"

#include "engine/number_rules.h"

namespace footing {

namespace {

// A size label in whole centimetres, read as the window reads its labels.
double ShownCm(const std::string& text) {
    return ReadLeadingNumber(text);
}

// The footing a record's own figures give, as its labels show them.
std::optional<BuiltFooting> FootingOf(const DesignRecord& record,
                                      const std::optional<BarChange>& change);

// The design's own sizes and pad where the footing built differs from them in a size or in
// its bars, or none.
std::optional<BuiltFooting::Designed> DesignedWhereItDiffers(
    const DesignRecord& record, const std::optional<BarChange>& change,
    const AsBuiltDesign& built) {
    const std::optional<BuiltFooting> designed = FootingOf(record, change);
    const std::optional<BuiltFooting> asBuilt = FootingOf(built.record, built.change);
    if (!designed || !asBuilt) {
        return std::nullopt;
    }
    const auto sameBars = [](const MeshBars& a, const MeshBars& b) {
        return a.diameter == b.diameter && a.perMetre == b.perMetre;
    };
    if (asBuilt->BP == designed->BP && asBuilt->LP == designed->LP &&
        asBuilt->BR == designed->BR && asBuilt->LR == designed->LR &&
        asBuilt->t == designed->t && sameBars(asBuilt->along[0], designed->along[0]) &&
        sameBars(asBuilt->along[1], designed->along[1])) {
        return std::nullopt;
    }
    return BuiltFooting::Designed{.BP = designed->BP,
                                  .LP = designed->LP,
                                  .BR = designed->BR,
                                  .LR = designed->LR,
                                  .t = designed->t};
}

}  // namespace

MeshBars MeshOf(const BarArrangement& bars) {
    return {.diameter = bars.diameter,
            .perMetre = std::round(bars.used),
            .steel = ReadLeadingNumber(bars.steelText)};
}

bool BuiltAsDesigned(const DesignRecord& record) {
    // Whole to the last digits of the arithmetic: a base sized at 2.26 m is 226 cm.
    const auto wholeCm = [&](ObservedSymbol side) {
        const std::optional<double> metres = record.setup.Number(side);
        return metres && std::abs(*metres * 100 - std::round(*metres * 100)) < 1e-6;
    };
    return wholeCm("BP") && wholeCm("LP");
}

double BuiltStepCm(double roundCm) {
    if (!(roundCm > 0)) {
        return 1;
    }
    // The smallest whole multiple: its grid lies on the step's own, so a side rounded up to
    // it is never below the side rounded up to the step.
    for (int k = 1; k <= 1000; ++k) {
        const double multiple = k * roundCm;
        if (std::abs(multiple - std::round(multiple)) < 1e-9) {
            return std::round(multiple);
        }
    }
    return std::ceil(roundCm);
}

std::optional<AsBuiltDesign> AsBuiltOf(const DesignRecord& record,
                                       const std::optional<BarChange>& change) {
    if (!record.completed) {
        return std::nullopt;
    }
    if (BuiltAsDesigned(record)) {
        return AsBuiltDesign{record, change, std::nullopt};
    }
    // The boxes as the design read them, and the pad it ended with.
    RecordingView view;
    view.SetLogging(false);
    for (const InputRead& input : record.Inputs()) {
        for (const InputBox& box : kInputBoxes) {
            if (box.symbol.index() == input.symbol.index()) {
                view.Preset(box.slot, input.text);
            }
        }
    }
    view.Preset(Slot::Text6, record.passes.back().thickness.Shown());
    view.SetAutoAccept(true);
    LoadCase loads = record.loads;
    if (loads.plain) {
        // A base given in parts of a centimetre is built to the next whole one.
        loads.plain = GivenBase{.B = std::ceil(loads.plain->B - 1e-9),
                                .L = std::ceil(loads.plain->L - 1e-9)};
    }
    loads.roundCm = BuiltStepCm(loads.roundCm);
    AsBuiltDesign built{DesignRun(view, loads), std::nullopt, std::nullopt};
    if (!built.record.completed) {
        return std::nullopt;
    }
    if (change) {
        built.change = ChangeBarDiameter(view, change->row, built.record.anchorageLength);
        // The classic design's one arrangement serves both ways, so the bar picked does
        // too: the direction the window would not show is re-spaced with it as well.
        DesignPass& last = built.record.passes.back();
        if (record.loads.Classic() && built.change && last.directions.size() == 2) {
            const BarArrangement& picked = built.change->arrangement;
            for (DesignPass& direction : last.directions) {
                if (direction.bars && direction.bars->diameter != picked.diameter) {
                    direction.bars =
                        ArrangedSteel(NumberText(direction.values.At("As shown")), picked.area,
                                      picked.diameter, ValueTrail(nullptr));
                }
            }
        }
    }
    built.designed = DesignedWhereItDiffers(record, change, built);
    return built;
}

std::array<const BarArrangement*, 2> DirectionBars(const DesignRecord& record,
                                                   const std::optional<BarChange>& change) {
    const BarArrangement* shown = ShownBars(&record, change);
    if (record.passes.empty() || record.passes.back().directions.size() != 2) {
        return {shown, shown};
    }
    const DesignPass& last = record.passes.back();
    const auto steel = [&](std::size_t i) {
        return last.directions[i].values.Number("As shown").value_or(0);
    };
    const std::size_t larger = steel(DesignPass::kShort) > steel(DesignPass::kLong)
                                   ? DesignPass::kShort
                                   : DesignPass::kLong;
    std::array<const BarArrangement*, 2> bars{};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::optional<BarArrangement>& own = last.directions[i].bars;
        bars[i] = i == larger ? shown : (own ? &*own : nullptr);
    }
    return bars;
}

std::optional<BuiltFooting> BuiltFootingOf(const DesignRecord& record,
                                           const std::optional<BarChange>& change) {
    if (record.completed && BuiltAsDesigned(record)) {
        return FootingOf(record, change);  // as AsBuiltOf would give it, without its copy
    }
    const std::optional<AsBuiltDesign> asBuilt = AsBuiltOf(record, change);
    if (!asBuilt) {
        return std::nullopt;
    }
    std::optional<BuiltFooting> built = FootingOf(asBuilt->record, asBuilt->change);
    if (built) {
        built->designed = asBuilt->designed;
    }
    return built;
}

namespace {

std::optional<BuiltFooting> FootingOf(const DesignRecord& record,
                                      const std::optional<BarChange>& change) {
    const std::array<const BarArrangement*, 2> bars = DirectionBars(record, change);
    if (!record.completed || bars[0] == nullptr || bars[1] == nullptr) {
        return std::nullopt;
    }
    const ShownTexts shown = record.Shown();
    const auto input = [&](std::string_view symbol) {
        const InputRead* read = record.Input(symbol);
        return read != nullptr ? read->value : 0.0;
    };
    BuiltFooting built;
    built.bc = record.setup.Number("bc").value_or(0);
    built.tc = record.setup.Number("tc").value_or(0);
    built.BP = ShownCm(shown.BP);
    built.LP = ShownCm(shown.LP);
    built.BR = ShownCm(shown.BR);
    built.LR = ShownCm(shown.LR);
    // The pad as the drawing gives it: a typed reply such as "40.0" reads as its number.
    built.t = TextToNumber(shown.t).value_or(ReadLeadingNumber(shown.t));
    built.tpc = ShownCm(shown.tpc);
    built.fcu = input("fcu");
    built.fy = input("fy");
    // The long direction's bars run along LR.
    built.along[BuiltFooting::kAlongL] = MeshOf(*bars[DesignPass::kLong]);
    built.along[BuiltFooting::kAlongB] = MeshOf(*bars[DesignPass::kShort]);
    return built;
}

}  // namespace

}  // namespace footing
