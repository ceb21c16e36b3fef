#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/errors.h"

class DataReader;

/// Fills one structure from a reader that ends where the structure does.
template <class T>
using DeserializeHandler = std::function<void(T& instance, DataReader& reader)>;

/// A read would have passed the reader's bound, or the end of its bytes.
class DataBoundError : public engine::Exception {
public:
    using Exception::Exception;
};

/// Reads a binary table: little-endian values, each checked against a bound before anything is read or
/// allocated. Copies and sub-readers share the bytes and the position. Failures throw `DataBoundError`.
class DataReader {
public:
    static constexpr std::string_view kHeaderText = "KEM";
    static constexpr int32_t CombineFileVersion = 2;
    /// No read consults it: tables are little-endian.
    static constexpr bool IS_BIGENDIAN = true;

    // The bytes that a value takes in a table.
    static constexpr int sizeInt32 = 4;
    static constexpr int sizeUInt32 = 4;
    static constexpr int sizeInt64 = 8;
    static constexpr int sizeUInt64 = 8;
    static constexpr int sizeFloat = 4;
    static constexpr int sizeByte = 1;
    static constexpr int sizeBool = sizeByte;

    explicit DataReader(engine::Bytes stream);
    DataReader(engine::Bytes stream, int64_t boundpos);
    /// A sub-reader, whose bound never passes that of `reader`.
    DataReader(const DataReader& reader, int64_t boundpos);

    int64_t Position() const;
    int64_t BoundPos() const { return m_boundPos; }
    bool IsDataEnough(int64_t size) const;
    /// Only checks that `size` bytes are left; the position stays.
    void ConsumeData(int64_t size) const;

    /// Whether the file begins as a table of this version does.
    bool ReadHeader();
    /// The next 32-bit integer, or -1 when none is left before the bound.
    int32_t ReadTag();

    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadFloat();
    bool ReadBool();
    /// Bytes that are not UTF-8 become U+FFFD.
    std::string ReadString();

    std::vector<int32_t> ReadInt32Array(int length);
    std::vector<uint32_t> ReadUInt32Array(int length);
    std::vector<int64_t> ReadInt64Array(int length);
    std::vector<uint64_t> ReadUInt64Array(int length);
    std::vector<float> ReadFloatArray(int length);
    std::vector<bool> ReadBoolArray(int length);
    std::vector<std::string> ReadStringArray(int length);

    // `length` rows, each of which begins with its own count.
    std::vector<std::vector<int32_t>> ReadInt32Array2(int length);
    std::vector<std::vector<int64_t>> ReadInt64Array2(int length);
    std::vector<std::vector<bool>> ReadBoolArray2(int length);
    std::vector<std::vector<std::string>> ReadStringArray2(int length);

    template <class T>
    T ReadEnum() {
        return static_cast<T>(ReadInt32());
    }

    /// Reads a structure's size and answers the sub-reader for its fields.
    DataReader BeginStruct();

    /// What the handler leaves unread is not skipped.
    template <class T>
    T ReadStruct(const DeserializeHandler<T>& handler) {
        DataReader fields = BeginStruct();
        T instance{};
        handler(instance, fields);
        return instance;
    }

private:
    struct Stream;

    [[noreturn]] void FailBound(int64_t size) const;
    engine::ByteView Take(int64_t size);
    template <class Read>
    auto ReadArray(int length, int64_t leastElementSize, Read read);
    template <class Row>
    std::vector<Row> ReadRows(int length, Row (DataReader::*readRow)(int));

    std::shared_ptr<Stream> m_stream;
    int64_t m_boundPos;
};
