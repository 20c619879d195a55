#pragma once

#include "VerazAda/text/Regex.h"

namespace vorrel {

/// The PEM private keys in `text`, in order and without overlaps. A key runs from its begin line to the first end line
/// with the same label; lacking one, up to the next complete key or the end of the text. Throws text::TextError.
std::vector<text::Range> findPrivateKeyBlocks(std::u16string_view text);

}  // namespace vorrel
