#pragma once
// Turns touches on the yard into play: a press on a cat grabs it (it lifts),
// moving drags it within the yard rectangle, the release drops it. A drop
// touching an equal cat merges (this wins over everything else); a drop
// with the pointer on the shop offers the cat for sale and sends it back
// to where it was picked up; a drop on another cat that merges nothing is a
// wrong drop (a sound) and sends it back too; a drop on free lawn lets it
// walk on from there, moved into the walking area. A wild cat then opens its
// panel. A press on the cattery, the lucky cat or the shop opens their
// panels or a hint. The shop lights up while a dragged cat is over it.
//
// Two rectangles: the yard rectangle (the yard sprite, where a dragged cat
// may go) and the walking area inside it (the lawn less a margin that keeps
// the whole cat on the grass, and above the shop where the shop stands on
// the lawn), where cats walk, are placed and come to rest. One per yard
// (static instance).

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
    // Margins of the walking area inside the yard rectangle, in world units:
    // a cat's origin is at its feet, so the top margin is about its height.
    float _walkInsetSide = 0.5f;
    float _walkInsetBottom = 0.25f;
    float _walkInsetTop = 1.3f;
    // Gap between the top of the shop and the feet of the nearest cat.
    float _shopGap = 0.15f;

    static CatContainer* Instance();
    CatController* Controller() const;

    // A uniformly random point of the walking area (z = 0).
    Engine::Vector3 GenRandomPosition() const;
    // The best of `candidates` random points of the walking area: the one
    // farthest from every point of `others` (a yard that fills up spreads).
    Engine::Vector3 GenSpreadPosition(const std::vector<Engine::Vector2>& others,
                                      int candidates) const;
    // The nearest point of the walking area (z = 0).
    Engine::Vector3 ClampToWalkArea(Engine::Vector3 p) const;
    Engine::Vector2 xClamp() const { return _xClamp; }
    Engine::Vector2 yClamp() const { return _yClamp; }
    Engine::Vector2 walkXClamp() const { return _walkX; }
    Engine::Vector2 walkYClamp() const { return _walkY; }
    // Computes both rectangles from the yard sprite and the shop (at start; callable again).
    void ComputeYardRect();
    // Whether a dragged cat is over the shop now (the shop is lit).
    bool shopLit() const { return _shopLit; }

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
    // The shop collider under the world point, or null.
    static Engine::Collider2D* ShopAt(Engine::Vector2 world);
    // Lights the shop while a dragged cat is over it.
    void SetShopLit(Engine::Collider2D* shop);
    // The equal cat the dropped cat touches (the nearest when several), or null.
    UnitCat* FindMergePartner(const UnitCat& cat) const;

    Engine::Handle<UnitCat> _dragCat;
    Engine::Vector2 _xClamp;
    Engine::Vector2 _yClamp;
    Engine::Vector2 _walkX;
    Engine::Vector2 _walkY;
    Engine::Vector2 _dragOffset;
    // Where the grabbed cat stood, and where the pointer is now (world).
    Engine::Vector3 _pickupPos;
    Engine::Vector2 _pointerWorld;
    Engine::Vector2 _pressWorld;
    bool _dragMoved = false;
    bool _shopLit = false;
    Engine::Handle<Engine::GameObject> _litShop;
    bool _rectKnown = false;
    std::vector<Engine::Collider2D*> _dropCollider2DList;
};

}  // namespace Nimbra
