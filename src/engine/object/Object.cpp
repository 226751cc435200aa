#include "engine/object/Object.h"

namespace Engine {

namespace {
int s_nextInstanceId = 0;
}

Object::Object() : _life(std::make_shared<const char>('\0')), _instanceId(++s_nextInstanceId) {}

Object::~Object() = default;

}  // namespace Engine
