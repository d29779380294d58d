#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_limits.h"
#include "engine/design_record.h"
#include "engine/design_view.h"

namespace footing {

/// A DesignView without a window: it serves slot texts, keeps the last text, safe mark and
/// visibility of each slot, answers thickness questions from a script, and logs every call.
///
///     RecordingView view = RecordingView::WithWindowDefaults();
///     view.QueueReply("35");
///     view.SetAutoAccept(true);           // then accept each proposed default
///     DesignRun(view);
///     view.State(Slot::Label14).text;     // "9.43"
class RecordingView final : public DesignView {
public:
    enum class Op { Get, Set, Safe, Show, Ask, Warn };

    struct Call {
        Op op;
        Slot slot = Slot::Text1;  ///< for Get, Set, Safe, Show
        std::string text;         ///< Get: the text returned; Set: the text written
        std::string prompt;       ///< Ask, Warn
        std::string title;        ///< Ask, Warn
        std::string defaultText;  ///< Ask
        std::string reply;        ///< Ask: the answer given
    };

    struct SlotState {
        std::string text;
        bool safe = false;
        bool visible = true;
        bool touched = false;  ///< read, written, marked or shown by a call
    };

    /// How many proposed defaults --auto style answering accepts in one run at the most.
    static constexpr int kAutoAcceptLimit = limits::kMostAcceptedThicknesses;

    /// Every slot empty and visible, except the controls a completed design shows.
    RecordingView();

    /// The text boxes hold the window's default inputs (25, 60, 80, 250, 3600, 50, 40, 1.5).
    static RecordingView WithWindowDefaults();

    /// Presets a slot's text without logging a call or touching the slot.
    void Preset(Slot slot, std::string text);
    /// The next thickness question gets this reply (in the order queued).
    void QueueReply(std::string reply);
    /// Once the queued replies are used up, accept the proposed default (at most
    /// kAutoAcceptLimit times); otherwise, and after that, answer Cancel ("").
    void SetAutoAccept(bool accept) { autoAccept_ = accept; }
    /// Whether calls are logged (on by default).
    void SetLogging(bool logging) { logging_ = logging; }

    const std::vector<Call>& Calls() const { return calls_; }
    const SlotState& State(Slot slot) const { return slots_[SlotIndex(slot)]; }
    int QuestionsAsked() const { return questions_; }
    /// Whether a question went unanswered because --auto style answering had accepted its
    /// kAutoAcceptLimit defaults: no thickness passed within the limit.
    bool AutoAcceptExhausted() const { return autoAcceptExhausted_; }
    int WarningsShown() const { return warnings_; }

    std::string GetSlotText(Slot slot) override;
    void SetSlotText(Slot slot, std::string_view text) override;
    void MarkSlotSafe(Slot slot) override;
    void ShowSlot(Slot slot) override;
    std::string AskThickness(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) override;
    void ShowWarning(std::string_view prompt, std::string_view title) override;

private:
    // The entry is built only when calls are logged: a schedule designs without a log.
    template <typename MakeCall>
    void Log(MakeCall make) {
        if (logging_) {
            calls_.push_back(make());
        }
    }

    std::array<SlotState, kSlotCount> slots_{};
    // The queued replies, answered from nextReply_ on; a vector, as most views get none
    // and an empty one costs nothing to make.
    std::vector<std::string> replies_;
    std::size_t nextReply_ = 0;
    std::vector<Call> calls_;
    bool autoAccept_ = false;
    bool logging_ = true;
    int autoAccepted_ = 0;
    bool autoAcceptExhausted_ = false;
    int questions_ = 0;
    int warnings_ = 0;
};

/// Why a design that RecordingView answered by accepting defaults ended: "no thickness
/// passed within 200 thicker pads".
std::string NoThicknessPassed();

/// Completes the record of a run this view answered: when the view left the last question
/// unanswered, having accepted all the defaults it may, the question says so and the run
/// ends with NoThicknessPassed().
///
///     DesignRecord record = DesignRun(view);
///     NoteAutoAcceptLimit(view, record);
void NoteAutoAcceptLimit(const RecordingView& view, DesignRecord& record);

}  // namespace footing
