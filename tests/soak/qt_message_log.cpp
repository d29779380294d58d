/*
 * Routes Qt's messages through a static handler into the one live log, reached through activeLog.
 * Warnings and worse are kept for Take, and every message but a platform notice is passed on to
 * the handler installed before.
 */
#include "tests/soak/qt_message_log.h"

#include <QString>
#include <utility>

namespace footing::testing {

namespace {

QtMessageLog* activeLog = nullptr;

bool IsPlatformNotice(const QString& text) {
    return text.startsWith(QStringLiteral("This plugin does not support"));
}

}  // namespace

QtMessageLog::QtMessageLog() {
    activeLog = this;
    previous_ = qInstallMessageHandler(&QtMessageLog::Handle);
}

QtMessageLog::~QtMessageLog() {
    qInstallMessageHandler(previous_);
    activeLog = nullptr;
}

std::vector<std::string> QtMessageLog::Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(warnings_, {});
}

void QtMessageLog::Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (IsPlatformNotice(text)) {
        return;
    }
    // Debug and info messages are forwarded but not kept.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const std::lock_guard lock(activeLog->mutex_);
        activeLog->warnings_.push_back(text.toStdString());
    }
    if (activeLog->previous_ != nullptr) {
        activeLog->previous_(type, context, text);
    }
}

}  // namespace footing::testing
