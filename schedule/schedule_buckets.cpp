#include "schedule/schedule_buckets.h"

#include <algorithm>
#include <cmath>

#include "engine/number_rules.h"
#include "schedule/schedule_cells.h"

namespace footing::schedule {

namespace {

// A value as the design read it.
double Read(const ScheduledFooting& footing, std::size_t input) {
    return ReadLeadingNumber(footing.Input(input));
}

// A thicker pad is asked for only so often before a bucket's pad is taken as it stands.
constexpr int kMostThickenings = 10;

std::string Arrangement(const MeshBars& bars) {
    return NumberText(bars.perMetre) + "#" + std::to_string(bars.diameter) + "/m'";
}

// What the type's table says of a row's check on its type's base.
std::string CheckText(const ScheduledFooting& check) {
    std::string text = check.id + ": t " + check.t + ", As " + check.As;
    if (check.pressure) {
        text += ", qmax " + DecimalsText(check.pressure->max, 2);
    }
    return text;
}

}  // namespace

void ScheduleBuckets::Add(const ScheduledFooting& footing) {
    if (!footing.completed) {
        failures_.push_back({footing.id, footing.status});
        return;
    }
    const double B = std::ceil(ReadLeadingNumber(footing.BP) / step_) * step_;
    const double L = std::ceil(ReadLeadingNumber(footing.LP) / step_) * step_;
    const Key key = {B, L, Read(footing, InputIndex("fcu")), Read(footing, InputIndex("fy")),
                     Read(footing, InputIndex("tpc"))};
    buckets_[key].push_back(rows_.size());
    // Only what its checks read is kept: a type is drawn and taken off from its checks.
    rows_.push_back(footing);
    rows_.back().drawing.reset();
    rows_.back().takeOff.reset();
}

ScheduledFooting ScheduleBuckets::CheckOn(const ScheduledFooting& row, double B, double L,
                                          const std::string& t) const {
    ScheduledFooting check = row;
    check.loads.plain = GivenBase{.B = B, .L = L};
    check.loads.roundCm = 0;
    check.Input(InputIndex("t")) = t;
    designer_.DesignInputs(check, "");
    return check;
}

ScheduleBuckets::Type ScheduleBuckets::OwnType(const ScheduledFooting& row) const {
    Type own;
    own.alone = true;
    ScheduledFooting alone = row;
    designer_.DesignInputs(alone, "");  // as it was designed on its own
    own.members.push_back({.alone = alone, .check = alone});
    return own;
}

void ScheduleBuckets::CheckBucket(const std::vector<const ScheduledFooting*>& rows, double B,
                                  double L, std::vector<Type>& types) const {
    Type type;
    // Each row from its own pad: the thickest any of them needs on this base.
    std::string t = "0";
    for (const ScheduledFooting* row : rows) {
        ScheduledFooting check = CheckOn(*row, B, L, row->Input(InputIndex("t")));
        if (!check.completed) {
            types.push_back(OwnType(*row));
            continue;
        }
        if (ReadLeadingNumber(check.t) > ReadLeadingNumber(t)) {
            t = check.t;
        }
        type.members.push_back({.alone = *row, .check = std::move(check)});
    }
    if (type.members.empty()) {
        return;
    }
    // Then every row at that pad, which each passes but may ask for a thicker one still.
    for (int round = 0; round < kMostThickenings; ++round) {
        bool thickened = false;
        for (Member& member : type.members) {
            member.check = CheckOn(member.alone, B, L, t);
            if (member.check.completed &&
                ReadLeadingNumber(member.check.t) > ReadLeadingNumber(t)) {
                t = member.check.t;
                thickened = true;
            }
        }
        if (!thickened) {
            break;
        }
    }
    // A row that fails at the type's pad, as none is known to, is also a type of its own.
    std::vector<Member> passed;
    for (Member& member : type.members) {
        if (member.check.completed) {
            passed.push_back(std::move(member));
        } else {
            types.push_back(OwnType(member.alone));
        }
    }
    type.members = std::move(passed);
    if (!type.members.empty()) {
        types.push_back(std::move(type));
    }
}

std::vector<ScheduleBuckets::Type> ScheduleBuckets::Types() const {
    std::vector<Type> types;
    for (const auto& [key, indices] : buckets_) {
        std::vector<const ScheduledFooting*> rows;
        for (const std::size_t i : indices) {
            rows.push_back(&rows_[i]);
        }
        CheckBucket(rows, std::get<0>(key), std::get<1>(key), types);
    }
    const SiteOptions& site = designer_.Site();
    for (Type& type : types) {
        // The type as built: the member of the largest steel shown, with each direction's
        // bars the largest any member needs.
        const auto largest =
            std::ranges::max_element(type.members, [](const Member& a, const Member& b) {
                return ReadLeadingNumber(a.check.As) < ReadLeadingNumber(b.check.As);
            });
        type.footing = largest->check;
        BuiltFooting built = type.footing.takeOff->built;
        for (std::size_t i = 0; i < built.along.size(); ++i) {
            for (const Member& member : type.members) {
                const MeshBars& bars = member.check.takeOff->built.along[i];
                if (bars.steel > built.along[i].steel) {
                    built.along[i] = bars;
                }
            }
        }
        type.footing.takeOff = TakeOffOf(built, site, std::nullopt);
        for (Member& member : type.members) {
            BuiltFooting own = built;
            own.bc = member.check.takeOff->built.bc;
            own.tc = member.check.takeOff->built.tc;
            member.check.takeOff = TakeOffOf(own, site, member.check.starters);
            member.check.startersFit = member.check.takeOff->StarterFailure().empty();
            type.takeOff.Add(*member.check.takeOff);
        }
    }
    // Largest first; equal plain volumes by reinforced volume, then in order of the buckets.
    std::ranges::stable_sort(types, [](const Type& x, const Type& y) {
        if (x.footing.plainVolume != y.footing.plainVolume) {
            return x.footing.plainVolume > y.footing.plainVolume;
        }
        return x.footing.reinforcedVolume > y.footing.reinforcedVolume;
    });
    return types;
}

bool ScheduleBuckets::Write(TableWriter& table, ScheduleFormat format, ScheduleDrawings* drawings,
                            ScheduleBook& book) const {
    const std::vector<Type> types = Types();
    book.TypeHeader(table, format, drawings != nullptr);
    bool allBuilt = true;
    for (std::size_t n = 0; n < types.size(); ++n) {
        const Type& type = types[n];
        const std::string name = "F" + std::to_string(n + 1);
        std::vector<std::string> ids;
        std::vector<std::string> checks;
        bool built = true;
        for (const Member& member : type.members) {
            ids.push_back(member.check.id);
            checks.push_back(CheckText(member.check));
            built = built && !member.check.Unbuildable();
            book.Footing(member.check, name);
        }
        allBuilt = allBuilt && built;
        ScheduledFooting footing = type.footing;
        footing.status = (type.alone ? "designed alone, as it fails on its bucket's base: "
                                     : "checked on its base: ") +
                         JoinedIds(checks);
        for (const Member& member : type.members) {
            if (member.check.Unbuildable()) {
                footing.status = member.check.id + ": " + member.check.status;
            }
        }
        // One drawing per column size, of the row with the largest load, with the type's bars.
        std::vector<ScheduleBook::Drawn> drawn;
        if (drawings != nullptr) {
            for (const Member& member : type.members) {
                if (!member.check.drawing) {
                    continue;
                }
                sketch::DrawnFooting picture = *member.check.drawing;
                picture.AsText = footing.As;
                picture.barsText = footing.bars;
                if (!picture.longBars.empty()) {
                    const auto& along = footing.takeOff->built.along;
                    picture.longBars = Arrangement(along[BuiltFooting::kAlongL]);
                    picture.shortBars = Arrangement(along[BuiltFooting::kAlongB]);
                    picture.longSteel = NumberText(along[BuiltFooting::kAlongL].steel);
                    picture.shortSteel = NumberText(along[BuiltFooting::kAlongB].steel);
                }
                ScheduleBook::AddDrawn(drawn, picture, Read(member.check, InputIndex("P")),
                                       member.check.id);
            }
        }
        book.Type(table, name, ids, footing, type.takeOff, drawings, drawn);
    }
    for (const Failure& failure : failures_) {
        book.FailedRow(table, failure.id, failure.status, drawings != nullptr);
    }
    return allBuilt;
}

}  // namespace footing::schedule
