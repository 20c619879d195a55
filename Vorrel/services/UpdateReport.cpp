#include "Vorrel/services/UpdateReport.h"

#include <QMessageBox>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/AppMark.h"

namespace vorrel {
namespace {

void alert(const std::string& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, "Vorrel Updates", toQString(text), QMessageBox::Ok);
    box->setIconPixmap(appMarkIcon().pixmap(48));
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
        return alert("You’re up to date.\n\nVorrel " + running + " is the newest version.");
    case UpdateReport::Outcome::available:
        return alert("Vorrel " + report.detail + " is available.\n\nYou have " + running +
                     ". Update it the way you installed it.");
    case UpdateReport::Outcome::unreachable: return alert("Vorrel could not check for updates.\n\n" + report.detail);
    case UpdateReport::Outcome::untrusted:
        return alert("Vorrel could not verify the update information, and ignored it.");
    }
}

}  // namespace vorrel
