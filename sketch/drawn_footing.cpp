/*
 * Turns a completed design record into a DrawnFooting. DrawnFootingOf first asks AsBuiltOf whether
 * the footing was built to other sizes. If not, DrawnDesign reads the record as it stands. If so,
 * DrawnDesign reads the as-built record with that record's own bar change, and, when the pad was
 * designed again, a line explaining the rounding heads the load lines. DrawnDesign copies the
 * window's texts, the exact figures and the take-off's marks, and calls AddMoments only for a
 * design with moments.
 */
#include "sketch/drawn_footing.h"

#include "engine/built_footing.h"
#include "engine/number_rules.h"
#include "engine/observed_symbol.h"
#include "engine/take_off.h"

namespace footing::sketch {

namespace {

// What a design with moments adds to the drawing: each direction's bars, its loads and its
// soil pressure. The window shows the larger steel; a bar change re-spaces that one.
void AddMoments(const DesignRecord& record, const std::optional<BarChange>& barChange,
                DrawnFooting& f) {
    const Quantities& setup = record.setup;
    if (setup.Has("PD")) {
        f.loadLines.push_back("Dead " + NumberText(setup.At("PD")) + " t + live " +
                              NumberText(setup.At("PL")) +
                              " t, Pu = 1.4 D + 1.6 L = " + NumberText(setup.At("Pu")) + " t");
    }
    if (record.loads.HasMoments()) {
        f.loadLines.push_back("Moments at the underside of the base: long " +
                              NumberText(setup.At("ML")) + " t.m, short " +
                              NumberText(setup.At("MS")) + " t.m");
    }
    // The contact share is a fraction: 0.85 reads "85.0 % in contact".
    if (record.pressure) {
        const SoilPressure& p = record.pressure->base;
        f.loadLines.push_back("Soil pressure qmax " + DecimalsText(p.max, 2) + " t/m2, qmin " +
                              DecimalsText(p.min, 2) + " t/m2, " +
                              (p.FullContact()
                                   ? std::string("full contact")
                                   : DecimalsText(p.contact * 100, 1) + " % in contact"));
    }
    // The record must hold at least one pass, since back() on an empty vector is undefined.
    const DesignPass& last = record.passes.back();
    // Without exactly two directions, the per-direction fields stay empty and the sketch falls
    // back to the shared bars.
    if (last.directions.size() != 2) {
        return;
    }
    // A direction without an arrangement keeps an empty mesh, but its steel text is still read.
    const std::array<const BarArrangement*, 2> bars = DirectionBars(record, barChange);
    std::optional<MeshBars> mesh[2];
    std::string steel[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (bars[i] != nullptr) {
            mesh[i] = MeshOf(*bars[i]);
        }
        steel[i] = NumberText(last.directions[i].values.At("As shown"));
    }
    f.longBars = mesh[DesignPass::kLong];
    f.shortBars = mesh[DesignPass::kShort];
    // A direction with no "Mu" figure reads as 0.
    f.longMu = last.directions[DesignPass::kLong].values.Number("Mu").value_or(0);
    f.shortMu = last.directions[DesignPass::kShort].values.Number("Mu").value_or(0);
    f.longSteel = steel[DesignPass::kLong];
    f.shortSteel = steel[DesignPass::kShort];
}

// The footing a record's own figures give.
DrawnFooting DrawnDesign(const DesignRecord& record, const std::optional<BarChange>& barChange,
                         std::string id) {
    // A symbol the setup lacks reads as 0, and an input never read gives an empty text.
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
        f.bars = MeshOf(*bars);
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
    if (record.WithMoments()) {
        AddMoments(record, barChange, f);
    }
    // The pad's marks; a schedule adds the starters of its row.
    if (const std::optional<FootingTakeOff> takeOff = TakeOffOf(record, barChange, {})) {
        f.longMark = takeOff->bbs.marks[0].mark;
        f.shortMark = takeOff->bbs.marks[1].mark;
        f.longLength = takeOff->bbs.marks[0].length;
        f.shortLength = takeOff->bbs.marks[1].length;
        f.markLines = MarkLines(takeOff->bbs);
    }
    return f;
}

}  // namespace

DrawnFooting DrawnFootingOf(const DesignRecord& record, const std::optional<BarChange>& barChange,
                            std::string id) {
    const std::optional<AsBuiltDesign> built = AsBuiltOf(record, barChange);
    if (!built) {
        return DrawnDesign(record, barChange, std::move(id));
    }
    // The as-built record replaces the original throughout, with its own bar change rather than
    // the caller's.
    DrawnFooting f = DrawnDesign(built->record, built->change, std::move(id));
    if (built->designed) {
        // Metres to centimetres, rounded half-even to two decimals: 1.8 m gives "180".
        const auto cm = [&](ObservedSymbol symbol) {
            return NumberText(RoundHalfEven(record.setup.At(symbol) * 100, 2));
        };
        const ShownTexts shown = record.Shown();
        // Inserted at the front, so it stands before the load, moment and pressure lines.
        f.loadLines.insert(f.loadLines.begin(),
                           "As built: base " + f.BPText + " x " + f.LPText + " cm, pad " +
                               f.BRText + " x " + f.LRText + " x " + f.tText +
                               " cm: the design's base of " + cm("BP") + " x " + cm("LP") +
                               " cm (shown " + shown.BP + " x " + shown.LP +
                               ") rounded up and the pad designed again on it");
    }
    return f;
}

std::vector<std::string> MarkLines(const BarSchedule& bbs) {
    std::vector<std::string> lines;
    for (const BarMark& bar : bbs.marks) {
        std::string legs;
        for (double leg : bar.legs) {
            // Zero legs are left out: legs 400, 1900, 400 and 0 give "400/1900/400".
            if (leg != 0) {
                legs += (legs.empty() ? "" : "/") + NumberText(leg);
            }
        }
        lines.push_back(bar.mark + ": " + NumberText(bar.count) + " %%c" +
                        std::to_string(bar.diameter) + " " + std::string(bar.member) +
                        "; BS 8666 shape " + std::string(bar.shape) + " (" + legs + "), cut " +
                        NumberText(bar.length) + " mm");
    }
    return lines;
}

}  // namespace footing::sketch
