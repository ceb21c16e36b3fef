/*
 * Fills an alert dialog through one lookup by child path, which hands back the component or
 * throws, so callers never test for null. `Bind` writes the title and the content first and then
 * connects the two buttons, so a missing button throws when the texts are already set.
 */
#include "widgets/panels/alter.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

template <class T>
T& Part(const Component& dialog, const std::string& path) {
    const Ref<Transform> child = dialog.GetTransform().Find(path);
    if (T* part = child ? child->Owner().FindComponent<T>() : nullptr) return *part;
    throw InvalidOperationError("The dialog " + dialog.Owner().Path() + " lacks its part " + path);
}

}  // namespace

void Alter::Describe(TypeBuilder<Alter>& type) {
    type.Base<Component>().Method("Close", &Alter::Close);
}

void Alter::Bind(const std::string& title, const std::string& ctx, const PlainCallback& sure,
                 const PlainCallback& cancel, const std::string& txtSure, const std::string& txtCancel) {
    Part<Text>(*this, "goBg/txtTitle").SetText(title);
    Part<Text>(*this, "goBg/txtContent").SetText(ctx);
    BindButton("btnSure", "sureText", sure, txtSure);
    BindButton("btnCancel", "cancelText", cancel, txtCancel);
}

void Alter::BindButton(const std::string& name, const std::string& captionName, const PlainCallback& action,
                       const std::string& caption) {
    const std::string path = "goBg/horizontal/" + name;
    Button& button = Part<Button>(*this, path);
    // The button must exist even without an action, since the lookup above has already run. Its
    // caption is looked up only past this point, so a button that gets hidden may lack one.
    if (!action) return button.Owner().SetActive(false);
    Part<Text>(*this, path + "/" + captionName).SetText(caption);
    button.onClick.AddListener(action);
    button.onClick.AddListener({this, &Alter::Close});
}
