/*
 * Turns a completed design's take-off into the sheet's quantities section. TakeOffOf supplies the
 * footing as built, its bar schedule and its quantities. QuantitiesSection then writes the
 * as-built sizes and lets AddQuantities fill the table of concrete, formwork, digging and steel,
 * each row with its formula and its numbers in metres. AddBars adds one schedule row per bar mark,
 * the shape notes, the steel sums and the starters' anchorage. Sizes arrive in whole cm and go to
 * m through Metres; weights go through Kg to two decimals.
 */
#include "sheet/sheet_quantities.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/bar_schedule.h"
#include "engine/built_footing.h"
#include "engine/number_rules.h"
#include "engine/take_off.h"
#include "sheet/sheet_scope.h"

namespace footing::sheet {

namespace {

constexpr double kCmPerM = 100;

// A size in m, from the whole cm the drawing gives it.
std::string Metres(double cm) {
    // Divides before formatting, so 235 cm reaches NumberText as 2.35.
    return NumberText(cm / kCmPerM);
}

// A weight to the hundredth of a kg, as the bar schedule rounds each mark's weight, so that
// the sums read as the marks add up.
std::string Kg(double kg) {
    return DecimalsText(kg, 2) + " kg";
}

// A space follows the sign: 12 gives "φ 12", the form every steel text here uses.
std::string Phi(int diameter) {
    return "φ " + std::to_string(diameter);
}

SheetRow Quantity(std::string name, std::string meaning, std::string formula, std::string numbers,
                  std::string result) {
    return {.name = std::move(name),
            .meaning = std::move(meaning),
            .formula = std::move(formula),
            .numbers = std::move(numbers),
            .result = std::move(result),
            .stoppedHere = false};
}

// How many of the legs A, B, C a BS 8666 shape code has: a leg the shape has is shown even
// when it is 0, one it has not is left blank. For a shape not listed here, the legs not 0.
std::size_t LegsOf(std::string_view shape) {
    if (shape == "00") {
        return 1;
    }
    if (shape == "11") {
        return 2;
    }
    if (shape == "21") {
        return 3;
    }
    return 0;
}

std::array<std::string, kBarScheduleHeads.size()> BarRow(const BarMark& bar) {
    // Each leg starts blank, so a leg that is neither in the shape nor non-zero stays an empty
    // cell. With shape "11" and legs 1200, 300, 0, A and B are written and C is left blank. With
    // an unlisted shape and legs 500, 0, 200, A and C are written and B is blank.
    std::array<std::string, 3> legs;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (i < LegsOf(bar.shape) || bar.legs[i] != 0) {
            legs[i] = DecimalsText(bar.legs[i], 0);
        }
    }
    // The columns run mark, member, diameter, shape, legs A to C, cut length, count, unit weight
    // and weight. Cut length and count are written with no decimals.
    return {bar.mark,
            std::string(bar.member),
            std::to_string(bar.diameter),
            std::string(bar.shape),
            legs[0],
            legs[1],
            legs[2],
            DecimalsText(bar.length, 0),
            DecimalsText(bar.count, 0),
            // The unit weight's three decimals and the whole mm above are those the weight
            // is worked from.
            DecimalsText(bar.UnitWeight(), 3),
            DecimalsText(bar.Weight(), 2)};
}

void AddQuantities(SheetQuantities& section, const BuiltFooting& built, const FootingQuantities& q,
                   const SiteOptions& site) {
    // Every size goes to m here, so each row's numbers read in the same units as its m3 or m2
    // result.
    const std::string BP = Metres(built.BP), LP = Metres(built.LP), tpc = Metres(built.tpc);
    const std::string BR = Metres(built.BR), LR = Metres(built.LR), t = Metres(built.t);
    // The working space is held in cm and goes through Metres. The founding depth goes straight to
    // NumberText, as the site sentence below also writes it in m.
    const std::string w = Metres(site.workingSpace), D = NumberText(site.foundingDepth);
    // The heights of the base, the pad and the column below the ground, as QuantitiesOf takes
    // them off, so that a checker can take the backfill off again.
    const BelowGround below = BelowGroundOf(built, site);
    const double hp = below.base;
    const double hr = below.pad;
    const double hc = below.column;
    // Volumes are written to four significant digits through SheetNumber, followed by their unit.
    const auto m3 = [](double value) { return SheetNumber(value) + " m3"; };
    section.quantities.title = "Quantities";
    std::vector<SheetRow>& rows = section.quantities.rows;
    rows.push_back(Quantity("Vp", "plain concrete of the base", "BP × LP × tpc",
                            BP + " × " + LP + " × " + tpc, m3(q.plainConcrete)));
    rows.push_back(Quantity("Vr", "reinforced concrete of the pad", "BR × LR × t",
                            BR + " × " + LR + " × " + t, m3(q.reinforcedConcrete)));
    rows.push_back(Quantity("Fp", "formwork of the base's four sides", "2 × (BP + LP) × tpc",
                            "2 × (" + BP + " + " + LP + ") × " + tpc,
                            SheetNumber(q.baseFormwork) + " m2"));
    rows.push_back(Quantity("Fr", "formwork of the pad's four sides", "2 × (BR + LR) × t",
                            "2 × (" + BR + " + " + LR + ") × " + t,
                            SheetNumber(q.padFormwork) + " m2"));
    rows.push_back(Quantity(
        "Ve", "excavation: a pit with vertical sides, w beyond the base each side",
        "(BP + 2 × w) × (LP + 2 × w) × D",
        "(" + BP + " + 2 × " + w + ") × (" + LP + " + 2 × " + w + ") × " + D, m3(q.excavation)));
    // The numbers put in the excavation as the figure already worked. The below-ground heights hp,
    // hr and hc are written as BelowGroundOf gives them, not through Metres.
    rows.push_back(Quantity(
        "Vb",
        "backfill: the pit less the base, the pad and the column, each as far as it lies below "
        "the ground (hp, hr, hc)",
        "Ve − BP × LP × hp − BR × LR × hr − bc × tc × hc",
        SheetNumber(q.excavation) + " − " + BP + " × " + LP + " × " + SheetNumber(hp) + " − " + BR +
            " × " + LR + " × " + SheetNumber(hr) + " − " + Metres(built.bc) + " × " +
            Metres(built.tc) + " × " + SheetNumber(hc),
        m3(q.backfill)));
    // Gives one row per diameter, in the order q.steelByDiameter holds them. Formula and numbers
    // stay empty because the weight is summed from the bar schedule's marks. The total row follows
    // these rows.
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        rows.push_back(Quantity("Ws " + Phi(diameter),
                                "steel of the " + Phi(diameter) + " bars, by the bar schedule", "",
                                "", Kg(kg)));
    }
    rows.push_back(Quantity("Ws", "steel of all the bars", "", "", Kg(q.steel)));
    // The sentence gives w in cm as held, while the rows above give it in m.
    section.site = "Excavation and backfill for a founding depth D of " + D +
                   " m below the ground, with a working space w of " +
                   NumberText(site.workingSpace) + " cm beyond the plain base on each side.";
}

void AddBars(SheetQuantities& section, const BarSchedule& bbs, const FootingQuantities& q,
             const SiteOptions& site) {
    // Adds one row per mark, in the schedule's order.
    for (const BarMark& bar : bbs.marks) {
        section.bars.push_back(BarRow(bar));
    }
    section.shapes =
        "Shape codes as BS 8666 gives them: 00 straight, 11 one right-angle bend, 21 a "
        "right-angle bend at each end; A, B and C are outside dimensions, and the cut length "
        "is the length along the bar that the shape code's formula gives.";
    section.steelByDiameter = "Steel by diameter:";
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        // The first entry follows the colon with a space and each later one a semicolon, giving
        // "Steel by diameter: φ 12: 45.25 kg; φ 16: 80.75 kg."
        section.steelByDiameter +=
            (section.steelByDiameter.ends_with(':') ? " " : "; ") + Phi(diameter) + ": " + Kg(kg);
    }
    section.steelByDiameter += ".";
    section.steel = "Total steel: " + Kg(q.steel);
    // The starter sentence needs both the anchorage the schedule worked out and the count and
    // diameter the site gives. If either is absent, neither starter text is set.
    if (bbs.starters && site.starters) {
        const StarterAnchorage& anchorage = *bbs.starters;
        section.starters = "Column starters " + std::to_string(site.starters->count) + " " +
                           Phi(site.starters->diameter) + ": compression anchorage " +
                           SheetNumber(anchorage.needed) + " cm needed, " +
                           SheetNumber(anchorage.available) + " cm straight in the pad; lap " +
                           SheetNumber(anchorage.lap) + " cm above it.";
        // The warning is added beside the sentence, not in place of it, and only when the
        // anchorage does not fit.
        if (!anchorage.Fits()) {
            section.startersFailure = "Warning: " + anchorage.Failure() + ".";
        }
    }
}

}  // namespace

std::optional<SheetQuantities> QuantitiesSection(const DesignRecord& record,
                                                 const std::optional<BarChange>& change,
                                                 const SiteOptions& site) {
    const std::optional<FootingTakeOff> takeOff = TakeOffOf(record, change, site);
    // Without a take-off the caller gets nullopt, not an empty section.
    if (!takeOff) {
        return std::nullopt;
    }
    const BuiltFooting* built = &takeOff->built;
    const BarSchedule& bbs = takeOff->bbs;
    const FootingQuantities& q = takeOff->quantities;
    SheetQuantities section;
    section.built = "Sizes as built, in whole cm as the drawing gives them: plain base BP " +
                    NumberText(built->BP) + " × LP " + NumberText(built->LP) + " × tpc " +
                    NumberText(built->tpc) + ", pad BR " + NumberText(built->BR) + " × LR " +
                    NumberText(built->LR) + " × t " + NumberText(built->t) + ", column bc " +
                    NumberText(built->bc) + " × tc " + NumberText(built->tc) + ".";
    // When the built footing carries the design's own sizes, the note quotes the design's BP, LP,
    // BR, LR and t beside the built ones.
    if (const std::optional<BuiltFooting::Designed>& designed = built->designed) {
        section.built += " These differ from the design's sizes above (BP " +
                         NumberText(designed->BP) + " × LP " + NumberText(designed->LP) +
                         ", BR " + NumberText(designed->BR) + " × LR " +
                         NumberText(designed->LR) + " × t " + NumberText(designed->t) +
                         "): the base is rounded up to whole cm, so that it is never smaller "
                         "than the design needs, and the pad and its steel are designed again "
                         "on it.";
    }
    AddQuantities(section, *built, q, site);
    AddBars(section, bbs, q, site);
    return section;
}

}  // namespace footing::sheet
