#include "engine/script/script_adaptor.h"

#include "engine/script/interpreter/runtime.h"

namespace engine {

ScriptObject ScriptAdaptor::ILInstance() const {
    return m_instance ? ScriptObject(*m_shape, m_instance) : ScriptObject();
}

void ScriptAdaptor::Adopt(ScriptObject instance) {
    m_shape = &instance.GetShape();
    m_instance = instance.Address();
    m_adopted = std::move(instance);
}

bool ScriptAdaptor::IsOverridden(ScriptOverride& operation, size_t parameterCount) const {
    if (!m_instance) return false;
    if (!std::exchange(operation.m_lookedUp, true)) {
        detail::Runtime& runtime = *m_shape->runtime;
        auto* method = runtime.FindMethod(*m_shape->info, operation.m_name, parameterCount);
        if (method && method->GetScriptSectionName() != detail::kHostSection)
            operation.m_method = &runtime.SignatureOf(*method);
    }
    return operation.m_method && !operation.m_running;
}

}  // namespace engine
