#pragma once

#include <cstdint>

namespace engine {

/// Owns one object of the window's OpenGL context. It starts empty, and is empty again once that context is
/// gone, so its owner may be made and destroyed with or without a window.
class GlObject {
public:
    enum class Kind { Buffer, Texture, Renderbuffer, Framebuffer, Program };

    explicit GlObject(Kind kind) : m_kind(kind) {}
    ~GlObject() { Release(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    /// How many exist in the current context, for finding leaks.
    static int LiveCount();

    /// Makes the object unless it exists, and answers whether it is new. Needs a window.
    bool Ensure();
    void Release();
    uint32_t Id() const { return m_id; }

private:
    Kind m_kind;
    uint32_t m_id = 0;
    uint32_t m_context = 0;
};

}  // namespace engine
