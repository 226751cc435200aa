#pragma once
// The lucky red-packet button: shows how many mission red packets are left
// (MissionRpNum, refreshed on every red-packet counter change); a click asks
// the host to open one, and the host's answer takes one off the count. With
// none left it only shows the tip "暂无剩余通关红包" and sends nothing.

#include "core/ScopedSubscription.h"
#include "engine/object/Handle.h"
#include "ui/home/red/RedHomeButtonBase.h"

namespace Engine {
class Text;
}

namespace Nimbra {

class RedLuckyRPButton final : public RedHomeButtonBase {
public:
    static constexpr const char* kNoneLeftTip = "暂无剩余通关红包";

    bool IsEnable() const override { return true; }
    void OnButtonClickEvent(int arg) override;
    static void Register();

protected:
    void OnButtonAwake() override;
    void OnButtonDestroy() override;

private:
    void Refresh();

    Engine::Handle<Engine::Text> _countText;
    int _location = 0;  // where the template places the button; not read
    ScopedSubscription _subscription;
};

}  // namespace Nimbra
