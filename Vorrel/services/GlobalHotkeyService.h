#pragma once

#include <QObject>

#include "Vorrel/services/HotkeyConfiguration.h"

namespace vorrel {

class HotkeyGrabs;

/// The five shortcuts that work in every program. They are registered all together or not at all. Main thread only.
class GlobalHotkeyService : public QObject {
    Q_OBJECT

public:
    /// Registers nothing yet. `grabs` must outlive it.
    GlobalHotkeyService(HotkeyGrabs& grabs, HotkeyConfiguration configuration)
        : grabs_(grabs), configuration_(std::move(configuration)) {}
    ~GlobalHotkeyService() override { stop(); }

    void start();
    void stop();

    /// Answers the role that can't be registered, if any; the previous shortcuts then stay. When two of our roles have
    /// one combination, that is the one whose combination changed. When the previous shortcuts were not working either
    /// and that role's is unchanged, the new ones are kept, so that conflicts can be settled one by one. Unless
    /// started, it only stores them.
    std::optional<ShortcutConflict> update(const HotkeyConfiguration& configuration);

    const HotkeyConfiguration& configuration() const { return configuration_; }
    bool isRegistered() const { return registered_; }

signals:
    void pressed(vorrel::HotkeyRole role);

    /// After `start`, and when a new keymap changes the outcome.
    void registrationChanged(std::optional<vorrel::ShortcutConflict> conflict);

private:
    std::optional<ShortcutConflict> registerAll();
    void report(std::optional<ShortcutConflict> conflict);

    HotkeyGrabs& grabs_;
    HotkeyConfiguration configuration_;
    bool registered_ = false;
    bool registrationEnabled_ = false;
    /// Counts registrations, so that late news of an earlier one is dropped.
    std::uint64_t generation_ = 0;
};

}  // namespace vorrel
