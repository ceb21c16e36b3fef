#include <fmt/core.h>

#include "bindings/adaptors/script_runtime_helper.h"
#include "engine/script/script_api.h"
#include "framework/data/i18n_config.h"
#include "scripthost/coded_streams.h"
#include "scripthost/collections.h"

using namespace engine;

namespace {

class IConfigAdaptor final : public IConfig, public ScriptAdaptor {
public:
    void JustForCahche() override { Forward(m_justForCahche); }

private:
    ScriptOverride m_justForCahche{"JustForCahche", ScriptOverride::Free};
};

/// Unlike the others, it fails when the script lacks a method.
class Adapt_IMessage final : public IMessage, public ScriptAdaptor {
public:
    void MergeFrom(CodedInputStream& input) override { Forward(Required(m_mergeFrom, 1), input); }
    void WriteTo(CodedOutputStream& output) override { Forward(Required(m_writeTo, 1), output); }
    int CalculateSize() override { return Ask<int>(Required(m_calculateSize, 0)).value(); }

private:
    ScriptOverride& Required(ScriptOverride& operation, size_t parameterCount) const {
        if (IsOverridden(operation, parameterCount)) return operation;
        throw InvalidOperationError(fmt::format("can't find the method: {}.{}:IMessage, paramCount={}",
                                                ILInstance().TypeName(), operation.Name(), parameterCount));
    }

    ScriptOverride m_mergeFrom{"MergeFrom", ScriptOverride::Free};
    ScriptOverride m_writeTo{"WriteTo", ScriptOverride::Free};
    ScriptOverride m_calculateSize{"CalculateSize", ScriptOverride::Free};
};

class IEnumerableAdaptor final : public IEnumerable, public ScriptAdaptor {
public:
    std::shared_ptr<Enumerator> GetEnumerator() override {
        return Ask<std::shared_ptr<Enumerator>>(m_getEnumerator).value_or(nullptr);
    }

private:
    ScriptOverride m_getEnumerator{"GetEnumerator", ScriptOverride::Free};
};

class IEqualityComparerAdaptor final : public IEqualityComparer, public ScriptAdaptor {
public:
    bool Equals(const Value& a, const Value& b) override { return Ask<bool>(m_equals, a, b).value_or(false); }
    int GetHashCode(const Value& value) override { return Ask<int>(m_getHashCode, value).value_or(0); }

private:
    ScriptOverride m_equals{"Equals", ScriptOverride::Free};
    ScriptOverride m_getHashCode{"GetHashCode", ScriptOverride::Free};
};

}  // namespace

void BindInterfaceAdaptors(ScriptApi& api) {
    api.Interface<IConfig, IConfigAdaptor>("IConfig");
    api.Interface<IMessage, Adapt_IMessage>("IMessage");
    api.Interface<IEnumerable, IEnumerableAdaptor>("IEnumerable");
    api.Interface<IEqualityComparer, IEqualityComparerAdaptor>("IEqualityComparer");
    api.Class<Enumerator>("Enumerator")
        .Constructor(
            [](ScriptIn list) {
                return std::make_shared<Enumerator>(Marshal<std::vector<Value>>::Read(list));
            },
            "(list)")
        .Property("Current", &Enumerator::Current)
        .Method("MoveNext", &Enumerator::MoveNext)
        .Method("Reset", &Enumerator::Reset);
}
