/*
 * Turns one GLSL text into a family of programs, each built when its set of features is first
 * used, and finds shaders by name. Reading a file puts the shader at the head of a list of weak
 * references, which `Find` searches before the engine's own shaders. `Use` reduces the features to
 * those that the text names, picks the variant for them, builds it if its program is new and makes
 * it current.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <vector>

#include <embedded_shaders.h>
#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

constexpr std::string_view kNameLead = "// shader: ";
/// In the order of the bits of `Shader::Feature`.
constexpr std::array kFeatureMacros{"TEXTURED", "SHADOWED", "SOFT_SHADOWS", "FOGGED", "MASKING"};

// Weak references, so that the list keeps no shader alive; the newest stands first.
std::vector<std::weak_ptr<Shader>>& LoadedShaders() {
    static std::vector<std::weak_ptr<Shader>> shaders;
    return shaders;
}

std::vector<Shared<Shader>> MakeOwnShaders() {
    std::vector<Shared<Shader>> shaders;
    for (const char* text : kEmbeddedShaders) {
        shaders.push_back(std::make_shared<Shader>(text));
        if (shaders.back()->Name() != "Unlit") continue;
        // A copy of the pointer, because the insertions below may move the vector's storage and
        // leave a reference dangling.
        const Shared<Shader> unlit = shaders.back();
        for (const char* name : {"UI/Default", "UI/Unlit/Text Detail"}) shaders.push_back(unlit->Alias(name));
        // The new name line has to come first for the constructor to accept the text; the old one
        // stays behind as a plain comment. As its text differs, this is a shader with programs of
        // its own, not an alias.
        shaders.push_back(
            std::make_shared<Shader>(fmt::format("{}UI/Default Grey\n#define GREY\n{}", kNameLead, text)));
    }
    return shaders;
}

std::string Heading(GLenum stage, unsigned features) {
    std::string text =
        fmt::format("#version 300 es\n#define {}\n", stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT");
    // Features of 5, bits 0 and 2, define TEXTURED and SOFT_SHADOWS.
    for (size_t bit = 0; bit < kFeatureMacros.size(); ++bit) {
        if (features >> bit & 1) text += fmt::format("#define {}\n", kFeatureMacros[bit]);
    }
    // Restarts the count, so that line numbers in the compiler's messages are those of the
    // shader's own text.
    return text + kShaderPrelude + "#line 1\n";
}

std::string LogOf(GLuint id, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    // Zeroed, so that the result is an empty string if nothing is written. A longer log is cut to
    // fit.
    std::array<char, 1024> log{};
    read(id, log.size(), nullptr, log.data());
    return log.data();
}

/// Answers what the compiler had to say.
std::string AttachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // Takes effect when the program goes.
    return LogOf(shader, glGetShaderInfoLog);
}

void BindInputs(GLuint program) {
    const auto bindBlock = [program](const char* name, GLuint binding) {
        const GLuint block = glGetUniformBlockIndex(program, name);
        // A program that does not use the block has no index for it, which is no error.
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, binding);
    };
    bindBlock("View", Shader::kViewBlock);
    bindBlock("Surface", Shader::kSurfaceBlock);
    // `glUniform1i` acts on the current program, so this must come before the two calls below.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), Shader::kTextureUnit);
    glUniform1i(glGetUniformLocation(program, "u_shadowMap"), Shader::kShadowMapUnit);
}

void Build(GLuint program, const std::string& source, unsigned features) {
    std::string log;
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        log += AttachStage(program, stage, Heading(stage, features) + source);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A stage that failed to compile makes the link fail too, so this one test covers both, and
    // the message holds the logs of all three steps.
    if (!linked) throw ArgumentError(log + LogOf(program, glGetProgramInfoLog));
    BindInputs(program);
}

}  // namespace

Shader::Shader(std::string source) : m_source(std::move(source)) {
    if (!m_source.starts_with(kNameLead)) throw ArgumentError("the first line must be \"// shader: Name\"");
    // In "// shader: Unlit" the lead takes 11 characters and the line ends at 16, which leaves 5
    // for the name.
    SetName(m_source.substr(kNameLead.size(), m_source.find_first_of("\r\n") - kNameLead.size()));
    const std::string wholeText = kShaderPrelude + m_source;
    for (size_t bit = 0; bit < kFeatureMacros.size(); ++bit) {
        // A plain search of the text: a macro named only in a comment counts as well, and one in
        // the prelude counts for every shader.
        if (wholeText.find(kFeatureMacros[bit]) != wholeText.npos) m_knownFeatures |= 1u << bit;
    }
}

Shared<Shader> Shader::Alias(std::string name) const {
    // The copy takes over the pointer to the variants, not the variants, so a program built under
    // one name serves the other.
    auto alias = std::make_shared<Shader>(*this);
    alias->SetName(std::move(name));
    return alias;
}

Shared<Resource> Shader::Read(const ResourceSource& source) {
    auto shader = std::make_shared<Shader>(std::string(AsText(source.bytes)));
    std::erase_if(LoadedShaders(), [](const auto& loaded) { return loaded.expired(); });
    LoadedShaders().insert(LoadedShaders().begin(), shader);
    return shader;
}

Shared<Shader> Shader::Find(std::string_view name) {
    static const std::vector<Shared<Shader>> own = MakeOwnShaders();
    for (const auto& loaded : LoadedShaders()) {
        if (Shared<Shader> shader = loaded.lock(); shader && shader->Name() == name) return shader;
    }
    const auto found = std::ranges::find(own, name, &Shader::Name);
    return found != own.end() ? *found : nullptr;
}

bool Shader::Use(unsigned features) const {
    // Sets that differ only in features the text does not name share a program: if it knows just 1
    // and 8, then 15 becomes 9. The mask also keeps the index within the array.
    features &= m_knownFeatures;
    Variant& variant = m_variants->at(features);
    // The build runs only for a new program object, so a text that failed is not compiled again at
    // each draw.
    if (variant.program.Ensure()) {
        variant.linked =
            Console::Guard("Shader " + Name(), [&] { Build(variant.program.Id(), m_source, features); });
    }
    if (variant.linked) glUseProgram(variant.program.Id());
    return variant.linked;
}

}  // namespace engine
