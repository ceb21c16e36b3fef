#pragma once

#include <memory>
#include <string>

#include "net/sproto/sproto_type_deserialize.h"
#include "net/sproto/sproto_type_field_op.h"
#include "net/sproto/sproto_type_serialize.h"

/// The base of message types, which are mostly script classes. A type's setters mark their field in
/// `has_field`, its `encode` writes the marked ones with `serialize`, and its `decode` reads with
/// `deserialize`.
class SprotoTypeBase {
public:
    /// For the host side of a script message, whose own constructor then calls `Prepare`.
    SprotoTypeBase() = default;
    explicit SprotoTypeBase(int max_field_count) { Prepare(max_field_count); }
    /// Sets the decoder on `buffer`, but does not decode.
    SprotoTypeBase(int max_field_count, engine::ByteView buffer);
    virtual ~SprotoTypeBase() = default;

    /// A new script message of that full type name. Throws when the scripts have no such message type.
    static std::shared_ptr<SprotoTypeBase> Create(const std::string& fullname);

    void Prepare(int max_field_count);

    /// Writes the fields, and answers the size of the message.
    virtual int encode(SprotoStream& stream) = 0;
    virtual void decode() = 0;
    /// The protocol tag of a request or a response; -1 for any other type.
    virtual int Tag() = 0;
    /// The full name of the message's type, by which protocols know it.
    virtual std::string TypeName() const = 0;

    /// Decodes a message in place of what this held, and answers the bytes that it took.
    int init(engine::ByteView buffer, int offset = 0);
    int init(const SprotoTypeReader& reader);
    engine::Bytes encode();
    /// Makes every field absent, and rewinds the decoder.
    void clear();

    SprotoTypeFieldOP has_field;
    SprotoTypeSerialize serialize;
    SprotoTypeDeserialize deserialize;

private:
    int DecodeFields();
};
