#include "net/sproto/sproto_type_field_op.h"

#include <algorithm>

#include "net/sproto/sproto_type_size.h"

namespace {

size_t WordOf(int index) {
    return static_cast<size_t>(index) / SprotoTypeFieldOP::slot_bits_size;
}

auto& WordAt(auto& words, int index) {
    if (WordOf(index) >= words.size())
        SprotoTypeSize::error("invalid field index (" + std::to_string(index) + ")");
    return words[WordOf(index)];
}

uint32_t BitOf(int index) {
    return 1u << (static_cast<size_t>(index) % SprotoTypeFieldOP::slot_bits_size);
}

}  // namespace

SprotoTypeFieldOP::SprotoTypeFieldOP(int max_field_count)
    : has_bits(max_field_count > 0 ? WordOf(max_field_count - 1) + 1 : 0) {}

bool SprotoTypeFieldOP::has_field(int index) const {
    return (WordAt(has_bits, index) & BitOf(index)) != 0;
}

void SprotoTypeFieldOP::set_field(int index, bool present) {
    uint32_t& word = WordAt(has_bits, index);
    word = present ? word | BitOf(index) : word & ~BitOf(index);
}

void SprotoTypeFieldOP::clear_field() {
    std::fill(has_bits.begin(), has_bits.end(), 0);
}
