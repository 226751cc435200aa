#pragma once
// Where one table's text is found: its asset name, the asset package holding
// it (empty: the built-in resource store) and the folder or package base.

#include <string>

namespace Nimbra {

struct TableConfigObject {
    std::string TableName;
    std::string BundleName;
    std::string Url;
};

}  // namespace Nimbra
