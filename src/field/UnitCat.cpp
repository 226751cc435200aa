/*
 * Runs one cat through three frame hooks that share the animation state, its timer and CanMove.
 * Update steps production and counts the timer down to swap walk and sleep, FixedUpdate moves the
 * cat toward its target while CanMove is set, and LateUpdate derives depth and drawing order from
 * the resulting y. SetCatId chooses the look, and id 0 marks a cat without a kind, which neither
 * produces nor walks. Lift, squash and pop-in tween the figure's own object, so they do not
 * disturb the position that walking changes. ResetForPool undoes these effects before the actor is
 * reused.
 */
#include "field/UnitCat.h"

#include <cmath>

#include <fmt/format.h>

#include "core/KLog.h"
#include "economy/CatManager.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Layers.h"
#include "engine/object/Transform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "field/CatController.h"
#include "field/CoinContainer.h"
#include "field/YardPanels.h"
#include "tables/GlobalParamManager.h"

namespace Nimbra {

namespace {

// World units: once the target is nearer than this, FixedUpdate asks for a new one.
constexpr float kArriveDistance = 0.05f;
// Seconds; PlayWalk and PlaySleep draw a random length from these ranges and Update counts it
// down.
constexpr float kWalkMin = 50, kWalkMax = 100;
constexpr float kSleepMin = 20, kSleepMax = 40;
// Productions one frame may make at most (a frame step far above the interval).
constexpr int kMaxProducesPerFrame = 16;

}  // namespace

void UnitCat::Awake() {
    _sortingGroup = GetComponent<Engine::SortingGroup>();
    FindBones();
}

// The bones are raw pointers into the figure, so they must be looked up again whenever the figure
// is rebuilt. Each may be null, which ApplyFacing allows for.
void UnitCat::FindBones() {
    Engine::Figure* figure = _skeletonAnimation.Get();
    _lvBone = figure ? figure->FindBone("lv") : nullptr;
    _z1Bone = figure ? figure->FindBone("z1") : nullptr;
    _z2Bone = figure ? figure->FindBone("z2") : nullptr;
    _z3Bone = figure ? figure->FindBone("z3") : nullptr;
}

std::shared_ptr<const CatTableDataItem> UnitCat::CatTd() const {
    return _catId != 0 ? CatManager::GetCatTableDataItem(_catId) : nullptr;
}

int UnitCat::CatTypeValue() const {
    auto td = CatTd();
    return td ? td->CatType : 0;
}

// The order matters: the skin name must be set before Initialize reads it, while the bell, the
// animation and the bones must follow, since they belong to the rebuilt figure. The state, its
// timer and CanMove are left as they were.
void UnitCat::SetCatId(std::int32_t id) {
    _catId = id;
    auto td = CatTd();
    if (Engine::Figure* figure = _skeletonAnimation.Get()) {
        figure->initialSkinName = td ? td->Alias : std::string();
        figure->Initialize();
        if (Engine::FigureSlot* bell = figure->FindSlot("bell"))
            bell->color.a = td && td->Is(CatType::Normal) ? 1.0f : 0.0f;
        // Re-initialising rebuilt the figure; the animation of the current state plays on.
        const char* anim = _catAnimState == kStateSleep  ? "sleep"
                           : _catAnimState == kStateGrab ? "grab"
                                                         : "walk";
        if (figure->HasAnimation(anim)) figure->SetAnimation(0, anim, true);
    }
    if (Engine::GameObject* vfx = _vfxGO.Get()) vfx->SetActive(td && td->Is(CatType::Wild));
    FindBones();
    // Id 0 is the undressed state that ResetForPool sets, so it is not logged; another id without
    // a row is.
    if (id != 0 && !td)
        KLog::E(TAG, fmt::format("SetCatId; no cat row, the cat is left alone; id={}", id));
}

void UnitCat::SetCatIndex(std::int32_t index) {
    _catIndex = index;
    if (Engine::GameObject* label = _indexLabel.Get())
        if (auto* text = label->GetComponent<Engine::Text>()) text->SetText(std::to_string(index));
}

// Both cursors are written on each call, so they are not shown together, and a value other than 1
// or 2 hides both.
void UnitCat::SetSelectState(int state) {
    _selectState = state;
    if (Engine::GameObject* air = _cursorAirGO.Get()) air->SetActive(state == 2);
    if (Engine::GameObject* land = _cursorLandGO.Get()) land->SetActive(state == 1);
}

// Sets state, movement and timer together; Update relies on the fresh timer, because a value below
// 0 makes it swap the state at once.
void UnitCat::PlayWalk() {
    if (Engine::Figure* figure = _skeletonAnimation.Get()) figure->SetAnimation(0, "walk", true);
    _catAnimState = kStateWalk;
    CanMove = true;
    _catAnimTimer = Engine::Random::Range(kWalkMin, kWalkMax);
}

void UnitCat::PlaySleep() {
    if (Engine::Figure* figure = _skeletonAnimation.Get()) figure->SetAnimation(0, "sleep", true);
    _catAnimState = kStateSleep;
    CanMove = false;
    _catAnimTimer = Engine::Random::Range(kSleepMin, kSleepMax);
}

// Leaves CanMove and the timer alone. FixedUpdate tests CanMove and not this state, so whoever
// grabs the cat must clear CanMove to stop the walk, and must call PlayWalk or PlaySleep to end
// the grab.
void UnitCat::PlayGrab() {
    _catAnimState = kStateGrab;
    if (Engine::Figure* figure = _skeletonAnimation.Get()) figure->SetAnimation(0, "grab", true);
}

void UnitCat::ResetMoveTarget() {
    if (CatController* controller = Controller.Get())
        _moveTarget = controller->GenWalkTarget(*this);
}

void UnitCat::ChangeSortingGroupScene() {
    // Lets LateUpdate set the order again, so the 0 below lasts only until its next run.
    _sortByDepth = true;
    if (Engine::SortingGroup* g = _sortingGroup.Get()) {
        g->sortingLayerName = "Default";
        g->sortingOrder = 0;
    }
}

void UnitCat::ChangeSortingGroupUI() {
    // Lifted above the guide's mask: a fixed order, not the depth order of the yard.
    _sortByDepth = false;
    if (Engine::SortingGroup* g = _sortingGroup.Get()) {
        g->sortingLayerName = "UI";
        g->sortingOrder = 1;
    }
}

void UnitCat::ChangeLayerDefault() {
    Engine::SetLayerRecursively(gameObject(), "Default");
}

void UnitCat::ChangeLayerUI() {
    Engine::SetLayerRecursively(gameObject(), "UI");
}

Engine::GameObject* UnitCat::FigureObject() const {
    Engine::Figure* figure = _skeletonAnimation.Get();
    // A figure on the actor's own object has no pose of its own to change.
    if (!figure || &figure->gameObject() == &gameObject()) return nullptr;
    return &figure->gameObject();
}

Engine::Vector3 UnitCat::figureScale() const {
    Engine::GameObject* f = FigureObject();
    return f ? f->transform().localScale() : Engine::Vector3{1, 1, 1};
}

// An unchanged value returns early, so repeated calls during a drag do not restart the tweens.
// Otherwise the running tweens are killed first, as two on one transform would pull against each
// other.
void UnitCat::SetLifted(bool lifted) {
    if (_lifted == lifted) return;
    _lifted = lifted;
    if (Engine::GameObject* f = FigureObject()) {
        Engine::Tweens::Kill(f->transform());
        float parentScale = transform().localScale().y;
        // The figure moves in its parent's space, so the world height is divided by the actor's
        // scale: at scale 0.5 the 0.22 becomes 0.44 locally. A scale of 0 gives no rise instead of
        // a division by zero.
        float up = parentScale != 0 ? kLiftHeight / parentScale : 0;
        float k = lifted ? kLiftScale : 1.0f;
        Engine::Tweens::LocalMove(f->transform(), {0, lifted ? up : 0, 0}, kLiftTime);
        Engine::Tweens::Scale(f->transform(), {k, k, 1}, kLiftTime);
    }
    if (Engine::GameObject* shadow = _shadowGO.Get()) {
        // The resting scale is taken once, before the first tween here changes it. Reading it on a
        // later call could catch a half-shrunk shadow and make that the new rest.
        if (!_shadowScaleKnown) {
            _shadowScale = shadow->transform().localScale();
            _shadowScaleKnown = true;
        }
        Engine::Tweens::Kill(shadow->transform());
        float k = lifted ? kLiftShadowScale : 1.0f;
        Engine::Tweens::Scale(shadow->transform(), {_shadowScale.x * k, _shadowScale.y * k, 1},
                              kLiftTime);
        if (auto* sprite = shadow->GetComponent<Engine::SpriteRenderer>())
            sprite->color.a = lifted ? 0.6f : 1.0f;
    }
}

// The figure ends at the squashed scale and stays there; the caller has to follow with another
// pose, such as PopIn or SetLifted. A running lift tween is replaced and the figure sinks back to
// the ground, but _lifted keeps its value.
void UnitCat::Squash(float wide, float low, float seconds) {
    Engine::GameObject* f = FigureObject();
    if (!f) return;
    Engine::Tweens::Kill(f->transform());
    Engine::Tweens::LocalMove(f->transform(), {0, 0, 0}, seconds);
    Engine::Tweens::Scale(f->transform(), {wide, low, 1}, seconds).SetEase(Engine::Ease::OutQuad);
}

// Position and scale are set at once before the tween, so the first frame drawn already shows the
// tiny figure.
void UnitCat::PopIn(float seconds) {
    Engine::GameObject* f = FigureObject();
    if (!f) return;
    Engine::Tweens::Kill(f->transform());
    f->transform().SetLocalPosition({0, 0, 0});
    f->transform().SetLocalScale({0.05f, 0.05f, 1});
    Engine::Tweens::Scale(f->transform(), {1, 1, 1}, seconds).SetEase(Engine::Ease::OutBack);
}

// Sets the resting pose directly instead of through SetLifted(false), which would return early for
// a cat that is not lifted and would otherwise start new tweens on an actor going back to the
// pool.
void UnitCat::ResetPose() {
    _lifted = false;
    if (Engine::GameObject* f = FigureObject()) {
        Engine::Tweens::Kill(f->transform());
        f->transform().SetLocalPosition({0, 0, 0});
        f->transform().SetLocalScale({1, 1, 1});
    }
    if (Engine::GameObject* shadow = _shadowGO.Get()) {
        Engine::Tweens::Kill(shadow->transform());
        // While the scale is unknown, SetLifted has not touched the shadow, and _shadowScale still
        // holds its default of 1, which would overwrite the template's scale.
        if (_shadowScaleKnown) shadow->transform().SetLocalScale(_shadowScale);
        if (auto* sprite = shadow->GetComponent<Engine::SpriteRenderer>()) sprite->color.a = 1;
    }
}

void UnitCat::OnCatClick() {
    if (CatTypeValue() == static_cast<int>(CatType::Wild)) YardPanels::OpenWildCat(_catIndex);
}

void UnitCat::ResetForPool() {
    Engine::Tweens::Kill(gameObject());
    ResetPose();
    // Ends a pending EnableFigureLater, which would otherwise start an animation on the pooled
    // actor. Its wait may have left timeScale at 0, so that is set back to 1 below.
    StopAllRoutines();
    ChangeLayerDefault();
    ChangeSortingGroupScene();
    if (Engine::Figure* figure = _skeletonAnimation.Get()) {
        figure->SetEnabled(true);
        figure->timeScale = 1;
        figure->skeletonScaleX = 1;
    }
    CanMove = true;
    CanDrag = true;
    SpeedScale = 1;
    // With id 0, Update and FixedUpdate return at once, so a pooled cat neither produces nor
    // walks.
    SetCatId(0);
    SetCatIndex(0);
    SetSelectState(0);
    gameObject().SetName("0-0");
}

void UnitCat::Start() {
    FindBones();
    // Without valid parameters the interval keeps its default of 1 second.
    if (GlobalParamManager::Instance().IsValid())
        _outputInterval = GlobalParamManager::Instance().Cat_Output_Interval_Sec();
    // A random head start spreads the productions of cats that appear together.
    _produceTimer = Engine::Random::Range(0.0f, 2.0f);
    // Figures start at a random moment so that the yard does not bob in step.
    bool walk = Engine::Random::Range(0.0f, 1.0f) > 0.3f;
    if (Engine::Figure* figure = _skeletonAnimation.Get()) {
        // Held still (but drawn) until then.
        figure->timeScale = 0;
        StartRoutine(EnableFigureLater(Engine::Random::Range(0.0f, 1.0f), walk));
    } else if (!walk) {
        PlaySleep();
    }
}

Engine::Routine UnitCat::EnableFigureLater(float delay, bool walk) {
    co_await Engine::Seconds{delay};
    // The figure runs again before the grab check, so a cat grabbed while held still shows its
    // grab animation moving.
    if (Engine::Figure* figure = _skeletonAnimation.Get()) figure->timeScale = 1;
    if (_catAnimState == kStateGrab) co_return;  // grabbed meanwhile: the drop decides
    if (walk)
        PlayWalk();
    else
        PlaySleep();
}

// With an interval of 1, a timer at 0.4 and a step of 2.9, the sum is 3.3: three productions
// follow and 0.3 stays for the next call. The comparison is strict, so a timer exactly equal to
// the interval waits.
void UnitCat::StepProduction(float seconds) {
    _produceTimer += seconds;
    // The time past the interval counts toward the next production, so the
    // rate does not fall with a longer frame step (a reset to 0 dropped it);
    // a frame longer than the interval produces more than once.
    for (int i = 0; i < kMaxProducesPerFrame && _produceTimer > _outputInterval; ++i) {
        _produceTimer -= _outputInterval;
        Produce();
    }
    // Also reached after a step of more than 16 intervals: the cap ends the loop and the remaining
    // backlog is dropped, so it does not spill into later frames.
    if (_produceTimer > _outputInterval) _produceTimer = 0;  // an interval of 0 or less
}

void UnitCat::Produce() {
    auto td = CatTd();
    if (!td) return;  // logged when dressed; such a cat produces nothing and stays saved
    auto cattery = CatManager::Instance().GetCatteryTableDataItem();
    if (!cattery) {
        KLog::E(TAG, "ProduceAutomatically; catteryTd==null");
        return;
    }
    if (td->Is(CatType::Wild)) return;
    double amount = CatManager::Instance().GetAutoFishOutputNumPerProduce(td.get(), cattery.get());
    // The unit starts over the cat's head, so it rises clear of the face.
    Engine::Vector3 head = transform().position();
    // The height scales with the actor: at scale 0.5 the unit starts 1 above the feet.
    head.y += kProduceHeight * transform().localScale().y;
    CoinContainer::GenGoldUnit(head, amount);
}

void UnitCat::Update() {
    if (_catId == 0) return;
    // Comes before the grab check, so a cat goes on producing while it is held, and also while it
    // sleeps; only the walk and sleep timer pauses during a grab.
    StepProduction(Engine::Time::deltaTime);
    if (_catAnimState == kStateGrab) return;
    _catAnimTimer -= Engine::Time::deltaTime;
    if (_catAnimTimer < 0) {
        if (_catAnimState == kStateSleep)
            PlayWalk();
        else
            PlaySleep();
    }
}

// Mirrors the figure by the sign of x. A purely vertical or zero direction counts as -1. The bones
// get the same sign, so the two flips cancel: -1 times -1 is 1.
void UnitCat::ApplyFacing() {
    float sign = _moveDirection.x > 0 ? 1.0f : -1.0f;
    if (Engine::Figure* figure = _skeletonAnimation.Get()) figure->skeletonScaleX = sign;
    // The level badge and the sleep letters flip back, so they read the right way round.
    for (Engine::FigureBone* b : {_lvBone, _z1Bone, _z2Bone, _z3Bone})
        if (b) b->scaleX = sign;
}

void UnitCat::FixedUpdate() {
    if (!CanMove || _catId == 0) return;
    Engine::Vector3 pos = transform().position();
    Engine::Vector2 toTarget{_moveTarget.x - pos.x, _moveTarget.y - pos.y};
    // The vector is computed again after a new target is chosen, so this same step already heads
    // there.
    if (toTarget.Length() < kArriveDistance) {
        ResetMoveTarget();
        toTarget = {_moveTarget.x - pos.x, _moveTarget.y - pos.y};
    }
    // Dividing by the length gives a unit direction: an offset of (3, 4) has length 5 and gives
    // (0.6, 0.8). A cat already on its target gets a zero direction, which avoids dividing by
    // zero.
    float len = toTarget.Length();
    _moveDirection =
        len < 0.00001f ? Engine::Vector3{} : Engine::Vector3{toTarget.x / len, toTarget.y / len, 0};
    ApplyFacing();
    float step = Engine::Time::fixedDeltaTime * _moveSpeed * SpeedScale;
    transform().SetPosition(pos + _moveDirection * step);
}

void UnitCat::LateUpdate() {
    // Lower cats stand nearer to the viewer: they draw in front, and their
    // colliders lie nearer the camera, so a press takes the cat it sees.
    Engine::Vector3 p = transform().position();
    // At y = -2 the depth is -0.002 and the order 200; at y = 1.5 they are 0.0015 and -150, so the
    // lower cat is in front. The held order of 10000 stays above these as long as y is greater
    // than -100.
    float depth = p.y * kDepthPerUnit;
    if (p.z != depth) transform().SetPosition({p.x, p.y, depth});
    // A cat held in the air passes over every other.
    if (_sortByDepth)
        if (Engine::SortingGroup* g = _sortingGroup.Get())
            g->sortingOrder = _catAnimState == kStateGrab
                                  ? kHeldOrder
                                  : -static_cast<int>(std::lround(p.y * 100));
}

// Templates address the fields by these strings, not by the member names: "figure" fills
// _skeletonAnimation. Changing a string breaks the templates that use it.
void UnitCat::Register() {
    Engine::ComponentRegistry::Register<UnitCat>("UnitCat")
        .Field("moveSpeed", &UnitCat::_moveSpeed)
        .Field("indexLabel", &UnitCat::_indexLabel)
        .Field("cursorLand", &UnitCat::_cursorLandGO)
        .Field("cursorAir", &UnitCat::_cursorAirGO)
        .Field("vfx", &UnitCat::_vfxGO)
        .Field("figure", &UnitCat::_skeletonAnimation)
        .Field("shadow", &UnitCat::_shadowGO);
}

}  // namespace Nimbra
