/*
 * Carries a help row id from the caller to the panel through the extra parameters: OpenHelpPanel
 * stores it, and OnUIOpen reads it back, looks up the table row and fills the two texts.
 */
#include "ui/info/SimpleHelpUI.h"

#include "engine/object/ComponentRegistry.h"
#include "tables/HelpTableDataItem.h"
#include "tables/TableManager.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void SimpleHelpUI::OpenHelpPanel(HelpIdEnum pos) {
    auto param = UIExtraParam::GetInstance();
    // The enum value itself is the row id, so Rank looks up row 2; renumbering the enum changes
    // which row is shown.
    param->PutExtra(kHelpIdKey, static_cast<int>(pos));
    UIManager::OpenUI(UINameCode::SimpleHelpUI, std::move(param));
}

void SimpleHelpUI::OnUIOpen() {
    const int id = ExtraParam().GetExtra<int>(kHelpIdKey);
    auto row = TableManager::GetTableItem<HelpTableDataItem>(id);
    if (!row) return;
    if (auto* t = _titleText.Get()) t->SetText(row->Title);
    if (auto* t = _contentText.Get()) t->SetText(row->Content);
}

void SimpleHelpUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

void SimpleHelpUI::Register() {
    Engine::ComponentRegistry::Register<SimpleHelpUI>("SimpleHelpUI")
        .Field("title", &SimpleHelpUI::_titleText)
        .Field("content", &SimpleHelpUI::_contentText);
}

}  // namespace Nimbra
