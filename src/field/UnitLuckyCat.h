#pragma once
// The lucky cat: walks into the yard at a fixed interval, sits a while and
// walks out again; a tap while it can be clicked opens the lucky-cat panel
// (CatContainer reads CanClick). Its collider is tagged "LuckyCat" and lies
// nearer the camera than the cats, so a tap on it wins over a cat below.
// Driven by an animator with the triggers "stand", "sit", "disappear".

#include "engine/figure/Animator.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"

namespace Nimbra {

class UnitLuckyCat : public Engine::Component {
public:
    static constexpr const char* TAG = "UnitLuckyCat";
    static constexpr int kStateAway = 0;
    static constexpr int kStateVisiting = 1;

    Engine::Handle<Engine::Animator> _animator;
    int _state = kStateAway;
    float _timer = 0;
    float _t0 = 10;
    float _t1 = 5;
    float _leftX = -5;
    float _midX = -1.88f;
    float _rightX = 5;
    float _y = -4.88f;
    float _enterTime = 4;
    float _exitTime = 8.6f;
    bool CanClick = true;

    static UnitLuckyCat* Instance();

    // Ends the current visit at once (after the panel's reward).
    void Disappear();

    static void Register();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ResetPosition();
    void EnterScene();
    void ExitScene();
    void SetOnly(const char* trigger, const char* cleared);
    Engine::Routine ResetLater();

    Engine::TweenHandle _walk;
    Engine::RoutineHandle _reset;
};

}  // namespace Nimbra
