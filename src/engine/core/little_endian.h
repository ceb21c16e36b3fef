/*
 * Converts integers to and from little-endian bytes by shifting values, so the result is the same
 * whatever the byte order of the machine, and appending is growing the vector and then storing
 * into its tail.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Reads a number from the `sizeof(T)` bytes at `bytes`, lowest byte first.
template <std::integral T>
T LoadLittleEndian(const uint8_t* bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes[i]} << (8 * i);
    return static_cast<T>(value);
}

template <std::integral T>
void StoreLittleEndian(uint8_t* bytes, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
}

template <std::integral T>
void AppendLittleEndian(std::vector<uint8_t>& bytes, T value) {
    bytes.resize(bytes.size() + sizeof(T));
    // The address is taken after the resize, which may have moved the storage.
    StoreLittleEndian(&bytes[bytes.size() - sizeof(T)], value);
}

}  // namespace engine
