#include "engine/ui/register_types.h"

#include "engine/scene/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/masks.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/recycling_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiTypes() {
    Font::RegisterFormat();
    RegisterComponents<RectTransform, Canvas, CanvasScaler, CanvasGroup, CanvasRenderer>();
    RegisterComponents<GraphicRaycaster, PhysicsRaycaster>();
    RegisterComponents<Image, RawImage, Text, Shadow, Outline, Mask, RectMask>();
    RegisterComponents<LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
                       ContentSizeFitter>();
    RegisterComponents<Button, Slider, ScrollRect, RecyclingListView, StaggeredGridView, ListItem>();
}

}  // namespace engine
