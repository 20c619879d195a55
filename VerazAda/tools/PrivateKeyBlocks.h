#pragma once

#include "VerazAda/text/Regex.h"

namespace vorrel {

/// The PEM and OpenPGP private keys and the PuTTY key files in `text`, in order and without overlaps. An armored key
/// runs from its begin line to the first end line with the same label; lacking one, up to the next complete key or the
/// end of the text. Throws text::TextError.
std::vector<text::Range> findPrivateKeyBlocks(std::u16string_view text);

}  // namespace vorrel
