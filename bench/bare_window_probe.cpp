// The yardstick for the program's start: a bare Qt window of the same size, frameless and
// centred, with a dozen plain widgets, ended at its first paint (see first_paint_report.h).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "bench/first_paint_report.h"

namespace {

class BareWindow : public QWidget {
    Q_OBJECT
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.installEventFilter(new bench::FirstPaint<BareWindow>);
    BareWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(707, 525);
    for (int i = 0; i < 4; ++i) {
        (new QLabel(QString("input %1").arg(i), &window))->setGeometry(8, 56 + 32 * i, 72, 24);
        (new QLineEdit(QString::number(25 * (i + 1)), &window))
            ->setGeometry(88, 56 + 32 * i, 48, 24);
        (new QPushButton(QString("button %1").arg(i), &window))
            ->setGeometry(176, 56 + 32 * i, 72, 28);
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return QApplication::exec();
}

#include "bare_window_probe.moc"
