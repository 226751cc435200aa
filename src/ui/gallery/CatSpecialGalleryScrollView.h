#pragma once
// The special gallery's list: one cell per record, stacked from the top of
// the content rect every `_cellSize` units, made from the cell template.
// Cells are reused when the list is shown again; surplus ones are hidden.
// Used by CatSpeicalGalleryUI.
//
// Template fields: "cellTemplate" (resource path), "content" (path of the
// content rect, anchored at the top), "cellSize".

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/RectTransform.h"
#include "tables/CatTableDataItem.h"

namespace Nimbra {

class CatSpecialGalleryScrollViewCell;

class CatSpecialGalleryScrollView : public Engine::Component {
public:
    static constexpr const char* kTag = "[CatSpecialGalleryScrollView]";

    std::string cellTemplate = "UIs/Cat/CatSpecialGalleryScrollViewCell";
    Engine::Handle<Engine::RectTransform> content;
    float _cellSize = 100;

    void UpdateItems(const std::vector<const CatTableDataItem*>& items);
    // The cells showing a record, in list order.
    std::vector<CatSpecialGalleryScrollViewCell*> Cells() const;

    static void Register();

protected:
    bool ReceivesFrameHooks() const override { return false; }

private:
    std::vector<Engine::Handle<CatSpecialGalleryScrollViewCell>> _cells;
    std::size_t _shown = 0;
};

}  // namespace Nimbra
