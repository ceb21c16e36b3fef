#pragma once

// The protocol-buffers wire format, for message types that scripts define.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

namespace google::protobuf::io {
class CodedInputStream;
}

class CodedInputStream;
class CodedOutputStream;

/// Bytes that are not a well-formed message.
class InvalidMessageError : public engine::Exception {
public:
    using Exception::Exception;
};

/// A protocol-buffers message.
class IMessage {
public:
    virtual ~IMessage() = default;

    /// Reads fields until `ReadTag` answers 0.
    virtual void MergeFrom(CodedInputStream& input) = 0;
    virtual void WriteTo(CodedOutputStream& output) = 0;
    /// The number of bytes that `WriteTo` writes.
    virtual int CalculateSize() = 0;
};

enum class WireType { Varint, Fixed64, LengthDelimited, StartGroup, EndGroup, Fixed32 };

/// Reads fields from bytes of its own. Every read throws `InvalidMessageError` when they are cut short or
/// malformed.
class CodedInputStream {
public:
    explicit CodedInputStream(engine::Bytes bytes);
    ~CodedInputStream();

    /// The next field's number times 8 plus its wire type; 0 at the end of the message.
    uint32_t ReadTag();
    /// Passes over the value of the field whose tag was read last.
    void SkipLastField();

    uint64_t ReadUInt64();
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(ReadUInt64()); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt64()); }
    int64_t ReadSInt64();
    bool ReadBool() { return ReadUInt64() != 0; }
    uint32_t ReadFixed32();
    uint64_t ReadFixed64();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    engine::Bytes ReadBytes() { return engine::ToBytes(ReadString()); }
    /// Merges an embedded message into `message`.
    void ReadMessage(IMessage& message);

    /// Also true at the end of an embedded message.
    bool IsAtEnd() const;

private:
    int ReadLength();

    engine::Bytes m_bytes;
    std::unique_ptr<google::protobuf::io::CodedInputStream> m_stream;
    uint32_t m_lastTag = 0;
};

/// Writes fields into bytes of its own.
class CodedOutputStream {
public:
    void WriteTag(int fieldNumber, WireType type) { WriteUInt64(MakeTag(fieldNumber, type)); }
    void WriteUInt64(uint64_t value);
    /// Also for 32-bit integers and enumerations, whose negative values take ten bytes.
    void WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
    void WriteSInt64(int64_t value) { WriteUInt64(ZigZag(value)); }
    void WriteBool(bool value) { WriteUInt64(value); }
    void WriteFixed32(uint32_t value);
    void WriteFixed64(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view text) { WriteBytes(engine::AsBytes(text)); }
    void WriteBytes(engine::ByteView bytes);
    /// Throws `InvalidOperationError` when the message writes another size than it calculates.
    void WriteMessage(IMessage& message);

    const engine::Bytes& ToByteArray() const { return m_bytes; }

    static int ComputeTagSize(int fieldNumber) { return ComputeUInt64Size(MakeTag(fieldNumber, {})); }
    static int ComputeUInt64Size(uint64_t value);
    static int ComputeInt64Size(int64_t value) { return ComputeUInt64Size(static_cast<uint64_t>(value)); }
    static int ComputeSInt64Size(int64_t value) { return ComputeUInt64Size(ZigZag(value)); }
    static int ComputeStringSize(std::string_view text) { return WithLength(text.size()); }
    static int ComputeBytesSize(engine::ByteView bytes) { return WithLength(bytes.size()); }
    static int ComputeMessageSize(IMessage& message) {
        return WithLength(static_cast<size_t>(message.CalculateSize()));
    }

private:
    static uint32_t MakeTag(int fieldNumber, WireType type) {
        return static_cast<uint32_t>(fieldNumber) << 3 | static_cast<uint32_t>(type);
    }
    static uint64_t ZigZag(int64_t value) {
        return static_cast<uint64_t>(value) << 1 ^ static_cast<uint64_t>(value >> 63);
    }
    static int WithLength(size_t size) { return ComputeUInt64Size(size) + static_cast<int>(size); }

    /// Makes room at the end, and answers where.
    uint8_t* Extend(int count);

    engine::Bytes m_bytes;
};
