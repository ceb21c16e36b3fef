/*
 * Lends out draw objects and takes them back, with one `Factory` for each type that parks a
 * limited number for reuse. `Create` and `Free` both go through `Get`, and `Free` picks the
 * factory by the object's own `type()`, so an object returns to the factory that made it. A parked
 * object has been released but remains a child of its last parent, and can therefore vanish while
 * it waits.
 */
#include "widgets/richtext/draw_factory.h"

#include <fmt/core.h>

#include "widgets/richtext/animated_draws.h"
#include "widgets/richtext/pools.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using engine::Ref;
using engine::SceneObject;

namespace {

/// The draw objects ever made. Each is named by its number.
int s_total = 0;

template <class T>
class Factory final : public IFactory {
public:
    Draw& Create(SceneObject& parent) override {
        Draw& draw = GetOrCreate(parent);
        // Comes after the object has its parent, whose rectangle it is laid over.
        draw.OnInit();
        return draw;
    }

    void Free(Draw& draw) override {
        // An object parked twice would later be lent to two users at once.
        if (std::ranges::count(m_parked, Ref(draw)) > 0) return LogDoubleRelease();
        draw.Release();
        DropGone();
        // The dead were dropped just before, so they take no places. With 11 parked, a twelfth is
        // destroyed.
        m_parked.size() < DrawFactory::kMaxParked ? m_parked.push_back(draw) : draw.DestroySelf();
    }

private:
    Draw& GetOrCreate(SceneObject& parent) {
        // Must precede the test for empty, or `back()` could be an object that was destroyed with
        // its parent.
        DropGone();
        if (m_parked.empty()) return Tools::AddChild<T>(parent, std::to_string(++s_total));
        Draw& draw = *m_parked.back();
        m_parked.pop_back();
        Tools::AddChild(parent, draw.Owner());
        return draw;
    }

    void DropGone() {
        std::erase_if(m_parked,
                      [](const Ref<Draw>& draw) { return !draw || draw->Owner().IsBeingDestroyed(); });
    }

    std::vector<Ref<Draw>> m_parked;
};

template <class T>
IFactory* FactoryOf() {
    static Factory<T> factory;
    return &factory;
}

}  // namespace

IFactory* DrawFactory::Get(DrawType type) {
    switch (type) {
        case DrawType::Default: return FactoryOf<DrawObject>();
        case DrawType::Alpha: return FactoryOf<AlphaDraw>();
        case DrawType::Offset: return FactoryOf<OffsetDraw>();
        case DrawType::Outline: return FactoryOf<OutlineDraw>();
        case DrawType::OffsetAndAlpha: return FactoryOf<AlphaOffsetDraw>();
        case DrawType::Cartoon: return FactoryOf<CartoonDraw>();
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the type.
    engine::Console::Error(fmt::format("type:{} not find!", static_cast<int>(type)));
    return nullptr;
}

Ref<Draw> DrawFactory::Create(SceneObject& parent, DrawType type) {
    IFactory* factory = Get(type);
    return factory ? &factory->Create(parent) : nullptr;
}

void DrawFactory::Free(const Ref<Draw>& draw) {
    if (!draw) return;
    IFactory* factory = Get(draw->type());
    factory ? factory->Free(*draw) : draw->DestroySelf();
}

void DrawFactory::Renew(SceneObject& parent, Draw& draw) {
    // Release comes before `OnInit`, as in a real return, but the object is never parked, so the
    // limit does not apply.
    draw.Release();
    Tools::AddChild(parent, draw.Owner());
    draw.OnInit();
}

}  // namespace QEL
