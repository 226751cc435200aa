#pragma once
// The agreement panel (code AgreementUI, a layer above the settings panel):
// the user agreement or the privacy policy from the built-in text resources
// "txt_user" and "txt_privacy", with its title. Any other type shows an empty
// title and text. Button 0 closes.

#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class AgreementUI : public UIBase {
public:
    static constexpr const char* TAG = "AgreementUI";
    static constexpr const char* kTypeKey = "type";
    enum class TextType { user = 1, privacy = 2 };

    // Opens the panel with int "type".
    static void Open(TextType textType);

    void OnButtonClickEvent(int arg) override;

    // Template fields: "title", "content" (paths of the two texts).
    static void Register();

protected:
    void OnUIOpen() override;

private:
    Engine::Handle<Engine::Text> _titleText;
    Engine::Handle<Engine::Text> _contentText;
};

}  // namespace Nimbra
