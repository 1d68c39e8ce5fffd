// The Worksheet / Print / Graph menus of Erase and List choose a file kind
// by the item's place.
#pragma once
#include "files/file_names.h"

namespace clc {

inline constexpr FileKind kKindMenuKinds[] = {FileKind::Worksheet, FileKind::Print, FileKind::Graph};

}  // namespace clc
