#include "VerazAda/admission/ExcludedApplicationList.h"

#include "VerazAda/text/Text.h"

namespace vorrel {
namespace {

BundleIdentifiers lowercased(const BundleIdentifiers& identifiers) {
    BundleIdentifiers lowered;
    for (const std::string& identifier : identifiers) lowered.insert(text::lowercased(identifier));
    return lowered;
}

bool isBuiltIn(const std::string& loweredIdentifier) {
    static const BundleIdentifiers builtIn = lowercased(ExcludedApplicationList::alwaysExcludedIdentifiers());
    return builtIn.contains(loweredIdentifier);
}

}  // namespace

const BundleIdentifiers& ExcludedApplicationList::alwaysExcludedIdentifiers() {
    static const BundleIdentifiers identifiers{
        "com.apple.keychainaccess",    "com.apple.Passwords",           "com.agilebits.onepassword",
        "com.agilebits.onepassword7",  "com.agilebits.onepassword-osx", "com.bitwarden.desktop",
        "com.dashlane.Dashlane",       "com.enpass.Enpass-Desktop",     "com.keepassium.KeePassium",
        "org.keepassxc.keepassxc",     "com.lastpass.LastPass",         "in.sinew.Enpass-Desktop",
        "com.strongbox.mac.strongbox", "com.mackeeper.KeeperPassword",  "com.nordpass.macos",
        "com.protonmail.pass.desktop",
    };
    return identifiers;
}

bool ExcludedApplicationList::isExcluded(std::string_view bundleIdentifier) const {
    const std::string lowered = text::lowercased(bundleIdentifier);
    const std::scoped_lock guard(lock_);
    return isBuiltIn(lowered) || userIdentifiers_.contains(lowered);
}

void ExcludedApplicationList::update(const BundleIdentifiers& userIdentifiers) {
    BundleIdentifiers lowered = lowercased(userIdentifiers);
    std::erase_if(lowered, isBuiltIn);
    const std::scoped_lock guard(lock_);
    userIdentifiers_ = std::move(lowered);
}

BundleIdentifiers ExcludedApplicationList::userIdentifiers() const {
    const std::scoped_lock guard(lock_);
    return userIdentifiers_;
}

BundleIdentifiers ExcludedApplicationList::allIdentifiers() const {
    BundleIdentifiers all = alwaysExcludedIdentifiers();
    all.merge(userIdentifiers());
    return all;
}

}  // namespace vorrel
