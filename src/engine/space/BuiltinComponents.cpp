#include "engine/space/BuiltinComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"

namespace Engine {

void RegisterBuiltinComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth);
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("renderMode",
               [](Canvas& c, const nlohmann::json& v, FieldContext& ctx) {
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
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    AudioSource::Register();
}

}  // namespace Engine
