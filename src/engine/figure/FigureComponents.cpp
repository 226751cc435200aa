// Registration of the figure, animator, particle and sprite types and their template fields.

#include "engine/object/ComponentRegistry.h"
#include "engine/ui/ExtComponents.h"

namespace Engine {

void RegisterFigureComponents() {}

}  // namespace Engine
