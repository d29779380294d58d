#include "engine/built_footing.h"

#include <cmath>

#include "engine/number_rules.h"

namespace footing {

namespace {

// A size label in whole centimetres, read as the window reads its labels.
double ShownCm(const std::string& text) {
    return ReadLeadingNumber(text);
}

MeshBars MeshOf(const BarArrangement& bars) {
    return {.diameter = bars.diameter,
            .perMetre = std::round(bars.used),
            .steel = ReadLeadingNumber(bars.steelText)};
}

}  // namespace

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

}  // namespace footing
