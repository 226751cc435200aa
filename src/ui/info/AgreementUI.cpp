/*
 * Shows one of two built-in texts, chosen by an int that travels in the panel's extra parameter:
 * Open stores it under kTypeKey, and OnUIOpen reads it back to pick the title and the resource
 * name.
 */
#include "ui/info/AgreementUI.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/resource/Resources.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void AgreementUI::Open(TextType textType) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra(kTypeKey, static_cast<int>(textType));
    UIManager::OpenUI(UINameCode::AgreementUI, std::move(param));
}

void AgreementUI::OnUIOpen() {
    const int type = ExtraParam().GetExtra<int>(kTypeKey);
    // Both strings start empty and are written in every case, so an unknown type blanks both texts
    // and a failed load blanks only the content, rather than leaving the template's own words.
    std::string title;
    std::string content;
    const char* resource = nullptr;
    if (type == static_cast<int>(TextType::user)) {
        title = "用户协议";
        resource = "txt_user";
    } else if (type == static_cast<int>(TextType::privacy)) {
        title = "隐私政策";
        resource = "txt_privacy";
    }
    if (resource)
        if (auto text = Engine::Resources::Load<Engine::TextAsset>(resource)) content = text->text;
    if (auto* t = _titleText.Get()) t->SetText(std::move(title));
    if (auto* t = _contentText.Get()) t->SetText(std::move(content));
}

void AgreementUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

void AgreementUI::Register() {
    Engine::ComponentRegistry::Register<AgreementUI>("AgreementUI")
        .Field("title", &AgreementUI::_titleText)
        .Field("content", &AgreementUI::_contentText);
}

}  // namespace Nimbra
