#pragma once
// State shared by every cell of the gallery grid: the selected cat and a
// notification raised when it changes. Owned by CatGalleryGridView; cells
// and the gallery panel reach it through the view. Main thread only.

#include <cstdint>

#include "engine/runtime/Signal.h"

namespace Nimbra {

class CatGalleryGridViewContext {
public:
    std::int32_t SelectedCatId() const { return _selectedCatId; }
    // Stores the id and raises OnSelectedCatChange with it (also when unchanged,
    // so a tap on the selected cell refreshes the detail area).
    void SetSelectedCatId(std::int32_t catId) {
        _selectedCatId = catId;
        OnSelectedCatChange.Emit(catId);
    }

    Engine::Signal<std::int32_t> OnSelectedCatChange;

private:
    std::int32_t _selectedCatId = 0;
};

}  // namespace Nimbra
