#pragma once
// One special cat in the special gallery: name, how it is obtained (its
// "TableTrans" text), its unlock award, its icon, and the state of its award
// shown by three buttons and three backgrounds ("doing": not unlocked,
// "wait": unlocked and not received, "done": received).
//
// Buttons: 0 ("doing") closes the special gallery so the player can go on
// merging; 1 ("wait") marks this cat's unlock award received once, shows a
// tip and closes; 2 ("done") does nothing. The award is a red packet the host
// pays, so no fish is granted.
//
// Template fields: "nameText", "conditionText", "awardText" (Text), "image"
// (Image), "doingButton", "waitButton", "doneButton", "doingBg", "waitBg",
// "doneMask" (objects).

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/IButtonClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/CatTableDataItem.h"

namespace Nimbra {

class CatSpecialGalleryScrollViewCell : public Engine::Component,
                                        public Engine::IButtonClickHandler {
public:
    static constexpr const char* kTag = "[CatSpecialGalleryScrollViewCell]";

    Engine::Handle<Engine::Text> nameText;
    Engine::Handle<Engine::Text> conditionText;
    Engine::Handle<Engine::Text> awardText;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::GameObject> doingButton;
    Engine::Handle<Engine::GameObject> waitButton;
    Engine::Handle<Engine::GameObject> doneButton;
    Engine::Handle<Engine::GameObject> doingBg;
    Engine::Handle<Engine::GameObject> waitBg;
    Engine::Handle<Engine::GameObject> doneMask;

    void UpdateContent(const CatTableDataItem& itemData);
    void OnButtonClickEvent(int arg) override;
    // The record shown; null before the first UpdateContent.
    const CatTableDataItem* ItemData() const { return _itemData; }
    nlohmann::json DumpState() const;

    static void Register();

protected:
    bool ReceivesFrameHooks() const override { return false; }

private:
    void UpdateState();

    const CatTableDataItem* _itemData = nullptr;  // a row of the table registry
};

}  // namespace Nimbra
