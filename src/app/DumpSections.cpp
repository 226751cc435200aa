/*
 * Adds readable values to the state dump through callbacks that read the live objects when they
 * are called. One callback writes a component's visible values into the JSON object it is handed,
 * another builds the host section from the request record kept by KivSdkMgr, and ScreenRect
 * registers its own part. AddDumpSections hooks them up and hands back the connections that keep
 * them registered, so nothing here holds state.
 */
#include "app/DumpSections.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/debug/StateDump.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/resource/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "host/KivRequestType.h"
#include "host/KivSdkMgr.h"

namespace Nimbra::App {
namespace {

using nlohmann::json;

// Without a sprite the key is still written, as null, so an image with nothing set differs from an
// object that has no sprite field.
void SpriteField(const std::shared_ptr<const Engine::Sprite>& sprite, json& fields) {
    fields["sprite"] = sprite ? json(sprite->name) : json();
}

void WidgetFields(const Engine::Component& c, json& fields) {
    // Text and Image are looked for inside this branch, after the colour they share; any other
    // Graphic gets its colour alone.
    if (const auto* g = dynamic_cast<const Engine::Graphic*>(&c)) {
        fields["color"] = ColorText(g->color);
        if (const auto* text = dynamic_cast<const Engine::Text*>(g)) {
            fields["text"] = text->text();
        } else if (const auto* image = dynamic_cast<const Engine::Image*>(g)) {
            fields["fill"] = image->fillAmount();
            SpriteField(image->sprite, fields);
        }
    } else if (const auto* slider = dynamic_cast<const Engine::Slider*>(&c)) {
        fields["value"] = slider->value();
    } else if (const auto* button = dynamic_cast<const Engine::Button*>(&c)) {
        fields["interactable"] = button->interactable;
    } else if (const auto* group = dynamic_cast<const Engine::CanvasGroup*>(&c)) {
        fields["alpha"] = group->alpha;
        fields["interactable"] = group->interactable;
    } else if (const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(&c)) {
        fields["color"] = ColorText(sprite->color);
        SpriteField(sprite->sprite, fields);
    }
}

json HostRequests() {
    // Starting from an explicit array makes an empty record dump as [] instead of null.
    json requests = json::array();
    for (const KivSdkMgr::SentRequest& r : KivSdkMgr::SentRequests())
        requests.push_back(
            {{"type", r.type}, {"name", KivRequestType::Name(r.type)}, {"text", r.text}});
    return {{"sent", KivSdkMgr::SentCount()}, {"requests", std::move(requests)}};
}

// Clamping first keeps the result within 0 to 255, so a channel always fills exactly two hex
// digits. For example 0.5 gives 127.5, rounds to 128 and prints as 80, while 1.7 is cut to 1 and
// prints as FF.
int Channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string ColorText(const Engine::Color& c) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b),
                       Channel(c.a));
}

std::vector<Engine::ScopedConnection> AddDumpSections() {
    std::vector<Engine::ScopedConnection> connections;
    connections.emplace_back(Engine::StateDump::AddComponentFields(WidgetFields));
    connections.emplace_back(Engine::StateDump::AddSection("host", HostRequests));
    connections.emplace_back(Engine::ScreenRect::AddToStateDump());
    return connections;
}

}  // namespace Nimbra::App
