#pragma once
// Text from files fitted to a caption.
#include <string>

namespace zandrel {

// The end of a path that does not fit in `width` cells, after "..." (code
// page 437 has no ellipsis character), so the file name stays in view.
std::string pathTail(const std::string& path, int width);

}  // namespace zandrel
