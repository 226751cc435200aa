/*
 * Ties each pooled cat to a controller: the link is set when the pool makes the cat and cleared
 * when the pool destroys it.
 */
#include "field/UnitCatPool.h"

#include "engine/object/Transform.h"
#include "field/CatController.h"

namespace Nimbra {

CatController* UnitCatPool::ControllerOrOwn() {
    // Looked up on first need and kept; while nothing is found, the next cat made tries again.
    if (!_controller) _controller = GetComponent<CatController>();
    return _controller.Get();
}

UnitCat* UnitCatPool::OnCreateItem() {
    UnitCat* cat = CustomGOPool<UnitCat>::OnCreateItem();
    if (cat) cat->Controller = ControllerOrOwn();
    return cat;
}

void UnitCatPool::OnReleaseItem(CustomPoolGO* obj) {
    // An object of another type, or null, skips the reset but still reaches the base class.
    if (auto* cat = dynamic_cast<UnitCat*>(obj)) cat->ResetForPool();
    CustomGOPool<UnitCat>::OnReleaseItem(obj);
}

void UnitCatPool::OnDestroyItem(CustomPoolGO* obj) {
    if (auto* cat = dynamic_cast<UnitCat*>(obj)) cat->Controller.Reset();
    CustomGOPool<UnitCat>::OnDestroyItem(obj);
}

void UnitCatPool::Register() {
    RegisterPoolType<UnitCatPool>("UnitCatPool").Field("controller", &UnitCatPool::_controller);
}

}  // namespace Nimbra
