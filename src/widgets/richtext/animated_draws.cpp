#include "widgets/richtext/animated_draws.h"

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/canvas_renderer.h"
#include "widgets/richtext/symbol_text_init.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/tools.h"
#include "widgets/richtext/vertex_effects.h"

namespace QEL {

using namespace engine;

void OutlineDraw::AddLine(const Line& line) {
    m_lines.push_back(line);
    RequestRebuild(RebuildPass::PreRender);
}

void OutlineDraw::UpdateSelf(float deltaTime) {
    EffectDrawObjec::UpdateSelf(deltaTime);
    Grow(deltaTime);
    RequestRebuild(RebuildPass::PreRender);
}

void OutlineDraw::Release() {
    EffectDrawObjec::Release();
    m_lines.clear();
}

void OutlineDraw::Grow(float seconds) {
    float end = 0;
    for (const Line& line : m_lines) {
        end += line.width;
        if (currentWidth >= end) continue;
        const auto speed = static_cast<float>(line.dynSpeed);
        if (currentWidth + speed * seconds < end) {
            currentWidth += speed * seconds;
            return;
        }
        seconds -= (end - currentWidth) / speed;
        currentWidth = end;
    }
}

void OutlineDraw::Rebuild(RebuildPass) {
    static VertexBuilder band;
    VertexBuilder& vertices = Tools::vertexHelper();
    float remaining = currentWidth;
    for (const Line& line : m_lines) {
        if (remaining <= 0) break;
        if (!line.node || !IsVisible(line.color)) continue;
        band.Clear();
        Tools::AddLine(band, line.leftPos, line.uv, std::min(remaining, line.width), line.height, line.color);
        Effect::Apply(vertices, band, *line.node);
        remaining -= line.width;
    }
    FillMesh(vertices);
}

void CartoonDraw::Add(const Vec2& leftPos, float width, float height, const Color& color) {
    mData.push_back({{leftPos.x, leftPos.y, width, height}, Color32::From(color)});
    RequestRebuild(RebuildPass::PreRender);
}

void CartoonDraw::UpdateSelf(float deltaTime) {
    EffectDrawObjec::UpdateSelf(deltaTime);
    UpdateAnim(deltaTime);
    RequestRebuild(RebuildPass::PreRender);
}

void CartoonDraw::Release() {
    EffectDrawObjec::Release();
    cartoon = nullptr;
    mData.clear();
    frameIndex = 0;
    mDelta = 0;
}

bool CartoonDraw::HasFrames() const {
    return cartoon && !cartoon->sprites.empty();
}

void CartoonDraw::UpdateAnim(float deltaTime) {
    if (!HasFrames() || cartoon->fps <= 0) return;
    mDelta += std::min(1.f, deltaTime);
    const float frames = std::floor(mDelta * cartoon->fps);
    mDelta = std::max(0.f, mDelta - frames / cartoon->fps);
    const auto count = static_cast<float>(cartoon->sprites.size());
    frameIndex = static_cast<size_t>(std::fmod(static_cast<float>(frameIndex) + frames, count));
}

void CartoonDraw::Rebuild(RebuildPass) {
    if (!HasFrames()) return;
    VertexBuilder& vertices = Tools::vertexHelper();
    if (const Shared<Sprite>& frame = cartoon->sprites.at(frameIndex)) {
        for (const Data& data : mData) vertices.AddQuad(data.area, frame->OuterUv(), data.color);
        texture = frame->texture;
        canvasRenderer().SetTexture(texture);
    }
    FillMesh(vertices);
}

}  // namespace QEL
