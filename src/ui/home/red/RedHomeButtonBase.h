#pragma once
// Base of the home screen's entry buttons into the host's cash-reward pages.
// When it wakes a button shows or hides itself once (IsEnable) and lights its
// red point, the direct child "redpoint", by IsRedPointDisplay; a click
// (button id 0) plays the click sound and, in the subclass, sends one request
// to the host.

#include "ui/home/HomeWidget.h"

namespace Nimbra {

class RedHomeButtonBase : public HomeWidget {
public:
    static constexpr const char* kRedPointName = "redpoint";

    virtual bool IsEnable() const = 0;
    virtual bool IsRedPointDisplay() const { return false; }

    // Shows the direct child "redpoint", when there is one, exactly when
    // IsRedPointDisplay is true.
    void CheckRedPoint();

protected:
    void Awake() final;
    void OnDestroy() final { OnButtonDestroy(); }
    virtual void OnButtonAwake() {}
    virtual void OnButtonDestroy() {}
};

}  // namespace Nimbra
