/*
 * Drives a real window through SDL's own event queue and checks what comes out in the engine's
 * input state, frame counter and screenshots. Small helpers queue synthetic events; nothing
 * reaches the engine until the next call to the window's frame, so each test queues, runs a frame,
 * then reads. Gamepad input goes through a virtual SDL joystick instead of hand-made events. The
 * picture tests save a screenshot, load it back and compare the mean brightness of small squares.
 */
#include "WindowFixture.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

namespace creak::test {
namespace {

// SDL copies the event into its queue, so passing the address of a local is fine. SDL_PushEvent
// returns 1 when the event was queued, 0 when a filter dropped it and a negative number on error.
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Takes x and y as SDL reports touches: fractions of the window from 0 to 1, measured from the top
// left. The engine's positions are pixels from the bottom left.
void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

// Sets the keycode but leaves the scancode at zero, so these tests only exercise lookup by
// keycode.
void key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

void windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(id);
    push(e);
}

TEST_F(WindowFixture, RunsFramesAndReportsItsSize) {
    EXPECT_TRUE(window->frame(1 / 60.0f));
    EXPECT_EQ(engine.input().screenSize(), glm::ivec2(1280, 720));
    EXPECT_GE(window->pace(), 0.0f);
}

TEST_F(WindowFixture, TouchesGetSmallStableIdsAndBottomLeftPixels) {
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f); // upper left quarter
    finger(SDL_FINGERDOWN, 4242, 0.75f, 0.5f);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    ASSERT_EQ(engine.input().touchCount(), 2);
    const Touch* first = engine.input().touch(0);
    ASSERT_NE(first, nullptr);
    // 0.25 * 1280 = 320 across; 0.25 down from the top is 0.75 up from the bottom, 0.75 * 720 =
    // 540.
    EXPECT_EQ(first->position, glm::vec2(320, 540));
    ASSERT_NE(engine.input().touch(1), nullptr);
    EXPECT_EQ(engine.input().touch(1)->position, glm::vec2(960, 360));

    // The first finger lifts; the next new finger takes its free id, the other
    // keeps its own while it moves.
    finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    finger(SDL_FINGERMOTION, 4242, 0.8f, 0.5f);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    // Pushed only after a frame has handled the lift, so that id 0 is free again. It lands at 0.1
    // * 1280 = 128 and (1 - 0.9) * 720 = 72.
    finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    ASSERT_NE(engine.input().touch(0), nullptr);
    EXPECT_EQ(engine.input().touch(0)->position, glm::vec2(128, 72));
    ASSERT_NE(engine.input().touch(1), nullptr);
    EXPECT_EQ(engine.input().touch(1)->position, glm::vec2(1024, 360));
}

TEST_F(WindowFixture, KeysFeedNamesAndAxes) {
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_F4);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    // Read after the frame, before the next one clears "went down".
    EXPECT_TRUE(engine.input().key("w"));
    EXPECT_TRUE(engine.input().key("f4"));
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kVertical), 1);
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kHorizontal), -1);
    // Left stays down; only the vertical axis has to fall back to 0.
    key(SDL_KEYUP, SDLK_w);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_FALSE(engine.input().key("w"));
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kVertical), 0);
}

TEST_F(WindowFixture, FocusLossPausesTheGameAndReleasesInput) {
    engine.scenes().add("Empty scene", [](Scene&) {});
    ASSERT_TRUE(engine.loadScene("Empty scene"));
    key(SDL_KEYDOWN, SDLK_d);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    const auto frames = engine.time().frameCount;
    // Queued ahead of the W press, so the window is already out of focus when that key arrives. D
    // is still held from the frame before and has to be let go without a key-up event.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    key(SDL_KEYDOWN, SDLK_w); // typed elsewhere: not ours
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_EQ(engine.time().frameCount, frames);
    EXPECT_FALSE(engine.input().key("d"));
    EXPECT_FALSE(engine.input().key("w"));
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_EQ(engine.time().frameCount, frames + 1);
}

TEST_F(WindowFixture, GamepadDrivesTheSameAxesAndKeys) {
    // The offscreen window never has the focus, and SDL drops pad input then.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(window->frame(1 / 60.0f)); // the pad is taken up
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767), 0)
        << SDL_GetError();
    // SDL's stick Y grows downwards, so a negative value has to come out as +1 on the vertical
    // axis.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed away: forward
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kHorizontal), -1);
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kVertical), 1);
    EXPECT_GT(engine.input().axis(Input::kMouseX), 0);
    EXPECT_TRUE(engine.input().key("space"));
    EXPECT_TRUE(engine.input().key("escape"));
    // 2000 of 32767 is about 0.06 of full travel, and the axis must read exactly 0.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 2000); // inside the dead zone
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_FLOAT_EQ(engine.input().axis(Input::kHorizontal), 0);
    EXPECT_FALSE(engine.input().key("space"));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    // Hints are global to the process, so this one is set back for tests that run later.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

TEST_F(WindowFixture, ClosingTheWindowEndsTheLoop) {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(window->frame(1 / 60.0f));
}

TEST_F(WindowFixture, ScreenResolutionChangeResizesThePicture) {
    render_test::registerScene(engine.scenes());
    ASSERT_TRUE(engine.loadScene(render_test::kSceneName));
    screenOf(engine).setResolution(800, 600, false);
    ASSERT_TRUE(window->frame(1 / 60.0f));
    EXPECT_EQ(engine.input().screenSize(), glm::ivec2(800, 600));
    EXPECT_EQ(screenOf(engine).size(), glm::ivec2(800, 600));
    const auto file = shotFile();
    ASSERT_TRUE(window->saveScreenshot(file));
    const ImageResult shot = loadImage(file);
    ASSERT_TRUE(shot.image) << shot.error;
    EXPECT_EQ(shot.image->width, 800);
    EXPECT_EQ(shot.image->height, 600);
    EXPECT_GT(screenOf(engine).renderStats().drawCalls, 5);
}

// The mean brightness of a small square, bottom-left origin.
float brightness(const ImageData& img, glm::vec2 p) {
    // Averages the 9 x 9 square around the point. Pixels are read without a bounds check, so the
    // point must lie at least 4 pixels inside the picture.
    float sum = 0;
    for (int y = int(p.y) - 4; y <= int(p.y) + 4; ++y)
        for (int x = int(p.x) - 4; x <= int(p.x) + 4; ++x) {
            // Image rows run from the top while y counts from the bottom: in a 720-row picture y =
            // 0 reads row 719. Each pixel takes four bytes, of which the fourth is not used.
            const std::size_t i =
                (std::size_t(img.height - 1 - y) * std::size_t(img.width) + std::size_t(x)) * 4;
            sum += float(img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2]) / (3 * 255.0f);
        }
    return sum / 81;
}

struct Shots : WindowFixture {
    // Each call advances the game by one frame and overwrites the test's single screenshot file.
    // Earlier pictures stay usable because they were loaded into memory. On failure it records the
    // error and returns an empty image.
    ImageData shoot() {
        EXPECT_TRUE(window->frame(1 / 60.0f));
        const auto file = shotFile();
        EXPECT_TRUE(window->saveScreenshot(file));
        ImageResult r = loadImage(file);
        EXPECT_TRUE(r.image) << r.error;
        return r.image ? *r.image : ImageData{};
    }
};

TEST_F(Shots, MirrorModeSwapsTheSidesAndStillDrawsFrontFaces) {
    render_test::registerScene(engine.scenes());
    ASSERT_TRUE(engine.loadScene(render_test::kSceneName));
    Camera* camera = Camera::main(*engine.scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 lit = engine.scene()->find("LitWall")->transform().position();
    const glm::vec2 left(camera->worldToScreenPoint(lit));
    // The same height mirrored about the middle of the 1280-pixel-wide window. Both points are
    // worked out before the projection changes, since worldToScreenPoint depends on the camera.
    const glm::vec2 right(1280 - left.x, left.y);
    const ImageData normal = shoot();
    EXPECT_GT(brightness(normal, left), 0.3f);
    EXPECT_LT(brightness(normal, right), 0.1f);

    // The scale stands on the right, so it negates x in view space before the projection applies.
    // That mirrors the picture and also reverses the winding of every triangle, hence the inverted
    // culling.
    camera->setProjectionMatrix(camera->projectionMatrix() *
                                glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
    camera->invertCulling = true;
    const ImageData mirrored = shoot();
    // Had the culling not been inverted the wall's near face would be culled and
    // the dark inside of its far face (or nothing) would show instead.
    EXPECT_GT(brightness(mirrored, right), 0.3f);
    EXPECT_LT(brightness(mirrored, left), 0.1f);
}

TEST_F(Shots, F3TogglesTheDebugOverlay) {
    engine.scenes().add("Empty scene", [](Scene&) {});
    ASSERT_TRUE(engine.loadScene("Empty scene"));
    const glm::vec2 corner(20, 700); // inside the overlay's panel, top-left
    const ImageData before = shoot();
    key(SDL_KEYDOWN, SDLK_F3);
    const ImageData on = shoot();
    EXPECT_NE(brightness(before, corner), brightness(on, corner));
    // The release gets a frame of its own, so the second F3 counts as a new press and not as the
    // key still being held.
    key(SDL_KEYUP, SDLK_F3);
    shoot();
    key(SDL_KEYDOWN, SDLK_F3);
    const ImageData off = shoot();
    EXPECT_FLOAT_EQ(brightness(before, corner), brightness(off, corner));
}

} // namespace
} // namespace creak::test
