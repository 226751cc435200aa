#pragma once
// The pool of cat actors on the yard's object: actors are made from the cat
// template under the yard and handed to the controller; a released actor is
// reset (tweens killed, scene layers, figure visible, cursors off, "0-0").

#include "engine/object/Handle.h"
#include "field/UnitCat.h"
#include "pool/CustomGOPool.h"

namespace Nimbra {

class CatController;

class UnitCatPool : public CustomGOPool<UnitCat> {
public:
    static constexpr const char* ReleasedCatName = "0-0";
    // The controller given to new actors; when unset, the one on this object.
    Engine::Handle<CatController> _controller;

    static void Register();

protected:
    UnitCat* OnCreateItem() override;
    void OnReleaseItem(CustomPoolGO* obj) override;
    void OnDestroyItem(CustomPoolGO* obj) override;

private:
    CatController* ControllerOrOwn();
};

}  // namespace Nimbra
