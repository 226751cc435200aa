#pragma once
// Implemented by the components that buttons call (panels and widgets): a
// button bound to one in its template calls OnButtonClickEvent with the
// button's integer id when it is clicked.

namespace Engine {

class IButtonClickHandler {
public:
    virtual ~IButtonClickHandler() = default;
    virtual void OnButtonClickEvent(int id) = 0;
};

}  // namespace Engine
