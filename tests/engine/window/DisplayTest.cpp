// The offscreen display as the game binary uses it: attached to a Runtime it
// draws in the render phase; screenshots are PNG files, identical for the
// same scene, and a screenshot that cannot be written says so.

#include <fstream>
#include <iterator>

#include <SDL_image.h>

#include "engine/render/DrawTestRig.h"
#include "support/TempDir.h"

using namespace Engine;
using BackendTest::DrawRig;
using BackendTest::Near;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Display, AttachedDisplayDrawsInTheRenderPhase) {
    DrawRig rig;
    EXPECT_EQ(Display::Current(), rig.display.get());
    // From here the runtime's step draws the frame; the other tests call DrawFrame themselves.
    rig.display->Attach(rig.runtime);
    DrawRig::Box(rig.canvas, {0, 0}, {20, 20}, {1, 1, 0, 1});
    EXPECT_TRUE(Near(rig.At(100, 100), 0, 0, 0)) << "nothing drawn before a frame";
    rig.runtime.Step(1.0 / 60);
    EXPECT_TRUE(Near(rig.At(100, 100), 255, 255, 0));
    EXPECT_EQ(Screen::width, DrawRig::kSize);
}

TEST(Display, ScreenshotsAreRepeatablePngFiles) {
    NimbraTest::TempDir dir;
    std::string texts[2];
    for (std::string& bytes : texts) {
        // A new rig for each pass, so the second picture owes nothing to the first. Both use one
        // file name, which is why the bytes are read inside the loop.
        DrawRig rig;
        DrawRig::Box(rig.canvas, {-30, 20}, {50, 70}, {0.2f, 0.6f, 0.9f, 0.7f});
        auto* t = DrawRig::Element(rig.canvas, {0, -40}, {180, 60})->AddComponent<Text>();
        t->SetText("猫 <sprite=3> 12");
        rig.display->DrawFrame();
        std::string error;
        auto file = dir.path() / "shot.png";
        ASSERT_TRUE(rig.display->SaveScreenshot(file.string(), error)) << error;
        bytes = ReadAll(file);
        // Decoding the file again shows that it is a readable image of the full size, which equal
        // bytes alone would not prove.
        Sdl::SurfacePtr back{IMG_Load(file.string().c_str())};
        ASSERT_TRUE(back);
        EXPECT_EQ(back->w, DrawRig::kSize);
        EXPECT_EQ(back->h, DrawRig::kSize);
    }
    // Two empty reads would also compare equal.
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
}

TEST(Display, ScreenshotThatCannotBeWrittenFails) {
    DrawRig rig;
    rig.display->DrawFrame();
    std::string error;
    EXPECT_FALSE(rig.display->SaveScreenshot("/nonexistent-dir/shot.png", error));
    EXPECT_FALSE(error.empty());
    // A failed save must not leave its temporary file behind either.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/shot.png.tmp"));
}

TEST(Display, BadSizesAreRefused) {
    std::string error;
    EXPECT_EQ(CreateDisplay({.kind = DisplayKind::Offscreen, .width = 0, .height = 10}, error),
              nullptr);
    // The message has to name the refused size, width first.
    EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

}  // namespace
