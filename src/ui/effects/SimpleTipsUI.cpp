/*
 * Turns each message into a pooled item and keeps a bounded record of those shown. TipMessage
 * hands the text to UIManager as a parameter; OnUIOpen reads it back, takes an item and starts its
 * fade. The record is static, so it outlives the panel, while VisibleTips looks at the pool's
 * objects as they are now. DumpState joins both views.
 */
#include "ui/effects/SimpleTipsUI.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "pool/NeverDestroyed.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {
std::deque<SimpleTipsUI::Shown>& ShownRecords() {
    static NeverDestroyed<std::deque<SimpleTipsUI::Shown>> s_shown;
    return s_shown.Get();
}
}  // namespace

void SimpleTipsUI::TipMessage(const std::string& text) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra(kTextKey, text);
    UIManager::OpenUI(UINameCode::SimpleTipsUI, std::move(param));
}

void SimpleTipsUI::OnUIOpen() {
    const std::string text = ExtraParam().GetExtra<std::string>(kTextKey);
    // The text is copied out first, because this resets the set it came from.
    ClearExtraParam();
    if (text.empty()) return;
    SimpleTipsItemPool* pool = _pool.Get();
    SimpleTipsItem* item = pool ? pool->GetItem() : nullptr;
    if (!item) return;  // the pool has logged why
    item->PlayWaitingFade(text);
    // Reached only after an item has started playing, so an empty message or one without an item
    // leaves no record.
    auto& shown = ShownRecords();
    // With 256 records the oldest goes before the new one is added, so the count stays at 256.
    if (shown.size() >= kMaxShownRecords) shown.pop_front();
    shown.push_back({text, Engine::Time::time});
}

void SimpleTipsUI::OnUIDestroy() {
    if (SimpleTipsItemPool* pool = _pool.Get()) pool->Clear();
}

const std::deque<SimpleTipsUI::Shown>& SimpleTipsUI::ShownTips() {
    return ShownRecords();
}

std::vector<std::string> SimpleTipsUI::VisibleTips() {
    std::vector<std::string> visible;
    // With no panel under this code the cast gives null and the list stays empty.
    auto* panel = dynamic_cast<SimpleTipsUI*>(UIManager::GetUI(UINameCode::SimpleTipsUI));
    SimpleTipsItemPool* pool = panel ? panel->_pool.Get() : nullptr;
    if (!pool) return visible;
    Engine::GameObject& holder = pool->gameObject();
    for (int i = 0; i < holder.childCount(); ++i) {
        Engine::GameObject* child = holder.GetChild(i);
        auto* item = child->GetComponent<SimpleTipsItem>();
        if (item && child->activeSelf() && !item->IsHeldByPool())
            visible.push_back(item->message());
    }
    return visible;
}

nlohmann::json SimpleTipsUI::DumpState() {
    nlohmann::json shown = nlohmann::json::array();
    for (const Shown& s : ShownRecords()) shown.push_back({{"text", s.text}, {"time", s.time}});
    return {{"shown", shown}, {"visible", VisibleTips()}};
}

void SimpleTipsUI::ResetForTests() {
    ShownRecords().clear();
}

void SimpleTipsUI::Register() {
    Engine::ComponentRegistry::Register<SimpleTipsUI>("SimpleTipsUI")
        .Field("pool", &SimpleTipsUI::_pool);
}

}  // namespace Nimbra
