#include "drawing/drawn_footing.h"

#include "engine/number_rules.h"
#include "engine/observed_symbol.h"

namespace footing::drawing {

DrawnFooting DrawnFootingOf(const DrawingFigures& figures, const RecordingView& view,
                            std::string id) {
    const auto figure = [&](ObservedSymbol symbol) { return figures.Get(symbol).value_or(0); };
    const auto shown = [&](Slot slot) { return view.State(slot).text; };
    DrawnFooting f;
    f.id = std::move(id);
    f.bcText = shown(Slot::Label20);
    f.tcText = shown(Slot::Label21);
    f.BPText = shown(Slot::Label16);
    f.LPText = shown(Slot::Label19);
    f.BRText = shown(Slot::Label17);
    f.LRText = shown(Slot::Label18);
    f.tText = shown(Slot::Label22);
    f.tpcText = shown(Slot::Label23);
    f.loadText = shown(Slot::Text3);
    f.fcuText = shown(Slot::Text4);
    f.fyText = shown(Slot::Text5);
    f.qaText = shown(Slot::Text8);
    f.AsText = shown(Slot::Label14);
    f.barsText = shown(Slot::jjj);
    f.bc = figure("bc");
    f.tc = figure("tc");
    f.BP = figure("BP");
    f.LP = figure("LP");
    f.BR = figure("BR");
    f.LR = figure("LR");
    // The label holds the thickness of the pass that got through, as the run holds it:
    // a number's text or a reply that converted, so it reads back as that number.
    f.t = TextToNumber(f.tText).value_or(ReadLeadingNumber(f.tText));
    f.tpc = figure("tpc");
    f.qu = figure("qu");
    f.Mu = figure("Mu");
    return f;
}

}  // namespace footing::drawing
