#include "drawing/drawn_footing.h"

#include "engine/number_rules.h"
#include "engine/observed_symbol.h"

namespace footing::drawing {

DrawnFooting DrawnFootingOf(const DesignRecord& record, const std::optional<BarChange>& barChange,
                            std::string id) {
    const auto figure = [&](ObservedSymbol symbol) {
        return record.setup.Number(symbol).value_or(0);
    };
    const auto input = [&](std::string_view symbol) {
        const InputRead* read = record.Input(symbol);
        return read != nullptr ? read->text : std::string();
    };
    const ShownTexts shown = record.Shown();
    DrawnFooting f;
    f.id = std::move(id);
    f.bcText = shown.bc;
    f.tcText = shown.tc;
    f.BPText = shown.BP;
    f.LPText = shown.LP;
    f.BRText = shown.BR;
    f.LRText = shown.LR;
    f.tText = shown.t;
    f.tpcText = shown.tpc;
    f.loadText = input("P");
    f.fcuText = input("fcu");
    f.fyText = input("fy");
    f.qaText = input("qa");
    if (const BarArrangement* bars = ShownBars(&record, barChange)) {
        f.AsText = bars->steelText;
        f.barsText = bars->Text();
    }
    if (barChange) {
        f.anchorageNote = BarAnchorageFailure(*barChange);
    }
    f.bc = figure("bc");
    f.tc = figure("tc");
    f.BP = figure("BP");
    f.LP = figure("LP");
    f.BR = figure("BR");
    f.LR = figure("LR");
    // The pad of the pass that got through, as the run holds it: a number's text or a reply
    // that converted, so it reads back as that number.
    f.t = TextToNumber(f.tText).value_or(ReadLeadingNumber(f.tText));
    f.tpc = figure("tpc");
    f.qu = figure("qu");
    f.Mu = figure("Mu");
    return f;
}

}  // namespace footing::drawing
