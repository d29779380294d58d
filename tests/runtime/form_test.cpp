#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <vector>
#include <QPushButton>
#include <functional>

#include "tests/runtime/form_fixture.h"

namespace footing::runtime {
namespace {

using footing::testing::kClientHeight;
using footing::testing::kClientWidth;
using footing::testing::kSizes;
using footing::testing::PixelAt;
using footing::testing::SampleForm;
using footing::testing::SampleFormTest;

TEST_F(SampleFormTest, StartsAsDescribed) {
    EXPECT_EQ(form().size(), QSize(kClientWidth, kClientHeight));
    EXPECT_TRUE(form().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form().windowTitle(), "Sample form");
    EXPECT_EQ(control<QPushButton>("Go")->geometry(), QRect(110, 200, 70, 24));
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("Entry"));
    EXPECT_EQ(form().text("Entry"), "12");
    EXPECT_EQ(control<QLineEdit>("Entry")->toolTip(), "hint");
    EXPECT_EQ(form().editText("Sizes"), "d=16 mm");
    EXPECT_EQ(form().selectedRow("Sizes"), -1);
    EXPECT_EQ(control<QComboBox>("Sizes")->count(), static_cast<int>(kSizes.size()));
    EXPECT_FALSE(form().isShown("Shape4"));
    EXPECT_TRUE(form().isShown("Frame"));
}

TEST_F(SampleFormTest, TabFollowsTheDescribedOrderSkippingHiddenControls) {
    for (const char* name : {"Go", "Sizes", "Other", "Entry"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), form().windowedControl(name)) << name;
    }
    form().setShown("Go", false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form().windowedControl("Sizes"));
}

TEST_F(SampleFormTest, MouseClickOnAButtonRunsItsHandler) {
    QTest::mouseClick(control<QPushButton>("Other"), Qt::LeftButton);
    EXPECT_EQ(clicks().other, 1);
    QTest::mouseClick(control<QPushButton>("Go"), Qt::LeftButton);
    EXPECT_EQ(clicks().go, 1);
    EXPECT_EQ(clicks().other, 1);
}

struct EnterCase {
    const char* what;
    std::string_view control;
    bool intoEditField;  ///< the combo box's own line edit rather than the box
    Qt::Key key;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const EnterCase& c, std::ostream* out) {
    *out << c.what;
}

const EnterCase kEnters[] = {
    {"ReturnInTextBox", "Entry", false, Qt::Key_Return},
    {"KeypadEnterInTextBox", "Entry", false, Qt::Key_Enter},
    {"ReturnInList", "Sizes", false, Qt::Key_Return},
    {"ReturnInListEditField", "Sizes", true, Qt::Key_Return},
};

class EnterTest : public SampleFormTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterOffAButtonClicksTheDefaultButtonOnce) {
    QWidget* target = form().windowedControl(GetParam().control);
    target->setFocus();
    if (GetParam().intoEditField) {
        target = qobject_cast<QComboBox*>(target)->lineEdit();
    }
    QTest::keyClick(target, GetParam().key);
    EXPECT_EQ(clicks().go, 1);
    EXPECT_EQ(clicks().other, 0);
    EXPECT_EQ(clicks().sizes, 0);
    EXPECT_EQ(form().selectedRow("Sizes"), -1);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterTest, ::testing::ValuesIn(kEnters),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(SampleFormTest, EnterOnAFocusedButtonClicksThatButton) {
    auto* other = control<QPushButton>("Other");
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(clicks().other, 1);
    EXPECT_EQ(clicks().go, 0);
}

TEST_F(SampleFormTest, ArrowKeyInTheListPicksARowAndRunsItsHandler) {
    auto* sizes = control<QComboBox>("Sizes");
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Down);
    EXPECT_EQ(clicks().sizes, 1);
    EXPECT_EQ(clicks().lastRow, 0);
    EXPECT_EQ(form().editText("Sizes"), "d=12 mm");
}

TEST_F(SampleFormTest, PickingARowOfTheOpenListRunsItsHandlerEvenForTheSameRow) {
    auto* sizes = control<QComboBox>("Sizes");
    for (int pick = 1; pick <= 2; ++pick) {
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = sizes->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect row = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
        EXPECT_EQ(clicks().sizes, pick);
        EXPECT_EQ(clicks().lastRow, 2);
    }
    EXPECT_EQ(form().editText("Sizes"), "d=19 mm");
    EXPECT_EQ(clicks().go, 0);
}

TEST_F(SampleFormTest, EditTextChoosesNoRowAndRunsNoHandler) {
    auto* sizes = control<QComboBox>("Sizes");
    sizes->setFocus();
    QTest::keyClick(sizes, Qt::Key_Down);
    ASSERT_EQ(form().selectedRow("Sizes"), 0);

    form().setEditText("Sizes", "d=12mm");
    EXPECT_EQ(form().editText("Sizes"), "d=12mm");
    EXPECT_EQ(form().selectedRow("Sizes"), -1);
    form().setEditText("Sizes", "d=19 mm");
    EXPECT_EQ(form().selectedRow("Sizes"), -1) << "even when the text is a row's";

    // Typing a row's text and leaving the field picks nothing either.
    sizes->lineEdit()->clear();
    QTest::keyClicks(sizes, "d=16 mm");
    QTest::keyClick(sizes, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), sizes);
    EXPECT_EQ(form().editText("Sizes"), "d=16 mm");
    EXPECT_EQ(form().selectedRow("Sizes"), -1);
    EXPECT_EQ(clicks().sizes, 1) << "only the arrow key's pick";
}

TEST_F(SampleFormTest, PropertiesReadBackWhatWasSet) {
    form().setText("Entry", "250");
    EXPECT_EQ(form().text("Entry"), "250");
    EXPECT_EQ(control<QLineEdit>("Entry")->text(), "250");
    form().setCaption("Wrap", "7.65");
    EXPECT_EQ(form().caption("Wrap"), "7.65");
    form().setBackStyle("Wrap", BackStyle::Transparent);
    form().setBackColor("Wrap", Rgb{0, 255, 0});
    EXPECT_EQ(form().backStyle("Wrap"), BackStyle::Transparent);
    EXPECT_EQ(form().backColor("Wrap"), (Rgb{0, 255, 0}));
    form().setShown("Other", false);
    EXPECT_FALSE(form().isShown("Other"));
    EXPECT_TRUE(control<QPushButton>("Other")->isHidden());
    form().setShown("Frame", false);
    EXPECT_FALSE(form().isShown("Frame"));
    EXPECT_EQ(PixelAt(form().windowlessImage(), 310, 100), (Rgb{255, 255, 255}));
}

// What a new design does to the controls it writes: each back as the window first showed it.
TEST_F(SampleFormTest, ShowAsAtStartReturnsAControlToItsFirstLook) {
    form().setCaption("Wrap", "7.65");
    form().setBackStyle("Wrap", BackStyle::Transparent);
    form().setBackColor("Wrap", Rgb{0, 255, 0});
    form().setShown("Frame", false);
    form().setShown("Shape4", true);
    form().setEditText("Sizes", "d=12mm");
    form().setText("Entry", "250");
    for (const char* name : {"Wrap", "Frame", "Shape4", "Sizes", "Entry"}) {
        form().showAsAtStart(name);
    }
    EXPECT_EQ(form().caption("Wrap"), "label table cable fable");
    EXPECT_EQ(form().backStyle("Wrap"), BackStyle::Opaque);
    EXPECT_EQ(form().backColor("Wrap"), footing::testing::kWrapBack);
    EXPECT_TRUE(form().isShown("Frame"));
    EXPECT_FALSE(form().isShown("Shape4"));
    EXPECT_EQ(form().editText("Sizes"), "d=16 mm");
    EXPECT_EQ(form().selectedRow("Sizes"), -1);
    EXPECT_EQ(form().text("Entry"), "250") << "a text box keeps the user's text";
    // And the screen shows it: the frame's red border is back.
    EXPECT_EQ(PixelAt(form().windowlessImage(), 310, 100), (Rgb{255, 0, 0}));
}

// Right-clicks the window at a point of its own and reads the popup menu that opens,
// choosing `choose` (none: Escape). Empty when no menu opens.
std::vector<QString> RightClick(Form& form, QPoint at, const QString& choose = {}) {
    std::vector<QString> seen;
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || done) {
            return;
        }
        done = true;
        QAction* target = nullptr;
        for (QAction* action : menu->actions()) {
            seen.push_back(action->text());
            if (!choose.isEmpty() && action->text() == choose) {
                target = action;
            }
        }
        if (target != nullptr) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    poll.start(20);
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, at);
    // No menu at all is what some clicks expect: then the wait runs out.
    static_cast<void>(QTest::qWaitFor([&] { return done; }, 1000));
    QTest::qWait(50);
    return seen;
}

// The window's menu opens over its own surface only: a button passes the click on, a text
// box and the list's edit field keep their own editing menus. A command that throws, or
// whose test throws, is caught as a click handler's is, and the window goes on.
TEST_F(SampleFormTest, TheContextMenuIsTheWindowsOnItsSurfaceOnly) {
    const auto centre = [this](const char* name) {
        return form().windowedControl(name)->geometry().center();
    };
    EXPECT_EQ(RightClick(form(), QPoint(300, 250)), (std::vector<QString>{"Count", "Throw", "Broken"}));
    EXPECT_TRUE(RightClick(form(), centre("Go")).empty());
    const auto editing = [](const std::vector<QString>& seen) {
        return std::ranges::any_of(seen, [](const QString& text) { return text.contains("Copy"); }) &&
               std::ranges::none_of(seen, [](const QString& text) { return text == "Count"; });
    };
    EXPECT_TRUE(editing(RightClick(form(), centre("Entry"))));
    auto* sizes = qobject_cast<QComboBox*>(form().windowedControl("Sizes"));
    const QPoint edit = sizes->lineEdit()->mapTo(&form(), sizes->lineEdit()->rect().center());
    EXPECT_TRUE(editing(RightClick(form(), edit))) << "the list's edit field has its menu";

    RightClick(form(), QPoint(300, 250), "Throw");
    RightClick(form(), QPoint(300, 250), "Count");
    EXPECT_EQ(clicks().menuCommands, 2);
    EXPECT_TRUE(form().isVisible());
}

TEST_F(SampleFormTest, WindowImageShowsWidgetsOverTheLayerAndLeavesHiddenOnesOut) {
    const QRect entry = control<QLineEdit>("Entry")->geometry();
    const auto changedPixels = [this, entry] {
        const QImage window = form().windowImage();
        const QImage layer = form().windowlessImage();
        EXPECT_EQ(window.size(), layer.size());
        int count = 0;
        for (int y = entry.top(); y <= entry.bottom(); ++y) {
            for (int x = entry.left(); x <= entry.right(); ++x) {
                count += PixelAt(window, x, y) != PixelAt(layer, x, y);
            }
        }
        return count;
    };
    EXPECT_GT(changedPixels(), entry.width());
    form().setShown("Entry", false);
    EXPECT_EQ(changedPixels(), 0);
    EXPECT_EQ(PixelAt(form().windowImage(), 310, 100), (Rgb{255, 0, 0})) << "the frame shows";
}

TEST_F(SampleFormTest, UnknownNamesAndWrongKindsThrow) {
    const std::pair<const char*, std::function<void(Form&)>> misuses[] = {
        {"caption of no control", [](Form& f) { f.caption("Nope"); }},
        {"caption of a text box", [](Form& f) { f.setCaption("Entry", "x"); }},
        {"back style of a shape", [](Form& f) { f.setBackStyle("Frame", BackStyle::Opaque); }},
        {"back colour of a button", [](Form& f) { f.backColor("Go"); }},
        {"text of a label", [](Form& f) { f.text("Wrap"); }},
        {"text of a list", [](Form& f) { f.setText("Sizes", "x"); }},
        {"edit text of a text box", [](Form& f) { f.setEditText("Entry", "x"); }},
        {"row of a button", [](Form& f) { f.selectedRow("Go"); }},
        {"visibility of no control", [](Form& f) { f.setShown("Nope", true); }},
        {"is shown of no control", [](Form& f) { f.isShown("Nope"); }},
    };
    for (const auto& [what, misuse] : misuses) {
        EXPECT_THROW(misuse(form()), RuntimeError) << what;
    }
    EXPECT_EQ(form().windowedControl("Nope"), nullptr);
    EXPECT_EQ(form().windowedControl("Wrap"), nullptr);
}

TEST(FormDescriptionErrors, ClickBoundToNoControlThrows) {
    const EventBinding events[] = {{"Missing", nullptr}};
    FormDescription bad = SampleForm();
    bad.events = events;
    EXPECT_THROW({ Form form(bad); }, RuntimeError);
}

TEST_F(SampleFormTest, EndProgramClosesTheWindowAndEndsTheLoopWithStatusZero) {
    QTimer::singleShot(0, &form(), [this] {
        form().endProgram();
        control<QPushButton>("Go")->click();  // arrives after the end: runs nothing
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failsafe.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(clicks().go, 0);
}

}  // namespace
}  // namespace footing::runtime
