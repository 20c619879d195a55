#include "Vorrel/settings/ImportSection.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLocale>

#include "Vorrel/settings/DiagnosticsFacts.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Label.h"

namespace vorrel {
namespace {

QString summaryOf(const MaccyImportReport& report) {
    QString summary = QString("Imported %L1 of %2").arg(report.importedCount).arg(counted(report.scannedCount, "item"));
    if (report.keeperCount > 0) summary += ", with " + counted(report.keeperCount, "Keeper");

    QStringList skipped;
    for (const auto& [count, reason] : {std::pair{report.duplicateCount, "already here"},
                                        {report.protectedCount, "protected"},
                                        {report.oversizedCount, "too large"},
                                        {report.unsupportedCount, "unsupported"},
                                        {report.failedCount, "could not be saved"}}) {
        if (count > 0) skipped << QString("%L1 %2").arg(count).arg(reason);
    }
    if (!skipped.isEmpty()) summary += ". Skipped: " + skipped.join(", ");
    return summary + ".";
}

}  // namespace

ImportSection::ImportSection(const SettingsOperations& operations, std::function<void()> finished)
    : operations_(operations), finished_(std::move(finished)) {
    std::vector<ui::LayoutItem> buttons{(new ui::Button("Choose Database…", [this] { chooseFile(); }))->small()};
    if (const auto& found = operations.suggestedMaccyDatabaseURL) {
        auto* button = new ui::Button("Import Found History", [this, database = *found] { start(database); });
        ui::setPlainToolTip(*button, QFile::decodeName(found->c_str()));
        buttons.emplace_back(button->small());
    }
    buttons.emplace_back(ui::Spacer{});
    buttons_ = ui::group(ui::row(8, buttons, settingsRowMargins));

    auto* explanation = finePrint(
        "Maccy’s file is only read. Your limits apply to the imported clips, so raise them first to keep older ones.");
    setLayout(
        settingsSection("Import from Maccy", {ui::row(0, {explanation}, ui::padding(12, 10)), buttons_}, {notice_}));
}

void ImportSection::chooseFile() {
    auto* dialog =
        new QFileDialog(this, "Choose a Maccy Database", QDir::homePath(), "Maccy databases (*.sqlite);;All files (*)");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& file) { start(QFile::encodeName(file).toStdString()); });
    dialog->open();
}

void ImportSection::start(const Path& database) {
    buttons_->setEnabled(false);
    notice_->inform("Importing…");
    operations_.importMaccyHistory(database, onMainThread(this, std::bind_front(&ImportSection::finish, this)));
}

void ImportSection::finish(const MaccyImportOutcome& outcome) {
    buttons_->setEnabled(true);
    if (const auto* report = std::get_if<MaccyImportReport>(&outcome); !report) {
        notice_->warn(toQString(description(std::get<MaccyImportError>(outcome))));
    } else if (report->failedCount > 0) {
        notice_->warn(summaryOf(*report));
    } else {
        notice_->succeed(summaryOf(*report));
    }
    finished_();
}

}  // namespace vorrel
