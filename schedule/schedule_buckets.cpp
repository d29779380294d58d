#include "schedule/schedule_buckets.h"

#include <algorithm>
#include <cmath>

#include "engine/number_rules.h"
#include "schedule/schedule_cells.h"
#include "schedule/schedule_records.h"

namespace footing::schedule {

namespace {

// A value as the design read it.
double Read(const ScheduledFooting& footing, std::size_t input) {
    return ReadLeadingNumber(footing.Input(input));
}

// A thicker pad is asked for only so often before a bucket's pad is taken as it stands.
constexpr int kMostThickenings = 10;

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
        failures_.push_back({footing.id, footing.StatusText()});
        return;
    }
    const double B = std::ceil(ReadLeadingNumber(footing.BP) / step_) * step_;
    const double L = std::ceil(ReadLeadingNumber(footing.LP) / step_) * step_;
    const Key key = {B, L, Read(footing, InputIndex("fcu")), Read(footing, InputIndex("fy")),
                     Read(footing, InputIndex("tpc"))};
    buckets_[key].push_back(rows_.size());
    // Kept whole: a row that fails on its bucket's base is built, and drawn, as it is.
    rows_.push_back(footing);
}

std::optional<ScheduledFooting> ScheduleBuckets::CheckOn(const ScheduledFooting& row, double B,
                                                         double L, const std::string& t) const {
    ScheduledFooting check = row;
    check.loads.plain = GivenBase{.B = B, .L = L};
    check.loads.roundCm = 0;
    check.Input(InputIndex("t")) = t;
    designer_.DesignInputs(check, "");
    if (!check.completed || !check.takeOff) {
        return std::nullopt;
    }
    return check;
}

ScheduleBuckets::Type ScheduleBuckets::OwnType(const ScheduledFooting& row) {
    Type own;
    own.alone = true;
    own.members.push_back({.alone = &row, .check = row});
    return own;
}

void ScheduleBuckets::CheckBucket(const std::vector<const ScheduledFooting*>& rows, double B,
                                  double L, std::vector<Type>& types) const {
    const auto thicker = [](const std::string& a, const std::string& b) {
        return ReadLeadingNumber(b) > ReadLeadingNumber(a) ? b : a;
    };
    // Each row from its own pad: the thickest any of them needs on this base.
    std::string t = "0";
    std::vector<const ScheduledFooting*> fit;
    for (const ScheduledFooting* row : rows) {
        const std::optional<ScheduledFooting> check =
            CheckOn(*row, B, L, row->Input(InputIndex("t")));
        if (!check) {
            types.push_back(OwnType(*row));
            continue;
        }
        t = thicker(t, check->t);
        fit.push_back(row);
    }
    // Then every row at that pad, which each passes but may ask for a thicker one still.
    std::vector<std::optional<ScheduledFooting>> checks;
    for (int round = 0; round < kMostThickenings; ++round) {
        checks.clear();
        std::string thickest = t;
        for (const ScheduledFooting* row : fit) {
            checks.push_back(CheckOn(*row, B, L, t));
            if (checks.back()) {
                thickest = thicker(thickest, checks.back()->t);
            }
        }
        if (thickest == t) {
            break;
        }
        t = thickest;
    }
    // Only a check that passed and ended at the type's own pad stands for the type.
    Type type;
    for (std::size_t i = 0; i < fit.size(); ++i) {
        if (checks[i] && ReadLeadingNumber(checks[i]->t) == ReadLeadingNumber(t)) {
            type.members.push_back({.alone = fit[i], .check = std::move(*checks[i])});
        } else {
            types.push_back(OwnType(*fit[i]));
        }
    }
    if (!type.members.empty()) {
        types.push_back(std::move(type));
    }
}

void ScheduleBuckets::Build(Type& type) const {
    // The type as built: the member of the largest steel shown, with each direction's bars
    // the largest any member needs. Every member's check completed, with its take-off.
    const auto largest = std::max_element(
        type.members.begin(), type.members.end(), [](const Member& a, const Member& b) {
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
    const SiteOptions& site = designer_.Site();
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

std::vector<ScheduleBuckets::Type> ScheduleBuckets::Types() const {
    std::vector<Type> types;
    for (const auto& [key, indices] : buckets_) {
        std::vector<const ScheduledFooting*> rows;
        for (const std::size_t i : indices) {
            rows.push_back(&rows_[i]);
        }
        CheckBucket(rows, std::get<0>(key), std::get<1>(key), types);
    }
    for (Type& type : types) {
        Build(type);
    }
    // Largest first; equal plain volumes by reinforced volume, then in order of the buckets.
    std::stable_sort(types.begin(), types.end(), [](const Type& x, const Type& y) {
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
        ScheduledType written{
            .name = "F" + std::to_string(n + 1), .ids = {}, .footing = type.footing, .members = {}};
        std::vector<std::string> checks;
        for (const Member& member : type.members) {
            written.ids.push_back(member.check.id);
            written.members.push_back(member.check);
            checks.push_back(CheckText(member.check));
            book.Footing(member.check, written.name);
        }
        ScheduledFooting& footing = written.footing;
        // The members' checks stand for the type's own warnings.
        footing.warnings.clear();
        footing.status = (type.alone ? "designed alone, as it fails on its bucket's base: "
                                     : "checked on its base: ") +
                         JoinedIds(checks);
        for (const Member& member : type.members) {
            if (member.check.Unbuildable()) {
                footing.status = member.check.id + ": " + member.check.StatusText();
                allBuilt = false;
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
                const auto& along = footing.takeOff->built.along;
                picture.bars = along[BuiltFooting::kAlongL];
                if (picture.longBars) {
                    picture.longBars = along[BuiltFooting::kAlongL];
                    picture.shortBars = along[BuiltFooting::kAlongB];
                    picture.longSteel = NumberText(along[BuiltFooting::kAlongL].steel);
                    picture.shortSteel = NumberText(along[BuiltFooting::kAlongB].steel);
                }
                ScheduleBook::AddDrawn(drawn, picture, Read(member.check, InputIndex("P")),
                                       member.check.id);
            }
        }
        book.Type(table, written, type.takeOff, drawings, drawn);
    }
    for (const Failure& failure : failures_) {
        book.FailedRow(table, failure.id, failure.status, drawings != nullptr);
    }
    return allBuilt;
}

}  // namespace footing::schedule
