// Printing for real: a private CUPS scheduler with a PDF queue as the default printer, the
// print button pressed in the real window, and the PDF read back pixel by pixel.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "runtime/form.h"
#include "ui/form1.h"

namespace {

// A cupsd of our own, on a socket in a temporary folder, so the machine's printers and
// its running scheduler (if any) are left alone.
class PrivateCups {
public:
    bool start(QString* why) {
        if (geteuid() != 0) {
            *why = "the PDF backend needs root; run the tests as root to print for real";
            return false;
        }
        for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/pdftoppm"}) {
            if (!QFileInfo::exists(tool)) {
                *why = QString("%1 is not installed").arg(tool);
                return false;
            }
        }
        const QString ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        if (!QFileInfo::exists(ppd) || !QFileInfo::exists("/usr/lib/cups/backend/cups-pdf")) {
            *why = "the cups-pdf printer driver is not installed";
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
        if (!cupsd_.waitForStarted(5000) || !waitForSocket()) {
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
        while (timer.elapsed() < 10000) {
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
Placement FindWindow(const QImage& page) {
    int left = page.width(), top = page.height(), right = -1;
    // Only the upper-left part: the drawing's ground is recoloured white when printed.
    for (int y = 0; y < page.height() / 3; ++y) {
        for (int x = 0; x < page.width() * 2 / 3; ++x) {
            if (IsYellow(page.pixel(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {{left, top}, (right - left + 1) / forms::ToPixels(5175)};
}

TEST(PrintToDefaultPrinter, PageShowsTheRecolouredDrawingWithoutButtons) {
    PrivateCups cups;
    QString why;
    if (!cups.start(&why)) {
        GTEST_SKIP() << "CUPS printing not tested: " << why.toStdString();
    }
    const QString folder = PdfFolder();
    const QStringList before = PdfsIn(folder);

    forms::Form form(ui::Form1());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(form.windowedControl("Command1"), Qt::LeftButton);
    ASSERT_TRUE(form.isShown("Shape5"));
    QTest::mouseClick(form.windowedControl("Command3"), Qt::LeftButton);
    for (const char* button : {"Command1", "Command2", "Command3"}) {
        EXPECT_TRUE(form.isShown(button)) << button;
    }

    QString pdf;
    QElapsedTimer timer;
    timer.start();
    while (pdf.isEmpty() && timer.elapsed() < 60000) {
        for (const QString& name : PdfsIn(folder)) {
            if (!before.contains(name)) {
                pdf = folder + "/" + name;
            }
        }
        QTest::qWait(200);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared in " << folder.toStdString();
    QTest::qWait(500);  // the backend may still be writing

    QTemporaryDir pages;
    QProcess render;
    render.start("/usr/bin/pdftoppm",
                 {"-r", "100", "-png", "-f", "1", "-l", "1", pdf, pages.path() + "/page"});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QStringList pngs = QDir(pages.path()).entryList({"*.png"});
    ASSERT_EQ(pngs.size(), 1);
    const QImage page(pages.path() + "/" + pngs.front());
    ASSERT_FALSE(page.isNull());
    QFile::remove(pdf);

    const Placement window = FindWindow(page);
    ASSERT_GT(window.scale, 0.3) << "the title banner was not found on the page";
    const auto at = [&](double x, double y) {
        return page.pixel(window.origin.x() + static_cast<int>(x * window.scale),
                          window.origin.y() + static_cast<int>(y * window.scale));
    };

    // No button: not a dark pixel of a caption or a frame where the three buttons stand.
    for (const QRect twips : {QRect(2640, 4560, 1095, 420), QRect(3960, 4560, 975, 405),
                              QRect(2640, 5160, 2295, 375)}) {
        int dark = 0;
        for (double y = forms::ToPixels(twips.top()) + 2; y < forms::ToPixels(twips.bottom()) - 2;
             y += 1)
            for (double x = forms::ToPixels(twips.left()) + 2;
                 x < forms::ToPixels(twips.right()) - 2; x += 1)
                dark += IsDark(at(x, y)) ? 1 : 0;
        EXPECT_EQ(dark, 0) << "a button was printed at " << twips.x() << ", " << twips.y();
    }
    // The drawing is recoloured: no yellow ground left, the plain footing light blue.
    int yellow = 0;
    for (double y = forms::ToPixels(120) + 2; y < forms::ToPixels(6015) - 2; y += 2)
        for (double x = forms::ToPixels(5400) + 2; x < forms::ToPixels(9855) - 2; x += 2)
            yellow += IsYellow(at(x, y)) ? 1 : 0;
    EXPECT_EQ(yellow, 0);
    const QRgb footing =
        at(forms::ToPixels(5400 + 110 * 4455 / 440), forms::ToPixels(120 + 20 * 5895 / 600));
    EXPECT_NEAR(qRed(footing), 191, 25);
    EXPECT_NEAR(qGreen(footing), 191, 25);
    EXPECT_NEAR(qBlue(footing), 255, 25);
}

}  // namespace
