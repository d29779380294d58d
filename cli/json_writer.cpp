#include "cli/json_writer.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "cli/json_text.h"
#include "engine/design_checks.h"
#include "engine/number_rules.h"

namespace footing::cli {

namespace {

using Json = nlohmann::ordered_json;

Json DesignOutcomeText(const CliRun& run) {
    if (!run.design) {
        return "not run";
    }
    return run.design->completed ? "completed" : "failed";
}

Json Failure(const CliRun& run) {
    if (run.design && !run.design->completed) {
        return run.design->failure;
    }
    return nullptr;
}

Json FailureKindText(const CliRun& run) {
    if (run.design && !run.design->completed && run.design->failureKind) {
        return FailureKindName(*run.design->failureKind);
    }
    return nullptr;
}

// What the bar change found of its bar's anchorage; null when it checked none.
Json BarAnchorageJson(const CliRun& run) {
    if (!run.barChange || !run.barChange->anchorage) {
        return nullptr;
    }
    const BarAnchorage& anchorage = *run.barChange->anchorage;
    return {{"bar", run.barChange->Diameter()},
            {"La", RoundHalfEven(anchorage.La, 2)},
            {"needed", anchorage.needed},
            {"holds", anchorage.holds}};
}

Json SlotState(const RecordingView::SlotState& state) {
    return {{"text", state.text}, {"safe", state.safe}, {"visible", state.visible}};
}

// A figure as the number its text shows, or null when the run has not shown it.
Json ShownNumber(const std::optional<std::string>& text) {
    const std::optional<double> number = text ? TextToNumber(*text) : std::nullopt;
    if (!number) {
        return nullptr;
    }
    // Whole numbers as integers, so that 225 reads 225 and not 225.0.
    if (std::trunc(*number) == *number && std::fabs(*number) < 9.0e15) {
        return static_cast<std::int64_t>(*number);
    }
    return *number;
}

Json ShownText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// A text of the design's results, when the run reached it.
std::optional<std::string> Reached(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The checks of the design's last pass, by their keys.
Json Checks(const CliRun& run) {
    const DesignPass* last =
        run.design && !run.design->passes.empty() ? &run.design->passes.back() : nullptr;
    Json checks = Json::object();
    for (const DesignCheck& check : kDesignChecks) {
        const CheckOutcome outcome =
            last != nullptr ? last->Check(check.site).outcome : CheckOutcome::NotReached;
        checks[std::string(check.key)] = outcome == CheckOutcome::NotReached ? "not reached"
                                         : outcome == CheckOutcome::Failed   ? "failed"
                                                                             : "passed";
    }
    // A bar picked after the design that its anchorage length does not anchor fails it.
    if (run.barChange && !run.barChange->Anchored()) {
        checks[std::string(CheckOf(RevisionSite::Anchorage).key)] = "failed";
    }
    return checks;
}

// What the design gave, as an engineer reads it off the window.
Json Results(const CliRun& run) {
    static const DesignRecord kNone{};
    const DesignRecord& record = run.design ? *run.design : kNone;
    const ShownTexts shown = record.Shown();
    const BarArrangement* shownBars = ShownBars(run.design ? &*run.design : nullptr, run.barChange);
    std::optional<std::string> As;
    std::optional<std::string> bars;
    if (shownBars != nullptr) {
        As = shownBars->steelText;
        bars = shownBars->Text();
    }
    return {
        {"BP", ShownNumber(Reached(shown.BP))},
        {"LP", ShownNumber(Reached(shown.LP))},
        {"BR", ShownNumber(Reached(shown.BR))},
        {"LR", ShownNumber(Reached(shown.LR))},
        {"t", ShownText(record.ShownThickness())},
        {"tpc", ShownNumber(Reached(shown.tpc))},
        {"As", ShownNumber(As)},
        {"bars", ShownText(bars)},
        {"checks", Checks(run)},
        {"barAnchorage", BarAnchorageJson(run)},
        {"outcome", DesignOutcomeText(run)},
    };
}

Json Rounded(double value, int digits) {
    return RoundHalfEven(value, digits);
}

// The soil pressure under the base at the working load, of a design with moments.
Json PressureJson(const DesignRecord& record) {
    if (!record.pressure) {
        return nullptr;
    }
    const SoilPressure& p = record.pressure->base;
    Json corners = Json::array();
    for (double corner : p.corners) {
        corners.push_back(Rounded(corner, 2));
    }
    Json zeroLine = nullptr;
    if (p.zeroLine) {
        zeroLine = Json::array();
        for (const PlanPoint& point : *p.zeroLine) {
            zeroLine.push_back({Rounded(point.x, 4), Rounded(point.y, 4)});
        }
    }
    return {{"B", Rounded(p.B * 100, 2)},
            {"L", Rounded(p.L * 100, 2)},
            {"corners", corners},
            {"max", Rounded(p.max, 2)},
            {"min", Rounded(p.min, 2)},
            {"allowed", Rounded(record.pressure->allowed, 2)},
            {"contact", Rounded(p.contact, 4)},
            {"eL", Rounded(p.eL, 4)},
            {"eB", Rounded(p.eB, 4)},
            {"zero_line", zeroLine}};
}

// One direction of the last pass of a design with moments: its strip's moment, steel, bars,
// shear and anchorage, as far as the pass reached them.
Json DirectionJson(const DesignRecord& record, std::size_t direction) {
    const DesignPass* pass = record.passes.empty() ? nullptr : &record.passes.back();
    if (pass == nullptr || pass->directions.size() <= direction) {
        return nullptr;
    }
    const DesignPass& dir = pass->directions[direction];
    const auto number = [&](ObservedSymbol symbol, int digits) {
        const std::optional<double> value = dir.values.Number(symbol);
        return value ? Rounded(*value, digits) : Json(nullptr);
    };
    return {{"Mu", number("Mu", 4)},
            {"As", number("As shown", 2)},
            {"bars", dir.bars ? Json(dir.bars->Text()) : Json(nullptr)},
            {"qs", number("qs", 2)},
            {"qcu", number("qcu", 2)},
            {"La", number("La", 2)}};
}

// The results of a design with moments add each direction's; the classic ones stay as
// they are.
Json AllResults(const CliRun& run) {
    Json results = Results(run);
    if (run.design && run.design->WithMoments()) {
        results["long"] = DirectionJson(*run.design, DesignPass::kLong);
        results["short"] = DirectionJson(*run.design, DesignPass::kShort);
    }
    return results;
}

// What the footing takes to build: m3, m2 and kg, as the report rounds them.
Json QuantitiesJson(const CliRun& run, const SiteOptions& site) {
    const FootingQuantities& q = run.takeOff->quantities;
    Json steel = Json::object();
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        steel[std::to_string(diameter)] = Rounded(kg, 2);
    }
    return {{"plain_m3", Rounded(q.plainConcrete, 4)},
            {"reinforced_m3", Rounded(q.reinforcedConcrete, 4)},
            {"base_formwork_m2", Rounded(q.baseFormwork, 2)},
            {"pad_formwork_m2", Rounded(q.padFormwork, 2)},
            {"excavation_m3", Rounded(q.excavation, 3)},
            {"backfill_m3", Rounded(q.backfill, 3)},
            {"founding_depth_m", site.foundingDepth},
            {"working_space_cm", site.workingSpace},
            {"steel_kg_by_diameter", steel},
            {"steel_kg", Rounded(q.steel, 2)}};
}

// The bar bending schedule: one object a mark, lengths in mm, weights in kg.
Json BbsJson(const CliRun& run) {
    Json marks = Json::array();
    for (const BarMark& bar : run.takeOff->bbs.marks) {
        marks.push_back({{"mark", bar.mark},
                         {"member", bar.member},
                         {"diameter_mm", bar.diameter},
                         {"shape_code", bar.shape},
                         {"A_mm", bar.legs[0]},
                         {"B_mm", bar.legs[1]},
                         {"C_mm", bar.legs[2]},
                         {"cut_length_mm", bar.length},
                         {"bars", bar.count},
                         {"unit_weight_kg_m", Rounded(bar.UnitWeight(), 3)},
                         {"weight_kg", Rounded(bar.Weight(), 2)}});
    }
    Json starters = nullptr;
    if (const std::optional<StarterAnchorage>& s = run.takeOff->bbs.starters) {
        starters = {{"anchorage_needed_cm", Rounded(s->needed, 1)},
                    {"anchorage_available_cm", Rounded(s->available, 1)},
                    {"lap_cm", s->lap},
                    {"fits", s->Fits()}};
    }
    return {{"marks", marks}, {"starters", starters}};
}

}  // namespace

// Laid out by hand so that each slot takes one line; every key and value still goes
// through the JSON library, which does the escaping.
void WriteJson(std::ostream& out, const CliRun& run, const SiteOptions& site) {
    const Json outcome = {
        {"design", DesignOutcomeText(run)},
        {"failure", Failure(run)},
        {"failureKind", FailureKindText(run)},
        {"barRow", run.barChange ? Json(run.barChange->row) : Json(nullptr)},
        {"questions", run.design ? run.design->QuestionsAsked() : 0},
        {"warnings", (run.design ? run.design->WarningsShown() : 0) +
                         (run.barChange ? run.barChange->WarningsShown() : 0)},
    };
    out << "{\n";
    for (const auto& [key, value] : outcome.items()) {
        out << "  " << JsonText(key) << ": " << JsonText(value) << ",\n";
    }
    if (run.design && run.design->WithMoments()) {
        out << "  \"pressure\": " << JsonText(PressureJson(*run.design)) << ",\n";
    }
    out << "  \"results\": {";
    const Json results = AllResults(run);
    const char* comma = "\n";
    for (const auto& [key, value] : results.items()) {
        out << comma << "    " << JsonText(key) << ": " << JsonText(value);
        comma = ",\n";
    }
    out << "\n  },\n";
    if (run.takeOff) {
        out << "  \"quantities\": " << JsonText(QuantitiesJson(run, site)) << ",\n";
        out << "  \"bbs\": " << JsonText(BbsJson(run)) << ",\n";
    }
    out << "  \"slots\": {";
    const char* separator = "\n";
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const Slot slot = static_cast<Slot>(i);
        if (run.view.State(slot).touched) {
            out << separator << "    " << JsonText(std::string(SlotName(slot))) << ": "
                << JsonText(SlotState(run.view.State(slot)));
            separator = ",\n";
        }
    }
    out << "\n  }\n}\n";
}

}  // namespace footing::cli
