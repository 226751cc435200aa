// Registration of the 2D collider types and their template fields.

#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/ExtComponents.h"

namespace Engine {

// The offset field goes through a lambda because the member belongs to Collider2D: the type of
// &BoxCollider2D::offset is a pointer to a member of the base class, not of the registered type.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", [](BoxCollider2D& c, const nlohmann::json& v, FieldContext& ctx) {
            // A value that does not convert throws before the assignment, so the offset keeps its
            // former value and the error goes to the context.
            try {
                c.offset = v.get<Vector2>();
            } catch (const nlohmann::json::exception& e) {
                ctx.Fail(std::string("bad offset: ") + e.what());
            }
        });
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius)
        .Field("offset", [](CircleCollider2D& c, const nlohmann::json& v, FieldContext& ctx) {
            // Same handling as for the box: a bad value is reported through the context and does
            // not escape as an exception.
            try {
                c.offset = v.get<Vector2>();
            } catch (const nlohmann::json::exception& e) {
                ctx.Fail(std::string("bad offset: ") + e.what());
            }
        });
}

}  // namespace Engine
