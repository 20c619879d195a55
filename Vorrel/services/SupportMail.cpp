#include "Vorrel/services/SupportMail.h"

#include <string>

#include "Vorrel/support/BuildInfo.h"

namespace vorrel {
namespace {

/// Leaves what a query may hold, but for the characters that would start another field.
QByteArray encoded(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding("!$'()*,/:;@");
}

}  // namespace

QUrl supportMailURL(std::string_view diagnostics) {
    const QByteArray bare = "mailto:" + QByteArray::fromStdString(std::string(BuildInfo::supportAddress));
    const QUrl link = QUrl::fromEncoded(bare + "?subject=" + encoded("Vorrel support") +
                                        "&body=" + encoded("\n\n\n---\n" + std::string(diagnostics)));
    return link.isValid() ? link : QUrl::fromEncoded(bare);
}

}  // namespace vorrel
