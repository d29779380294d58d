#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "runtime/print_image.h"
#include "tests/runtime/form_fixture.h"

namespace forms::test {
namespace {

TEST_F(SampleFormTest, MessageBoxShowsPromptAndTitleWithOnlyOk) {
    QString text;
    QString title;
    qsizetype buttons = 0;
    QMessageBox::Icon icon = QMessageBox::Warning;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        text = box->text();
        title = box->windowTitle();
        buttons = box->buttons().size();
        icon = box->icon();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    form().messageBox("fewer than five bars", "Warning");
    EXPECT_EQ(text, "fewer than five bars");
    EXPECT_EQ(title, "Warning");
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

enum class Answer { ClickOk, ClickCancel, PressEnter, PressEscape };

struct InputCase {
    const char* what;
    const char* typed;
    Answer answer;
    const char* reply;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.what;
}

const InputCase kInputs[] = {
    {"OkKeepsTheDefault", "", Answer::ClickOk, "55"},
    {"TypingReplacesTheSelectedDefault", "70", Answer::ClickOk, "70"},
    {"EnterIsOk", "65", Answer::PressEnter, "65"},
    {"CancelGivesNothing", "70", Answer::ClickCancel, ""},
    {"EscapeGivesNothing", "", Answer::PressEscape, ""},
};

class InputBoxTest : public SampleFormTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxTest, AnswersWithTheEditFieldOnOkOnly) {
    const InputCase& input = GetParam();
    QPoint corner;
    QString title;
    QString prompt;
    QString selected;
    WhenModalOpens([&](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        auto* label = modal->findChild<QLabel*>();
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        if (edit == nullptr || label == nullptr || buttons == nullptr) {
            modal->close();
            return;
        }
        corner = modal->pos();
        title = modal->windowTitle();
        prompt = label->text();
        selected = edit->selectedText();
        QTest::keyClicks(edit, input.typed);
        switch (input.answer) {
            case Answer::ClickOk:
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                break;
            case Answer::ClickCancel:
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                break;
            case Answer::PressEnter:
                QTest::keyClick(edit, Qt::Key_Return);
                break;
            case Answer::PressEscape:
                QTest::keyClick(edit, Qt::Key_Escape);
                break;
        }
    });
    const QString reply = form().inputBox("Enter a thicker pad", "Revise", "55", 300, 300);
    EXPECT_EQ(reply, input.reply);
    EXPECT_EQ(corner, QPoint(20, 20));
    EXPECT_EQ(title, "Revise");
    EXPECT_EQ(prompt, "Enter a thicker pad");
    EXPECT_EQ(selected, "55");
    EXPECT_EQ(clicks().go, 0) << "Enter in the box is not the form's";
}

INSTANTIATE_TEST_SUITE_P(Answers, InputBoxTest, ::testing::ValuesIn(kInputs),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(SampleFormTest, PrintingWithoutAPrinterFailsAndOpensNoDialog) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a default printer";
    }
    bool dialogOpened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialogOpened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    watch.start(10);
    EXPECT_THROW(form().printWindowImage(), RuntimeError);
    QApplication::processEvents();
    EXPECT_FALSE(dialogOpened);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && qobject_cast<QDialog*>(window) != nullptr)
            << window->metaObject()->className();
    }
}

QImage WindowSizedImage() {
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    return image;
}

TEST(PrintImage, SendsOnePageToThePrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("window.pdf"));
    PrintImage(WindowSizedImage(), printer);
    QFile file(dir.filePath("window.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), "%PDF-");
}

TEST(PrintImage, FailsWhenThePrinterCannotStart) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-directory/window.pdf");
    EXPECT_THROW(PrintImage(WindowSizedImage(), printer), RuntimeError);
}

}  // namespace
}  // namespace forms::test
