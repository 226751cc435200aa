/*
 * Sets up everything a drawing test needs and turns a frame into colours that can be compared.
 * Building a DrawRig starts the runtime, then the display, then a root canvas; tests hang boxes or
 * other elements under that canvas, call Draw to render a frame and read one pixel, and call At
 * for further pixels of the same frame. Near and Str then judge and print the colours. The objects
 * belong to the runtime's scene, so the pointers handed out are good only while the rig lives.
 */
#pragma once
// A 200 x 200 offscreen display over a fresh Runtime, with an overlay canvas
// of one canvas unit per pixel, for tests that draw and read pixels back.
// Canvas positions are from the centre, y up: canvas (x, y) is pixel
// (100 + x, 100 - y).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/render/OffscreenDisplay.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/space/Canvas.h"
#include "engine/space/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BackendTest {

// Each channel is compared on its own and alpha is ignored: with the default tolerance 252 passes
// for 255 and 251 does not.
inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

inline std::string Str(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class DrawRig {
public:
    static constexpr int kSize = 200;

    DrawRig() {
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
        std::string error;
        display = Engine::OffscreenDisplay::Create(
            {.kind = Engine::DisplayKind::Offscreen, .width = kSize, .height = kSize}, error);
        // An EXPECT, because the ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(display) << error;
        canvas = MakeCanvas("Canvas", 0);
    }
    // The screen size is global and outlives the rig, so it is set back to 1080 x 2340 for the
    // tests that follow.
    ~DrawRig() { Engine::Screen::SetSize(1080, 2340); }

    Engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* o = Engine::GameObject::Create(Engine::GameObject::Desc{.name = name, .rect = true});
        auto* c = o->AddComponent<Engine::Canvas>();
        c->scaleMode = Engine::Canvas::ScaleMode::ConstantPixelSize;
        c->scaleFactor = 1;
        c->sortingOrder = sortingOrder;
        // Refresh comes after the scale fields are set, so that it works with these values.
        c->Refresh();
        return o;
    }

    static Engine::GameObject* Element(Engine::GameObject* parent, Engine::Vector2 pos,
                                       Engine::Vector2 size) {
        auto* o = Engine::GameObject::Create(
            Engine::GameObject::Desc{.name = "E", .parent = parent, .rect = true});
        o->rectTransform()->SetAnchoredPosition(pos);
        o->rectTransform()->SetSizeDelta(size);
        return o;
    }

    static Engine::Image* Box(Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size,
                              Engine::Color color) {
        auto* img = Element(parent, pos, size)->AddComponent<Engine::Image>();
        img->color = color;
        return img;
    }

    // Renders anew on every call, so changes made since the last frame show. At only reads what
    // was drawn last.
    SDL_Color Draw(int x, int y) {
        display->DrawFrame();
        return display->PixelAt(x, y);
    }
    SDL_Color At(int x, int y) const { return display->PixelAt(x, y); }

    // Declared first, so it is built before the display and destroyed after it.
    Engine::Runtime runtime;
    std::unique_ptr<Engine::OffscreenDisplay> display;
    Engine::GameObject* canvas = nullptr;
};

}  // namespace BackendTest
