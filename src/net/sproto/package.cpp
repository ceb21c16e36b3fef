/*
 * Reads and writes an RPC header whose presence marks tell which fields exist: the setters make
 * the marks, `encode` skips unmarked fields, and `decode` stores through the setters.
 */
#include "net/sproto/package.h"

namespace SprotoType {

void Package::SetType(int64_t type) {
    m_type = type;
    has_field.set_field(kType, true);
}

void Package::SetSession(int64_t session) {
    m_session = session;
    has_field.set_field(kSession, true);
}

int Package::encode(SprotoStream& stream) {
    serialize.open(stream);
    if (HasType()) serialize.write_integer(m_type, kType);
    if (HasSession()) serialize.write_integer(m_session, kSession);
    return serialize.close();
}

void Package::decode() {
    for (int tag = deserialize.read_tag(); tag != -1; tag = deserialize.read_tag()) {
        switch (tag) {
            case kType: SetType(deserialize.read_integer()); break;
            case kSession: SetSession(deserialize.read_integer()); break;
            // The unknown value must be consumed before the next tag can be read.
            default: deserialize.read_unknow_data();
        }
    }
}

}  // namespace SprotoType
