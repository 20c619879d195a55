#include <QLoggingCategory>
#include <QTemporaryDir>

#include <tuple>

#include "Vorrel/services/Preferences.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {
namespace {

bool isWithin(std::int64_t value, Preferences::Limit limit) {
    return value >= limit.minimum && value <= limit.maximum;
}

}  // namespace

void fuzz(ByteView input) {
    static const QTemporaryDir folder;
    QLoggingCategory::setFilterRules("app.vorrel.*=false");
    const Path home = folder.path().toStdString();
    std::filesystem::remove_all(home / "Vorrel");
    createPrivateDirectories(home / "Vorrel");
    writeNewFile(home / "Vorrel" / "preferences.json", input);

    std::optional<Preferences> preferences(home);
    require(isWithin(preferences->historyLimit.get(), Preferences::historyLimitRange) &&
                isWithin(preferences->retentionDays.get(), Preferences::retentionDaysRange) &&
                isWithin(preferences->imageStorageLimitMB.get(), Preferences::imageStorageLimitMBRange),
            "the limits are in range");
    for (const HotkeyRole role : allHotkeyRoles) {
        const HotkeyCombination& shortcut = preferences->shortcut(role).get();
        require(shortcut.hasModifier() && !shortcut.displayString().empty(), "every shortcut is usable");
    }

    const auto choices = [&] {
        return std::tuple(preferences->hotkeyConfiguration(), preferences->retentionPolicy(), preferences->plateStyle(),
                          preferences->excludedBundleIdentifiers.get(), preferences->onboardingCompleted.get());
    };
    preferences->onboardingCompleted.set(true);
    const auto before = choices();
    preferences.emplace(home);
    require(choices() == before, "the next launch finds the same choices");
}

}  // namespace vorrel
