/*
 * Gives each object a life token and a pre-incremented instance id, starting at 1.
 */
#include "engine/object/Object.h"

namespace Engine {

namespace {
int s_nextInstanceId = 0;
}

Object::Object() : Object(Kind::Other) {}

Object::Object(Kind kind)
    : _life(std::make_shared<const char>('\0')), _instanceId(++s_nextInstanceId), _kind(kind) {}

Object::~Object() = default;

}  // namespace Engine
