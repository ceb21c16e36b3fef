#include "widgets/register_types.h"

#include "engine/scene/component_type.h"
#include "widgets/buttons/button_feedback.h"
#include "widgets/buttons/click_kinds.h"
#include "widgets/buttons/game_controls.h"
#include "widgets/buttons/idle_effects.h"
#include "widgets/buttons/ry_grey.h"
#include "widgets/drag/avatar_render_texture_script.h"
#include "widgets/drag/drag_and_drop.h"
#include "widgets/drag/ry_raw_img_ref_obj.h"
#include "widgets/effects/ry_ring_marker.h"
#include "widgets/effects/ui_currency_collect.h"
#include "widgets/fitting/adjust_size.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/panels/alter.h"
#include "widgets/panels/tabs.h"
#include "widgets/path/ry_path_wrapper.h"
#include "widgets/progress/frame_animations.h"
#include "widgets/progress/progress_bars.h"
#include "widgets/progress/ry_image_count_down.h"
#include "widgets/relays/event_listener.h"
#include "widgets/richtext/register_types.h"
#include "widgets/sprite_tool/dax_sprite.h"
#include "widgets/text/ry_text_change.h"
#include "widgets/text/ry_typewriter_effect.h"
#include "widgets/touch/direction_controller.h"
#include "widgets/touch/recognizers.h"
#include "widgets/touch/ry_joystick.h"

void RegisterWidgetTypes() {
    using engine::RegisterComponents;
    RegisterComponents<EventListener, DynamicEventHelper, EventTriggerListener>();
    RegisterComponents<GameButton, GameSlider, RyAudio, RyBgImgButton, RyColorButton, RyScaleButton,
                       RyButtonScaleEffect, RyButtonMoveEffect, RyButtonRotateEffect, RyDoubleClick,
                       RyLongTouchButton, RyGrey>();
    RegisterComponents<RyDragable, RyDropable, RyDragable3d, RyRawImgRefObj, AvatarRenderTextureScript>();
    RegisterComponents<RyProgressBar, RyDynamicNodeProg, RyImageCountDown, RyFrameImg, RyObjLoopShow>();
    RegisterComponents<RyTypewriterEffect, RyTextChange>();
    RegisterComponents<RyTabCRLike, RyTabListCtrl, RySwichPage, Alter>();
    RegisterComponents<AdjustSize, RyUIStrench, RyHalfUIStrench, FullScreenSpriteRenderer, CameraFacing>();
    RegisterComponents<UICurrencyCollect, RyRingMarker>();
    RegisterComponents<RyPathMagic, RyPathWrapper, DaxSprite, SpriteLogic>();
    RegisterComponents<RyJoystick, DirectionController, Gesture::SingleTapRecognizer,
                       Gesture::SingleDragRecognizer, Gesture::DoublePinchRecognizer>();
    QEL::RegisterRichTextTypes();
}
