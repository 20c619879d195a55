#pragma once

#include <QUrl>

#include <string_view>

namespace vorrel {

/// A mailto: link to support, with room for a message above the diagnostics. Opening it sends nothing.
QUrl supportMailURL(std::string_view diagnostics);

}  // namespace vorrel
