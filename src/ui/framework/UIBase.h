#pragma once
// Base of every panel: a component on the panel template's root that maps the
// object's life cycle onto the panel hooks. UIManager creates panels, sets
// their code and parameters and calls OnUIOpen; panels read their parameters
// there.
//
// Order on the first open: OnUIAwake, OnUIEnable (code still None, set
// empty), then the manager sets UICode and the parameters, OnUIOpen, the
// panel is registered, the open callback runs, and OnUIStart comes before the
// first Update. On a reopen: OnUIEnable (when it was closed), parameters
// reset and replaced, OnUIOpen, callback. On destruction the current set is
// reset and returned to the pool, then OnUIDestroy.
//
// The panel owns its current parameter set (never null while it lives). A set
// replaced on reopen is reset and dropped. Main thread only.

#include <memory>

#include "engine/object/Component.h"
#include "engine/ui/IButtonClickHandler.h"
#include "ui/framework/UIExtraParam.h"
#include "ui/framework/UINameCode.h"

namespace Nimbra {

class UIBase : public Engine::Component, public Engine::IButtonClickHandler {
public:
    // The code the panel was opened under; None until the manager sets it.
    UINameCode UICode = UINameCode::None;

    UIBase();
    ~UIBase() override;

    // The current parameter set.
    UIExtraParam& ExtraParam();
    // Resets the current set.
    void ClearExtraParam();
    // Returns the current set to the pool; the panel goes on with a fresh empty one.
    void ReleaseExtraParam();

    // Destroys this panel through the manager (DestroyUI(UICode)); with code
    // None it logs "did not set UINameCode" and destroys nothing.
    virtual void DestroySelf();
    // Called by the panel's buttons with their id: plays the click sound.
    // Overrides call the base first, then act on the id.
    void OnButtonClickEvent(int arg) override;

protected:
    virtual void OnUIAwake() {}
    virtual void OnUIStart() {}
    virtual void OnUIEnable() {}
    virtual void OnUIDisable() {}
    virtual void OnUIOpen() {}
    virtual void OnUIDestroy() {}

    void Awake() final { OnUIAwake(); }
    void OnEnable() final { OnUIEnable(); }
    void Start() final { OnUIStart(); }
    void OnDisable() final { OnUIDisable(); }
    void OnDestroy() final;

private:
    friend class UIManager;
    // Resets the current set; a given `param` then replaces it (the old one is dropped).
    void TakeExtraParam(std::unique_ptr<UIExtraParam> param);

    std::unique_ptr<UIExtraParam> _extraParam;
};

}  // namespace Nimbra
