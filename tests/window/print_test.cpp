// Printing for real: a private CUPS scheduler with a PDF queue as the default printer, the
// print button pressed in the real window, and the PDF read back pixel by pixel.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/form.h"
#include "tests/support/needs_tool.h"
#include "tests/support/shown_image.h"
#include "tests/window/box_answerer.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::BoxAnswerer;

// The PDF printer's driver description, which the private queue is made with.
constexpr const char* kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A cupsd of our own, on a socket in a temporary folder, so the machine's printers and
// its running scheduler (if any) are left alone.
class PrivateCups {
public:
    /// What of CUPS, its PDF printer and poppler is not installed, or "" when all is.
    static std::string missing() {
        for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/pdftoppm",
                                 "/usr/bin/pdfimages", kCupsPdfPpd,
                                 "/usr/lib/cups/backend/cups-pdf"}) {
            if (!QFileInfo::exists(tool)) {
                return tool;
            }
        }
        return {};
    }

    bool start(QString* why) {
        const QString ppd = kCupsPdfPpd;
        if (geteuid() != 0) {
            *why = "the PDF backend needs root; run the tests as root to print for real";
            return false;
        }
        const QString root = dir_.path();
        for (const char* sub : {"conf", "spool", "cache", "state", "tmp", "log"}) {
            QDir(root).mkpath(sub);
        }
        // The filters run as an unprivileged user: they must reach the folder and write
        // their temporary files.
        chmod(QFile::encodeName(root).constData(), 0755);
        chmod(QFile::encodeName(root + "/tmp").constData(), 01777);
        socket_ = root + "/cups.sock";
        write(root + "/conf/cupsd.conf",
              "Listen " + socket_ +
                  "\nLogLevel warn\nWebInterface No\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        write(root + "/conf/cups-files.conf",
              "SystemGroup root lpadmin\nServerRoot " + root + "/conf\nRequestRoot " + root +
                  "/spool\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nTempDir " +
                  root + "/tmp\nErrorLog " + root + "/log/error_log\nAccessLog " + root +
                  "/log/access_log\nPageLog " + root + "/log/page_log\n");
        cupsd_.setProgram("/usr/sbin/cupsd");
        cupsd_.setArguments(
            {"-f", "-c", root + "/conf/cupsd.conf", "-s", root + "/conf/cups-files.conf"});
        cupsd_.start();
        if (!cupsd_.waitForStarted(60000) || !waitForSocket()) {
            *why = "cupsd could not be started here";
            return false;
        }
        qputenv("CUPS_SERVER", socket_.toUtf8());
        if (run("/usr/sbin/lpadmin", {"-p", "FootingPDF", "-v", "cups-pdf:/", "-P", ppd, "-E"}) !=
                0 ||
            run("/usr/sbin/lpadmin", {"-d", "FootingPDF"}) != 0) {
            *why = "the PDF queue could not be made the default printer";
            return false;
        }
        return true;
    }

    ~PrivateCups() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            cupsd_.waitForFinished(5000);
        }
    }

private:
    static void write(const QString& path, const QString& text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    static int run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    bool waitForSocket() {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            if (QFileInfo::exists(socket_)) {
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    QTemporaryDir dir_;
    QString socket_;
    QProcess cupsd_;
};

// cups-pdf writes into the PDF folder in the home of the job's user.
QString PdfFolder() {
    const passwd* user = getpwuid(geteuid());
    return QString::fromLocal8Bit(user != nullptr ? user->pw_dir : "/root") + "/PDF";
}

QStringList PdfsIn(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Time);
}

struct Placement {
    QPoint origin;
    double scale = 0;
};

bool IsYellow(QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
}
bool IsDark(QRgb p) {
    return qGray(p) < 128;
}

// Finds the window on the page by its yellow title banner (345 px wide, at the corner).
// Finds the window on the page by its yellow title banner: the yellow that fills 5 x 5
// blocks (the recoloured drawing's one-pixel yellow edge does not).
Placement FindWindow(const QImage& page) {
    constexpr int kBlock = 5;
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y + kBlock <= page.height(); ++y) {
        for (int x = 0; x + kBlock <= page.width(); ++x) {
            if (!IsYellow(page.pixel(x, y))) {
                continue;
            }
            bool solid = true;
            for (int dy = 0; dy < kBlock && solid; ++dy)
                for (int dx = 0; dx < kBlock && solid; ++dx)
                    solid = IsYellow(page.pixel(x + dx, y + dy));
            if (solid) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + kBlock - 1);
                bottom = std::max(bottom, y + kBlock - 1);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    const double scale = (right - left + 1) / footing::runtime::ToPixels(5175);
    const double tall = (bottom - top + 1) / footing::runtime::ToPixels(735);
    // Upright only when the banner is as wide as it should be and in the page's upper half.
    if (std::abs(tall - scale) > 0.1 * scale || top > page.height() / 2) {
        return {};
    }
    return {{left, top}, scale};
}

/// The page turned so that the window stands upright on it, and where the window is. A page
/// printed across the sheet may come back from the queue turned a quarter either way.
std::pair<QImage, Placement> UprightPage(const QImage& page) {
    for (const int degrees : {0, 90, 270}) {
        QImage turned = page.transformed(QTransform().rotate(degrees));
        const Placement placed = FindWindow(turned);
        if (placed.scale > 0) {
            return {turned, placed};
        }
    }
    return {page, {}};
}

/// Whether the backend finished the file within a minute: it ends with its trailer and
/// stops growing.
bool WaitUntilWritten(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    qint64 lastSize = -1;
    while (timer.elapsed() < 60000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.size() == lastSize && content.right(32).contains("%%EOF")) {
                return true;
            }
            lastSize = content.size();
        }
        QTest::qWait(250);
    }
    return false;
}

/// The images of a PDF as `pdfimages -list` reports them.
struct PdfImage {
    QString encoding;
    double xPpi = 0;
    double yPpi = 0;
};

std::vector<PdfImage> ListImages(const QString& pdf) {
    QProcess list;
    list.start("/usr/bin/pdfimages", {"-list", pdf});
    list.waitForFinished(60000);
    std::vector<PdfImage> images;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QList<QByteArray> lines = list.readAllStandardOutput().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() >= 14 && fields[2] == "image") {
            images.push_back(
                {QString::fromLatin1(fields[8]), fields[12].toDouble(), fields[13].toDouble()});
        }
    }
    return images;
}

/// How alike two equally sized grey images are: their normalised cross-correlation, 1 for
/// the same picture, about 0 for unrelated ones or a blank against a text.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    const double ma = mean(a);
    const double mb = mean(b);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

/// The grey picture of a box at a coarser grain: the mean of each block of block × block
/// pixels. Small type is hinted differently on screen and at the page's resolution; at this
/// grain the two agree where the same text stands, and still not at all where none does.
std::vector<double> Coarse(const std::vector<double>& grey, int width, int block) {
    const int height = static_cast<int>(grey.size()) / width;
    std::vector<double> coarse;
    for (int by = 0; by + block <= height; by += block) {
        for (int bx = 0; bx + block <= width; bx += block) {
            double sum = 0;
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    sum += grey[static_cast<std::size_t>(y * width + x)];
            coarse.push_back(sum / (block * block));
        }
    }
    return coarse;
}

// Every place whose text the window shows must show it on the page too: each label with a
// caption (the input captions, the banner, the results, the status of the checks, the
// drawing's labels, the credits) and each text box with its value.
std::vector<std::string> ComparedControls(const footing::runtime::Form& form) {
    std::vector<std::string> names;
    for (const footing::runtime::Control& control : footing::ui::Form1Controls()) {
        const std::string name(control.name);
        const bool label = control.kind == footing::runtime::ControlKind::Label &&
                           !form.caption(name).trimmed().isEmpty();
        if ((label || control.kind == footing::runtime::ControlKind::TextBox) && form.isShown(name)) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(PrintToDefaultPrinter, PageShowsTheWindowWithItsResultsWithoutButtons) {
    FOOTING_NEEDS_TOOL(PrivateCups::missing().empty(),
                       "CUPS with cups-pdf and poppler-utils (" + PrivateCups::missing() + ")");
    PrivateCups cups;
    QString why;
    if (!cups.start(&why)) {
        // scripts/test asks for a real print wherever it runs as root with CUPS installed.
        if (qEnvironmentVariable("FOOTING_REQUIRE_PRINT") == "1") {
            FAIL() << "CUPS printing is required here but cannot run: " << why.toStdString();
        }
        GTEST_SKIP() << "CUPS printing not tested: " << why.toStdString();
    }
    const QString folder = PdfFolder();
    // Job numbers start again with every private scheduler, so a new PDF may take the name
    // of an old one: new is what was written after the print started.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    footing::runtime::Form form(footing::ui::Form1());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    {
        BoxAnswerer answerer({});
        QTest::mouseClick(form.windowedControl("Command1"), Qt::LeftButton);
        ASSERT_TRUE(answerer.boxes().empty());
    }
    ASSERT_TRUE(form.isShown("Shape5"));
    const QImage window = footing::testing::ShownImage(form);
    ASSERT_EQ(window.devicePixelRatio(), 1.0) << "the page is compared with a scale 1 window";
    QTest::mouseClick(form.windowedControl("Command3"), Qt::LeftButton);
    for (const char* button : {"Command1", "Command2", "Command3"}) {
        EXPECT_TRUE(form.isShown(button)) << button;
    }

    QString pdf;
    QElapsedTimer timer;
    timer.start();
    while (pdf.isEmpty() && timer.elapsed() < 60000) {
        for (const QString& name : PdfsIn(folder)) {
            if (QFileInfo(folder + "/" + name).lastModified() >= started) {
                pdf = folder + "/" + name;
            }
        }
        QTest::qWait(200);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared in " << folder.toStdString();
    const std::unique_ptr<const QString, void (*)(const QString*)> removeAtEnd(
        &pdf, [](const QString* path) { QFile::remove(*path); });
    ASSERT_TRUE(WaitUntilWritten(pdf)) << "the PDF was never finished: " << pdf.toStdString();

    // The window's image is on the page at 300 pixels per inch or more, stored without loss.
    const std::vector<PdfImage> images = ListImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_GE(images[0].xPpi, 300);
    EXPECT_GE(images[0].yPpi, 300);
    EXPECT_NE(images[0].encoding, "jpeg");

    QTemporaryDir pages;
    QProcess render;
    render.start("/usr/bin/pdftoppm",
                 {"-r", "150", "-png", "-f", "1", "-l", "1", pdf, pages.path() + "/page"});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QStringList pngs = QDir(pages.path()).entryList({"*.png"});
    ASSERT_EQ(pngs.size(), 1);
    const QImage sheet =
        QImage(pages.path() + "/" + pngs.front()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull());

    const auto [page, placed] = UprightPage(sheet);
    ASSERT_GT(placed.scale, 1.5) << "the title banner was not found on the page, or is small";
    const auto at = [&](double x, double y) {
        return page.pixel(placed.origin.x() + static_cast<int>(x * placed.scale),
                          placed.origin.y() + static_cast<int>(y * placed.scale));
    };
    /// The page's colour over the window pixel (x, y): the mean of the page pixels it covers.
    const auto covering = [&](int x, int y) {
        const int left = placed.origin.x() + static_cast<int>(std::lround(x * placed.scale));
        const int right = placed.origin.x() + static_cast<int>(std::lround((x + 1) * placed.scale));
        const int top = placed.origin.y() + static_cast<int>(std::lround(y * placed.scale));
        const int bottom =
            placed.origin.y() + static_cast<int>(std::lround((y + 1) * placed.scale));
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int py = top; py < std::max(bottom, top + 1); ++py) {
            for (int px = left; px < std::max(right, left + 1); ++px) {
                const QRgb p = page.pixel(px, py);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
                ++n;
            }
        }
        return std::array<double, 3>{r / n, g / n, b / n};
    };

    // Each label's place on the page looks like it does on the screen: the same text (the
    // grey pictures correlate) on the same ground (the colours agree on average).
    const std::vector<std::string> compared = ComparedControls(form);
    for (const char* shown : {"Label1", "Label9", "Label15", "Label34", "Label35", "Text8"}) {
        ASSERT_NE(std::ranges::find(compared, shown), compared.end()) << shown;
    }
    for (const std::string& name : compared) {
        const QRect box = footing::testing::DeviceBox(window, footing::ui::FindForm1Control(name)->place);
        std::vector<double> onScreen;
        std::vector<double> onPage;
        std::array<double, 3> screenSum{}, pageSum{};
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb s = window.pixel(x, y);
                const std::array<double, 3> p = covering(x, y);
                onScreen.push_back(qGray(s));
                onPage.push_back((11 * p[0] + 16 * p[1] + 5 * p[2]) / 32);
                screenSum[0] += qRed(s);
                screenSum[1] += qGreen(s);
                screenSum[2] += qBlue(s);
                for (int c = 0; c < 3; ++c) pageSum[c] += p[c];
            }
        }
        const QString text = footing::ui::FindForm1Control(name)->kind == footing::runtime::ControlKind::TextBox
                                 ? form.text(name)
                                 : form.caption(name);
        const int width = box.width();
        EXPECT_GT(Correlation(Coarse(onScreen, width, 3), Coarse(onPage, width, 3)), 0.6)
            << name << " (\"" << text.toStdString()
            << "\") on the page does not show what the window shows";
        // A text box's frame shows where the focus is, which printing moves: its text counts.
        const bool textBox = footing::ui::FindForm1Control(name)->kind == footing::runtime::ControlKind::TextBox;
        const double pixels = static_cast<double>(onScreen.size());
        for (int c = 0; c < 3 && !textBox; ++c) {
            EXPECT_NEAR(pageSum[c] / pixels, screenSum[c] / pixels, 30)
                << name << ": colour channel " << c << " differs on the page";
        }
    }

    // No button: not a dark pixel of a caption or a frame where the three buttons stand.
    for (const QRect twips : {QRect(2640, 4560, 1095, 420), QRect(3960, 4560, 975, 405),
                              QRect(2640, 5160, 2295, 375)}) {
        int dark = 0;
        for (double y = footing::runtime::ToPixels(twips.top()) + 2; y < footing::runtime::ToPixels(twips.bottom()) - 2;
             y += 1)
            for (double x = footing::runtime::ToPixels(twips.left()) + 2;
                 x < footing::runtime::ToPixels(twips.right()) - 2; x += 1)
                dark += IsDark(at(x, y)) ? 1 : 0;
        EXPECT_EQ(dark, 0) << "a button was printed at " << twips.x() << ", " << twips.y();
    }
    // The drawing is recoloured: no yellow ground left, the plain footing light blue.
    int yellow = 0;
    for (double y = footing::runtime::ToPixels(120) + 2; y < footing::runtime::ToPixels(6015) - 2; y += 2)
        for (double x = footing::runtime::ToPixels(5400) + 2; x < footing::runtime::ToPixels(9855) - 2; x += 2)
            yellow += IsYellow(at(x, y)) ? 1 : 0;
    EXPECT_EQ(yellow, 0);
    const QRgb footing =
        at(footing::runtime::ToPixels(5400 + 110 * 4455 / 440), footing::runtime::ToPixels(120 + 20 * 5895 / 600));
    EXPECT_NEAR(qRed(footing), 191, 25);
    EXPECT_NEAR(qGreen(footing), 191, 25);
    EXPECT_NEAR(qBlue(footing), 255, 25);
}

}  // namespace
}  // namespace footing::ui
