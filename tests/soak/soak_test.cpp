// Thousands of seeded random user events against the real window, with the window's
// invariants checked after every one. A failure names its seed and lists every event up to
// it, so FOOTING_SOAK_SEED and FOOTING_SOAK_EVENTS replay it exactly.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "runtime/form.h"
#include "tests/support/shown_image.h"
#include "tests/soak/engine_twin.h"
#include "tests/soak/event_generator.h"
#include "tests/soak/number_form.h"
#include "tests/soak/qt_message_log.h"
#include "tests/soak/soak_settings.h"
#include "tests/soak/soak_watchdog.h"
#include "tests/soak/window_driver.h"
#include "tests/soak/window_invariants.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::BoxReplier;
using footing::testing::ConvertsToFiniteNumber;
using footing::testing::EngineTwin;
using footing::testing::EventGenerator;
using footing::testing::QtMessageLog;
using footing::testing::Quoted;
using footing::testing::SoakEvent;
using footing::testing::SoakSettings;
using footing::testing::SoakWatchdog;
using footing::testing::WindowDriver;
using footing::testing::WindowInvariants;

using Clock = std::chrono::steady_clock;

// Events after which a seed must have met a thickness box and picked from the bar list.
constexpr std::size_t kDeepEvents = 500;

// Every so many events the screen itself is read: what the window system shows of each
// control the engine writes must be what the window holds, which the twin has checked.
constexpr std::size_t kScreenEvery = 10;

// Compares what the window system shows (ShownImage) with the form's own rendering, converted to
// RGB32, label by label. Only slots that Form1 defines as labels and that are shown now are
// compared. A size mismatch returns one fault at once, because the same device box could not then
// pick the same pixels out of both images.
std::vector<std::string> ScreenFaults(footing::runtime::Form& form) {
    std::vector<std::string> faults;
    const QImage shown = footing::testing::ShownImage(form);
    const QImage rendered = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != rendered.size()) {
        return {"the screen shows the window at another size"};
    }
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        const std::string name(footing::SlotName(static_cast<footing::Slot>(i)));
        const footing::runtime::Control* control = footing::ui::FindForm1Control(name);
        if (control == nullptr || control->kind != footing::runtime::ControlKind::Label ||
            !form.isShown(name)) {
            continue;
        }
        // The box is worked out from the shown image and then cut from both images, which holds
        // only because the two sizes matched above.
        const QRect box = footing::testing::DeviceBox(shown, control->place);
        if (shown.copy(box) != rendered.copy(box)) {
            faults.push_back(name + " on the screen is not what the window holds: " +
                             Quoted(form.caption(name)));
        }
    }
    return faults;
}

// Every kind whose handler runs Command1's design: ThinPad types into Text6 and then clicks it, in
// the driver.
bool IsDesign(SoakEvent::Kind kind) {
    return kind == SoakEvent::Kind::DesignClick || kind == SoakEvent::Kind::DesignEnter ||
           kind == SoakEvent::Kind::ThinPad;
}

// What a seed did, so a green run shows that it reached the deep paths.
struct Tally {
    std::size_t events = 0;
    std::size_t designs = 0;
    std::size_t inputBoxes = 0;
    std::size_t repliesTaken = 0;
    std::size_t messageBoxes = 0;
    std::size_t picks = 0;
    std::size_t skippedPicks = 0;
    std::size_t mostBoxes = 0;
    std::map<std::string, std::size_t> prompts;  ///< input boxes by what they asked

    // Counts each event by what it did. repliesTaken counts only replies that convert to a finite
    // number, so a reply "abc" adds one input box but no taken reply, and mostBoxes keeps the
    // largest box count of any single event.
    void Add(const SoakEvent& event, const WindowDriver::Outcome& outcome) {
        ++events;
        designs += IsDesign(event.kind) ? 1 : 0;
        picks += event.kind == SoakEvent::Kind::PickRow ? 1 : 0;
        skippedPicks += outcome.skipped ? 1 : 0;
        mostBoxes = std::max(mostBoxes, outcome.boxes.size());
        for (const BoxReplier::Box& box : outcome.boxes) {
            if (box.input) {
                ++inputBoxes;
                ++prompts[Quoted(box.prompt)];
            }
            messageBoxes += box.input ? 0 : 1;
            repliesTaken += box.reply && ConvertsToFiniteNumber(*box.reply) ? 1 : 0;
        }
    }

    std::string Describe() const {
        return std::to_string(designs) + " designs, " + std::to_string(inputBoxes) +
               " input boxes (" + std::to_string(repliesTaken) + " replies taken), " +
               std::to_string(messageBoxes) + " message boxes, " + std::to_string(picks) +
               " bar picks (" + std::to_string(skippedPicks) + " while hidden), at most " +
               std::to_string(mostBoxes) + " boxes in one event" + PromptList();
    }

    // Because the map orders its keys, the prompts come out sorted by their quoted text, each on
    // its own indented line with its count.
    std::string PromptList() const {
        std::string list;
        for (const auto& [prompt, count] : prompts) {
            list += "\n             " + std::to_string(count) + " x " + prompt;
        }
        return list;
    }
};

// A seeded generator draws the same events again, so this seed with this count repeats exactly the
// events up to the failure.
std::string Replay(std::uint32_t seed, std::size_t events) {
    return "replay: FOOTING_SOAK_SEED=" + std::to_string(seed) +
           " FOOTING_SOAK_EVENTS=" + std::to_string(events);
}

// Events 1 .. count, one per line.
std::string EventList(const std::vector<std::string>& lines, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        list += "  " + std::to_string(i + 1) + ". " + lines[i] + "\n";
    }
    return list;
}

std::string BoxList(const std::vector<BoxReplier::Box>& boxes) {
    std::string list;
    for (const BoxReplier::Box& box : boxes) {
        list += "  " + std::string(box.input ? "input box " : "message box ") + Quoted(box.title) +
                ": " + Quoted(box.prompt);
        if (box.input) {
            list += ", default " + Quoted(box.defaultText) + ", " +
                    (box.reply ? "reply " + Quoted(*box.reply) : std::string("Cancel"));
        }
        list += "\n";
    }
    return list;
}

std::string FailureReport(std::uint32_t seed, const std::vector<std::string>& lines,
                          std::size_t failed, const std::vector<std::string>& faults,
                          const WindowDriver::Outcome& outcome) {
    // The event index is counted from zero and reported from one. Example: a fault at index 41
    // reads "failed after event 42", replays with FOOTING_SOAK_EVENTS=42 and lists 42 events.
    std::string report = "soak seed " + std::to_string(seed) + " failed after event " +
                         std::to_string(failed + 1) + ": " + lines[failed] + "\n";
    for (const std::string& fault : faults) {
        report += "  - " + fault + "\n";
    }
    report += "boxes of that event:\n" + BoxList(outcome.boxes);
    report += Replay(seed, failed + 1) + "\nevents:\n" + EventList(lines, failed + 1);
    return report;
}

// All the events are drawn before the window acts. The watchdog's report and the failure report
// then read a fixed list that no event changes.
std::vector<SoakEvent> DrawEvents(std::uint32_t seed, std::size_t count) {
    EventGenerator generator(seed);
    std::vector<SoakEvent> events;
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        events.push_back(generator.Next());
    }
    return events;
}

void SoakOneSeed(std::uint32_t seed, const SoakSettings& settings, Clock::duration share) {
    const Clock::time_point start = Clock::now();
    const std::vector<SoakEvent> events = DrawEvents(seed, settings.events);
    std::vector<std::string> lines;
    for (const SoakEvent& event : events) {
        lines.push_back(event.Describe());
    }

    // Each seed gets a fresh window, so every seed starts from the first look and a replay of one
    // seed needs none before it.
    footing::runtime::Form form(footing::ui::Form1());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    WindowDriver driver(form);
    WindowInvariants invariants(form);
    EngineTwin twin;
    // The invariants must hold before any event; otherwise every later fault would say nothing
    // about the events.
    const std::vector<std::string> startFaults = invariants.Check();
    ASSERT_TRUE(startFaults.empty()) << "the starting window: " << startFaults.front();

    // The events and their lines stay as they are while the watchdog may read them.
    SoakWatchdog watchdog(settings.eventLimit, [&](std::size_t hung) {
        // Runs on the watchdog's thread while the main thread is stuck, so it reads only the seed,
        // the settings and the lines, which no event changes.
        std::fprintf(stderr, "soak seed %u: event %zu did not return within %lld s: %s\n%s\n%s",
                     seed, hung + 1, static_cast<long long>(settings.eventLimit.count()),
                     lines[hung].c_str(), Replay(seed, hung + 1).c_str(),
                     EventList(lines, hung + 1).c_str());
    });
    // Collects the warnings Qt writes; Take after each event drains them, so every warning is
    // pinned on the event that caused it.
    QtMessageLog messages;
    Tally tally;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The time is checked before each event against this seed's share; a seed over its share
        // fails rather than passing with fewer events.
        if (Clock::now() - start > share) {
            // A soak cut short has not soaked what it says: give it more time instead.
            ADD_FAILURE() << "soak seed " << seed << " ran out of its time after " << i << " of "
                          << events.size() << " events; FOOTING_SOAK_SECONDS gives it more";
            return;
        }
        // Only the event's own handler is watched; the checks below run outside the watchdog's
        // deadline.
        watchdog.Begin(i);
        const WindowDriver::Outcome outcome = driver.Perform(events[i]);
        watchdog.End();
        tally.Add(events[i], outcome);
        const SoakEvent::Kind kind = events[i].kind;
        // Note has to come before Check so the model knows the typed texts and the replies. A pick
        // counts only when the list was visible, because a skipped pick changed nothing.
        invariants.Note(outcome,
                        kind == SoakEvent::Kind::DesignClick ||
                            kind == SoakEvent::Kind::DesignEnter || kind == SoakEvent::Kind::ThinPad,
                        kind == SoakEvent::Kind::PickRow && !outcome.skipped);
        std::vector<std::string> faults = invariants.Check();
        // The twin follows the event after the invariants are read, then the window is compared
        // with what the engine twin expects.
        twin.Follow(events[i], outcome);
        for (std::string& fault : twin.Compare(form)) {
            faults.push_back("unlike the engine: " + std::move(fault));
        }
        // Reads the screen at indices 0, 10, 20 and onward and always at the last event. With 2000
        // events that is 0 through 1990 and then 1999.
        if (i % kScreenEvery == 0 || i + 1 == events.size()) {
            for (std::string& fault : ScreenFaults(form)) {
                faults.push_back("on the screen: " + std::move(fault));
            }
        }
        for (const std::string& warning : messages.Take()) {
            faults.push_back("the window warned: " + warning);
        }
        // The first event with any fault ends this seed, since later events would run on a window
        // already unsound; the next seed still runs.
        if (!faults.empty()) {
            ADD_FAILURE() << FailureReport(seed, lines, i, faults, outcome);
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("[ soak     ] seed %u: %zu events in %.1f s; %s\n", seed, tally.events, seconds,
                tally.Describe().c_str());
    // A long soak that never reached a thickness box or the shown bar list soaked nothing
    // deep; a short replay may well not get there.
    if (tally.events >= kDeepEvents) {
        // Only a full run of at least 500 events is held to this, because a run that fails or
        // times out returns before it. It must have met at least one input box and made at least
        // one pick while the list was shown.
        EXPECT_GT(tally.inputBoxes, 0u) << "seed " << seed;
        EXPECT_GT(tally.picks, tally.skippedPicks) << "seed " << seed;
    }
}

TEST(WindowSoak, RandomUserEventsKeepTheWindowSound) {
    SoakSettings settings;
    try {
        // A set but malformed variable fails the test before any window opens; FAIL returns from
        // the test body.
        settings = SoakSettings::FromEnvironment();
    } catch (const std::invalid_argument& error) {
        FAIL() << error.what();
    }
    // The budget is split evenly between the seeds in whole seconds. For example, 90 s over 3
    // seeds gives 30 s each, and over 4 seeds 22 s each.
    const Clock::duration share = settings.budget / static_cast<int>(settings.seeds.size());
    for (const std::uint32_t seed : settings.seeds) {
        SoakOneSeed(seed, settings, share);
    }
}

}  // namespace
}  // namespace footing::ui
