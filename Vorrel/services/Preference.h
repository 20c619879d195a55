#pragma once

#include <QObject>

#include <functional>
#include <utility>

namespace vorrel {

/// The signal of a `Preference`, which as a template can't declare one.
class Observable : public QObject {
    Q_OBJECT

signals:
    /// After every assignment, also of the same value.
    void changed();
};

/// One setting, for a control to bind to. Main thread only.
template <typename Value>
class Preference : public Observable {
public:
    /// Stores a new value, and may first correct it.
    using Commit = std::function<void(Value&)>;

    Preference() = default;
    Preference(Value value, Commit commit) : value_(std::move(value)), commit_(std::move(commit)) {}

    const Value& get() const { return value_; }

    /// Observers only ever see the corrected value.
    void set(Value value) {
        if (commit_) commit_(value);
        value_ = std::move(value);
        emit changed();
    }

    /// Calls `action` with each later value, for as long as `owner` lives.
    template <typename Action>
    void onChange(const QObject* owner, Action action) const {
        connect(this, &Observable::changed, owner, [this, action = std::move(action)] { action(value_); });
    }

private:
    Value value_{};
    Commit commit_;
};

}  // namespace vorrel
