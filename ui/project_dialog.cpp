#include "ui/project_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>

namespace footing::ui {

std::optional<footing::project::ProjectData> AskProject(
    QWidget* parent, const footing::project::ProjectData& current) {
    using footing::project::kProjectFields;
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Project"));
    auto* form = new QFormLayout;
    auto* help = new QLabel(
        QStringLiteral("The title block of every page of the sheet; kept for the next sheet."));
    help->setWordWrap(true);
    form->addRow(help);
    std::array<QLineEdit*, kProjectFields.size()> boxes{};
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        const auto& field = kProjectFields[i];
        boxes[i] = new QLineEdit(QString::fromStdString(current.*field.member));
        boxes[i]->setObjectName(
            QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size())));
        form->addRow(
            QString::fromUtf8(field.label.data(), static_cast<qsizetype>(field.label.size())),
            boxes[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(420);
    boxes.front()->setFocus();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    footing::project::ProjectData asked;
    for (std::size_t i = 0; i < kProjectFields.size(); ++i) {
        asked.*kProjectFields[i].member = boxes[i]->text().trimmed().toStdString();
    }
    return asked;
}

}  // namespace footing::ui
