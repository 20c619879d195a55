#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace vorrel {

using BundleIdentifiers = std::set<std::string>;

/// The applications whose copies are never kept: password managers and keychains, and those the user adds.
/// Identifiers match in any letter case. Safe to use from any thread.
class ExcludedApplicationList {
public:
    /// The built-in identifiers, in their own spelling.
    static const BundleIdentifiers& alwaysExcludedIdentifiers();

    explicit ExcludedApplicationList(const BundleIdentifiers& userIdentifiers = {}) { update(userIdentifiers); }

    bool isExcluded(std::string_view bundleIdentifier) const;

    /// Replaces the user's identifiers.
    void update(const BundleIdentifiers& userIdentifiers);

    /// In lower case, and without any that is built in.
    BundleIdentifiers userIdentifiers() const;
    BundleIdentifiers allIdentifiers() const;

private:
    mutable std::mutex lock_;
    BundleIdentifiers userIdentifiers_;
};

}  // namespace vorrel
