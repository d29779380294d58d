#pragma once

#include <array>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/design_checks.h"
#include "engine/design_failure.h"
#include "engine/design_limits.h"
#include "engine/input_boxes.h"
#include "engine/load_case.h"
#include "engine/observed_symbol.h"
#include "engine/quantities.h"
#include "engine/revision.h"
#include "engine/soil_pressure.h"
#include "engine/thickness.h"

namespace footing {

/// An input as the run read it from its box.
struct InputRead {
    ObservedSymbol symbol = "bc";
    std::string text;  ///< the box's text
    double value = 0;  ///< the number read from it, as far as the text is one

    /// How the text was read: "" when it is wholly a number, else why it reads otherwise
    /// ("only \".\" is a decimal point"), and the warning an engineer gets for that.
    std::string Note() const;
    std::string Warning() const;
};

enum class CheckOutcome { NotReached, Passed, Failed };

/// One check of a pass: how it ended and, where it has them, its demand and capacity.
struct CheckResult {
    CheckOutcome outcome = CheckOutcome::NotReached;
    std::optional<double> demand;
    std::optional<double> capacity;

    /// demand / capacity, when the check has both and the capacity is not 0.
    std::optional<double> Utilisation() const {
        if (!demand || !capacity || *capacity == 0) {
            return std::nullopt;
        }
        return *demand / *capacity;
    }
};

/// A question for a thicker pad and its reply.
struct ThicknessQuestion {
    RevisionSite site = RevisionSite::OverReinforcement;
    std::string_view prompt;
    std::string defaultText;
    std::string reply;  ///< as typed; "" for Cancel
    /// Not answered at all: a view answering by itself had accepted all the defaults it may.
    bool unanswered = false;
};

/// The bars a steel is arranged in, by a design's pass or a bar change.
struct BarArrangement {
    int diameter = 0;       ///< mm
    double area = 0;        ///< of one bar, cm2, as the count takes it
    std::string steelText;  ///< the steel as read back from its label
    double steel = 0;       ///< that steel as the count reads it, cm2/m
    double rounded = 0;     ///< steel / area rounded half to even
    double count = 0;       ///< bars per metre after the one correction
    double used = 0;        ///< bars per metre arranged: never fewer than five

    /// The arrangement shown: "7#12/m'".
    std::string Text() const;

    /// The steel asked for fewer bars than a metre gets.
    bool FewBars() const { return count < limits::kFewestBarsPerMetre; }
    /// The distance between bars, cm.
    double Spacing() const { return 100 / used; }
};

/// An arrangement as the window writes it: 7 bars a metre of 12 mm give "7#12/m'".
std::string ArrangementText(double perMetre, int diameter);

/// One pass of the revision loop.
struct DesignPass {
    // Made once per pass, most figures are set only as they are delivered: nothing is
    // cleared beforehand.
    DesignPass() {}  // NOLINT(modernize-use-equals-default): = default would zero it all

    Thickness thickness{0};  ///< as the run holds it: the number read, or a reply as typed
    Quantities values{QuantityStage::Pass};  ///< every quantity the pass delivered
    std::array<CheckResult, kDesignChecks.size()> checks{};  ///< in the order of kDesignChecks
    std::optional<BarArrangement> bars;  ///< the arrangement of its steel in the design's bars
    std::optional<ThicknessQuestion> question;  ///< the question that ended it, if one did
    /// With moments, each direction on its own (kLong, kShort): its strip's figures under
    /// the classic symbols (Mu, As, qs, La, ...), its checks and its bars. The pass's own
    /// figures and checks are then those that govern: the larger steel, the shear and
    /// anchorage of the direction that fails or comes nearer to failing, the punching.
    std::vector<DesignPass> directions;
    static constexpr std::size_t kLong = 0;   ///< along LP, LR and the column side tc
    static constexpr std::size_t kShort = 1;  ///< along BP, BR and bc

    /// The thickness as the pass computes with it, cm (a reply converted afresh).
    double T() const { return thickness.Value().value(); }
    /// Whether the pass warned that its steel asks for fewer than five bars.
    bool FewBars() const { return bars && bars->FewBars(); }

    // A site without its row in kDesignChecks throws here, so a check added without its
    // row fails the first test that reaches it.
    const CheckResult& Check(RevisionSite site) const {
        return checks.at(static_cast<std::size_t>(site));
    }

    /// Keeps how a check ended; the site when it failed, to ask for a thicker pad there.
    Revision Decide(RevisionSite site, bool passed, std::optional<double> demand = std::nullopt,
                    std::optional<double> capacity = std::nullopt) {
        checks.at(static_cast<std::size_t>(site)) = {
            .outcome = passed ? CheckOutcome::Passed : CheckOutcome::Failed,
            .demand = demand,
            .capacity = capacity};
        return passed ? Revision() : Revision(site);
    }
};

/// The texts the window shows of a run's figures, written by the rules the run shows them
/// with; empty for those the run did not reach.
struct ShownTexts {
    std::string bc, tc;          ///< column sides on the drawing, cm
    std::string BP, LP, LR, BR;  ///< plan sizes, whole cm
    std::string t, tpc;          ///< the pad and base of a completed design, cm
};

/// Where a failed step stands and the operands that explain its failure.
struct FailurePlace {
    std::string_view step;  ///< the step's name as the sheet gives it: "A"
    std::vector<std::pair<std::string_view, double>> because;  ///< {"qa", 0}: a divisor of 0, ...

    /// " at A because qa is 0"
    std::string Text() const;
};

/// The soil pressures of a design with moments.
struct Pressures {
    SoilPressure base;                ///< under the plain base, at the working load
    std::optional<SoilPressure> pad;  ///< under the pad, at the ultimate load, once it is sized
    double allowed = 0;               ///< the bearing capacity, t/m2
    double contactNeeded = 1;         ///< the share of the base that must press on the soil
    bool given = false;               ///< the base was given, not sized
};

/// Everything one design run found, in the engine's own terms: every output reads this and
/// none reads the window's labels. The view saw the same run as it went.
///
///     RecordingView view = RecordingView::WithWindowDefaults();
///     DesignRecord record = DesignRun(view);
///     record.setup.Number("BP");        // 2.25343...
///     record.Shown().BP;                // "225"
///     record.passes.back().Check(RevisionSite::Shear).Utilisation();
struct DesignRecord {
    std::array<InputRead, kInputBoxes.size()> inputs;  ///< in the order read ...
    std::size_t inputsRead = 0;                        ///< ... as far as the run read them
    Quantities setup{QuantityStage::Setup};  ///< the inputs, plan sizes and design loads
    LoadCase loads;  ///< what the design was asked beyond the boxes: nothing for the classic run
    /// The soil pressures, in a design with moments once the base is known.
    std::optional<Pressures> pressure;
    /// A list: each thicker pad's pass is one small block of its own, added without moving
    /// the passes before it.
    std::list<DesignPass> passes;

    bool completed = false;
    std::string failure;                       ///< why it ended early (empty when it completed)
    std::optional<FailureKind> failureKind;    ///< the kind of that failure
    std::optional<FailurePlace> failurePlace;  ///< the step it failed at, when a step failed
    /// La of the last pass, cm, when the run completed: a later bar change checks its bar's
    /// anchorage against it.
    std::optional<double> anchorageLength;

    /// Whether the run designed with moments (anything beyond the boxes) rather than the
    /// classic way.
    bool WithMoments() const { return !loads.Classic(); }
    /// The texts the window shows of the run's figures.
    ShownTexts Shown() const;
    /// The pass whose steel the window shows: the last one that reached it, or nullptr.
    const DesignPass* SteelPass() const;
    /// The inputs the run read, in the order read.
    std::span<const InputRead> Inputs() const { return {inputs.data(), inputsRead}; }
    /// The input of this symbol, if the run read it.
    const InputRead* Input(std::string_view symbol) const;
    /// The thickness box's text as the run left it, once it was read: the input, or the
    /// last reply accepted.
    std::optional<std::string> ThicknessBoxText() const;
    /// The pad thickness the window shows: on the drawing after a completed design, else
    /// in its box once the run read it.
    std::optional<std::string> ShownThickness() const;
    /// Whether a check passed in some pass: its status label stays marked safe.
    bool CheckPassed(RevisionSite site) const;
    /// The failure with its place: "division by zero at A because qa is 0".
    std::string FailureReason() const;
    /// The thickness questions asked, and the warnings shown.
    int QuestionsAsked() const;
    int WarningsShown() const;
};

/// A plan side in metres as the window shows it, in whole centimetres: 2.25343 gives "225".
std::string PlanSizeText(double metres);

/// The value an operand of a formula names in a pass, or before the passes when pass is
/// null: a constant ("0.47"), the pass's t, or the first delivered of "a|b", found in the
/// pass, then before it.
std::optional<double> OperandNumber(const DesignRecord& record, const DesignPass* pass,
                                    std::string_view operand);
/// Whether such an operand was delivered, and its text when it is a text.
bool OperandDelivered(const DesignRecord& record, const DesignPass* pass, std::string_view operand);
std::optional<std::string_view> OperandText(const DesignRecord& record, const DesignPass* pass,
                                            std::string_view operand);

/// The step a failed run stopped at, from what it delivered: the first step of the sheet's
/// order that did not come; none when the run completed, stopped at a question, or
/// stopped at an input no footing can have.
std::optional<FailurePlace> FailurePlaceOf(const DesignRecord& record);

}  // namespace footing
