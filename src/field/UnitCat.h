#pragma once
// One owned cat walking in the yard: a figure dressed as its kind (the row's
// Alias), wandering between random points of the yard, falling asleep and
// waking on its own, showing cursors while the player drags, and producing
// fish at a fixed interval (a flying fish unit per production). Created,
// dressed and removed by CatController through UnitCatPool; grabbed and
// dropped by CatContainer; the guide lifts it above its mask with the layer
// operations. Log tag "[UnitCat]". Main thread only.

#include <cstdint>
#include <memory>

#include "engine/figure/Figure.h"
#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/object/Layers.h"
#include "pool/CustomPoolGO.h"
#include "tables/CatTableDataItem.h"

namespace Engine {
class SortingGroup;
}

namespace Nimbra {

class CatController;

class UnitCat : public CustomPoolGO {
public:
    static constexpr const char* TAG = "[UnitCat]";
    // Render layers of the actor's objects (scene and the guide's lifted layer).
    static constexpr int kLayerDefault = Engine::Layers::kDefault;
    static constexpr int kLayerUI = Engine::Layers::kUI;
    // Animation states (_catAnimState).
    static constexpr int kStateWalk = 0;
    static constexpr int kStateSleep = 1;
    static constexpr int kStateGrab = 3;
    // World z per unit of y: lower cats lie nearer the camera (press order).
    static constexpr float kDepthPerUnit = 0.001f;
    // Height (in the figure's units) above the feet where produced fish starts.
    static constexpr float kProduceHeight = 2.0f;
    // Sorting order of a grabbed cat (above the yard's depth orders).
    static constexpr int kHeldOrder = 10000;
    // A grabbed cat's figure rises this far (world units) and grows by this
    // factor over its shadow, which stays on the ground and shrinks.
    static constexpr float kLiftHeight = 0.22f;
    static constexpr float kLiftScale = 1.12f;
    static constexpr float kLiftShadowScale = 0.8f;
    static constexpr float kLiftTime = 0.1f;

    // Scene values (template fields of the same names without the underscore).
    float _moveSpeed = 1;
    Engine::Handle<Engine::GameObject> _indexLabel;
    Engine::Handle<Engine::GameObject> _cursorLandGO;
    Engine::Handle<Engine::GameObject> _cursorAirGO;
    Engine::Handle<Engine::GameObject> _vfxGO;
    Engine::Handle<Engine::Figure> _skeletonAnimation;
    Engine::Handle<Engine::GameObject> _shadowGO;

    float SpeedScale = 1;
    bool CanMove = true;
    bool CanDrag = true;
    Engine::Handle<CatController> Controller;

    // Dresses the actor as the kind `id` (skin, bell, wild effect).
    void SetCatId(std::int32_t id);
    std::int32_t CatId() const { return _catId; }
    // Stores the index and shows it on the label.
    void SetCatIndex(std::int32_t index);
    std::int32_t CatIndex() const { return _catIndex; }
    // The row of CatId, or none.
    std::shared_ptr<const CatTableDataItem> CatTd() const;
    // The row's CatType; 0 without a row.
    int CatTypeValue() const;

    // 2 air cursor, 1 land cursor, 0 none.
    void SetSelectState(int state);
    int selectState() const { return _selectState; }

    void PlayWalk();
    void PlaySleep();
    void PlayGrab();
    int animState() const { return _catAnimState; }
    float animTimer() const { return _catAnimTimer; }

    void ResetMoveTarget();
    Engine::Vector3 moveTarget() const { return _moveTarget; }
    Engine::Vector3 moveDirection() const { return _moveDirection; }

    void ChangeSortingGroupScene();
    void ChangeSortingGroupUI();
    void ChangeLayerDefault();
    void ChangeLayerUI();

    // A wild cat opens its panel; any other cat nothing.
    void OnCatClick();

    // The figure's own motion, apart from the actor's position (the shadow
    // and the collider stay where the cat stands):
    // lifted off the ground while grabbed, or set down again;
    void SetLifted(bool lifted);
    bool lifted() const { return _lifted; }
    // squashed wide and low (scale x `wide`, y `low`) over `seconds`;
    void Squash(float wide, float low, float seconds);
    // grown from nothing to its size with an overshoot (a new cat pops in).
    void PopIn(float seconds);
    // The figure's scale now (1 at rest).
    Engine::Vector3 figureScale() const;

    // Back to a clean pooled state: tweens killed, scene layers, figure
    // visible, flags and cursors reset, named "0-0" (UnitCatPool calls it).
    void ResetForPool();

    // One production step of `seconds` of game time (Update calls it).
    void StepProduction(float seconds);
    float produceTimer() const { return _produceTimer; }

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void FindBones();
    // The figure's and the shadow's objects; null without them.
    Engine::GameObject* FigureObject() const;
    void ResetPose();
    void Produce();
    void ApplyFacing();
    Engine::Routine EnableFigureLater(float delay, bool walk);

    std::int32_t _catId = 0;
    std::int32_t _catIndex = 0;
    int _selectState = 0;
    int _catAnimState = kStateWalk;
    float _catAnimTimer = 0;
    float _produceTimer = 0;
    float _outputInterval = 1;
    Engine::Vector3 _moveTarget;
    Engine::Vector3 _moveDirection;
    Engine::FigureBone* _lvBone = nullptr;
    Engine::FigureBone* _z1Bone = nullptr;
    Engine::FigureBone* _z2Bone = nullptr;
    Engine::FigureBone* _z3Bone = nullptr;
    Engine::Handle<Engine::SortingGroup> _sortingGroup;
    bool _sortByDepth = true;
    bool _lifted = false;
    Engine::Vector3 _shadowScale{1, 1, 1};
    bool _shadowScaleKnown = false;
};

}  // namespace Nimbra
