#include "Vorrel/services/UpdateReport.h"

#include <QMessageBox>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"

namespace vorrel {
namespace {

void alert(QMessageBox::Icon icon, const std::string& text) {
    auto* box = new QMessageBox(icon, "Vorrel Updates", toQString(text), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace

void showUpdateReport(const UpdateReport& report) {
    const std::string running(BuildInfo::version);
    switch (report.outcome) {
    case UpdateReport::Outcome::upToDate:
        return alert(QMessageBox::Information, "You’re up to date.\n\nVorrel " + running + " is the newest version.");
    case UpdateReport::Outcome::available:
        return alert(QMessageBox::Information, "Vorrel " + report.detail + " is available.\n\nYou have " + running +
                                                   ". Update it the way you installed it.");
    case UpdateReport::Outcome::unreachable:
        return alert(QMessageBox::Warning, "Vorrel could not check for updates.\n\n" + report.detail);
    case UpdateReport::Outcome::untrusted:
        return alert(QMessageBox::Warning, "Vorrel could not verify the update information, and ignored it.");
    }
}

}  // namespace vorrel
