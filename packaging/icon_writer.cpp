// footing-icon-writer DIR ID SIZE...: writes the icon the window draws as
// DIR/hicolor/<SIZE>x<SIZE>/apps/ID.png for each size, for the desktop's icon theme.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <iostream>

#include "ui/app_icon.h"

int main(int argc, char** argv) {
    // Drawing needs no screen: the build may run where there is none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::cerr << "usage: footing-icon-writer DIR ID SIZE...\n";
        return 2;
    }
    const QString& root = args[1];
    const QString& id = args[2];
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size <= 0) {
            std::cerr << "footing-icon-writer: not a size: " << args[i].toStdString() << '\n';
            return 2;
        }
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, id);
        if (!QDir().mkpath(folder) || !footing::ui::AppIconImage(size).save(file, "PNG")) {
            std::cerr << "footing-icon-writer: cannot write " << file.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
