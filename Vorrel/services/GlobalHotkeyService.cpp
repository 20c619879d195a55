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

std::optional<HotkeyRole> roleAt(std::optional<std::size_t> index) {
    return index ? std::optional(allHotkeyRoles[*index]) : std::nullopt;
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

std::optional<HotkeyRole> GlobalHotkeyService::update(const HotkeyConfiguration& configuration) {
    const HotkeyConfiguration previous = std::exchange(configuration_, configuration);
    if (!registrationEnabled_) return std::nullopt;

    const bool wasRegistered = registered_;
    const auto rejected = registerAll();
    if (!rejected) {
        qCInfo(hotkeysLog, "Global hotkeys updated");
    } else if (wasRegistered || configuration_[*rejected] != previous[*rejected]) {
        configuration_ = previous;
        if (const auto lost = registerAll()) {
            qCCritical(hotkeysLog, "Could not restore the previous %s shortcut.", title(*lost).data());
        } else {
            qCInfo(hotkeysLog, "Previous global hotkeys restored after a rejected replacement");
        }
    }
    return rejected;
}

std::optional<HotkeyRole> GlobalHotkeyService::registerAll() {
    ++generation_;
    registered_ = false;
    std::vector<Hotkey> hotkeys;
    for (const HotkeyRole role : allHotkeyRoles) {
        if (!configuration_[role].hasModifier()) {
            qCCritical(hotkeysLog, "Refusing to register a shortcut without a modifier key.");
            grabs_.replace({});
            return role;
        }
        hotkeys.push_back(hotkeyFor(configuration_[role]));
    }

    const auto onPress = [this](std::size_t index) {
        if (registrationEnabled_) emit pressed(allHotkeyRoles[index]);
    };
    const auto onRenewal = [this, generation = generation_](std::optional<std::size_t> refused) {
        if (generation == generation_) report(roleAt(refused));
    };
    const auto rejected =
        roleAt(grabs_.replace(std::move(hotkeys), {onMainThread(this, onPress), onMainThread(this, onRenewal)}));
    if (rejected) {
        qCCritical(hotkeysLog, "Could not register a global shortcut: %s",
                   configuration_[*rejected].displayString().c_str());
    }
    registered_ = !rejected;
    return rejected;
}

void GlobalHotkeyService::report(std::optional<HotkeyRole> conflict) {
    registered_ = !conflict;
    if (conflict) {
        qCCritical(hotkeysLog, "The %s shortcut could not be registered.", title(*conflict).data());
    } else {
        qCInfo(hotkeysLog, "Global hotkeys registered");
    }
    emit registrationChanged(conflict);
}

}  // namespace vorrel
