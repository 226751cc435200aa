#pragma once
// Turns touches on the yard into play: a press on a cat grabs it, moving
// drags it within the yard rectangle, the release drops it (onto an equal
// cat to merge, onto the shop to offer it for sale, anywhere else to let it
// walk on; a wild cat then opens its panel). A press on the cattery, the
// lucky cat or the shop opens their panels or a hint. Defines the yard
// rectangle from the yard sprite on its object. One per yard (static instance).

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "field/UnitCat.h"

namespace Engine {
class Collider2D;
}

namespace Nimbra {

class CatController;

class CatContainer : public Engine::Component {
public:
    static constexpr const char* UnitCatTag = "UnitCat";
    static constexpr const char* CatShopTag = "CatShop";
    static constexpr const char* CatteryTag = "Cattery";
    static constexpr const char* LuckyCatTag = "LuckyCat";
    static constexpr const char* TAG = "CatContainer";

    // When true, a press on a UI element does not start a drag.
    bool _isUIBlock = true;

    static CatContainer* Instance();
    CatController* Controller() const;

    // A uniformly random point of the yard rectangle (z = 0).
    Engine::Vector3 GenRandomPosition() const;
    Engine::Vector2 xClamp() const { return _xClamp; }
    Engine::Vector2 yClamp() const { return _yClamp; }
    // Computes the rectangle from the yard sprite (at start; callable again).
    void ComputeYardRect();

    UnitCat* dragCat() const { return _dragCat.Get(); }

    // The drag steps, at screen positions (the frame's input calls them).
    void OnDragBegin(Engine::Vector2 screen);
    void OnDragMove(Engine::Vector2 screen);
    void OnDragEnd();

    // Cursors of every normal cat of `catId` (land) and of the grabbed one (air).
    void SetAllSameCatsCursor(int catId, bool active);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A cat that cannot stay grabbed goes back to walking where it is.
    void ReleaseGrab(UnitCat& cat);

    Engine::Handle<UnitCat> _dragCat;
    Engine::Vector2 _xClamp;
    Engine::Vector2 _yClamp;
    Engine::Vector2 _dragOffset;
    bool _rectKnown = false;
    std::vector<Engine::Collider2D*> _dropCollider2DList;
};

}  // namespace Nimbra
