#pragma once

#include <QtMessageHandler>
#include <mutex>
#include <string>
#include <vector>

namespace footing::testing {

/// Collects the warnings Qt and the window write while it lives, such as a click handler
/// that failed. The offscreen platform's notices of what it cannot do (raise a window, grab
/// the keyboard) come with every box and are dropped. One log at a time.
///
///     QtMessageLog log;
///     ... perform an event ...
///     for (const std::string& warning : log.Take()) { ... }
class QtMessageLog {
public:
    QtMessageLog();
    ~QtMessageLog();
    QtMessageLog(const QtMessageLog&) = delete;
    QtMessageLog& operator=(const QtMessageLog&) = delete;

    /// The warnings since the last call, oldest first.
    std::vector<std::string> Take();

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::mutex mutex_;
    std::vector<std::string> warnings_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace footing::testing
