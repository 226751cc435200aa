#pragma once
// Base of the home screen's widgets: scene components on the home screen's
// template whose buttons call OnButtonClickEvent(id); every click plays the
// click sound first. Subclasses call the base, then act on the id.

#include "engine/object/Component.h"
#include "engine/ui/IButtonClickHandler.h"

namespace Nimbra {

class HomeWidget : public Engine::Component, public Engine::IButtonClickHandler {
public:
    void OnButtonClickEvent(int arg) override;
};

}  // namespace Nimbra
