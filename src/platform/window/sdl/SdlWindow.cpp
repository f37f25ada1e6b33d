/*
 * Runs the engine in an SDL window with an OpenGL ES context. openWindow() sets up SDL, the window
 * and the context, then hands them to a driver object that owns them from there on. Its frame()
 * brings the window in line with Screen, passes events to the input, steps the engine, draws and
 * swaps. pace() does the waiting between frames and measures the time they took. Losing the focus
 * sets a paused flag, which stops the engine's steps while events and drawing go on.
 */
#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/sdl/SdlInput.h"

#include <SDL.h>
#include <chrono>
#include <thread>

namespace creak {

namespace {

using Clock = std::chrono::steady_clock;

// Owns the window, the context, the renderer and one initialisation of the SDL subsystems. The
// engine and its Screen are only referenced and must outlive the frames.
class SdlWindow : public FrameDriver {
  public:
    SdlWindow(Engine& engine, SDL_Window* window, SDL_GLContext context)
        : engine_(engine), screen_(screenOf(engine)), window_(window), context_(context),
          renderer_(makeGlRenderer()), last_(Clock::now()) {
        applied_.vSync = -2; // nothing applied yet
        // Gives the input and Screen their real sizes before the first frame, without waiting for
        // a size event.
        syncSizes();
    }
    ~SdlWindow() override {
        renderer_.reset(); // its GL objects go before the context
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    bool frame(float dt) override;
    float pace() override;
    bool saveScreenshot(const std::filesystem::path& file) override;

  private:
    bool pumpEvents();
    void applyScreen();
    void syncSizes();
    void draw();

    Engine& engine_;
    Screen& screen_;
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    glm::ivec2 drawable_{0};
    bool paused_ = false;
    Clock::time_point last_;
    float lastFrameSeconds_ = 0;
    // The values last handed to SDL, so that applyScreen() calls it only on a change. The cursor
    // defaults match SDL's own starting state: not locked and visible.
    struct Applied {
        int vSync = 0;
        bool locked = false, visible = true;
    } applied_;
};

void SdlWindow::syncSizes() {
    // On a high-density display the drawable has more pixels than the window has coordinates. The
    // input needs both sizes to convert positions; the renderer and Screen work in drawable
    // pixels.
    glm::ivec2 w, d;
    SDL_GetWindowSize(window_, &w.x, &w.y);
    SDL_GL_GetDrawableSize(window_, &d.x, &d.y);
    drawable_ = d;
    input_.setSizes(w, d);
    engine_.input().setScreenSize(d);
    // SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen count.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    screen_.reportSize(d, full);
}

void SdlWindow::applyScreen() {
    if (auto size = screen_.takeResolutionRequest()) {
        const bool full = screen_.fullscreen();
        // Fullscreen is left first because the size set next is that of the windowed state. For
        // fullscreen the size must then also go into the display mode before the switch back.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, size->x, size->y);
        if (full) {
            SDL_DisplayMode mode{};
            SDL_GetWindowDisplayMode(window_, &mode);
            mode.w = size->x;
            mode.h = size->y;
            SDL_SetWindowDisplayMode(window_, &mode);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
        }
        // Syncing at once lets this same frame use the new size.
        syncSizes();
    }
    if (screen_.vSyncCount != applied_.vSync) {
        applied_.vSync = screen_.vSyncCount;
        // The swap interval is only ever 1 or 0 here: a vSyncCount of 2 acts like 1.
        SDL_GL_SetSwapInterval(applied_.vSync > 0 ? 1 : 0);
    }
    if (screen_.cursorLocked != applied_.locked) {
        applied_.locked = screen_.cursorLocked;
        // Relative mode also changes how SdlInput::handle() reads the mouse, from positions to
        // motion.
        SDL_SetRelativeMouseMode(applied_.locked ? SDL_TRUE : SDL_FALSE);
    }
    if (screen_.cursorVisible != applied_.visible) {
        applied_.visible = screen_.cursorVisible;
        SDL_ShowCursor(applied_.visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool SdlWindow::pumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                paused_ = true;
                // Keys let go while another window has the focus send no key-up here. Without this
                // reset they would stay held after the return.
                input_.reset(engine_.input());
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                paused_ = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                syncSizes();
                break;
            default:
                break;
            }
            // Window events are dealt with even while paused, since the focus gain that ends the
            // pause is one of them.
            continue;
        }
        if (!paused_) input_.handle(e, engine_.input());
    }
    input_.applySticks(engine_.input());
    return open;
}

void SdlWindow::draw() {
    if (Scene* scene = engine_.scene()) {
        renderer_->lastFrameSeconds = lastFrameSeconds_;
        renderer_->render(*scene, drawable_, screen_);
        screen_.reportRenderStats(renderer_->stats());
    }
}

bool SdlWindow::frame(float dt) {
    // Screen goes first so that the events are read under the current size and pointer mode. The
    // events come before the engine's step so that it sees this frame's input.
    applyScreen();
    const bool open = pumpEvents();
    if (engine_.input().keyDown(Key::F3)) renderer_->debugOverlay = !renderer_->debugOverlay;
    // While the window is in the background the game stands still.
    if (!paused_) engine_.frame(dt);
    draw();
    SDL_GL_SwapWindow(window_);
    // A quit seen above still lets the frame finish; only the result tells the caller to stop.
    return open && !engine_.quitRequested();
}

float SdlWindow::pace() {
    if (screen_.targetFrameRate > 0) {
        // The wait counts from the end of the last pace(). At 60 frames a second the next is due
        // after 16.7 ms, so 10 ms of work leaves 6.7 ms of sleep, and a time already past does not
        // wait.
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / screen_.targetFrameRate));
        std::this_thread::sleep_until(due);
    } else if (paused_) {
        // With a null event SDL leaves what arrived in the queue, where pumpEvents() finds it.
        SDL_WaitEventTimeout(nullptr, 100); // no need to spin in the background
    }
    const auto now = Clock::now();
    lastFrameSeconds_ = std::chrono::duration<float>(now - last_).count();
    // Set to the actual time and not to `due`, so a late frame is not made up for by shorter ones.
    last_ = now;
    return lastFrameSeconds_;
}

bool SdlWindow::saveScreenshot(const std::filesystem::path& file) {
    // The back buffer's content is gone after a swap: draw the same frame again.
    draw();
    ImageData image;
    if (!renderer_->readPixels(image)) {
        log::error("cannot save a screenshot: nothing has been drawn yet");
        return false;
    }
    if (!savePng(image, file)) {
        log::error("cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<FrameDriver> openWindow(Engine& engine, const WindowOptions& options) {
    // Keeps SDL from also reporting each touch as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log::error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    // This kind of fullscreen keeps the desktop's resolution; a later request through
    // applyScreen() switches the display mode instead.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("creakhouse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    // Until SdlWindow exists nothing else cleans up, so each failure below undoes the steps done
    // so far, the latest first.
    if (!window) {
        log::error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        log::error(std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(engine, window, context);
}

} // namespace creak
