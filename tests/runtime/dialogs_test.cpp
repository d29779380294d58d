#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <utility>

#include "runtime/print_image.h"
#include "tests/runtime/form_fixture.h"

namespace footing::runtime {
namespace {

using footing::testing::SampleFormTest;
using footing::testing::WhenModalOpens;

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

// The window of Form1 in pixels: wider than tall.
constexpr QSize kWindowSize(707, 525);

// A window image at the ratio asked for, in a pattern a lossy compression would blur.
QImage Checkered(qreal ratio) {
    const QSize size(static_cast<int>(kWindowSize.width() * ratio),
                     static_cast<int>(kWindowSize.height() * ratio));
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = ((x / 3 + y / 3) % 2 != 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 0);
        }
    }
    return image;
}

struct PageCase {
    const char* what;
    QPageSize::PageSizeId size;
};

void PrintTo(const PageCase& page, std::ostream* out) {
    *out << page.what;
}

class PrintWindowPageTest : public ::testing::TestWithParam<PageCase> {};

// Sends the printer's pages to a PDF file on paper of this size.
void PrintToPdf(QPrinter& printer, const QString& file, QPageSize::PageSizeId size) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(size));
}

// The window goes across the sheet, as large as the margins allow, at the page resolution,
// and the PDF keeps every pixel (no JPEG).
TEST_P(PrintWindowPageTest, FillsThePageAtThePageResolutionWithoutLoss) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, dir.filePath("window.pdf"), GetParam().size);
    qreal asked = 0;
    PrintWindowPage(printer, kWindowSize, [&asked](qreal ratio) {
        asked = ratio;
        return Checkered(ratio);
    });

    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.resolution(), kPageDotsPerInch);
    const PagePlacement place = PlaceOnPage(printer, kWindowSize);
    EXPECT_DOUBLE_EQ(asked, place.ratio);
    // One image pixel per printer dot: the image's pixels per inch are the page's.
    EXPECT_NEAR(place.target.width(), kWindowSize.width() * asked, 1.0);
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // Largest: the window touches the printable area on two sides.
    EXPECT_TRUE(place.target.width() >= printable.width() - 1 ||
                place.target.height() >= printable.height() - 1);
    // Across the sheet is larger than down it for this window.
    QPrinter upright(QPrinter::HighResolution);
    upright.setPageSize(QPageSize(GetParam().size));
    upright.setPageOrientation(QPageLayout::Portrait);
    upright.setPageMargins(printer.pageLayout().margins(), QPageLayout::Millimeter);
    upright.setResolution(kPageDotsPerInch);
    EXPECT_GT(place.ratio, PlaceOnPage(upright, kWindowSize).ratio);

    QFile file(dir.filePath("window.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_FALSE(pdf.contains("/DCTDecode")) << "the image was stored as JPEG";
    EXPECT_TRUE(pdf.contains("/Width " + QByteArray::number(Checkered(asked).width())));
}

const PageCase kPages[] = {{"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}};
INSTANTIATE_TEST_SUITE_P(Pages, PrintWindowPageTest, ::testing::ValuesIn(kPages),
                         [](const auto& test) { return std::string(test.param.what); });

// What the process itself holds at most, and now, in bytes (Linux).
std::pair<long, long> PeakAndNow() {
    std::ifstream status("/proc/self/status");
    long peak = 0;
    long now = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            peak = std::stol(line.substr(6)) * 1024;
        } else if (line.starts_with("VmRSS:")) {
            now = std::stol(line.substr(6)) * 1024;
        }
    }
    return {peak, now};
}

// Large paper: the page image stays within its pixel budget, drawn over the whole place, and
// printing an A0 page takes less than 150 MB more than the process held before.
TEST(PrintWindowPage, LargePaperPrintsWithinBoundedMemory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    PrintToPdf(printer, dir.filePath("a0.pdf"), QPageSize::A0);
    // Resets the peak to what is held now, so that the peak is this test's.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakAndNow().second;
    QSize rendered;
    PrintWindowPage(printer, kWindowSize, [&rendered](qreal ratio) {
        QImage image = Checkered(ratio);
        rendered = image.size();
        return image;
    });
    const long peak = PeakAndNow().first;
    EXPECT_LE(static_cast<double>(rendered.width()) * rendered.height(), kMaxPageImagePixels);
    EXPECT_GT(rendered.width(), 4000) << "still the resolution of A3 at 300 ppi";
    const PagePlacement place = PlaceOnPage(printer, kWindowSize);
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    EXPECT_TRUE(place.target.width() >= printable.width() - 1 ||
                place.target.height() >= printable.height() - 1)
        << "the image still fills the page";
    EXPECT_LT(peak - before, 150L * 1024 * 1024) << "peak " << peak << " from " << before;
}

TEST(PrintWindowPage, FailsWhenThePrinterCannotStart) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-directory/window.pdf");
    EXPECT_THROW(PrintWindowPage(printer, kWindowSize, Checkered), RuntimeError);
}

}  // namespace
}  // namespace footing::runtime
