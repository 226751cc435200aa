/*
 * Binds the JSON field names used in templates and scenes to members of Camera and Canvas, then
 * lets AudioSource register itself. Plain members are bound by pointer, while masks and enums go
 * through lambdas that check the JSON value first. Those lambdas report bad input through the
 * FieldContext and leave the member as it was. The strings are part of the data format, so
 * renaming one breaks the files that use it.
 */
#include "engine/space/BuiltinComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"

namespace Engine {

void RegisterBuiltinComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", [](Camera& c, const nlohmann::json& v, FieldContext& ctx) {
            // A list of layer names, or the bits as a number.
            if (v.is_number_unsigned()) return void(c.cullingMask = v.get<std::uint32_t>());
            if (!v.is_array()) return ctx.Fail("cullingMask must be a list of layer names");
            // The mask is built in a local and stored only once the whole list has passed, so a
            // bad entry cannot leave a half-built mask on the camera.
            std::uint32_t mask = 0;
            for (const auto& name : v) {
                // An entry that is not a string becomes -1 and so shares the error path of an
                // unknown layer name.
                int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
                if (layer < 0) return ctx.Fail("unknown layer in cullingMask: " + name.dump());
                mask |= Layers::Bit(layer);
            }
            // The list replaces the default mask instead of adding to it, so an empty list gives
            // 0, no layers at all.
            c.cullingMask = mask;
        });
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode",
               [](Canvas& c, const nlohmann::json& v, FieldContext& ctx) {
                   // The type is tested first because get<std::string>() throws on a JSON value of
                   // another type. Names match case-sensitively.
                   std::string mode = v.is_string() ? v.get<std::string>() : "";
                   if (mode == "Overlay")
                       c.renderMode = Canvas::RenderMode::Overlay;
                   else if (mode == "CameraSpace")
                       c.renderMode = Canvas::RenderMode::CameraSpace;
                   else
                       ctx.Fail("renderMode must be \"Overlay\" or \"CameraSpace\"");
               })
        .Field(
            "scaleMode",
            [](Canvas& c, const nlohmann::json& v, FieldContext& ctx) {
                // This choice decides whether a scaleFactor in the data lasts: under
                // ScaleWithScreenSize, Canvas::Refresh overwrites it when both reference sides are
                // positive.
                std::string mode = v.is_string() ? v.get<std::string>() : "";
                if (mode == "ConstantPixelSize")
                    c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
                else if (mode == "ScaleWithScreenSize")
                    c.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
                else
                    ctx.Fail("scaleMode must be \"ConstantPixelSize\" or \"ScaleWithScreenSize\"");
            })
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode",
               [](Canvas& c, const nlohmann::json& v, FieldContext& ctx) {
                   // Expand makes Canvas::Refresh ignore matchWidthOrHeight.
                   std::string mode = v.is_string() ? v.get<std::string>() : "";
                   if (mode == "MatchWidthOrHeight")
                       c.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
                   else if (mode == "Expand")
                       c.screenMatchMode = Canvas::ScreenMatchMode::Expand;
                   else
                       ctx.Fail("screenMatchMode must be \"MatchWidthOrHeight\" or \"Expand\"");
               })
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("maxAspect", &Canvas::maxAspect)
        .Field("scaleFactor", &Canvas::scaleFactor);
    AudioSource::Register();
}

}  // namespace Engine
