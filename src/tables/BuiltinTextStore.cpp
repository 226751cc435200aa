/*
 * Turns a root directory into a lookup function that reads a whole file into a string on each
 * call, without caching.
 */
#include "tables/BuiltinTextStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Nimbra {

TextSource DirectoryTextSource(std::string root) {
    return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
        for (const char* ext : {".json", ".txt"}) {
            // The extension is appended as text, so "TableDatas/TableCat" is tried as
            // "TableDatas/TableCat.json" before "TableDatas/TableCat.txt".
            const std::filesystem::path file = std::filesystem::path(root) / (path + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        return std::nullopt;
    };
}

}  // namespace Nimbra
