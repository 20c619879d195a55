#pragma once

#include <string>

#include "base/Bytes.h"

// Looks for credentials in the forms that are stored beside a clip's text, where markup or an encoding can hide them.
namespace vorrel {

// Each reads bytes whose encoding can't be trusted: as UTF-8, else Latin-1, and, when a zero byte is among them, as
// UTF-16 in either byte order, with or without a byte-order mark.

/// Scan the markup as it stands, then as each reader shows it that reads it otherwise: RTF with its Unicode escapes and
/// without them,
/// HTML as a browser reads it and as readers do that take every '<' for a tag and know fewer references.
bool rtfContainsSecret(ByteView rtf);
bool htmlContainsSecret(ByteView html);

bool plainTextContainsSecret(ByteView bytes);

/// Reductions for scanning, not for display: they accept anything, and leave more than a renderer would show. Escapes
/// read as the format says. HTML's markup, numeric references and the names that browsers read without a ';' read as
/// a browser reads them, and so do the other names that stand for ASCII characters; names of other characters stay as
/// they are.
std::string rtfPlainText(std::string_view rtf);
std::string htmlPlainText(std::string_view html);

}  // namespace vorrel
