#pragma once
// The scene-object pool of particle effects (smoke and merge effects of the
// yard). RegisterParticleVfxComponents registers "ParticleVfxPool" (fields
// "item" / "itemTemplate") and "ParticleVfxPO" for templates; the game calls
// it once at start-up.

#include "pool/CustomGOPool.h"
#include "pool/ParticleVfxPO.h"

namespace Nimbra {

class ParticleVfxPool : public CustomGOPool<ParticleVfxPO> {};

void RegisterParticleVfxComponents();

}  // namespace Nimbra
