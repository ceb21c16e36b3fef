/*
 * Opens the window with its OpenGL ES context and turns SDL's events into window events, screen
 * sizes and input. Window admits one Native at a time, and Native owns the video library, the
 * window, the context and the pad. Each poll first passes the game's wishes about cursor and sleep
 * on to SDL and then empties the event queue: window events are gathered for the caller, pad
 * changes reopen the pad, and the rest goes to FeedInput.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_input.h"

namespace engine {
namespace {

/// Leaves room for the title bar.
constexpr float kDesktopShare = 0.92f;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// SDL keeps only its latest error, so this has to be called before any further SDL call.
[[noreturn]] void Fail(std::string_view what) {
    throw DisplayError(fmt::format("{}: {}", what, SDL_GetError()));
}

// Needs the video library running, for otherwise SDL has no driver to name and returns null.
bool DrawsIntoMemory() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver == "offscreen" || driver == "dummy";
}

/// Left to choose, the library would complain about displays that nobody named, and in the end draw into
/// memory, where a player would wait for a window in vain.
const char* NamedDisplayDrivers() {
    // A variable that is set but empty counts as not set.
    const auto isSet = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
    const bool x11 = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland) throw DisplayError("There is no display");
    return x11 && wayland ? "x11,wayland" : (x11 ? "x11" : "wayland");
}

/// Keeps the video library running.
class Video {
public:
    explicit Video(bool offscreen) {
        if (offscreen) {
            // The override outranks a driver named in the environment, which would win over a hint
            // of normal priority.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Otherwise an interrupt becomes a request to close, which nobody may be polling for.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        } else if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            // Reached only if neither a hint nor the environment names a driver. SDL tries a list
            // in its order, X11 first.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, NamedDisplayDrivers());
        }
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Otherwise a touch would arrive a second time, as a mouse event.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // The click that brings the window to the front counts as a click in the game, too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display");
    }
    ~Video() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The next Video would otherwise find this one's driver named and not choose for itself.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

/// Keeps the first game pad open, so that its axes are reported. Doing without pads is no failure.
class Pad {
public:
    Pad() : m_running(!DrawsIntoMemory() && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {}
    ~Pad() {
        // The device has to be closed while the subsystem still runs; left to the member's own
        // destructor, that would come too late.
        m_device.reset();
        if (m_running) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    // SDL reports the pads that are present at the start as added, so the first one is opened by
    // the first poll. The new handle is opened before the old one is closed; as SDL counts the
    // openings, a pad that stays first stays open.
    void Reopen() { m_device.reset(SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr); }

private:
    bool m_running;
    Owned<SDL_Joystick> m_device{nullptr, SDL_JoystickClose};
};

/// Mesa unloads its driver with the last context, and so loses all that the driver's globals point to.
void KeepDriverLoaded() {
    using Names = std::vector<std::string>;
    const auto collect = [](dl_phdr_info* library, size_t /*size*/, void* names) {
        static_cast<Names*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    Names libraries;
    dl_iterate_phdr(collect, &libraries);
    for (const std::string& name : libraries) {
        if (name.ends_with("_dri.so") || name.find("/libEGL") != name.npos) {
            // RTLD_NOLOAD finds only what is loaded already, and RTLD_NODELETE makes it stay until
            // the program ends, so the handle is not needed.
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

// Shrinks but never enlarges. For 750 x 1334 on a usable desktop of 1920 x 1080 the factors are
// 2.36 and 0.745; the smaller one gives about 558 x 993.
Vec2 FitToDesktop(const Vec2& size) {
    SDL_Rect desktop;
    if (DrawsIntoMemory() || SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
    const Vec2 room = Vec2(desktop.w, desktop.h) * kDesktopShare / size;
    return size * std::min({1.f, room.x, room.y});
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    // The attributes have to be set before the window is created, as they decide its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const glm::ivec2 size = FitToDesktop({options.width, options.height});
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) Fail("The window could not be opened");
    // A quarter of the size that was opened, and at least 1, because SDL refuses a minimum of 0.
    SDL_SetWindowMinimumSize(window, std::max(1, size.x / 4), std::max(1, size.y / 4));
    return window;
}

}  // namespace

class Window::Native {
public:
    explicit Native(const WindowOptions& options)
        : m_video(options.offscreen),
          m_window(OpenWindow(options), SDL_DestroyWindow),
          m_context(SDL_GL_CreateContext(m_window.get()), SDL_GL_DeleteContext) {
        if (!m_context) Fail("The display cannot draw with OpenGL ES 3.0");
        // Has to follow the creation of the context, which is what loads the driver.
        KeepDriverLoaded();
        SDL_GL_SetSwapInterval(1);
        SDL_StopTextInput();
        Measure();
    }

    std::span<const WindowEvent> Poll() {
        m_events.clear();
        CarryOutWishes();
        for (SDL_Event event; SDL_PollEvent(&event);) Take(event);
        return m_events;
    }

    void Present() { SDL_GL_SwapWindow(m_window.get()); }

private:
    // Takes both sizes, which differ on a dense display: the pixels are for Screen, while m_size
    // is in the units of mouse events, whose positions are divided by it.
    void Measure() {
        glm::ivec2 pixels;
        SDL_GL_GetDrawableSize(m_window.get(), &pixels.x, &pixels.y);
        Screen::SetSize(pixels.x, pixels.y);
        SDL_GetWindowSize(m_window.get(), &m_size.x, &m_size.y);
    }

    /// The library does nothing for a state that holds already.
    static void CarryOutWishes() {
        SDL_ShowCursor(Input::IsCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
        SDL_SetRelativeMouseMode(Input::IsCursorLocked() ? SDL_TRUE : SDL_FALSE);
        Screen::MaySleep() ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    }

    void Take(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return m_events.push_back(WindowEvent::CloseRequested);
            case SDL_WINDOWEVENT: return TakeWindowEvent(event.window.event);
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED: return m_pad.Reopen();
            default: return FeedInput(event, m_size);
        }
    }

    void TakeWindowEvent(Uint8 kind) {
        switch (kind) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: return Measure();
            case SDL_WINDOWEVENT_FOCUS_GAINED: return m_events.push_back(WindowEvent::FocusGained);
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys and buttons let go while another window has the focus are not reported
                // here, and would seem held for good.
                InputFeed::ReleaseAll();
                return m_events.push_back(WindowEvent::FocusLost);
            case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
            // A minimised window may come back maximised, which has to count as restored.
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: return SetMinimised(false);
            default: return;
        }
    }

    void SetMinimised(bool minimised) {
        // Maximising a window that was not minimised changes nothing here and so yields no event.
        if (std::exchange(m_minimised, minimised) == minimised) return;
        m_events.push_back(minimised ? WindowEvent::Minimised : WindowEvent::Restored);
    }

    // Built in this order and destroyed in reverse: the window needs the library, the context
    // needs the window, and the pad asks which video driver is running.
    Video m_video;
    Owned<SDL_Window> m_window;
    Owned<void> m_context;
    Pad m_pad;
    glm::ivec2 m_size;
    bool m_minimised = false;
    std::vector<WindowEvent> m_events;
};

Window::Window(const WindowOptions& options) {
    static uint32_t lastContextId = 0;
    if (s_contextId != 0) throw InvalidOperationError("There is a window already");
    m_native = std::make_unique<Native>(options);
    // Set only once Native stands, so a failed attempt leaves the way free for another. The
    // counter runs on, so a second window gets 2 even after the first has closed.
    s_contextId = ++lastContextId;
}

Window::~Window() {
    // Runs before m_native is destroyed, so the id is 0 already while the context goes.
    s_contextId = 0;
}

std::span<const WindowEvent> Window::PollEvents() {
    return m_native->Poll();
}

void Window::Present() {
    m_native->Present();
}

}  // namespace engine
