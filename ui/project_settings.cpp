#include "ui/project_settings.h"

#include <QSettings>
#include <QString>

namespace footing::ui {

namespace {

// The program's own settings file, whatever the application object is named.
QSettings Settings() {
    return QSettings(QStringLiteral("footing"), QStringLiteral("footing"));
}

QString Key(const footing::project::ProjectField& field) {
    return QStringLiteral("project/") +
           QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size()));
}

}  // namespace

footing::project::ProjectData StoredProject() {
    const QSettings settings = Settings();
    footing::project::ProjectData project;
    for (const footing::project::ProjectField& field : footing::project::kProjectFields) {
        project.*field.member = settings.value(Key(field)).toString().toStdString();
    }
    return project;
}

void StoreProject(const footing::project::ProjectData& project) {
    QSettings settings = Settings();
    for (const footing::project::ProjectField& field : footing::project::kProjectFields) {
        settings.setValue(Key(field), QString::fromStdString(project.*field.member));
    }
    settings.sync();
}

}  // namespace footing::ui
