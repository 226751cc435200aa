#pragma once
// One row of the UI table: where a panel's template lies and which layer
// container of the UI canvas it is created under. Read by UIManager.

#include <string>

namespace Nimbra {

struct UIConfigObject {
    std::string UIName;      // template name, equal to the UINameCode member name
    std::string BundleName;  // asset package holding the template; empty: a built-in resource
    int UiLayer = 0;         // index of the layer container (child of the UI canvas)
    std::string Url;         // resource folder of the template, or the folder of the package
};

}  // namespace Nimbra
