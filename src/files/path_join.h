#pragma once
// Joining a dialog's directory and file name, the folder a path lies in, and
// the extension check the callers of the file dialogs make on the chosen name.
#include <string>

namespace zandrel {

// dir + "/" + name, without doubling a "/" that dir already ends in (the
// root). An empty dir leaves the name relative to the working directory.
std::string joinPath(const std::string& dir, const std::string& name);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path);

// Whether name ends in ext, letters compared without regard to case: files
// keep their case here, so "sample.lge" is a league file as "SAMPLE.LGE" is.
bool hasExtension(const std::string& name, const std::string& ext);

}  // namespace zandrel
