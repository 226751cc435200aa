#pragma once
// A resource store that plays another TableDatas folder: a temporary folder
// whose entries link to the shipped store's, except TableDatas, which links
// to the designer's copy. Removed when the overlay goes.

#include <filesystem>
#include <string>

namespace Nimbra::Sim {

// The folder of the tables in `dir`: `dir` itself or its TableDatas; empty
// when neither holds a Table*.json.
std::filesystem::path TableFolder(const std::filesystem::path& dir);

class TableOverlay {
public:
    TableOverlay() = default;
    ~TableOverlay();
    TableOverlay(const TableOverlay&) = delete;
    TableOverlay& operator=(const TableOverlay&) = delete;

    // Builds the overlay of `assets` with `tables`; false with a reason.
    bool Make(const std::filesystem::path& assets, const std::filesystem::path& tables,
              std::string& error);
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace Nimbra::Sim
