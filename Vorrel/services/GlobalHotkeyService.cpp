#include "Vorrel/services/GlobalHotkeyService.h"

#include <QLoggingCategory>

#include "Vorrel/support/Hop.h"
#include "platform/x11/HotkeyGrabs.h"

namespace vorrel {
namespace {

Q_LOGGING_CATEGORY(hotkeysLog, "app.vorrel.hotkeys", QtInfoMsg)

Hotkey hotkeyFor(const HotkeyCombination& combination) {
    const std::string& shown = combination.displayCharacter;
    const bool isLetter = shown.size() == 1 && shown[0] >= 'A' && shown[0] <= 'Z';
    const Qt::KeyboardModifiers modifiers = combination.modifiers();
    return {.keyCode = combination.keyCode,
            .letter = isLetter ? std::optional<char>(shown[0] - 'A' + 'a') : std::nullopt,
            .shift = modifiers.testFlag(Qt::ShiftModifier),
            .control = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier),
            .super = modifiers.testFlag(Qt::MetaModifier)};
}

std::optional<ShortcutConflict> conflictOf(const std::optional<HotkeyRefusal>& refusal) {
    if (!refusal) return std::nullopt;
    const auto& repeats = refusal->repeats;
    return ShortcutConflict{allHotkeyRoles[refusal->index],
                            repeats ? std::optional(allHotkeyRoles[*repeats]) : std::nullopt};
}

/// Of two roles with one combination, the one that was given it.
ShortcutConflict blamed(ShortcutConflict conflict, const HotkeyConfiguration& before,
                        const HotkeyConfiguration& after) {
    const auto isChanged = [&](HotkeyRole role) { return before[role] != after[role]; };
    if (conflict.sharedWith && isChanged(*conflict.sharedWith) && !isChanged(conflict.role)) {
        std::swap(conflict.role, *conflict.sharedWith);
    }
    return conflict;
}

}  // namespace

void GlobalHotkeyService::start() {
    if (std::exchange(registrationEnabled_, true)) return;
    report(registerAll());
}

void GlobalHotkeyService::stop() {
    if (!std::exchange(registrationEnabled_, false)) return;
    ++generation_;
    grabs_.replace({});
    registered_ = false;
}

std::optional<ShortcutConflict> GlobalHotkeyService::update(const HotkeyConfiguration& configuration) {
    const HotkeyConfiguration previous = std::exchange(configuration_, configuration);
    if (!registrationEnabled_) return std::nullopt;

    const bool wasRegistered = registered_;
    auto rejected = registerAll();
    if (rejected) rejected = blamed(*rejected, previous, configuration);
    if (!rejected) {
        qCInfo(hotkeysLog, "Global hotkeys updated");
    } else if (wasRegistered || configuration[rejected->role] != previous[rejected->role]) {
        configuration_ = previous;
        if (const auto lost = registerAll()) {
            qCCritical(hotkeysLog, "Could not restore the previous %s shortcut.", title(lost->role).data());
        } else {
            qCInfo(hotkeysLog, "Previous global hotkeys restored after a rejected replacement");
        }
    }
    return rejected;
}

std::optional<ShortcutConflict> GlobalHotkeyService::registerAll() {
    ++generation_;
    registered_ = false;
    std::vector<Hotkey> hotkeys;
    for (const HotkeyRole role : allHotkeyRoles) {
        if (!configuration_[role].hasModifier()) {
            qCCritical(hotkeysLog, "Refusing to register a shortcut without a modifier key.");
            grabs_.replace({});
            return ShortcutConflict{role};
        }
        hotkeys.push_back(hotkeyFor(configuration_[role]));
    }

    const auto onPress = [this](std::size_t index) {
        if (registrationEnabled_) emit pressed(allHotkeyRoles[index]);
    };
    const auto onRenewal = [this, generation = generation_](std::optional<HotkeyRefusal> refused) {
        if (generation == generation_) report(conflictOf(refused));
    };
    const auto rejected =
        conflictOf(grabs_.replace(std::move(hotkeys), {onMainThread(this, onPress), onMainThread(this, onRenewal)}));
    if (rejected) {
        qCCritical(hotkeysLog, "Could not register a global shortcut: %s",
                   configuration_[rejected->role].displayString().c_str());
    }
    registered_ = !rejected;
    return rejected;
}

void GlobalHotkeyService::report(std::optional<ShortcutConflict> conflict) {
    registered_ = !conflict;
    if (conflict) {
        qCCritical(hotkeysLog, "The %s shortcut could not be registered.", title(conflict->role).data());
    } else {
        qCInfo(hotkeysLog, "Global hotkeys registered");
    }
    emit registrationChanged(conflict);
}

}  // namespace vorrel
