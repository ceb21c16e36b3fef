#pragma once

#include <cstdint>
#include <vector>

/// Which fields of a message are present, one bit each. An index beyond the bits throws `SprotoError`.
class SprotoTypeFieldOP {
public:
    static constexpr int slot_bits_size = 32;

    explicit SprotoTypeFieldOP(int max_field_count = 0);

    bool has_field(int index) const;
    void set_field(int index, bool present);
    void clear_field();

    std::vector<uint32_t> has_bits;
};
