#pragma once

#include <stdlib.h>

#include <QCoreApplication>

#include <iostream>
#include <string_view>

#include "Vorrel/support/Hop.h"

namespace vorrel {

/// Ends the program at the next turn of the main loop, which need not be running yet.
inline void finishMode(int status = EXIT_SUCCESS) {
    postToMainThread([status] { QCoreApplication::exit(status); });
}

/// For a failure that comes too late to be thrown.
inline void failMode(std::string_view reason) {
    std::cerr << "Vorrel: " << reason << '\n';
    finishMode(EXIT_FAILURE);
}

}  // namespace vorrel
