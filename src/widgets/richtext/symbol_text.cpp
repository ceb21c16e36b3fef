/*
 * Takes a label from markup to child draw objects in stages: text to nodes, nodes to lines and
 * render items, items to meshes. Changes only set flags or mark the label dirty; `UpdateByDirty`
 * then runs the stages that are due, either for a measurement or before rendering. Each stage
 * holds pointers into the one before, so they are torn down in reverse, items before lines before
 * nodes. Growing lines are collected while the items are meshed, and their draw objects are sorted
 * above the other children at the end.
 */
#include "widgets/richtext/symbol_text.h"

#include <unordered_set>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rebuild_queue.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/text_parser.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using namespace engine;

namespace {

/// A label at this resolution or more is not drawn.
constexpr float kMaxPixelsPerUnit = 10;
/// A font's texture may grow twice and then be emptied once before it is too small for what is shown.
constexpr int kHarmlessOverflows = 3;
constexpr int kCoarsestGlyphSize = 24;

// A disabled effect counts as absent, so a disabled outline still lets a shadow apply.
template <class T>
const Shadow* FindEffect(const SceneObject& object) {
    const T* effect = object.FindComponent<T>();
    return effect && effect->Enabled() ? effect : nullptr;
}

}  // namespace

void SymbolText::Describe(TypeBuilder<SymbolText>& type) {
    type.Base<Text>()
        .Field("m_ElementSegment", &SymbolText::m_ElementSegment)
        .Field("m_MinLineHeight", &SymbolText::m_MinLineHeight)
        .Field("m_LineAlignment", &SymbolText::m_LineAlignment)
        .Field("m_isCheckFontY", &SymbolText::m_isCheckFontY);
}

TextParser& SymbolText::Parser() {
    static TextParser parser;
    return parser;
}

void SymbolText::SetMinLineHeight(int height) {
    if (Assign(m_MinLineHeight, height)) MarkAllDirty();
}

void SymbolText::SetLineAlignment(LineAlignment alignment) {
    if (Assign(m_LineAlignment, alignment)) MarkAllDirty();
}

// The flow only knows the size of its last layout, so pending changes are applied before it is
// read.
LayoutSizes SymbolText::Measure(int axis) {
    UpdateByDirty();
    return {0, m_flow.Size()[axis]};
}

void SymbolText::UpdateByDirty() {
    // The engine reports a new colour or effect only as a change of the vertices.
    const bool restyled = Assign(m_parsedConfig, CreateConfig());
    // The flag is tested first so that it is cleared even when the style changed too. The new
    // style is already stored, as the parser reads it from `m_parsedConfig`.
    if (std::exchange(m_textDirty, false) || restyled) UpdateByTextDirty();
    // Only width and resolution affect the flow. A new height merely shifts the finished lines,
    // which `CreateSurface` sees to.
    const bool resized =
        m_flow.MaxWidth() != GetRectTransform().Size().x || m_flow.PixelsPerUnit() != PixelsPerUnit();
    if (m_layoutDirty || resized) UpdateLayout();
}

void SymbolText::Clear() {
    ClearLayout();
    mNodeList.clear();
    m_UsedDraws.FreeAll();
    // The base version is called on purpose: the override would set `m_textDirty` and bring the
    // nodes back at the next update.
    Text::MarkLayoutDirty();
}

void SymbolText::SetTextDirty() {
    m_textDirty = m_layoutDirty = true;
    MarkVerticesDirty();
}

void SymbolText::MarkLayoutDirty() {
    Text::MarkLayoutDirty();
    SetTextDirty();
}

Draw& SymbolText::GetDraw(DrawType type, const DrawKey& key) {
    return m_UsedDraws.Get(Owner(), type, key);
}

Config SymbolText::CreateConfig() const {
    Config config;
    config.font = GetFont();
    config.fontStyle = GetFontStyle();
    config.fontSize = FontSize();
    config.fontColor = GetColor();
    config.dyncSpeed = Tools::s_dyn_default_speed;
    config.lineAlignment = m_LineAlignment;
    const Shadow* outline = FindEffect<Outline>(Owner());
    if (const Shadow* effect = outline ? outline : FindEffect<Shadow>(Owner())) {
        config.effectType = outline ? EffectType::Outline : EffectType::Shadow;
        config.effectColor = effect->EffectColor();
        config.effectDistance = effect->EffectDistance();
    }
    return config;
}

void SymbolText::UpdateByTextDirty() {
    ClearLayout();
    mNodeList.clear();
    Parser().parser(*this, m_text, m_parsedConfig, mNodeList);
}

// Render items point into the lines, so they are released first. The flag makes the next
// `UpdateByDirty` lay out again, even if only the nodes were replaced.
void SymbolText::ClearLayout() {
    mRenderCache.Release();
    m_flow.Clear();
    m_layoutDirty = true;
}

void SymbolText::WhenAwake() {
    Text::WhenAwake();
    // A copy of a label comes with copies of its draw objects.
    for (const Transform* child : GetTransform().Children())
        Tools::Destroy(child->Owner().GetComponent<Draw>());
}

// Nodes and layout survive, so only the draw objects have to be filled again later.
void SymbolText::WhenDisabled() {
    Text::WhenDisabled();
    m_UsedDraws.FreeAll();
}

void SymbolText::WhenRectChanged() {
    MarkVerticesDirty();
    const bool isBeingLaidOut = RebuildQueue::Current().RunningPass() == RebuildPass::Layout;
    // A size set by the layout pass itself must not request another layout. The base version is
    // used because a new size does not call for parsing.
    if (!isBeingLaidOut) Text::MarkLayoutDirty();
}

void SymbolText::WhenFontRebuilt(Font& font) {
    if (!mRenderCache.Uses(font.GetTexture())) return;
    m_lostGlyphs = true;
    MarkVerticesDirty();
}

void SymbolText::AfterFrame() {
    m_overflowsThisFrame = 0;
    for (const Ref<Draw>& draw : m_UsedDraws.InUse()) {
        if (draw) draw->UpdateSelf(Time::Delta());
    }
}

void SymbolText::Rebuild(RebuildPass pass) {
    if (pass != RebuildPass::PreRender || PixelsPerUnit() >= kMaxPixelsPerUnit) return;
    // Meshing reads the render items, so they are updated first. Materials and child order follow
    // because meshing decides which draw objects are in use.
    UpdateByDirty();
    Text::Rebuild(pass);
    for (const Ref<Draw>& draw : m_UsedDraws.InUse()) {
        if (draw) draw->UpdateMaterial(GetMaterial());
    }
    PutLinesOnTop();
}

void SymbolText::UpdateGeometry() {
    m_UsedDraws.BeginBuild();
    if (!mRenderCache.isEmpty() && !(GetRectTransform().Size().y < 0)) MeshItems();
    m_UsedDraws.EndBuild();
}

void SymbolText::MeshItems() {
    YieldToFontTexture();

    const Surface surface = CreateSurface();
    // The inverted range marks a line without ink, which `TextData::GetStartLeftBottom`
    // recognises. Every item must widen its line before the first is rendered, since one tall
    // glyph moves the baseline of the whole line.
    for (Line& line : m_flow.Lines()) {
        line.minY = std::numeric_limits<float>::max();
        line.maxY = -line.minY;
    }
    for (const BaseData* item : mRenderCache.Items()) item->OnLineYCheck(surface);
    mRenderCache.Render(*this, surface);
    DrawGrowingLines();
}

void SymbolText::DrawGrowingLines() {
    for (const OutlineDraw::Line& line : m_growingLines) {
        const TextNode& node = *line.node;
        const Shared<Texture>& texture = node.d_font->GetTexture();
        auto& draw = static_cast<OutlineDraw&>(GetDraw(DrawType::Outline, node.KeyOf(texture.get())));
        draw.texture = texture;
        draw.SetOpenAlpha(node.d_bBlink);
        draw.AddLine(line);
    }
    m_growingLines.clear();
}

void SymbolText::PutLinesOnTop() {
    m_lineDraws.clear();
    for (const Ref<Draw>& draw : m_UsedDraws.InUse()) {
        if (draw && draw->type() == DrawType::Outline) m_lineDraws.push_back(&draw->GetTransform());
    }
    const auto isOnTop = [&] {
        const std::span<Transform* const> children = GetTransform().Children();
        return std::ranges::equal(children.last(std::min(children.size(), m_lineDraws.size())), m_lineDraws);
    };
    if (m_lineDraws.empty() || isOnTop()) return;
    // Each move costs a search through the children, so those already in their place stay.
    size_t kept = 0;
    if (LiftLinesAboveOthers()) {
        // If the lines should be A, B, C and the last children are A, C, B, then A and B match in
        // turn and `kept` is 2. Moving C to the end is enough.
        for (const Transform* child : GetTransform().Children().last(m_lineDraws.size()))
            kept += child == m_lineDraws[kept];
    }
    for (Transform* line : std::span(m_lineDraws).subspan(kept)) line->SetAsLastSibling();
}

bool SymbolText::LiftLinesAboveOthers() {
    const std::span<Transform* const> children = GetTransform().Children();
    const std::unordered_set<const Transform*> lines(m_lineDraws.begin(), m_lineDraws.end());
    const auto isLine = [&](const Transform* child) { return lines.contains(child); };
    const auto first = std::ranges::find_if(children, isLine);
    // Collected before any move, because moving a child changes the list that `children` views.
    // With children a, L1, b, L2, L3, only b is collected, and moving it to index 1 gives a, b,
    // L1, L2, L3.
    std::vector<Transform*> others;
    std::copy_if(first, children.end(), std::back_inserter(others), std::not_fn(isLine));
    if (others.size() >= m_lineDraws.size()) return false;
    auto index = static_cast<int>(first - children.begin());
    for (Transform* other : others) other->SetSiblingIndex(index++);
    return true;
}

void SymbolText::UpdateLayout() {
    ClearLayout();
    m_flow.LayOut(mNodeList, GetRectTransform().Size().x, static_cast<float>(m_MinLineHeight),
                  PixelsPerUnit());
    for (const Fragment& fragment : m_flow.Fragments()) fragment.node->render(mRenderCache, fragment);
    m_layoutDirty = false;
    // A new layout starts again with the finest glyphs, whatever the last one had to give up.
    m_maxGlyphSize = Font::kMaxSize;
    MarkVerticesDirty();
}

Surface SymbolText::CreateSurface() const {
    const Rect area = GetRectTransform().GetRect();
    // In a rectangle 100 high, text 60 high with a share of 0.5 is shifted by 20.
    const float shift = (area.height - m_flow.Size().y) * LeadingShare(Alignment()).y;
    Surface surface{{area.x, shift - area.y}, area.height, m_flow.PixelsPerUnit(), m_maxGlyphSize};
    // The inset is measured with the surface as built so far, and needs at least one line.
    if (AlignByGeometry()) surface.offset -= mRenderCache.InkInset(m_flow.Lines().front().size.y, surface);
    return surface;
}

void SymbolText::YieldToFontTexture() {
    // The flag counts once per meshing, however often the font was rebuilt in between. The fourth
    // overflow in a frame is the first to halve the limit, for example from 100 to 50, then 25,
    // then 24, where it stays.
    if (std::exchange(m_lostGlyphs, false) && ++m_overflowsThisFrame > kHarmlessOverflows)
        m_maxGlyphSize = std::max(kCoarsestGlyphSize, m_maxGlyphSize / 2);
}

}  // namespace QEL
