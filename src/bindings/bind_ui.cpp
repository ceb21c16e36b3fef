/*
 * Describes the UI components to the script engine, from plain rectangles up to controls. BindUi
 * runs three steps in the order of inheritance: rectangles and canvases first, then what is drawn,
 * then what reacts to the pointer. A class is registered before the classes that name it as their
 * base, which is why UiComponent opens the list. Values with a getter and a setter become
 * properties scripts can change, while measured or computed ones have a getter only.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

void BindRectangles(ScriptApi& api) {
    // Uses Class with Component spelled out as the base. RectTransform, Canvas, Graphic,
    // Selectable and ScrollRect name this type as their base, so it has to be known before them.
    api.Class<UiComponent, Component>("UiComponent")
        .Property("rectTransform", &UiComponent::GetRectTransform);
    // Neither size nor rect has a setter: scripts change them through the anchors, offsets and
    // sizeDelta. RebuildLayoutNow is a free function bound like a method, with the rectangle as
    // its argument.
    BindComponent<RectTransform, UiComponent>(api, "RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
        .Property("size", &RectTransform::Size)
        .Property("rect", &RectTransform::GetRect)
        .Method("Stretch", &RectTransform::Stretch)
        .Method("RebuildLayoutNow", &RebuildLayoutNow)
        .Method("ScreenToLocalPoint(point, camera)", &RectTransform::ScreenToLocalPoint)
        .Method("ContainsScreenPoint(point, camera)", &RectTransform::ContainsScreenPoint);
    // A script can read scaleFactor but gets no setter for it, unlike the camera and the sorting
    // values.
    BindComponent<Canvas, UiComponent>(api, "Canvas")
        .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
        .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
        .Property("scaleFactor", &Canvas::ScaleFactor);
    // No base is named, so BindComponent's default applies. The group is not registered as a
    // UiComponent, and so rectTransform is not listed for it through that base.
    BindComponent<CanvasGroup>(api, "CanvasGroup")
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    // Registers the type name without members of its own, which is enough for scripts to refer to
    // the component.
    BindComponent<GraphicRaycaster>(api, "GraphicRaycaster");
}

void BindGraphics(ScriptApi& api) {
    // Comes before Text, whose alignment property has this type.
    api.Enum<TextAnchor>("TextAnchor", TypeOf<TextAnchor>());
    // Holds what Image, RawImage and Text have in common. They name Graphic as their base, so
    // colour, material and raycastTarget are bound once here, and this call must stay ahead of
    // theirs.
    BindComponent<Graphic, UiComponent>(api, "Graphic")
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
        .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
    BindComponent<Image, Graphic>(api, "Image")
        .Property("sprite", &Image::GetSprite, &Image::SetSprite)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
    BindComponent<RawImage, Graphic>(api, "RawImage")
        .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
    // The preferred sizes have getters only, since they are results of the text and its settings
    // and not values to assign.
    BindComponent<Text, Graphic>(api, "Text")
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property("alignment", &Text::Alignment, &Text::SetAlignment)
        .Property("preferredWidth", &Text::PreferredWidth)
        .Property("preferredHeight", &Text::PreferredHeight);
    // The effects are registered apart from Graphic. Outline adds no members and names Shadow as
    // its base, so effectColor and effectDistance are described once, and Shadow has to come
    // first.
    BindComponent<Shadow>(api, "Shadow")
        .Property("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance);
    BindComponent<Outline, Shadow>(api, "Outline");
}

void BindControls(ScriptApi& api) {
    // Most entries are data members, while pressCamera goes through the function PressCamera. No
    // setter is given for any of them, so the event serves as a report of what the pointer did.
    api.ValueClass<PointerEvent>("PointerEvent")
        .Property("pointerId", &PointerEvent::pointerId)
        .Property("position", &PointerEvent::position)
        .Property("delta", &PointerEvent::delta)
        .Property("pressPosition", &PointerEvent::pressPosition)
        .Property("dragging", &PointerEvent::dragging)
        .Property("pressCamera", &PointerEvent::PressCamera);
    // Button and Slider name this as their base, so interactable is bound here once and the call
    // precedes both.
    BindComponent<Selectable, UiComponent>(api, "Selectable")
        .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable);
    BindComponent<Button, Selectable>(api, "Button").Property("onClick", &Button::onClick);
    // The limits can be read one by one but are changed together through SetRange, which takes
    // both ends in one call. A property has room for one setter, so the second way to set the
    // value, SetValueWithoutNotify, is bound as a method.
    BindComponent<Slider, Selectable>(api, "Slider")
        .Property("value", &Slider::GetValue, &Slider::SetValue)
        .Method("SetValueWithoutNotify(value)", &Slider::SetValueWithoutNotify)
        .Property("minValue", &Slider::MinValue)
        .Property("maxValue", &Slider::MaxValue)
        .Method("SetRange(min, max)", &Slider::SetRange)
        .Property("onValueChanged", &Slider::onValueChanged);
    // The two direction switches are bound as fields, while content is a property without a setter
    // and normalizedPosition goes through a getter and setter pair.
    BindComponent<ScrollRect, UiComponent>(api, "ScrollRect")
        .Property("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace

void BindUi(ScriptApi& api) {
    // Must stay first: Graphic, Selectable and ScrollRect in the next two calls build on the
    // UiComponent registered here.
    BindRectangles(api);
    BindGraphics(api);
    BindControls(api);
}
