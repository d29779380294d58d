#include "sheet/report_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <string>
#include <string_view>

#include "engine/bar_table.h"
#include "engine/design_checks.h"
#include "engine/number_rules.h"
#include "engine/recording_view.h"
#include "engine/take_off.h"
#include "engine/texts.h"

namespace footing::sheet {

namespace {

constexpr int kHeadingWidth = 16;

void Line(std::ostream& out, std::string_view heading, const std::string& text) {
    out << heading << std::string(kHeadingWidth - heading.size(), ' ') << text << '\n';
}

// A text with its unit, or "-" when the run did not reach it.
std::string Value(std::string_view text, std::string_view unit = " cm") {
    return text.empty() ? std::string("-") : std::string(text) + std::string(unit);
}

// Drops the blanks that some of the system's prompts carry at either end.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Fixed(double value, int digits) {
    return NumberText(RoundHalfEven(value, digits));
}

// The corners' pressures, the largest and where, and how much of the base is in contact.
// Where the pressure is largest: along an edge when both its corners carry the most, else
// at a corner; the corners in the order +L+B, -L+B, -L-B, +L-B.
std::string HeavySide(const SoilPressure& p) {
    struct Edge {
        std::size_t a, b;
        std::string_view name;
    };
    static constexpr Edge kEdges[] = {
        {0, 3, "+L/2"}, {1, 2, "-L/2"}, {0, 1, "+B/2"}, {2, 3, "-B/2"}};
    static constexpr std::string_view kCorners[] = {"+L/2 +B/2", "-L/2 +B/2", "-L/2 -B/2",
                                                    "+L/2 -B/2"};
    const auto heaviest = static_cast<std::size_t>(
        std::max_element(p.corners.begin(), p.corners.end()) - p.corners.begin());
    const auto same = [&](std::size_t i) {
        return std::fabs(p.corners[i] - p.corners[heaviest]) <= 1e-9 * p.corners[heaviest];
    };
    constexpr std::array<std::size_t, 4> kAll = {0, 1, 2, 3};
    if (std::all_of(kAll.begin(), kAll.end(), same)) {
        return "uniform";
    }
    for (const Edge& edge : kEdges) {
        if ((edge.a == heaviest || edge.b == heaviest) && same(edge.a) && same(edge.b)) {
            return "along " + std::string(edge.name);
        }
    }
    return "at " + std::string(kCorners[heaviest]);
}

// The corners' pressures, the largest and where, and how much of the base is in contact.
std::string PressureSummary(const SoilPressure& p, std::optional<double> allowed) {
    std::string corners;
    for (std::size_t i = 0; i < p.corners.size(); ++i) {
        corners += (i == 0 ? "" : " / ") + DecimalsText(p.corners[i], 2);
    }
    std::string text = "qmax " + DecimalsText(p.max, 2) + " t/m2" +
                       (allowed ? " (qa " + DecimalsText(*allowed, 2) + ")" : std::string()) + " " +
                       HeavySide(p) + "; corners " + corners + " t/m2; ";
    if (p.zeroLine) {
        const auto point = [](const PlanPoint& at) {
            return "(" + DecimalsText(at.x, 3) + ", " + DecimalsText(at.y, 3) + ")";
        };
        text += DecimalsText(p.contact * 100, 1) + " % in contact, lifted beyond the line " +
                point((*p.zeroLine)[0]) + " to " + point((*p.zeroLine)[1]) + " m";
    } else {
        text += "full contact";
    }
    return text;
}

void WriteSizes(std::ostream& out, const std::optional<DesignRecord>& design,
                const std::optional<BarChange>& barChange, std::string_view thicknessBox) {
    static const DesignRecord kNone{};
    const DesignRecord& record = design ? *design : kNone;
    const ShownTexts shown = record.Shown();
    // A run that never read the thickness box leaves the box's own text.
    const std::string thickness = record.ShownThickness().value_or(std::string(thicknessBox));
    const BarArrangement* shownBars = ShownBars(design ? &*design : nullptr, barChange);
    const std::string As = shownBars != nullptr ? shownBars->steelText : std::string();
    const std::string bars = shownBars != nullptr ? shownBars->Text() : std::string();
    Line(out, "Plain footing", "BP " + Value(shown.BP) + "   LP " + Value(shown.LP));
    Line(out, "Reinforced pad",
         "BR " + Value(shown.BR) + "   LR " + Value(shown.LR) + "   t " + Value(thickness));
    Line(out, "Steel", Value(As, " cm2/m") + "   " + Value(bars, ""));
    for (const DesignCheck& check : kDesignChecks) {
        if (!check.reported) {
            continue;
        }
        // A bar picked after the design that its anchorage length does not anchor fails it.
        const bool unanchored =
            check.site == RevisionSite::Anchorage && barChange && !barChange->Anchored();
        Line(out, check.name,
             record.CheckPassed(check.site) && !unanchored ? "safe" : "not passed");
    }
}

// What a design with moments adds: its loads, the base's soil pressure and each direction.
void WriteMoments(std::ostream& out, const DesignRecord& record) {
    const Quantities& setup = record.setup;
    const auto figure = [&](ObservedSymbol symbol, int digits, std::string_view unit) {
        const std::optional<double> value = setup.Number(symbol);
        return value ? Fixed(*value, digits) + std::string(unit) : std::string("-");
    };
    if (setup.Has("P")) {
        std::string loads = "P " + figure("P", 2, " t") + "   Pu " + figure("Pu", 2, " t");
        if (setup.Has("PD")) {
            loads += "   (D " + figure("PD", 2, " t") + ", L " + figure("PL", 2, " t") +
                     ": Pu = 1.4 D + 1.6 L)";
        }
        Line(out, "Loads", loads);
    }
    if (setup.Has("ML")) {
        Line(out, "Moments",
             "long " + figure("ML", 2, " t.m") + "   short " + figure("MS", 2, " t.m") + "   eL " +
                 figure("eL", 4, " m") + "   eB " + figure("eB", 4, " m"));
    }
    if (const auto& pressure = record.pressure) {
        const SoilPressure& p = pressure->base;
        Line(out, "Base",
             Fixed(p.B * 100, 2) + " x " + Fixed(p.L * 100, 2) + " cm " +
                 (pressure->given ? "given" : "sized") +
                 (setup.Has("BP sized") ? " and rounded up from " + figure("BP sized", 4, "") +
                                              " x " + figure("LP sized", 4, "") + " m"
                                        : std::string()));
        Line(out, "Soil pressure", PressureSummary(p, pressure->allowed));
        if (pressure->pad) {
            Line(out, "Under the pad", PressureSummary(*pressure->pad, std::nullopt));
        }
    }
    if (record.passes.empty() || record.passes.back().directions.empty()) {
        return;
    }
    const DesignPass& pass = record.passes.back();
    static constexpr std::string_view kHeadings[] = {"Long direction", "Short direction"};
    for (std::size_t i = 0; i < pass.directions.size(); ++i) {
        const Quantities& q = pass.directions[i].values;
        const auto value = [&](ObservedSymbol symbol, int digits, std::string_view unit) {
            const std::optional<double> number = q.Number(symbol);
            return number ? Fixed(*number, digits) + std::string(unit) : std::string("-");
        };
        std::string text = "Mu " + value("Mu", 3, " t.m/m") + "   As " +
                           value("As shown", 2, " cm2/m") + "   " +
                           (pass.directions[i].bars ? pass.directions[i].bars->Text() : "-");
        if (q.Has("qs")) {
            text += "   qs " + value("qs", 2, "") + " / qcu " + value("qcu", 2, " t/m2");
        }
        if (q.Has("La")) {
            text += "   La " + value("La", 2, " cm");
        }
        Line(out, kHeadings[i], text);
    }
    if (pass.values.Has("Veff")) {
        const auto value = [&](ObservedSymbol symbol, int digits) {
            return Fixed(pass.values.At(symbol), digits);
        };
        const bool raised = pass.values.At("Veff") > pass.values.At("Qup");
        Line(out, "Punching",
             "Qup " + value("Qup", 2) + " t" +
                 (raised ? " raised for the moments to " + value("Veff", 2) + " t" : "") +
                 "   qup " + value("qup", 2) + " / qcup " + value("qcup", 2) + " t/m2");
    }
}

// What the footing takes to build, and its bars mark by mark.
void WriteTakeOff(std::ostream& out, const FootingTakeOff& takeOff, const SiteOptions& site) {
    const FootingQuantities& q = takeOff.quantities;
    // The take-off is of the footing as built; where that is not the one shown above, it
    // says which it is.
    if (const BuiltFooting& built = takeOff.built; built.designed) {
        Line(out, "As built",
             "base " + NumberText(built.BP) + " x " + NumberText(built.LP) + " cm, pad " +
                 NumberText(built.BR) + " x " + NumberText(built.LR) + " x " +
                 NumberText(built.t) + " cm: the base rounded up to whole cm, the pad designed on it");
    }
    Line(out, "Concrete",
         "plain " + DecimalsText(q.plainConcrete, 4) + " m3   reinforced " +
             DecimalsText(q.reinforcedConcrete, 4) + " m3");
    Line(out, "Formwork",
         "base sides " + DecimalsText(q.baseFormwork, 2) + " m2   pad sides " +
             DecimalsText(q.padFormwork, 2) + " m2");
    Line(out, "Excavation",
         DecimalsText(q.excavation, 3) + " m3 (" + DecimalsText(site.foundingDepth, 2) +
             " m deep, " + NumberText(site.workingSpace) + " cm working space)   backfill " +
             DecimalsText(q.backfill, 3) + " m3");
    for (const BarMark& bar : takeOff.bbs.marks) {
        std::string legs;
        for (double leg : bar.legs) {
            if (leg != 0) {
                legs += (legs.empty() ? "" : "/") + NumberText(leg);
            }
        }
        Line(out, "Bar " + bar.mark,
             NumberText(bar.count) + " φ" + std::to_string(bar.diameter) + " " +
                 std::string(bar.member) + ", shape " + std::string(bar.shape) + " (" + legs +
                 " mm), cut " + NumberText(bar.length) + " mm, " + DecimalsText(bar.Weight(), 2) +
                 " kg");
    }
    std::string steel;
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        steel += "φ" + std::to_string(diameter) + " " + DecimalsText(kg, 2) + " kg   ";
    }
    Line(out, "Steel weight", steel + "total " + DecimalsText(q.steel, 2) + " kg");
    if (const std::optional<StarterAnchorage>& starters = takeOff.bbs.starters) {
        Line(out, "Starters",
             "compression anchorage " + DecimalsText(starters->needed, 1) + " cm, the pad gives " +
                 DecimalsText(starters->available, 1) + " cm" +
                 (starters->Fits() ? "" : ": does not fit") + "   lap " +
                 DecimalsText(starters->lap, 1) + " cm");
    }
}

void WriteDialogs(std::ostream& out, const std::optional<DesignRecord>& design,
                  const std::optional<BarChange>& barChange) {
    static const std::list<DesignPass> kNoPasses;
    for (const DesignPass& pass : design ? design->passes : kNoPasses) {
        if (pass.FewBars()) {
            Line(out, "Warning", std::string(texts::kFewBarsPrompt));
        }
        if (const auto& question = pass.question) {
            const std::string reply = !question->reply.empty() ? "\"" + question->reply + "\""
                                      : question->unanswered
                                          ? "not answered: --auto accepts " +
                                                std::to_string(RecordingView::kAutoAcceptLimit) +
                                                " at most"
                                          : "cancelled";
            Line(out, "Question",
                 Trimmed(question->prompt) + " (default " + question->defaultText + "): " + reply);
        }
    }
    if (barChange) {
        if (barChange->arrangement.FewBars()) {
            Line(out, "Warning", std::string(texts::kFewBarsPrompt));
        }
        if (!barChange->Anchored()) {
            Line(out, "Warning", std::string(texts::kBarBondUnsafe));
        }
    }
}

void WriteEnding(std::ostream& out, const std::optional<DesignRecord>& design,
                 const std::optional<BarChange>& barChange) {
    if (!design) {
        out << "No design run.\n";
    } else if (design->completed) {
        out << "Design completed.\n";
    } else {
        out << "Design ended without completing: " << design->FailureReason() << ".\n";
    }
    if (barChange) {
        const std::string anchorage = BarAnchorageFailure(*barChange);
        out << "Steel re-spaced with bar-list row " << barChange->row << " ("
            << BarTable[static_cast<std::size_t>(barChange->row)].itemText << ")"
            << (anchorage.empty() ? "" : ": ") << anchorage << ".\n";
    }
}

}  // namespace

void WriteReport(std::ostream& out, const std::optional<DesignRecord>& design,
                 const std::optional<BarChange>& barChange, std::string_view thicknessBox,
                 const SiteOptions& site) {
    WriteSizes(out, design, barChange, thicknessBox);
    if (design && design->WithMoments()) {
        WriteMoments(out, *design);
    }
    WriteDialogs(out, design, barChange);
    if (const std::optional<FootingTakeOff> takeOff =
            design ? TakeOffOf(*design, barChange, site) : std::nullopt) {
        WriteTakeOff(out, *takeOff, site);
    }
    WriteEnding(out, design, barChange);
}

}  // namespace footing::sheet
