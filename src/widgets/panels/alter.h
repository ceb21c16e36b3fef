#pragma once

#include <string>

#include "engine/scene/component.h"
#include "widgets/common/callbacks.h"

/// The alert dialog: a title, a text and up to two buttons, which it finds among its children by their paths.
class Alter final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Alter>& type);

    /// A button runs its action and closes the dialog; one without an action is hidden. Binding again adds to
    /// the actions. Throws `InvalidOperationError` when the dialog lacks one of its parts.
    void Bind(const std::string& title, const std::string& ctx, const PlainCallback& sure,
              const PlainCallback& cancel, const std::string& txtSure, const std::string& txtCancel);
    /// Destroys the dialog's object.
    void Close() { engine::Destroy(Owner()); }

private:
    void BindButton(const std::string& name, const std::string& captionName, const PlainCallback& action,
                    const std::string& caption);
};
