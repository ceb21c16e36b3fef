#pragma once

#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "net/sproto/sproto_type_size.h"

class SprotoStream;
class SprotoTypeBase;

/// Encodes one message: `open`, the present fields in rising order of their tags, `close`.
/// Failures are thrown as `SprotoError`.
class SprotoTypeSerialize {
public:
    explicit SprotoTypeSerialize(int max_field_count = 0) : m_maxFieldCount(max_field_count) {}

    /// Starts the message at the stream's position.
    void open(SprotoStream& stream);
    /// Finishes the header and answers the size of the message.
    int close();

    void write_integer(int64_t value, int tag);
    void write_integer(const std::vector<int64_t>& list, int tag);
    /// Fixed point: writes the integer nearest to `value` times `floor`.
    void write_decimal(double value, double floor, int tag);
    void write_decimal(const std::vector<double>& list, double floor, int tag);
    void write_boolean(bool value, int tag);
    void write_boolean(const std::vector<bool>& list, int tag);
    void write_string(std::string_view text, int tag);
    void write_string(const std::vector<std::string>& list, int tag);
    void write_binary(engine::ByteView bytes, int tag);
    void write_binary(const std::vector<engine::Bytes>& list, int tag);
    void write_obj(SprotoTypeBase& message, int tag);
    void write_obj(const std::vector<std::shared_ptr<SprotoTypeBase>>& list, int tag);

    /// A map travels as the list of its values.
    template <class Key, class Message>
    void write_obj(const std::map<Key, std::shared_ptr<Message>>& map, int tag) {
        std::vector<std::shared_ptr<SprotoTypeBase>> values;
        for (const auto& entry : map) values.push_back(entry.second);
        write_obj(values, tag);
    }

private:
    SprotoStream& Stream() const;
    int DataStart() const;
    void AddField(int tag, uint16_t word);
    void AddWord(uint16_t word);
    void WriteNested(SprotoTypeBase& message);
    template <class WriteContent>
    void AddDataField(int tag, WriteContent writeContent);

    int m_maxFieldCount;
    SprotoStream* m_stream = nullptr;
    std::weak_ptr<void> m_streamLifetime;  ///< Expired while it is not open.
    int m_start = 0;                       ///< Where the message begins in the stream.
    int m_wordCount = 0;
    int m_lastTag = -1;
};
