#pragma once
// A drawing backend: draws every frame of the Runtime it is attached to (its
// render hook) onto a window or an offscreen surface, and saves what it shows
// as PNG. One display is current for the process (the latest made); the game
// binary makes it from its options with CreateDisplay, the test driver's
// `screenshot` line saves through Current(). Main thread only.
//
//   std::string error;
//   auto display = CreateDisplay({.kind = DisplayKind::Offscreen, .width = 540, .height = 1170},
//   error); display->Attach(runtime);       // draws in each frame's render phase
//   display->SaveScreenshot("out.png", error);

#include <memory>
#include <string>

#include "engine/render/FrameDrawer.h"
#include "engine/runtime/Signal.h"

namespace Engine {

class Runtime;

enum class DisplayKind { Window, Offscreen };

struct DisplayDesc {
    DisplayKind kind = DisplayKind::Window;
    // Window: its size in screen points; offscreen: the surface in pixels.
    int width = 450;
    int height = 975;
    std::string title = "Nimbra";
    // Window: wait for the display's refresh; without it frames are paced to `fps`.
    bool vsync = true;
    int fps = 60;
};

class Display {
public:
    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The latest display made that still lives; null when none (headless).
    static Display* Current();

    // Draws in `runtime`'s render phase from now on (until this display goes).
    void Attach(Runtime& runtime);
    // Draws the current state of the scenes now and shows it.
    virtual void DrawFrame() = 0;
    // Saves the frame as drawn now as a PNG file; false with a reason when it cannot.
    virtual bool SaveScreenshot(const std::string& file, std::string& error) = 0;
    // Size of what is drawn, in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    FrameDrawer& drawer() { return *_drawer; }

protected:
    Display();
    // Saves `renderer`'s current target as PNG.
    static bool SavePng(SDL_Renderer* renderer, int w, int h, const std::string& file,
                        std::string& error);

    std::unique_ptr<FrameDrawer> _drawer;

private:
    ScopedConnection _render;
};

// Makes the display `desc` describes; null with a reason when it cannot
// (no video device for a window, a bad size).
std::unique_ptr<Display> CreateDisplay(const DisplayDesc& desc, std::string& error);

}  // namespace Engine
