#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "VerazAda/model/RetentionPolicy.h"
#include "Vorrel/plating/PlateStyle.h"
#include "Vorrel/services/HotkeyConfiguration.h"
#include "Vorrel/services/LoginItem.h"
#include "Vorrel/services/Preference.h"
#include "Vorrel/support/Hop.h"

namespace vorrel {

class PreferencesFile;

/// Everything the user chooses. It is loaded once, and each assignment is saved. Main thread only.
class Preferences : public QObject {
    Q_OBJECT

    // First, because the settings below are loaded from it.
    std::unique_ptr<PreferencesFile> file_;

public:
    struct Limit {
        std::int64_t minimum;
        std::int64_t maximum;
        std::int64_t standard;
    };
    static constexpr Limit historyLimitRange{50, 10'000, 500};
    static constexpr Limit retentionDaysRange{0, 3'650, 30};
    static constexpr Limit imageStorageLimitMBRange{64, 4'096, 512};

    /// `configHome` is `places::configHome()`, or a throw-away folder; the file and the login item are both inside it.
    /// Never fails: a value that is missing or of the wrong type reads as its default.
    explicit Preferences(const Path& configHome);
    ~Preferences() override;

    Preference<HotkeyCombination> openShortcut;
    Preference<HotkeyCombination> pauseShortcut;
    Preference<HotkeyCombination> pasteNextShortcut;
    Preference<HotkeyCombination> capturePlateShortcut;
    Preference<HotkeyCombination> capturePlateAreaShortcut;
    /// The shortcut that could not be registered. It is not stored.
    Preference<std::optional<ShortcutConflict>> shortcutConflict;

    Preference<std::string> plateBackdropID;
    Preference<bool> plateSmartCrop;
    Preference<bool> precisionCapture;
    Preference<double> platePadding;
    Preference<double> plateCornerRadius;
    Preference<bool> plateShadow;
    Preference<std::string> plateAspectID;

    // Each is brought into its range before anyone sees it.
    Preference<std::int64_t> historyLimit;
    Preference<std::int64_t> retentionDays;  ///< 0 for no age limit.
    Preference<std::int64_t> imageStorageLimitMB;

    Preference<bool> menuBarIconHidden;
    Preference<std::vector<std::string>> excludedBundleIdentifiers;
    Preference<bool> onboardingCompleted;

    Preference<HotkeyCombination>& shortcut(HotkeyRole role);
    HotkeyConfiguration hotkeyConfiguration() const;
    /// Assigns the five shortcuts, then the conflict.
    void applyHotkeyConfiguration(const HotkeyConfiguration& configuration, std::optional<ShortcutConflict> conflict);

    RetentionPolicy retentionPolicy() const;
    /// An unknown backdrop or aspect counts as automatic.
    PlateStyle plateStyle() const;

    /// Both answer whether Vorrel now starts at login, which is the desktop's state and no stored preference.
    void launchAtLogin(Reply<bool> reply);
    void setLaunchAtLogin(bool desired, Reply<bool> reply);

signals:
    /// After any setting was assigned or the login item was changed.
    void changed();

private:
    LoginItem loginItem_;
    SerialQueue loginItemQueue_{"login-item"};
};

}  // namespace vorrel
