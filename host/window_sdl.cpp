// The game in an SDL2 window: the renderer's picture scaled into the window, the left mouse
// button as finger 0, Escape as the back key, 60 ticks a second. Where SDL's renderer would draw
// in software anyway (its own software renderer, or OpenGL on a software rasteriser such as a
// virtual display's), the picture goes straight to the window's surface instead, which costs
// about what our drawing does rather than several times more.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/render.h"
#include "window.h"

namespace host {

namespace {

constexpr double kTicksPerSecond = 60;
constexpr int kMostTicksPerFrame = 4;  // a slow machine drops the backlog instead of spiralling
constexpr double kMostScriptTicksUndrawn = 7;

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

}  // namespace

struct Window::Session {
    explicit Session(Driver& driver) : driver_(driver) {}
    ~Session() {
        if (frame_) SDL_FreeSurface(frame_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool open() {
        engine::Size frame = engine::Director::instance().getFrameSize();
        int width = 0, height = 0;
        windowSize(static_cast<int>(frame.width), static_cast<int>(frame.height), width, height);
        // A click that also gives the window its focus is a touch too: while a script plays, the
        // window reads its events only between ticks, so the focus and the click may come together.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        window_ = SDL_CreateWindow("toyshop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) return fail("window");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && drawsInSoftware(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        // The window's surface, then, and X's own (not SDL's stand-in for it, drawn with OpenGL).
        if (!renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!renderer_ && SDL_GetWindowSurface(window_)) return true;
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail("renderer");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }

    // SDL's software renderer, or OpenGL whose rasteriser is software (Mesa's llvmpipe, softpipe, swrast).
    static bool drawsInSoftware(SDL_Renderer* renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
        if (info.flags & SDL_RENDERER_SOFTWARE) return true;
        const std::string name = info.name ? info.name : "";
        if (name.rfind("opengl", 0) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned kGlRenderer = 0x1F01;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        const std::string gl = text ? reinterpret_cast<const char*>(text) : "";
        for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
            if (gl.find(software) != std::string::npos) return true;
        return false;
    }

    // After a tick the script stepped: the window's input, the picture, then the wait for the
    // next tick. When drawing a tick takes longer than a tick lasts, only every k-th tick is
    // drawn, k the ticks one drawing takes (at most kMostScriptTicksUndrawn + 1), so the script
    // keeps real time.
    void afterScriptTick() {
        engine::Director& director = engine::Director::instance();
        if (closed_) {  // the rest of the script runs without a picture or a wait
            director.setDrawingEnabled(false);
            return;
        }
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double period = frequency / kTicksPerSecond;
        const double tickEnded = static_cast<double>(SDL_GetPerformanceCounter());
        if (!paced_) {
            nextTick_ = tickEnded;
            tickStarted_ = tickEnded;
            paced_ = true;
        }
        const bool drawn = director.isDrawingEnabled();
        pollEvents();
        if (drawn) present();
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        if (drawn) drawTicks_ = std::clamp(std::ceil((now - tickStarted_) / period), 1.0, kMostScriptTicksUndrawn + 1.0);
        undrawn_ = drawn ? 0 : undrawn_ + 1;
        nextTick_ += period;
        if (now - nextTick_ > period * kMostTicksPerFrame) nextTick_ = now;  // far behind: drop the backlog
        const double waitMs = (nextTick_ - now) * 1000.0 / frequency;
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs));
        tickStarted_ = static_cast<double>(SDL_GetPerformanceCounter());
        director.setDrawingEnabled(undrawn_ + 1 >= static_cast<int>(drawTicks_));
    }

    bool closed() const { return closed_; }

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
        if (!renderer_) return presentToSurface(picture);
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

    // The picture into the window's surface, at the window's size: in one pass, each window pixel
    // the picture's pixel under it with red and blue swapped, for the usual 32-bit X formats;
    // through SDL's conversion and stretch for any other.
    void presentToSurface(const engine::Image& picture) {
        SDL_Surface* window = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
        if (!window || window->w <= 0 || window->h <= 0) return;
        const Uint32 format = window->format->format;
        if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
        if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
            if (runsFor_ != std::make_pair(window->w, picture.width())) {
                // Window columns in runs that show consecutive picture columns, each run copied as a whole.
                runs_.clear();
                for (int x = 0; x < window->w; ++x) {
                    const int from = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * picture.width() / (2 * window->w));
                    if (!runs_.empty() && runs_.back().from + runs_.back().length == from &&
                        runs_.back().to + runs_.back().length == x)
                        ++runs_.back().length;
                    else
                        runs_.push_back({x, from, 1});
                }
                runsFor_ = {window->w, picture.width()};
            }
            for (int y = 0; y < window->h; ++y) {
                const int from = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * picture.height() / (2 * window->h));
                const uint8_t* in = picture.data() + static_cast<size_t>(from) * picture.stride();
                auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + static_cast<size_t>(y) * window->pitch);
                for (const Run& run : runs_) {
                    const uint8_t* p = in + 4 * static_cast<size_t>(run.from);
                    uint8_t* q = reinterpret_cast<uint8_t*>(out + run.to);
                    // Bytes r g b a become b g r, opaque: two pixels a step.
                    int k = 0;
                    for (; k + 2 <= run.length; k += 2) {
                        uint64_t v;
                        std::memcpy(&v, p + 4 * k, 8);
                        v = 0xff000000ff000000ull | (v & 0x0000ff000000ff00ull) | (v & 0x000000ff000000ffull) << 16 |
                            ((v >> 16) & 0x000000ff000000ffull);
                        std::memcpy(q + 4 * k, &v, 8);
                    }
                    for (; k < run.length; ++k) {
                        uint32_t v;
                        std::memcpy(&v, p + 4 * k, 4);
                        v = 0xff000000u | (v & 0x0000ff00u) | (v & 0xffu) << 16 | ((v >> 16) & 0xffu);
                        std::memcpy(q + 4 * k, &v, 4);
                    }
                }
            }
            if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
        } else {
            if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
            if (!frame_ || frame_->w != picture.width() || frame_->h != picture.height() || frame_->format->format != format) {
                if (frame_) SDL_FreeSurface(frame_);
                frame_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, format);
                if (!frame_) return;
            }
            SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_RGBA32, picture.data(),
                              static_cast<int>(picture.stride()), format, frame_->pixels, frame_->pitch);
            SDL_BlitScaled(frame_, nullptr, window, nullptr);
        }
        SDL_UpdateWindowSurface(window_);
    }

    Driver& driver_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // the picture in the window surface's format, for SDL's stretch
    struct Run {
        int to, from, length;  // window column, picture column, columns
    };
    std::vector<Run> runs_;
    std::pair<int, int> runsFor_{0, 0};  // the window and picture widths runs_ was made for
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool fingerDown_ = false;
    bool closed_ = false;
    bool paced_ = false;      // the script's pacing has started
    double nextTick_ = 0;     // when the script's next tick is due, in performance-counter units
    double tickStarted_ = 0;  // when the tick being stepped started
    double drawTicks_ = 1;    // ticks that one drawn tick takes
    int undrawn_ = 0;         // script ticks not drawn in a row
};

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

Window::Window(Driver& driver) : session_(std::make_unique<Session>(driver)) {}

Window::~Window() = default;

bool Window::open() {
    if (!windowAvailable()) {
        std::fprintf(stderr, "toyshop: no window: %s\n", SDL_GetError());
        return false;
    }
    return session_->open();
}

void Window::afterScriptTick() { session_->afterScriptTick(); }

bool Window::closed() const { return session_->closed(); }

int Window::playOn(double seconds) {
    engine::Director::instance().setDrawingEnabled(true);
    session_->run(seconds);
    return 0;
}

}  // namespace host
