/*
 * Hands the yard's component types to the engine through their own Register functions, and builds
 * a JSON snapshot of the yard from the live instances. The snapshot starts from CatController, so
 * without one the result is JSON null. The other instances are looked up one at a time, and one
 * that is absent leaves its keys out of the object.
 */
#include "field/FieldComponents.h"

#include "engine/math/JsonMath.h"
#include "engine/object/Transform.h"
#include "engine/space/Camera.h"
#include "field/CameraSizeFitter.h"
#include "field/CatContainer.h"
#include "field/CatController.h"
#include "field/CoinContainer.h"
#include "field/UnitCat.h"
#include "field/UnitCatPool.h"
#include "field/UnitCattery.h"
#include "field/UnitLuckyCat.h"

namespace Nimbra {

void RegisterFieldComponents() {
    UnitCat::Register();
    UnitCatPool::Register();
    CatController::Register();
    CatContainer::Register();
    CameraSizeFitter::Register();
    RegisterFlyingUnits();
    CoinContainer::Register();
    UnitCattery::Register();
    UnitLuckyCat::Register();
}

nlohmann::json YardDumpState() {
    CatController* controller = CatController::Instance();
    if (!controller) return nullptr;
    nlohmann::json cats = nlohmann::json::array();
    nlohmann::json merging = nlohmann::json::array();
    for (const auto& [index, handle] : controller->catDict()) {
        // An index whose actor cannot be found is skipped whole: it is missing from "merging" as
        // well, and "count" can then be lower than the size of catDict().
        UnitCat* cat = controller->GetCat(index);
        if (!cat) continue;
        cats.push_back(nlohmann::json{{"name", cat->name()},
                                      {"index", cat->CatIndex()},
                                      {"id", cat->CatId()},
                                      {"state", cat->animState()},
                                      {"canDrag", cat->CanDrag},
                                      {"canMove", cat->CanMove},
                                      {"select", cat->selectState()},
                                      {"lifted", cat->lifted()},
                                      {"position", cat->transform().position()}});
        if (controller->IsMerging(index)) merging.push_back(index);
    }
    // Becomes a JSON object because each element is a pair that starts with a string; the lists of
    // four numbers below become arrays.
    nlohmann::json j = {{"cats", cats}, {"count", cats.size()}, {"merging", merging}};
    if (CatContainer* container = CatContainer::Instance()) {
        UnitCat* drag = container->dragCat();
        // A null "drag" means that no cat is held, while a missing key means that there is no
        // CatContainer.
        j["drag"] = drag ? nlohmann::json(drag->name()) : nlohmann::json();
        // Both first values come before both second values: an xClamp of (-2, 2) and a yClamp of
        // (-3, 1) give [-2, -3, 2, 1].
        j["rect"] = {container->xClamp().x, container->yClamp().x, container->xClamp().y,
                     container->yClamp().y};
        j["walkRect"] = {container->walkXClamp().x, container->walkYClamp().x,
                         container->walkXClamp().y, container->walkYClamp().y};
        j["shopLit"] = container->shopLit();
    }
    if (UnitLuckyCat* lucky = UnitLuckyCat::Instance())
        j["luckyCat"] = {{"state", lucky->_state},
                         {"canClick", lucky->CanClick},
                         {"position", lucky->transform().position()}};
    if (CoinContainer* coins = CoinContainer::Instance())
        j["coinsInFlight"] = coins->unitsInFlight();
    if (UnitCattery* cattery = UnitCattery::Instance()) {
        j["iconFlights"] = cattery->iconFlights();
        j["catteryBounces"] = cattery->bounces();
    }
    if (Engine::Camera* cam = Engine::Camera::main()) j["cameraSize"] = cam->orthographicSize;
    return j;
}

}  // namespace Nimbra
