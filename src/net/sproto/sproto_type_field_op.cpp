#include "net/sproto/sproto_type_field_op.h"

#include <algorithm>

namespace {

size_t WordOf(int index) {
    return static_cast<size_t>(index) / SprotoTypeFieldOP::slot_bits_size;
}

uint32_t BitOf(int index) {
    return 1u << (static_cast<size_t>(index) % SprotoTypeFieldOP::slot_bits_size);
}

}  // namespace

SprotoTypeFieldOP::SprotoTypeFieldOP(int max_field_count)
    : has_bits(max_field_count > 0 ? WordOf(max_field_count - 1) + 1 : 0) {}

bool SprotoTypeFieldOP::has_field(int index) const {
    return (has_bits.at(WordOf(index)) & BitOf(index)) != 0;
}

void SprotoTypeFieldOP::set_field(int index, bool present) {
    uint32_t& word = has_bits.at(WordOf(index));
    word = present ? word | BitOf(index) : word & ~BitOf(index);
}

void SprotoTypeFieldOP::clear_field() {
    std::fill(has_bits.begin(), has_bits.end(), 0);
}
