#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/errors.h"

namespace engine {

/// There is no display to open a window on, or it cannot draw with OpenGL ES 3.0.
class DisplayError : public Exception {
public:
    using Exception::Exception;
};

struct WindowOptions {
    std::string title;
    /// In pixels. On a desktop that is smaller, the window shrinks and keeps its shape.
    int width = 750;
    int height = 1334;
    /// Draws into memory, and needs no display.
    bool offscreen = false;
};

enum class WindowEvent { FocusGained, FocusLost, Minimised, Restored, CloseRequested };

/// The game's window and its OpenGL ES 3.0 context. It keeps `Screen` up to date and hands the player's
/// actions to `InputFeed`. There is one at a time, on the main thread; without one nothing is drawn.
class Window {
public:
    /// Throws `DisplayError`, or `InvalidOperationError` if there is a window already.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Tells the contexts of successive windows apart; 0 while there is none.
    static uint32_t ContextId() { return s_contextId; }

    /// Takes in what happened since the last call. The answer holds until the next one.
    std::span<const WindowEvent> PollEvents();
    /// Shows what has been drawn.
    void Present();

private:
    class Native;

    static inline uint32_t s_contextId = 0;

    std::unique_ptr<Native> m_native;
};

}  // namespace engine
