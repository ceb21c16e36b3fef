/*
 * Makes the sproto serialisation layer usable from scripts, so that message classes written in
 * script can be encoded, decoded and sent as calls. Streams, readers and packing come first, then
 * the encoder and decoder, the protocol registry with the package header, and last the RPC
 * objects. Script values are converted at this boundary: lists and maps become vectors of shared
 * messages, and decoded messages are written back into script variables. BindSproto runs the
 * groups in that order.
 */
#include "bindings/areas.h"
#include "net/sproto/package.h"
#include "net/sproto/sproto_pack.h"
#include "net/sproto/sproto_rpc.h"
#include "net/sproto/sproto_stream.h"

using namespace engine;

namespace {

using Encoder = SprotoTypeSerialize;
using Decoder = SprotoTypeDeserialize;
using Registry = ProtocolFunctionDictionary;
using Message = std::shared_ptr<SprotoTypeBase>;

/// Picks one of the encoder's overloads by the type of its value.
template <class T, class... Rest>
constexpr auto Writing(void (Encoder::*write)(T, Rest...)) {
    // The caller names T and the compiler deduces Rest. Writing<int64_t>(&Encoder::write_integer)
    // leaves out the list overload, because its first parameter is a vector reference. For
    // write_decimal, Rest also takes in the `floor` parameter.
    return write;
}

// The const reference is part of the alias because Writing compares exact parameter types; a plain
// vector would match no overload.
template <class T>
using List = const std::vector<T>&;

// Sends only the values of a script map, in the order the map iterates. With entries 7 to A and 9
// to B, the encoder receives the messages A and B, but neither 7 nor 9. An empty map still results
// in a write_obj call, with an empty vector.
void WriteMap(Encoder& self, const ScriptDictionary& map, int tag) {
    std::vector<Message> values;
    // Two steps are needed: the value is taken as a script object first, and then as the native
    // message base behind it.
    for (const auto& entry : map) values.push_back(entry.second.As<ScriptObject>().As<SprotoTypeBase>());
    self.write_obj(values, tag);
}

void BindBuffers(ScriptApi& api) {
    api.Class<SprotoTypeFieldOP>("SprotoTypeFieldOP")
        .Method("has_field(index)", &SprotoTypeFieldOP::has_field)
        .Method("set_field(index, present)", &SprotoTypeFieldOP::set_field)
        .Method("clear_field", &SprotoTypeFieldOP::clear_field);
    // The stream is created as a shared object, the same form in which the other constructors in
    // this file return theirs.
    api.Class<SprotoStream>("SprotoStream")
        .Constructor([] { return std::make_shared<SprotoStream>(); })
        .Property("Position", &SprotoStream::Position)
        .Property("Buffer", &SprotoStream::Buffer)
        .Method("Written", &SprotoStream::Written)
        .Method("Seek(offset, origin)", &SprotoStream::Seek)
        .Method("Write(bytes)", &SprotoStream::Write)
        .Method("WriteByte(value)", &SprotoStream::WriteByte)
        .Method("MoveUp(position, count)", &SprotoStream::MoveUp)
        .Method("Get(index)", &SprotoStream::Get)
        .Method("Set(index, value)", &SprotoStream::Set);
    // The buffer arrives by value and is moved into shared storage, which avoids a second copy and
    // gives the reader bytes that do not depend on the script's own array. `Read` is bound to
    // Take, so the script name and the C++ name differ.
    api.Class<SprotoTypeReader>("SprotoTypeReader")
        .Constructor(
            [](Bytes buffer, int offset, int size) {
                return std::make_shared<SprotoTypeReader>(std::make_shared<Bytes>(std::move(buffer)), offset,
                                                          size);
            },
            "(buffer, offset, size)")
        .Property("Position", &SprotoTypeReader::Position)
        .Property("Length", &SprotoTypeReader::Length)
        .Property("Offset", &SprotoTypeReader::Offset)
        .Method("Seek(position)", &SprotoTypeReader::Seek)
        .Method("ReadByte", &SprotoTypeReader::ReadByte)
        .Method("Read(count)", [](SprotoTypeReader& self, uint32_t count) { return self.Take(count); });
    api.Namespace("SprotoPack")
        .Function("pack(data)", &SprotoPack::pack)
        .Function("unpack(data)", &SprotoPack::unpack);
}

void BindEncoder(ScriptApi& api) {
    // Single values and lists share one script name, and the type of the first argument decides
    // between them. For decimals, `floor` stands between the value and the tag. Messages have
    // three forms: one message, a map through WriteMap, or a list.
    api.Class<Encoder>("SprotoTypeSerialize")
        .Method("open(stream)", &Encoder::open)
        .Method("close", &Encoder::close)
        .Method("write_integer(value, tag)", Writing<int64_t>(&Encoder::write_integer))
        .Method("write_integer(list, tag)", Writing<List<int64_t>>(&Encoder::write_integer))
        .Method("write_decimal(value, floor, tag)", Writing<double>(&Encoder::write_decimal))
        .Method("write_decimal(list, floor, tag)", Writing<List<double>>(&Encoder::write_decimal))
        .Method("write_boolean(value, tag)", Writing<bool>(&Encoder::write_boolean))
        .Method("write_boolean(list, tag)", Writing<List<bool>>(&Encoder::write_boolean))
        .Method("write_string(text, tag)", Writing<std::string_view>(&Encoder::write_string))
        .Method("write_string(list, tag)", Writing<List<std::string>>(&Encoder::write_string))
        .Method("write_binary(bytes, tag)", Writing<ByteView>(&Encoder::write_binary))
        .Method("write_binary(list, tag)", Writing<List<Bytes>>(&Encoder::write_binary))
        .Method("write_obj(message, tag)",
                [](Encoder& self, SprotoTypeBase& message, int tag) { self.write_obj(message, tag); })
        .Method("write_obj(map, tag)", &WriteMap)
        .Method("write_obj(list, tag)", [](Encoder& self, ScriptIn list, int tag) {
            // Marshal turns the script list into the same vector type that WriteMap builds, so
            // both end in the same write_obj overload.
            self.write_obj(Marshal<std::vector<Message>>::Read(list), tag);
        });
}

void BindDecoder(ScriptApi& api) {
    // Lists have their own names here, such as read_integer_list, because a read without arguments
    // gives an overload nothing to choose by. Both decimal reads take a `floor`, as the encoder's
    // decimal writes do.
    api.Class<Decoder>("SprotoTypeDeserialize")
        .Method("init(data, offset = 0)",
                [](Decoder& self, ByteView data, int offset) { self.init(data, offset); })
        .Method("size", &Decoder::size)
        .Method("clear", &Decoder::clear)
        .Method("read_tag", &Decoder::read_tag)
        .Method("read_unknow_data", &Decoder::read_unknow_data)
        .Method("read_integer", &Decoder::read_integer)
        .Method("read_integer_list", &Decoder::read_integer_list)
        .Method("read_decimal(floor)", &Decoder::read_decimal)
        .Method("read_decimal_list(floor)", &Decoder::read_decimal_list)
        .Method("read_boolean", &Decoder::read_boolean)
        .Method("read_boolean_list", &Decoder::read_boolean_list)
        .Method("read_string", &Decoder::read_string)
        .Method("read_string_list", &Decoder::read_string_list)
        .Method("read_binary", &Decoder::read_binary)
        .Method("read_binary_list", &Decoder::read_binary_list)
        .Method("read_obj(fullname, message)",
                [](Decoder& self, const std::string& fullname, ScriptOut message) {
                    // The message leaves through the script's output argument, not as a return
                    // value. C++ knows only the base type, so `fullname` has to say which message
                    // is wanted.
                    Marshal<Message>::Write(message, self.read_obj(fullname));
                })
        .Method("read_obj_list(fullname, list)",
                [](Decoder& self, const std::string& fullname, ScriptOut list) {
                    // Same route as for a single message, except that the output argument receives
                    // a whole list.
                    Marshal<std::vector<Message>>::Write(list, self.read_obj_list(fullname));
                });
}

// The setter is a template argument, so one body serves both SetRequest and SetResponse. It turns
// the type passed by the script into that type's full name, which is what the registry receives.
template <auto Set>
void Register(Registry& self, const TypeInfo& type, int tag, const std::string& fullname) {
    // The pointer form of dynamic_cast gives null for any other kind of type, so the next line can
    // report it by name.
    const auto* scriptType = dynamic_cast<const ScriptType*>(&type);
    // The check comes before the setter call, so a rejected type leaves the registry unchanged.
    if (!scriptType) throw ArgumentError(type.Name() + " is no message type");
    (self.*Set)(scriptType->FullName(), tag, fullname);
}

void BindProtocol(ScriptApi& api) {
    api.Class<Registry>("ProtocolFunctionDictionary")
        .Method("SetRequest(type, tag, fullname)", &Register<&Registry::SetRequest>)
        .Method("SetResponse(type, tag, fullname)", &Register<&Registry::SetResponse>)
        .Method("GenRequest(tag, buffer, offset = 0)", &Registry::GenRequest)
        .Method("GenResponse(tag, buffer, offset = 0)", &Registry::GenResponse)
        .Method("HasResponse(tag)", &Registry::HasResponse);

    using SprotoType::Package;
    // A package can start empty or be built from a buffer. HasType and HasSession let a script
    // test whether a field is present before reading it. The lambdas around `encode` pick between
    // its overloads, one without arguments and one that takes a stream.
    api.Class<Package>("SprotoType::Package")
        .Constructor([] { return std::make_shared<Package>(); })
        .Constructor([](ByteView buffer) { return std::make_shared<Package>(buffer); }, "(buffer)")
        .Property("type", &Package::type, &Package::SetType)
        .Property("session", &Package::session, &Package::SetSession)
        .Property("HasType", &Package::HasType)
        .Property("HasSession", &Package::HasSession)
        .Method("init(buffer, offset = 0)",
                [](Package& self, ByteView buffer, int offset) { return self.init(buffer, offset); })
        .Method("encode", [](Package& self) { return self.encode(); })
        .Method("encode(stream)", [](Package& self, SprotoStream& stream) { return self.encode(stream); })
        .Method("clear", &Package::clear);
}

void BindRpc(ScriptApi& api) {
    using Info = SprotoRpc::RpcInfo;
    using Request = SprotoRpc::RpcRequest;
    using enum SprotoRpc::RpcType;
    // The `using enum` above is what allows REQUEST and RESPONSE to appear here without
    // qualification.
    api.Enum<SprotoRpc::RpcType>("RpcType", {{"REQUEST", REQUEST}, {"RESPONSE", RESPONSE}});
    // A response function takes a message and returns bytes.
    api.Callback<Bytes(SprotoTypeBase*)>("ResponseFunction");
    api.Class<Info>("RpcInfo")
        .Copyable()
        .Property("type", &Info::type)
        .Property("session", &Info::session)
        .Property("tag", &Info::tag)
        .Property("requestObj", &Info::requestObj)
        .Property("responseObj", &Info::responseObj)
        .Property("Response", &Info::Response);
    // A pointer to Invoke drops its C++ default argument, so the form without a session needs a
    // lambda that makes the shorter call.
    api.Class<Request>("RpcRequest")
        .Copyable()
        .Method("Invoke(request)",
                [](Request& self, SprotoTypeBase& request) { return self.Invoke(request); })
        .Method("Invoke(request, session)", &Request::Invoke);
    // The protocol definition is optional at construction, and Attach accepts one as well. The
    // constructor lambda forwards a raw pointer and takes no ownership of the definition itself.
    api.Class<SprotoRpc>("SprotoRpc")
        .Constructor([](ProtocolBase* definition) { return std::make_shared<SprotoRpc>(definition); },
                     "(definition = null)")
        .Method("Attach(definition)", &SprotoRpc::Attach)
        .Method("Dispatch(buffer, offset = 0)", &SprotoRpc::Dispatch);
}

}  // namespace

void BindSproto(ScriptApi& api) {
    BindBuffers(api);
    BindEncoder(api);
    BindDecoder(api);
    BindProtocol(api);
    BindRpc(api);
}
