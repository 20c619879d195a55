#pragma once

#include <QWidget>

#include <functional>

#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/settings/SettingsOperations.h"

namespace vorrel {

/// Brings in a Maccy history, one import at a time, and says what became of its items.
class ImportSection : public QWidget {
public:
    /// `operations` must outlive it. `finished` is called after each import: one that failed may have added clips too.
    ImportSection(const SettingsOperations& operations, std::function<void()> finished);

private:
    void chooseFile();
    void start(const Path& database);
    void finish(const MaccyImportOutcome& outcome);

    const SettingsOperations& operations_;
    std::function<void()> finished_;
    QWidget* buttons_;
    SettingsNotice* notice_ = new SettingsNotice;
};

}  // namespace vorrel
