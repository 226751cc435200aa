// Registration of the figure, animator, particle and sprite types and their template fields.

#include <algorithm>

#include "engine/figure/Animator.h"
#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/ExtComponents.h"

namespace Engine {

namespace {
// Shared by the renderer and the particle system, so both read `sprite` by the same rules. It
// compiles for any T with a `sprite` member that can take what Resources::Load<Sprite> returns.
template <class T>
void SpriteField(TypeBuilder<T>& b) {
    b.Field("sprite", [](T& c, const nlohmann::json& v, FieldContext& ctx) {
        // JSON null is a valid value that clears the sprite; any other non-string is reported
        // through ctx and leaves the sprite as it was.
        if (v.is_null()) return void(c.sprite = nullptr);
        if (!v.is_string()) return ctx.Fail("sprite must be a resource path");
        // Only the JSON type decides whether the field fails. A path that finds nothing is not
        // reported to ctx, and the component carries on with an empty sprite.
        c.sprite = Resources::Load<Sprite>(v.get<std::string>());  // a missing one is logged
    });
}
}  // namespace

// The strings passed to Register and Field are the names used in template data, so changing one
// breaks existing templates, while the C++ members behind them can be renamed freely ("skin"
// already fills initialSkinName, "animation" fills startAnimation).
void RegisterFigureComponents() {
    auto sprite = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    // SpriteField takes the builder by non-const reference, which a temporary cannot bind to, so
    // the builder is kept in a named local here instead of being chained straight from Register.
    SpriteField(sprite);
    sprite.Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    // These fields have the same names as the renderer's own. Under an enabled group the group's
    // layer and order take over, and the renderer's order only sorts inside the group (see
    // RendererSortKey).
    ComponentRegistry::Register<SortingGroup>("SortingGroup")
        .Field("sortingLayerName", &SortingGroup::sortingLayerName)
        .Field("sortingOrder", &SortingGroup::sortingOrder);

    ComponentRegistry::Register<Figure>("Figure")
        .Field("data",
               [](Figure& f, const nlohmann::json& v, FieldContext& ctx) {
                   // The handler only stores the source: a string goes to dataPath, an object to
                   // inlineData. Nothing is parsed here, so errors inside the data show up when
                   // the figure is initialized, not as a failure of this field.
                   if (v.is_string())
                       f.dataPath = v.get<std::string>();
                   else if (v.is_object())
                       f.inlineData = v;
                   else
                       ctx.Fail("data must be a resource path or an object");
               })
        .Field("skin", &Figure::initialSkinName)
        .Field("animation", &Figure::startAnimation)
        .Field("loop", &Figure::startLoop)
        .Field("timeScale", &Figure::timeScale)
        .Field("unscaledTime", &Figure::unscaledTime);

    ComponentRegistry::Register<Animator>("Animator")
        .Field("controller", [](Animator& a, const nlohmann::json& v, FieldContext& ctx) {
            // SetController gets the raw JSON and judges it itself; its false result is turned
            // into a field failure here.
            if (!a.SetController(v)) ctx.Fail("bad animator controller");
        });

    auto particles = ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    SpriteField(particles);
    // Fields inside the nested `main` struct need a lambda each, because a C++ member pointer
    // cannot reach through one member into another. Fields directly on ParticleSystem use plain
    // member pointers further down.
    particles
        .Field("duration", [](ParticleSystem& p, const nlohmann::json& v,
                              FieldContext&) { p.main.duration = v.get<float>(); })
        .Field("loop", [](ParticleSystem& p, const nlohmann::json& v,
                          FieldContext&) { p.main.loop = v.get<bool>(); })
        .Field("playOnAwake", [](ParticleSystem& p, const nlohmann::json& v,
                                 FieldContext&) { p.main.playOnAwake = v.get<bool>(); })
        .Field("startLifetime", [](ParticleSystem& p, const nlohmann::json& v,
                                   FieldContext&) { p.main.startLifetime = v.get<float>(); })
        .Field("startSpeed", [](ParticleSystem& p, const nlohmann::json& v,
                                FieldContext&) { p.main.startSpeed = v.get<float>(); })
        .Field("startSize", [](ParticleSystem& p, const nlohmann::json& v,
                               FieldContext&) { p.main.startSize = v.get<float>(); })
        .Field("startColor", [](ParticleSystem& p, const nlohmann::json& v,
                                FieldContext&) { p.main.startColor = v.get<Color>(); })
        .Field("maxParticles", [](ParticleSystem& p, const nlohmann::json& v,
                                  FieldContext&) { p.main.maxParticles = v.get<int>(); })
        .Field("simulationSpace",
               [](ParticleSystem& p, const nlohmann::json& v, FieldContext& ctx) {
                   // The comparison holds only for a JSON string with exactly this spelling, so
                   // "world", a number or null all end in the failure branch and keep the previous
                   // space.
                   if (v == "World")
                       p.main.simulationSpace = ParticleSystem::SimulationSpace::World;
                   else if (v == "Local")
                       p.main.simulationSpace = ParticleSystem::SimulationSpace::Local;
                   else
                       ctx.Fail("simulationSpace must be \"World\" or \"Local\"");
               })
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burst", &ParticleSystem::burst)
        .Field("angle", &ParticleSystem::angle)
        .Field("spread", &ParticleSystem::spread)
        .Field("speedJitter", &ParticleSystem::speedJitter)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        // [[t, colour], ...]: colours as elsewhere ([r, g, b, a] or "#RRGGBBAA").
        .Field("colorOverLifetime",
               [](ParticleSystem& p, const nlohmann::json& v, FieldContext& ctx) {
                   // Clearing first makes the field replace the curve instead of adding to it. A
                   // value that is not an array therefore leaves the curve empty, which ColorOf
                   // reads as a factor of 1 in every channel.
                   p.colorOverLifetime.clear();
                   if (!v.is_array())
                       return ctx.Fail("colorOverLifetime must be [[t, colour], ...]");
                   for (const auto& key : v) {
                       // The order of the tests matters: key[0] may only be read once the key is
                       // known to be an array of two, since the const index operator does not
                       // check the range.
                       if (!key.is_array() || key.size() != 2 || !key[0].is_number())
                           return ctx.Fail("colorOverLifetime keys are [t, colour]");
                       p.colorOverLifetime.push_back({key[0].get<float>(), key[1].get<Color>()});
                   }
                   // Curve walks the keys in order of t. The stable sort keeps keys with equal t
                   // as listed, which allows a hard step: with red and then blue both at 0.5, the
                   // colour is red at 0.5 and starts from blue just after it.
                   std::stable_sort(p.colorOverLifetime.begin(), p.colorOverLifetime.end(),
                                    [](const auto& a, const auto& b) { return a.t < b.t; });
               })
        // [[t, size factor], ...]
        .Field("sizeOverLifetime",
               [](ParticleSystem& p, const nlohmann::json& v, FieldContext& ctx) {
                   p.sizeOverLifetime.clear();
                   if (!v.is_array()) return ctx.Fail("sizeOverLifetime must be [[t, size], ...]");
                   for (const auto& key : v) {
                       // Here the second element must be a number too; in the colour curve it is
                       // left to the Color conversion, which accepts more than one form.
                       if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
                           !key[1].is_number())
                           return ctx.Fail("sizeOverLifetime keys are [t, size]");
                       p.sizeOverLifetime.push_back({key[0].get<float>(), key[1].get<float>()});
                   }
                   // Keys may be listed in any order: [[1, 0], [0, 1]] becomes (0, 1), (1, 0), so
                   // a particle shrinks from full size to nothing and has the factor 0.75 at a
                   // quarter of its life.
                   std::stable_sort(p.sizeOverLifetime.begin(), p.sizeOverLifetime.end(),
                                    [](const auto& a, const auto& b) { return a.t < b.t; });
               });
}

}  // namespace Engine
