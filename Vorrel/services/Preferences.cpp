#include "Vorrel/services/Preferences.h"

#include <algorithm>
#include <cmath>

#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/plating/PlateAspectOption.h"
#include "Vorrel/services/PreferencesFile.h"
#include "base/Ranges.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

using Json = nlohmann::json;

/// A setting that takes any value of its type.
template <typename Value>
Preference<Value> plain(PreferencesFile& file, const char* key, Value value) {
    try {
        value = file.value(key).get<Value>();
    } catch (const Json::type_error&) {
        // Absent or of another type: the default holds, and what is stored stays.
    }
    return {std::move(value), [&file, key](const Value& assigned) { file.set(key, assigned); }};
}

Preference<std::int64_t> limited(PreferencesFile& file, const char* key, Preferences::Limit limit) {
    std::int64_t value = limit.standard;
    if (const Json& stored = file.value(key); stored.is_number() && std::trunc(stored.get<double>()) == stored) {
        value = static_cast<std::int64_t>(std::clamp<double>(stored.get<double>(), limit.minimum, limit.maximum));
        if (stored != value) file.set(key, value);
    }
    return {value, [&file, key, limit](std::int64_t& assigned) {
                assigned = std::clamp(assigned, limit.minimum, limit.maximum);
                file.set(key, assigned);
            }};
}

/// The earlier defaults for opening the history, which give way to the present one.
bool isRetiredOpenShortcut(const HotkeyCombination& combination) {
    using Keys = HotkeyCombination;
    return contains(std::array{Keys{11, Keys::command, "B"}, Keys{49, Keys::control | Keys::option, "Space"},
                               Keys{8, Keys::option | Keys::command, "C"}},
                    combination);
}

Preference<HotkeyCombination> shortcutFor(PreferencesFile& file, const char* key, HotkeyRole role) {
    const bool opensHistory = role == HotkeyRole::openHistory;
    auto stored = HotkeyCombination::fromJson(file.value(key));
    if (stored && (!stored->hasModifier() || (opensHistory && isRetiredOpenShortcut(*stored)))) {
        stored.reset();
        if (opensHistory) file.remove(key);
    }
    return {stored.value_or(HotkeyConfiguration{}[role]),
            [&file, key](const HotkeyCombination& assigned) { file.set(key, assigned.toJson()); }};
}

}  // namespace

Preferences::Preferences(const Path& configHome)
    : file_(std::make_unique<PreferencesFile>(configHome / "Vorrel" / "preferences.json")),
      openShortcut(shortcutFor(*file_, "openShortcut", HotkeyRole::openHistory)),
      pauseShortcut(shortcutFor(*file_, "pauseShortcut", HotkeyRole::pauseCapture)),
      pasteNextShortcut(shortcutFor(*file_, "pasteNextShortcut", HotkeyRole::pasteNext)),
      capturePlateShortcut(shortcutFor(*file_, "capturePlateShortcut", HotkeyRole::capturePlate)),
      capturePlateAreaShortcut(shortcutFor(*file_, "capturePlateAreaShortcut", HotkeyRole::capturePlateArea)),
      plateBackdropID(plain<std::string>(*file_, "plateBackdropID", "candy")),
      plateSmartCrop(plain(*file_, "plateSmartCrop", true)),
      precisionCapture(plain(*file_, "precisionCapture", false)),
      platePadding(plain(*file_, "platePadding", PlateStyle{}.paddingFraction)),
      plateCornerRadius(plain(*file_, "plateCornerRadius", PlateStyle{}.cornerRadiusFraction)),
      plateShadow(plain(*file_, "plateShadow", true)),
      plateAspectID(plain<std::string>(*file_, "plateAspectID", "auto")),
      historyLimit(limited(*file_, "historyLimit", historyLimitRange)),
      retentionDays(limited(*file_, "retentionDays", retentionDaysRange)),
      imageStorageLimitMB(limited(*file_, "imageStorageLimitMB", imageStorageLimitMBRange)),
      menuBarIconHidden(plain(*file_, "menuBarIconHidden", false)),
      excludedBundleIdentifiers(plain<std::vector<std::string>>(*file_, "excludedBundleIdentifiers", {})),
      onboardingCompleted(plain(*file_, "onboardingCompleted", false)),
      loginItem_(configHome / "autostart", places::runningProgram()) {
    for (const Observable* setting : std::initializer_list<const Observable*>{
             &openShortcut, &pauseShortcut, &pasteNextShortcut, &capturePlateShortcut, &capturePlateAreaShortcut,
             &shortcutConflict, &plateBackdropID, &plateSmartCrop, &precisionCapture, &platePadding, &plateCornerRadius,
             &plateShadow, &plateAspectID, &historyLimit, &retentionDays, &imageStorageLimitMB, &menuBarIconHidden,
             &excludedBundleIdentifiers, &onboardingCompleted}) {
        connect(setting, &Observable::changed, this, &Preferences::changed);
    }
}

Preferences::~Preferences() = default;

Preference<HotkeyCombination>& Preferences::shortcut(HotkeyRole role) {
    return *std::array{&openShortcut, &pauseShortcut, &pasteNextShortcut, &capturePlateShortcut,
                       &capturePlateAreaShortcut}[static_cast<std::size_t>(role)];
}

HotkeyConfiguration Preferences::hotkeyConfiguration() const {
    return {openShortcut.get(), pauseShortcut.get(), pasteNextShortcut.get(), capturePlateShortcut.get(),
            capturePlateAreaShortcut.get()};
}

void Preferences::applyHotkeyConfiguration(const HotkeyConfiguration& configuration,
                                           std::optional<ShortcutConflict> conflict) {
    for (const HotkeyRole role : allHotkeyRoles) shortcut(role).set(configuration[role]);
    shortcutConflict.set(conflict);
}

RetentionPolicy Preferences::retentionPolicy() const {
    const std::int64_t days = retentionDays.get();
    return {historyLimit.get(), days == 0 ? std::nullopt : std::optional(days), imageStorageLimitMB.get() * MiB};
}

PlateStyle Preferences::plateStyle() const {
    const auto* preset = BackdropPreset::lookup(plateBackdropID.get());
    const auto* option = PlateAspectOption::lookup(plateAspectID.get());
    return {.backdrop = preset ? preset->backdrop : AutoBackdrop{},
            .paddingFraction = platePadding.get(),
            .cornerRadiusFraction = plateCornerRadius.get(),
            .shadowOpacity = plateShadow.get() ? PlateStyle::referenceShadowOpacity : 0,
            .aspect = option ? option->aspect : std::nullopt};
}

void Preferences::launchAtLogin(Reply<bool> reply) {
    hop(
        loginItemQueue_, this, [item = loginItem_] { return item.isEnabled(); }, std::move(reply));
}

void Preferences::setLaunchAtLogin(bool desired, Reply<bool> reply) {
    auto change = [item = loginItem_, desired] {
        try {
            if (item.isEnabled() != desired) item.setEnabled(desired);
        } catch (const std::system_error& error) {
            qCCritical(preferencesLog, "Could not change the login item: %s", error.what());
        }
        return item.isEnabled();
    };
    hop(loginItemQueue_, this, std::move(change), [this, reply = std::move(reply)](bool isEnabled) {
        emit changed();
        reply(isEnabled);
    });
}

}  // namespace vorrel
