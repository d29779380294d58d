#include "sheet/calc_sheet.h"

#include <algorithm>

#include "engine/number_rules.h"

namespace footing::sheet {

namespace {

const SheetEntry* FindIn(const std::vector<SheetEntry>& entries, std::string_view symbol) {
    const auto found =
        std::ranges::find(entries.rbegin(), entries.rend(), symbol, &SheetEntry::symbol);
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

const SheetEntry* SheetPass::Find(std::string_view symbol) const {
    return FindIn(entries, symbol);
}

const SheetEntry* CalcSheet::FindSetup(std::string_view symbol) const {
    return FindIn(setup_, symbol);
}

std::vector<SheetEntry>& CalcSheet::Current() {
    if (barChange_) {
        return barChange_->pass.entries;
    }
    return passes_.empty() ? setup_ : passes_.back().entries;
}

void CalcSheet::BeginBarChange(int row) {
    barChange_ = SheetBarChange{.row = row, .pass = {}};
}

void CalcSheet::OnValue(std::string_view symbol, double value) {
    Current().push_back({.symbol = std::string(symbol), .value = value, .text = {}});
}

void CalcSheet::OnText(std::string_view symbol, std::string_view text) {
    Current().push_back({.symbol = std::string(symbol), .value = 0, .text = std::string(text)});
}

void CalcSheet::OnPass(std::string_view thickness) {
    SheetPass pass{.thickness = std::string(thickness), .t = 0, .entries = {}, .question = {}};
    // The first pass runs with the number read from Text6; later ones convert the reply
    // each time, as the run does (it has already converted, or the pass would not start).
    if (passes_.empty()) {
        const SheetEntry* read = FindSetup("t");
        pass.t = read != nullptr ? read->value : 0;
    } else {
        pass.t = TextToNumber(thickness).value_or(0);
    }
    passes_.push_back(std::move(pass));
}

void CalcSheet::OnRevision(RevisionSite site, std::string_view prompt, std::string_view reply) {
    if (!passes_.empty()) {
        passes_.back().question = SheetQuestion{site, std::string(prompt), std::string(reply)};
    }
}

}  // namespace footing::sheet
