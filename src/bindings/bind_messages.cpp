/*
 * Gives scripts the tools to encode and decode messages in the Protocol Buffers wire format.
 * Scripts can drive the input and output streams themselves, or call Message's two functions,
 * which create a stream, pass it to the message and let the message read or write its own fields
 * through it.
 */
#include "bindings/areas.h"
#include "scripthost/coded_streams.h"

using namespace engine;

namespace {

void BindInput(ScriptApi& api) {
    using Input = CodedInputStream;
    // In a read loop ReadTag comes first, and a value read or SkipLastField follows, since the
    // skip refers to the tag read last. The bytes are moved into the stream.
    api.Class<Input>("CodedInputStream")
        .Constructor([](Bytes bytes) { return std::make_shared<Input>(std::move(bytes)); }, "(bytes)")
        .Property("IsAtEnd", &Input::IsAtEnd)
        .Method("ReadTag", &Input::ReadTag)
        .Method("SkipLastField", &Input::SkipLastField)
        .Method("ReadInt32", &Input::ReadInt32)
        .Method("ReadUInt32", &Input::ReadUInt32)
        .Method("ReadInt64", &Input::ReadInt64)
        .Method("ReadUInt64", &Input::ReadUInt64)
        .Method("ReadSInt64", &Input::ReadSInt64)
        .Method("ReadBool", &Input::ReadBool)
        .Method("ReadFixed32", &Input::ReadFixed32)
        .Method("ReadFixed64", &Input::ReadFixed64)
        .Method("ReadFloat", &Input::ReadFloat)
        .Method("ReadDouble", &Input::ReadDouble)
        .Method("ReadString", &Input::ReadString)
        .Method("ReadBytes", &Input::ReadBytes)
        .Method("ReadMessage(message)", &Input::ReadMessage);
}

void BindOutput(ScriptApi& api) {
    using Output = CodedOutputStream;
    // The type given to WriteTag must match the value written after it, for instance
    // LengthDelimited before WriteString and Fixed32 before WriteFloat, or a reader will misjudge
    // where the field ends.
    api.Enum<WireType>("WireType", {{"Varint", WireType::Varint},
                                    {"Fixed64", WireType::Fixed64},
                                    {"LengthDelimited", WireType::LengthDelimited},
                                    {"Fixed32", WireType::Fixed32}});
    // The Compute functions need no stream: a length-delimited field carries its length in front,
    // so sizes are wanted before the content is written. Bool and fixed-width values have no such
    // function, as their encoded size is constant.
    api.Class<Output>("CodedOutputStream")
        .Constructor([] { return std::make_shared<Output>(); })
        .Method("WriteTag(fieldNumber, type)", &Output::WriteTag)
        .Method("WriteInt64(value)", &Output::WriteInt64)
        .Method("WriteUInt64(value)", &Output::WriteUInt64)
        .Method("WriteSInt64(value)", &Output::WriteSInt64)
        .Method("WriteBool(value)", &Output::WriteBool)
        .Method("WriteFixed32(value)", &Output::WriteFixed32)
        .Method("WriteFixed64(value)", &Output::WriteFixed64)
        .Method("WriteFloat(value)", &Output::WriteFloat)
        .Method("WriteDouble(value)", &Output::WriteDouble)
        .Method("WriteString(text)", &Output::WriteString)
        .Method("WriteBytes(bytes)", &Output::WriteBytes)
        .Method("WriteMessage(message)", &Output::WriteMessage)
        .Method("ToByteArray", &Output::ToByteArray)
        .Statics()
        .Function("ComputeTagSize(fieldNumber)", &Output::ComputeTagSize)
        .Function("ComputeInt64Size(value)", &Output::ComputeInt64Size)
        .Function("ComputeUInt64Size(value)", &Output::ComputeUInt64Size)
        .Function("ComputeSInt64Size(value)", &Output::ComputeSInt64Size)
        .Function("ComputeStringSize(text)", &Output::ComputeStringSize)
        .Function("ComputeBytesSize(bytes)", &Output::ComputeBytesSize)
        .Function("ComputeMessageSize(message)", &Output::ComputeMessageSize);
}

Bytes ToByteArray(IMessage& message) {
    CodedOutputStream output;
    // output lives only for this call, so the message must not keep a reference to it.
    message.WriteTo(output);
    return output.ToByteArray();
}

std::shared_ptr<IMessage> ParseFrom(const std::function<std::shared_ptr<IMessage>()>& factory, Bytes bytes) {
    // The caller supplies the factory because IMessage alone does not say which concrete type to
    // create. An empty factory and one that returns null end in the same error, before any byte is
    // read.
    std::shared_ptr<IMessage> message = factory ? factory() : nullptr;
    if (!message) throw ArgumentError("The factory gave no message");
    CodedInputStream input(std::move(bytes));
    // Merging goes into the factory's object, so fields absent from the bytes can keep the values
    // it came with. If MergeFrom throws, the caller gets no half-read message.
    message->MergeFrom(input);
    return message;
}

}  // namespace

void BindMessages(ScriptApi& api) {
    BindInput(api);
    BindOutput(api);
    api.Namespace("Message")
        .Function("ToByteArray(message)", &ToByteArray)
        .Function("ParseFrom(factory, bytes)", &ParseFrom);
}
