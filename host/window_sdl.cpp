// The game in an SDL2 window: the renderer's picture scaled into the window, the left mouse
// button as finger 0, Escape as the back key, 60 ticks a second.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/render.h"
#include "window.h"

namespace host {

namespace {

constexpr double kTicksPerSecond = 60;
constexpr int kMostTicksPerFrame = 4;  // a slow machine drops the backlog instead of spiralling

bool displayPresent() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The frame size, shrunk to fit the screen when the screen is smaller.
void windowSize(int frameWidth, int frameHeight, int& width, int& height) {
    float scale = 1;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        scale = std::min({1.0f, (mode.w - 40.0f) / frameWidth, (mode.h - 80.0f) / frameHeight});
    scale = std::max(scale, 0.1f);
    width = std::max(1, static_cast<int>(frameWidth * scale));
    height = std::max(1, static_cast<int>(frameHeight * scale));
}

class Session {
public:
    explicit Session(Driver& driver) : driver_(driver) {}
    ~Session() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open() {
        engine::Size frame = engine::Director::instance().getFrameSize();
        int width = 0, height = 0;
        windowSize(static_cast<int>(frame.width), static_cast<int>(frame.height), width, height);
        window_ = SDL_CreateWindow("toyshop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) return fail("window");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail("renderer");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }

    // Steps the driver at 60 ticks a second until the window closes, the game ends or
    // `seconds` of game time have passed (0: no limit).
    void run(double seconds) {
        const int64_t limit = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)) : -1;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double period = frequency / kTicksPerSecond;
        double nextTick = static_cast<double>(SDL_GetPerformanceCounter());
        int64_t stepped = 0;
        while (!closed_ && !driver_.ended() && (limit < 0 || stepped < limit)) {
            pollEvents();
            double now = static_cast<double>(SDL_GetPerformanceCounter());
            int64_t due = now >= nextTick ? static_cast<int64_t>((now - nextTick) / period) + 1 : 0;
            due = std::min<int64_t>(due, kMostTicksPerFrame);
            if (limit >= 0) due = std::min(due, limit - stepped);
            if (due > 0 && !closed_) {
                step(due);
                stepped += due;
                nextTick += period * static_cast<double>(due);
                present();
            }
            now = static_cast<double>(SDL_GetPerformanceCounter());
            if (now - nextTick > period * kMostTicksPerFrame) nextTick = now;  // behind: drop the backlog
            double waitMs = (nextTick - now) * 1000.0 / frequency;
            if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs));
        }
    }

private:
    bool fail(const char* what) {
        std::fprintf(stderr, "toyshop: cannot open the %s: %s\n", what, SDL_GetError());
        return false;
    }

    void pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: closed_ = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) finger("down", e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (fingerDown_) finger("move", e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) finger("up", e.button.x, e.button.y);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) backKey(e.type == SDL_KEYDOWN);
                    break;
                default: break;
            }
        }
    }

    // Window pixels (origin top-left) to design units (origin bottom-left).
    void finger(const char* op, int x, int y) {
        int width = 1, height = 1;
        SDL_GetWindowSize(window_, &width, &height);
        engine::Size design = engine::Director::instance().getWinSize();
        float fx = std::clamp(static_cast<float>(x) / static_cast<float>(std::max(width, 1)), 0.0f, 1.0f);
        float fy = std::clamp(static_cast<float>(y) / static_cast<float>(std::max(height, 1)), 0.0f, 1.0f);
        float dx = fx * design.width, dy = (1 - fy) * design.height;
        const std::string what = op;
        if (what == "down") driver_.down(dx, dy, 0);
        if (what == "move") driver_.move(dx, dy, 0);
        if (what == "up") driver_.up(dx, dy, 0);
        fingerDown_ = what != "up";
        driver_.record(Json{{"type", "input"}, {"op", op}, {"finger", 0}, {"x", rounded(dx)}, {"y", rounded(dy)}});
    }

    void backKey(bool pressed) {
        if (pressed) driver_.keyPress(engine::kKeyBack);
        else driver_.keyRelease(engine::kKeyBack);
        driver_.record(Json{{"type", "input"}, {"op", "key"}, {"key", engine::kKeyBack}, {"pressed", pressed}});
    }

    // Only the last of several ticks is shown, so only that one is drawn.
    void step(int64_t ticks) {
        engine::Director& director = engine::Director::instance();
        for (int64_t k = 0; k < ticks; ++k) {
            director.setDrawingEnabled(k == ticks - 1);
            driver_.step(1);
        }
        director.setDrawingEnabled(true);
    }

    void present() {
        const engine::Image& picture = engine::Director::instance().renderer().target();
        if (picture.empty()) return;
        if (!texture_ || textureWidth_ != picture.width() || textureHeight_ != picture.height()) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         picture.width(), picture.height());
            if (!texture_) return;
            textureWidth_ = picture.width();
            textureHeight_ = picture.height();
        }
        SDL_UpdateTexture(texture_, nullptr, picture.data(), static_cast<int>(picture.stride()));
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    Driver& driver_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool fingerDown_ = false;
    bool closed_ = false;
};

}  // namespace

// SDL is started once and never quit: quitting unloads the X libraries it opened, and what they
// keep for the process would then be reported as leaks of no known library.
bool windowAvailable() {
    static const bool started = [] {
        if (!displayPresent()) return false;
        SDL_SetMainReady();
        return SDL_Init(SDL_INIT_VIDEO) == 0;
    }();
    return started;
}

int runWindow(Driver& driver, double seconds) {
    if (!windowAvailable()) {
        std::fprintf(stderr, "toyshop: no window: %s\n", SDL_GetError());
        return 2;
    }
    Session session(driver);
    if (!session.open()) return 2;
    session.run(seconds);
    return 0;
}

}  // namespace host
