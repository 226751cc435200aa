#pragma once
// The flying units of the coin container: a fish unit (UnitBall) flies from
// a producing cat to the cattery; the mouse unit (UnitMouse) has a pool but
// nothing draws from it yet. Plain pooled items with no behaviour of their own.

#include "pool/CustomGOPool.h"
#include "pool/CustomPoolGO.h"

namespace Nimbra {

class UnitBall : public CustomPoolGO {};
class UnitMouse : public CustomPoolGO {};

class UnitBallPool : public CustomGOPool<UnitBall> {};
class UnitMousePool : public CustomGOPool<UnitMouse> {};

void RegisterFlyingUnits();

}  // namespace Nimbra
