#include "framework/core/safe_area.h"

#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace Zol {

void SafeArea::WhenAwake() {
    const engine::Rect area = engine::Screen::SafeArea();
    GetRectTransform().SetAnchors(area.Min() / engine::Screen::Size(), area.Max() / engine::Screen::Size());
}

}  // namespace Zol
