#pragma once

#include <string>

#include "base/Bytes.h"

// Looks for credentials in the forms that are stored beside a clip's text, where markup or an encoding can hide them.
namespace vorrel {

// Each reads bytes whose encoding can't be trusted: as UTF-8, else Latin-1, and, when a zero byte is among them, as
// UTF-16 in either byte order, with or without a byte-order mark.

/// Scan the markup as it stands, then reduced to text.
bool rtfContainsSecret(ByteView rtf);
bool htmlContainsSecret(ByteView html);

bool plainTextContainsSecret(ByteView bytes);

/// Reductions for scanning, not for display: they accept anything, and leave more than a renderer would show. Escapes
/// and numeric references read as the formats say, and so do the names that browsers read without a ';'. Other named
/// references beyond XML's five stay as they are.
std::string rtfPlainText(std::string_view rtf);
std::string htmlPlainText(std::string_view html);

}  // namespace vorrel
