#pragma once

#include <string_view>

#include "base/Error.h"

namespace vorrel {

/// Thrown as `Error<MaccyImportError>`, whose detail has what SQLite said.
enum class MaccyImportError { couldNotOpenDatabase, readFailed, sourceNotFound, unsupportedSchema };

/// The text for the user.
constexpr std::string_view description(MaccyImportError error) {
    using enum MaccyImportError;
    switch (error) {
    case couldNotOpenDatabase: return "The selected Maccy database could not be opened read-only.";
    case readFailed: return "The Maccy database could not be read completely.";
    case sourceNotFound: return "The selected Maccy database no longer exists.";
    case unsupportedSchema: return "This file does not use a supported Maccy history schema.";
    }
    return {};
}

}  // namespace vorrel
