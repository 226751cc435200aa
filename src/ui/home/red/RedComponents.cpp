/*
 * Registers each red-packet type under a string equal to its class name. The types registered
 * directly here bind no template fields; the last three go through their own Register, which binds
 * them.
 */
#include "ui/home/red/RedComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "ui/home/red/RedEntryButtons.h"
#include "ui/home/red/RedLuckyRPButton.h"
#include "ui/home/red/RedReceiveRPButton.h"
#include "ui/home/red/RedSkyRPRegion.h"

namespace Nimbra {

void RegisterRedComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<RedCashLotteryButton>("RedCashLotteryButton");
    ComponentRegistry::Register<RedCashTaskButton>("RedCashTaskButton");
    ComponentRegistry::Register<RedDepositButton>("RedDepositButton");
    // This type and RedRankButton return false from IsEnable; they are registered all the same,
    // and their Awake hides the object.
    ComponentRegistry::Register<RedDividendButton>("RedDividendButton");
    ComponentRegistry::Register<RedGameTaskButton>("RedGameTaskButton");
    ComponentRegistry::Register<RedGoldEggButton>("RedGoldEggButton");
    ComponentRegistry::Register<RedLuckyWheelButton>("RedLuckyWheelButton");
    ComponentRegistry::Register<RedRankButton>("RedRankButton");
    ComponentRegistry::Register<RedReceiveDrawPointButton>("RedReceiveDrawPointButton");
    ComponentRegistry::Register<RedSignButton>("RedSignButton");
    ComponentRegistry::Register<RedTimeLimitBonusButton>("RedTimeLimitBonusButton");
    ComponentRegistry::Register<RedTrialTaskButton>("RedTrialTaskButton");
    ComponentRegistry::Register<RedModuleFilter>("RedModuleFilter");
    ComponentRegistry::Register<KivRedModFitter>("KivRedModFitter");
    // These three bind private members to template names, which code outside the class cannot
    // reach, so the binding is done in a static member.
    RedLuckyRPButton::Register();
    RedReceiveRPButton::Register();
    RedSkyRPRegion::Register();
}

}  // namespace Nimbra
