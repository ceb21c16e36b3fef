#include "bindings/adaptors/script_runtime_helper.h"
#include "engine/script/script_api.h"
#include "net/sproto/protocol_base.h"
#include "net/sproto/sproto_stream.h"
#include "net/sproto/sproto_type_base.h"

using namespace engine;

namespace {

class ProtocolBaseAdaptor final : public ProtocolBase, public ScriptAdaptor {};

class SprotoTypeBaseAdaptor final : public SprotoTypeBase, public ScriptAdaptor {
public:
    int encode(SprotoStream& stream) override { return Ask<int>(m_encode, stream).value_or(0); }
    void decode() override { Forward(m_decode); }
    int Tag() override { return Ask<int>(m_tag).value_or(0); }
    std::string TypeName() const override { return ILInstance().TypeName(); }

private:
    ScriptOverride m_encode{"encode", ScriptOverride::Free};
    ScriptOverride m_decode{"decode", ScriptOverride::Free};
    ScriptOverride m_tag{"Tag", ScriptOverride::Free};
};

void PrepareOnBuffer(SprotoTypeBase& self, int maxFieldCount, ByteView buffer) {
    self.Prepare(maxFieldCount);
    self.deserialize.init(buffer);
}

}  // namespace

void BindSprotoAdaptors(ScriptApi& api) {
    api.Extensible<ProtocolBase, ProtocolBaseAdaptor>("ProtocolBase")
        .Property("Protocol", &ProtocolBase::Protocol);

    using Message = SprotoTypeBase;
    api.Extensible<Message, SprotoTypeBaseAdaptor>("SprotoTypeBase")
        .Constructor(&Message::Prepare, "(max_field_count)")
        .Constructor(&PrepareOnBuffer, "(max_field_count, buffer)")
        .Property("has_field", &Message::has_field)
        .Property("serialize", &Message::serialize)
        .Property("deserialize", &Message::deserialize)
        .Method("init(buffer, offset = 0)",
                [](Message& self, ByteView buffer, int offset) { return self.init(buffer, offset); })
        .Method("init(reader)", [](Message& self, SprotoTypeReader& reader) { return self.init(reader); })
        .Method("encode", [](Message& self) { return self.encode(); })
        .Method("clear", &Message::clear)
        .Script("int encode(SprotoStream@ stream) { return 0; }")
        .Script("void decode() {}")
        .Script("int Tag() { return 0; }")
        // A dictionary is made on the script's side, and its keys are texts.
        .Script(R"(dictionary@ read_map(SprotoKeyFunction@ keyOf, const string&in fullname) {
            array<SprotoTypeBase@> values;
            deserialize.read_obj_list(fullname, values);
            dictionary entries;
            for (uint i = 0; i < values.length(); i++) entries.set(keyOf(values[i]), @values[i]);
            return entries;
        })");
    api.Callback<std::string(Message*)>("SprotoKeyFunction");
}
