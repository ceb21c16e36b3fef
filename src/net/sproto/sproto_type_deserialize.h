#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>

#include "net/sproto/sproto_type_reader.h"

class SprotoTypeBase;

/// Decodes one message: after each `read_tag`, one other read takes or skips that field's value.
/// Any bytes are safe to decode; those that are no message are thrown as `SprotoError`.
class SprotoTypeDeserialize {
public:
    using Message = std::shared_ptr<SprotoTypeBase>;

    /// Starts on a copy of the message at `offset` of `data`.
    void init(engine::ByteView data, int offset = 0);
    void init(const SprotoTypeReader& reader);
    /// The bytes consumed so far.
    int size() const { return m_data.Position(); }
    /// Forgets the fields and goes back to the first byte.
    void clear();

    /// Moves on to the next field and answers its tag; -1 after the last.
    int read_tag();
    void read_unknow_data();

    int64_t read_integer();
    std::vector<int64_t> read_integer_list();
    double read_decimal(double floor);
    std::vector<double> read_decimal_list(double floor);
    bool read_boolean() const;
    std::vector<bool> read_boolean_list();
    std::string read_string();
    std::vector<std::string> read_string_list();
    engine::Bytes read_binary();
    std::vector<engine::Bytes> read_binary_list();

    /// Nested messages are script objects of the type `fullname`.
    Message read_obj(const std::string& fullname);
    std::vector<Message> read_obj_list(const std::string& fullname);

    template <class Key>
    std::map<Key, Message> read_map(const std::function<Key(const Message&)>& keyOf,
                                    const std::string& fullname) {
        std::map<Key, Message> map;
        for (const Message& message : read_obj_list(fullname)) map.insert_or_assign(keyOf(message), message);
        return map;
    }

private:
    uint32_t ReadDataLength();
    template <class ReadElement>
    auto ReadSizedElements(ReadElement readElement);

    SprotoTypeReader m_words;  ///< The field words that are still to come.
    SprotoTypeReader m_data;   ///< The whole message, at the next data part.
    int m_tag = -1;            ///< 65,535 words of 32,768 tags each still fit.
    int m_value = -1;          ///< The value inside the current field's word; -1 when it has a data part.
};
