#pragma once

#include <vector>

#include "base/Files.h"

// Copied files as they travel between programs: a list of URIs, one to a line.
namespace vorrel {

Bytes encodeFileList(const std::vector<Path>& files);

/// The files on this computer that the list names, in its order. Every other line is skipped.
std::vector<Path> decodeFileList(ByteView list);

}  // namespace vorrel
