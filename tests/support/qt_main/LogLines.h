#pragma once

#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

namespace vorrel {

/// What is logged, from any thread, while it lives, each as "category: message". Only one may live at a time; the log
/// goes on to standard error as well.
class LogLines {
public:
    LogLines() {
        instance_ = this;
        previous_ = qInstallMessageHandler(&LogLines::record);
    }
    ~LogLines() {
        qInstallMessageHandler(previous_);
        instance_ = nullptr;
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> take() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        {
            const std::scoped_lock lock(instance_->mutex_);
            instance_->lines_.push_back(std::string(context.category) + ": " + message.toStdString());
        }
        if (instance_->previous_) instance_->previous_(type, context, message);
    }

    static inline LogLines* instance_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace vorrel
