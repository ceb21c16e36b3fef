#pragma once

#include "engine/script/interpreter/shape.h"

namespace engine::detail {

/// The script type `object`. It holds the domain's own objects directly rather than as a `ScriptObject`,
/// so that the collector sees them and a script variable never keeps its own domain alive.
class AnyValue {
public:
    AnyValue() = default;
    ~AnyValue() { Clear(); }
    AnyValue(const AnyValue&) = delete;
    AnyValue& operator=(const AnyValue&) = delete;

    /// Registers `object` and `typeof<T>`.
    static void Install(Runtime& runtime);

    Value Get() const;
    void Set(const Value& value, const Runtime& runtime);

private:
    void Clear();

    Value m_value;
    const Shape* m_shape = nullptr;
    void* m_object = nullptr;
};

}  // namespace engine::detail
