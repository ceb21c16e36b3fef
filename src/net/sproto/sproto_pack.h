#pragma once

#include <span>

#include "net/sproto/sproto_type_size.h"

/// The 0-packing that encoded messages travel in. It leaves out the zero bytes of each group of 8.
class SprotoPack {
public:
    static engine::Bytes pack(engine::ByteView data);
    /// The packed bytes, padded with zeros to whole groups. Throws `SprotoError` for input that is cut short.
    static engine::Bytes unpack(engine::ByteView data);
};
