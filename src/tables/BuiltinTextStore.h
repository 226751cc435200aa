#pragma once
// The one seam through which tables read built-in text resources by path
// without extension ("TableDatas/TableCat"). Until the engine's resource store
// serves text, this reads files under a directory that the app or a test sets.

#include <functional>
#include <optional>
#include <string>

namespace Nimbra {

// Returns the text of the resource at `path`, or nullopt when there is none.
using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

// A source reading `root`/`path` + ".json" (or ".txt").
TextSource DirectoryTextSource(std::string root);

}  // namespace Nimbra
