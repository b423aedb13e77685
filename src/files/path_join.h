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

// The name a chain of symlinks at `path` ends in (relative links taken from
// the folder of the link): the path itself when it is no symlink, or when a
// name on the way cannot be looked at (the caller's own look reports why).
// The end need not exist. FileError when a link cannot be read or the chain
// is longer than the system follows.
std::string followLinks(const std::string& path);

}  // namespace zandrel
