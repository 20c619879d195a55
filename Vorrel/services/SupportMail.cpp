#include "Vorrel/services/SupportMail.h"

#include <string>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "base/PercentEncoding.h"

namespace vorrel {

QUrl supportMailURL(std::string_view diagnostics) {
    // What a query may hold, but for the characters that would start another field.
    constexpr std::string_view kept = "!$'()*,/:;@";
    const std::string bare = "mailto:" + std::string(BuildInfo::supportAddress);
    const QUrl link(toQString(bare + "?subject=" + percentEncoded("Vorrel support", kept) +
                              "&body=" + percentEncoded("\n\n\n---\n" + std::string(diagnostics), kept)));
    return link.isValid() ? link : QUrl(toQString(bare));
}

}  // namespace vorrel
