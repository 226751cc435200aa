#pragma once
// One cat of the gallery grid: its body icon (dark and see-through while
// locked), name, lock mark and the two selection marks. The grid hands it a
// record to show (UpdateContent); its button selects the cat through the
// grid's context.
//
// Template fields: "lock", "cursor1", "cursor2" (objects), "image" (Image),
// "nameText" (Text). The cell's Button targets this component.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/CatTableDataItem.h"

namespace Nimbra {

class CatGalleryGridView;

class CatGalleryGridCell : public Engine::Component, public Engine::IButtonClickHandler {
public:
    // Image colour of a locked cat: black at alpha 100/255.
    static constexpr float kLockedAlpha = 100.0f / 255.0f;

    Engine::Handle<Engine::GameObject> lock;
    Engine::Handle<Engine::GameObject> cursor1;
    Engine::Handle<Engine::GameObject> cursor2;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Text> nameText;

    std::int32_t CatId = -1;

    void SetGrid(CatGalleryGridView* grid);
    void UpdateContent(const CatTableDataItem& itemData);
    // Shows the record of CatId again, when there is one.
    void UpdateData();
    // Plays the click sound and selects this cell's cat.
    void OnCellClicked();
    void OnButtonClickEvent(int arg) override;

    static void Register();

protected:
    bool ReceivesFrameHooks() const override { return false; }

private:
    Engine::Handle<CatGalleryGridView> _grid;
};

}  // namespace Nimbra
