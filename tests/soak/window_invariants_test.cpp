// The soak's checks must catch what they are there for: each fault is planted through the
// window's own properties and must be reported, and a sound window must pass.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <memory>

#include "runtime/form.h"
#include "tests/soak/number_form.h"
#include "tests/soak/window_invariants.h"
#include "ui/form1.h"

namespace footing::testing {
namespace {

class WindowInvariantsTest : public ::testing::Test {
protected:
    // Each test gets its own freshly shown window and a model built from its starting state, so
    // faults planted in one test never reach another.
    void SetUp() override {
        form_ = std::make_unique<footing::runtime::Form>(footing::ui::Form1());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        invariants_ = std::make_unique<WindowInvariants>(*form_);
    }

    // The one fault reported, or a note of how many there were.
    std::string OneFault() {
        // Returns the fault's own text only when exactly one was found, so a test expecting a
        // single fault also fails when others come with it.
        const std::vector<std::string> faults = invariants_->Check();
        return faults.size() == 1 ? faults.front() : std::to_string(faults.size()) + " faults";
    }

    bool Sound() { return invariants_->Check().empty(); }

    // Builds an outcome of thickness input boxes, one for each reply; an empty optional is a box
    // left without a reply, which BoxList shows as Cancel.
    static WindowDriver::Outcome Replies(std::initializer_list<std::optional<QString>> replies) {
        WindowDriver::Outcome outcome;
        for (const std::optional<QString>& reply : replies) {
            outcome.boxes.push_back({.title = "INCREASE THICKNESS", .input = true, .reply = reply});
        }
        return outcome;
    }

    std::unique_ptr<footing::runtime::Form> form_;
    std::unique_ptr<WindowInvariants> invariants_;
};

TEST_F(WindowInvariantsTest, StartingWindowIsSound) {
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, NonFiniteCaptionIsCaught) {
    // Each spelling replaces the last, so each on its own must give exactly one fault naming
    // Label16.
    for (const char* shown : {"inf", "-nan", "1.#INF", "Infinity", "NaN"}) {
        form_->setCaption("Label16", shown);
        EXPECT_EQ(OneFault(), "Label16 shows \"" + std::string(shown) + "\"") << shown;
    }
    form_->setCaption("Label16", "225");
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, SteelAreaMustReadAsAFiniteNumber) {
    // "7.65cm" is not a number at all, and "1e400" is a number too large to be finite; "1.5E+20"
    // is finite and passes.
    form_->setCaption("Label14", "7.65cm");
    EXPECT_NE(OneFault().find("Label14"), std::string::npos);
    form_->setCaption("Label14", "1e400");
    EXPECT_NE(OneFault().find("Label14"), std::string::npos);
    form_->setCaption("Label14", "1.5E+20");
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, TextBoxChangedByNoOneIsCaught) {
    // setText goes round the driver, so the model still expects the starting text until an outcome
    // that typed "81" is noted.
    form_->setText("Text3", "81");
    EXPECT_NE(OneFault().find("Text3 holds \"81\""), std::string::npos);
    WindowDriver::Outcome typed;
    typed.typed.emplace_back("Text3", "81");
    invariants_->Note(typed);
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, ThicknessIsTheLastReplyThatConverts) {
    // The last reply above 5 that converts is " 40.0 ": "abc" and "" are not numbers, "1e400" is
    // not finite, and the last box has no reply. Text6 must therefore hold " 40.0 ", spaces
    // included.
    invariants_->Note(Replies({QString("35"), QString(" 40.0 "), QString("abc"), QString(""),
                               QString("1e400"), std::nullopt}));
    form_->setText("Text6", "35");
    EXPECT_NE(OneFault().find("Text6"), std::string::npos);
    form_->setText("Text6", " 40.0 ");
    EXPECT_TRUE(Sound());

    // "55 cm" does not convert, so the model keeps " 40.0 ", which the box still holds.
    invariants_->Note(Replies({QString("55 cm"), std::nullopt}));
    EXPECT_TRUE(Sound());
    // A pad of 5 cm or less is refused: the box keeps the thickness it had.
    invariants_->Note(Replies({QString("5"), QString("-20")}));
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, BoxOfferingAnInfinityIsCaught) {
    WindowDriver::Outcome outcome = Replies({std::nullopt});
    outcome.boxes.front().defaultText = "inf";
    invariants_->Note(outcome);
    EXPECT_EQ(OneFault(), "a box \"INCREASE THICKNESS\" showed \"inf\"");
}

TEST_F(WindowInvariantsTest, ResultShownThenHiddenIsCaught) {
    form_->setShown("Shape4", true);
    EXPECT_TRUE(Sound());
    form_->setShown("Shape4", false);
    EXPECT_EQ(OneFault(), "Shape4 was shown and is hidden again");
    // A design starts from the first look: then it may be hidden.
    form_->setShown("Shape4", true);
    EXPECT_TRUE(Sound());
    form_->setShown("Shape4", false);
    // The design flag forgets that Shape4 was shown, so hiding it again is no fault.
    invariants_->Note({}, true);
    EXPECT_TRUE(Sound());
}

TEST_F(WindowInvariantsTest, SafeCheckThatLosesItsGreenIsCaught) {
    form_->setCaption("Label10", "shear stress is safe ");
    form_->setBackStyle("Label10", footing::runtime::BackStyle::Opaque);
    form_->setBackColor("Label10", {0, 255, 0});
    EXPECT_TRUE(Sound());
    form_->setBackStyle("Label10", footing::runtime::BackStyle::Transparent);
    EXPECT_NE(OneFault().find("Label10"), std::string::npos);
    // A bar pick may take the anchorage check's green, and only that one.
    for (const char* label : {"Label10", "Label12"}) {
        form_->setBackStyle(label, footing::runtime::BackStyle::Opaque);
        form_->setBackColor(label, {0, 255, 0});
    }
    // Label10 is green again with the caption it was marked with, so it passes; Label12 is marked
    // safe now with its current caption.
    EXPECT_TRUE(Sound());
    form_->setBackStyle("Label12", footing::runtime::BackStyle::Transparent);
    form_->setBackStyle("Label10", footing::runtime::BackStyle::Transparent);
    // The pick forgets Label12, so only Label10's lost green is reported.
    invariants_->Note({}, false, true);
    const std::string fault = OneFault();
    EXPECT_NE(fault.find("Label10"), std::string::npos) << fault;
}

TEST_F(WindowInvariantsTest, HiddenButtonIsCaught) {
    form_->setShown("Command2", false);
    EXPECT_EQ(OneFault(), "Command2 is hidden");
    form_->setShown("Command2", true);
}

TEST_F(WindowInvariantsTest, BoxLeftOpenIsCaught) {
    // The dialog is parented to the window and modal, so it counts as the active modal widget
    // until it is closed.
    QDialog box(form_.get());
    box.setWindowTitle("left open");
    box.setModal(true);
    box.show();
    EXPECT_EQ(OneFault(), "a modal box is still open: \"left open\"");
    box.close();
    EXPECT_TRUE(Sound());
}

TEST(NumberForm, WholeTextIsOneNumber) {
    // "1e400" is number text even though it does not convert to a finite value; the two checks
    // answer different questions.
    for (const char* text : {"55", " 55 ", "-3.5e2", "+.5", "5.", "1E+15", "40.0", "1e400"}) {
        EXPECT_TRUE(IsNumberText(text)) << text;
    }
    for (const char* text :
         {"", "   ", ".", "+", "e5", "1e", "1e+", "55 cm", "1,5", "12.5.3", "2 5", "--5", "0x1A"}) {
        EXPECT_FALSE(IsNumberText(text)) << text;
    }
}

TEST(NumberForm, OnlyATooLargeValueIsNotTaken) {
    EXPECT_TRUE(ConvertsToFiniteNumber("1e308"));
    // A value too small to hold becomes zero, which is finite, so it is taken.
    EXPECT_TRUE(ConvertsToFiniteNumber("1e-400"));  // too small to hold: 0
    EXPECT_FALSE(ConvertsToFiniteNumber("1e309"));
    EXPECT_FALSE(ConvertsToFiniteNumber("-1e400"));
    EXPECT_FALSE(ConvertsToFiniteNumber("abc"));
}

TEST(NumberForm, NonFiniteWordsAreFoundButNotInsideWords) {
    EXPECT_TRUE(ShowsNonFinite("-inf"));
    EXPECT_TRUE(ShowsNonFinite("7#NaN/m'"));
    // "inf" inside "reinf." is part of a word and is not reported.
    EXPECT_FALSE(ShowsNonFinite("reinf. footing"));
    EXPECT_FALSE(ShowsNonFinite("7.65"));
}

}  // namespace
}  // namespace footing::testing
