#pragma once

#include <string>
#include <vector>

#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/ui/Menu.h"
#include "Vorrel/ui/TextAreas.h"
#include "platform/system/ApplicationCatalog.h"

namespace vorrel {

class Preferences;

/// The applications whose copies are never kept: those built in, and the user's own.
class PrivacySettingsView : public SettingsPage {
public:
    explicit PrivacySettingsView(Preferences& preferences);

private:
    QLayout* ownSection();
    QLayout* ownRow(const std::string& identifier);
    void showOwn(const std::vector<std::string>& identifiers);

    ui::MenuEntries candidates();
    bool isExcluded(const std::string& identifier) const;
    /// As the list shows it.
    QString excludedName(const std::string& identifier);
    void excludeTyped();
    void exclude(const ApplicationIdentity& application);
    void allow(const std::string& identifier);

    Preference<std::vector<std::string>>& excluded_;
    ApplicationCatalog catalog_;
    ui::TextField* field_ = new ui::TextField("Name or window class");
    SettingsNotice* notice_ = new SettingsNotice;
    QLayout* list_ = nullptr;
    /// Each row's Remove button, in order; the list's placeholder while it is empty.
    std::vector<QWidget*> removeButtons_;
};

}  // namespace vorrel
