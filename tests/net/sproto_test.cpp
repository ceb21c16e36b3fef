/*
 * Checks the Sproto encoder, decoder and zero-packing against exact bytes, round trips and damaged
 * input. Messages are built by passing a function to Encode, which runs it between opening and
 * closing the encoder; decoding goes field by field, with read_tag before each read. Packing is
 * tested apart and then joined with decoding, where random damage may be refused only with a
 * SprotoError.
 */
#include <random>

#include <gmock/gmock.h>

#include "net/sproto/package.h"
#include "net/sproto/sproto_pack.h"
#include "net/sproto/sproto_stream.h"
#include "support/game_server.h"

namespace {

using engine::Bytes;
using support::Hex;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Encoder = SprotoTypeSerialize;
using Decoder = SprotoTypeDeserialize;
using Integers = std::vector<int64_t>;
using Texts = std::vector<std::string>;

/// A message whose fields a function writes.
struct Written : SprotoTypeBase {
    // The function is run anew at each encoding, so one object can be encoded repeatedly or nested
    // in another.
    explicit Written(std::function<void(Encoder&)> write) : SprotoTypeBase(12), write(std::move(write)) {}

    int encode(SprotoStream& stream) override {
        serialize.open(stream);
        write(serialize);
        return serialize.close();
    }
    void decode() override {}
    int Tag() override { return -1; }
    std::string TypeName() const override { return "Written"; }

    std::function<void(Encoder&)> write;
};

Bytes Encode(std::function<void(Encoder&)> write) {
    // The qualified call is needed because the override that takes a stream hides the base
    // overload without arguments.
    return Written(std::move(write)).SprotoTypeBase::encode();
}

// Matches the whole message text, so a change of wording in the library fails these tests.
auto Fails(const char* text) {
    return ThrowsMessage<SprotoError>(StrEq(text));
}

// A message starts with its count of 16-bit words. An even word above zero holds a small value as
// (value + 1) * 2, so 25 becomes 0x34; zero says that the value is in the data part, behind a
// four-byte length; an odd word skips tags, so 3 passes over tags 2 and 3.
TEST(Sproto, MessagesHaveTheirWireForm) {
    const Bytes first = Encode([](Encoder& out) {
        out.write_string("oak", 0);
        out.write_integer(25, 1);
        out.write_boolean(true, 4);
    });
    EXPECT_EQ(first, Hex("04 00  00 00 34 00 03 00 04 00  03 00 00 00 6f 61 6b"));
    // Each group of eight bytes becomes a mask of its non-zero positions, lowest bit first,
    // followed by those bytes. The first group has them at 0, 4 and 6, giving 0x51; the last is
    // filled up with zeros.
    EXPECT_EQ(SprotoPack::pack(first), Hex("51 04 34 03  c5 04 03 6f 61  01 6b"));

    // An integer list starts with the width of its elements, here 4, so two of them take 9 bytes.
    // Strings each carry their own length: 4 + 1 + 4 + 2 = 11.
    const Bytes second = Encode([](Encoder& out) {
        out.write_integer(-2, 0);
        out.write_integer(Integers{1, 70'000}, 1);
        out.write_string(Texts{"a", "bc"}, 2);
    });
    EXPECT_EQ(second,
              Hex("03 00  00 00 00 00 00 00  04 00 00 00 fe ff ff ff  09 00 00 00 04 01 00 00 00 70 11 01 00 "
                  "0b 00 00 00 01 00 00 00 61 02 00 00 00 62 63"));

    Written inner([](Encoder& out) { out.write_integer(7, 0); });
    EXPECT_EQ(Encode([&](Encoder& out) { out.write_obj(inner, 1); }),
              Hex("02 00  01 00 00 00  04 00 00 00 01 00 10 00"));
    EXPECT_EQ(Encode([](Encoder& out) { out.write_integer(Integers(), 0); }),
              Hex("01 00  00 00  00 00 00 00"));
    EXPECT_EQ(Encode([](Encoder&) {}), Hex("00 00"));
}

// The largest inline value is 32,766, since (32,766 + 1) * 2 = 65,534 still fits a word. Others go
// to the data part with 4 or 8 bytes, making 2 + 2 + 4 + 4 = 12 or 16 in total; negative numbers
// do so whatever their size.
TEST(Sproto, IntegersTakeTheRoomTheyNeed) {
    const std::pair<int64_t, size_t> cases[] = {{0, 4},
                                                {32'766, 4},
                                                {32'767, 12},
                                                {-1, 12},
                                                {INT32_MIN, 12},
                                                {INT32_MAX, 12},
                                                {int64_t{INT32_MAX} + 1, 16},
                                                {INT64_MIN, 16}};
    for (const auto& [value, size] : cases) {
        SprotoType::Package header;
        header.SetType(value);
        EXPECT_EQ(header.encode().size(), size) << value;
        const SprotoType::Package decoded(header.encode());
        EXPECT_EQ(decoded.type(), value);
        EXPECT_FALSE(decoded.HasSession());
    }
}

// The tags leave gaps on purpose. From 1000 to 33,769 there are 32,768 unused tags, and 2 * 32,768
// - 1 = 65,535 is the largest skip a single word can hold.
Bytes EveryKind() {
    return Encode([](Encoder& out) {
        out.write_decimal(-1.5, 100, 0);
        out.write_decimal(std::vector{0.126, -0.126}, 100, 1);
        out.write_integer(Integers{-1, INT64_MAX}, 2);
        out.write_boolean(false, 3);
        out.write_boolean(std::vector{true, false}, 4);
        out.write_string(Texts{"木", ""}, 5);
        out.write_binary(std::vector<Bytes>{Hex("00 ff")}, 6);
        out.write_binary(Bytes(200, 1), 1000);
        out.write_string("end", 33'769);
    });
}

TEST(Sproto, EveryKindOfFieldComesBack) {
    const Bytes bytes = EveryKind();
    Decoder in;
    in.init(bytes);
    // Reading the tag selects the field for the read that follows, so the calls below must keep
    // the order of the tags.
    const auto at = [&](int tag) -> Decoder& {
        EXPECT_EQ(in.read_tag(), tag);
        return in;
    };
    EXPECT_EQ(at(0).read_integer(), -150);
    // Decimals travel as scaled integers rounded to the nearest: 0.126 * 100 = 12.6 is stored as
    // 13, where cutting off would give 0.12.
    EXPECT_THAT(at(1).read_decimal_list(100), ElementsAre(0.13, -0.13));
    EXPECT_THAT(at(2).read_integer_list(), ElementsAre(-1, INT64_MAX));
    EXPECT_FALSE(at(3).read_boolean());
    EXPECT_THAT(at(4).read_boolean_list(), ElementsAre(true, false));
    EXPECT_THAT(at(5).read_string_list(), ElementsAre("木", ""));
    EXPECT_THAT(at(6).read_binary_list(), ElementsAre(Hex("00 ff")));
    // Skipping must move past all 200 bytes, or the next field would be read from the wrong place.
    at(1000).read_unknow_data();
    EXPECT_EQ(at(33'769).read_string(), "end");
    EXPECT_EQ(at(-1).size(), bytes.size());
}

TEST(Sproto, BadFieldsAreNamed) {
    struct Case {
        const char* wordAndData;
        std::function<void(Decoder&)> read;
        const char* failure;
    };
    // Lengths are tested against both the message and the enclosing array. The length 0x7ffffffd
    // would overflow a signed 32-bit position if simply added to it. In the case with "61 62", the
    // array has 5 bytes, 4 of them for the element's length, so an element of 2 does not fit
    // although the message holds both bytes.
    const Case cases[] = {
        {"00 00  03 00 00 00 01 02 03", &Decoder::read_integer, "read invalid integer size (3)"},
        {"00 00  08 00 00 00 01 02 03", &Decoder::read_integer, "invalid pos."},
        {"00 00  01 00 00 00 05", &Decoder::read_integer_list, "error intlen(5)"},
        {"00 00  03 00 00 00 04 01 02", &Decoder::read_integer_list, "error array size(2)@sizeof(Uint32)"},
        {"00 00  02 00 00 00 08 01", &Decoder::read_integer_list, "error array size(1)@sizeof(Uint64)"},
        {"00 00  fd ff ff 7f 04", &Decoder::read_integer_list, "invalid pos."},
        {"00 00  00 00 00 00", &Decoder::read_boolean, "read invalid boolean."},
        {"04 00", &Decoder::read_string_list, "invalid array value."},
        {"00 00  02 00 00 00 01 00", &Decoder::read_string_list, "error array size."},
        {"00 00  05 00 00 00 02 00 00 00 61 62", &Decoder::read_string_list, "error array object."},
        {"00 00  ff ff ff ff", &Decoder::read_unknow_data, "invalid pos."},
    };
    for (const Case& c : cases) {
        Decoder in;
        // The prefix announces one word, so each case supplies only that word and its data.
        in.init(Hex(std::string("01 00 ") + c.wordAndData));
        in.read_tag();
        EXPECT_THAT([&] { c.read(in); }, Fails(c.failure));
    }
}

TEST(Sproto, WhatCannotBeEncodedIsRefused) {
    const auto encoding = [](std::function<void(Encoder&)> write) { return [write] { Encode(write); }; };
    EXPECT_EQ(Encode([](Encoder& out) { out.write_binary(Bytes(8'388'000), 0); }).size(), 8'388'008);
    EXPECT_THAT(encoding([](Encoder& out) { out.write_binary(Bytes(8'388'608), 0); }),
                Fails("object is too large (>16777216)"));
    EXPECT_THAT(encoding([](Encoder& out) { out.write_decimal(1e30, 1, 0); }),
                Fails("invalid decimal (1e+30)"));
    EXPECT_THAT(encoding([](Encoder& out) { out.write_integer(1, -1); }), Fails("invalid tag (-1)"));
    // Writes itself as its own field, so only the encoder's depth limit ends the recursion. After
    // that failure the encoder must count as closed, which the last check shows.
    Written endless([&](Encoder& out) { out.write_obj(endless, 0); });
    EXPECT_THAT([&] { endless.SprotoTypeBase::encode(); }, Fails("object is nested too deeply."));
    EXPECT_THAT([&] { endless.serialize.write_integer(1, 5); }, Fails("the encoder is not open."));
}

// A run of raw groups opens only on eight non-zero bytes, and its second byte is the number of
// groups less one. A following group with six non-zero bytes still joins, zeros included, while
// seven in a first group get an ordinary mask, 0x7f.
TEST(SprotoPack, RunsOpenOnFullGroupsAndHold256) {
    EXPECT_EQ(SprotoPack::pack(Bytes(8)), Hex("00"));
    EXPECT_EQ(SprotoPack::pack(Hex("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e")),
              Hex("ff 01  01 02 03 04 05 06 07 08  09 0a 0b 0c 0d 0e 00 00"));
    EXPECT_EQ(SprotoPack::pack(Hex("01 02 03 04 05 06 07")), Hex("7f 01 02 03 04 05 06 07"));

    // 257 full groups exceed one run: 2 + 256 * 8 = 2050 bytes, then a new run of one group. The
    // last five bytes are too few to join it and get the mask 0x1f.
    const Bytes packed = SprotoPack::pack(Bytes(257 * 8 + 5, 9));
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 2), Hex("ff ff"));
    EXPECT_EQ(Bytes(packed.begin() + 2050, packed.end()),
              Hex("ff 00 09 09 09 09 09 09 09 09  1f 09 09 09 09 09"));

    for (const char* cut : {"03 01", "ff", "ff 01 01 02 03 04 05 06 07 08"}) {
        EXPECT_THAT([&] { SprotoPack::unpack(Hex(cut)); }, Fails("invalid unpack stream."));
    }
}

TEST(SprotoPack, AnyBytesComeBackWithinTheSizeBound) {
    std::mt19937 random(11);
    for (int round = 0; round < 1000; ++round) {
        Bytes bytes(random() % 5000);
        // The share of zeros changes with the round, from nothing but zeros (modulo 1) to about
        // one in forty.
        for (uint8_t& byte : bytes) byte = random() % (1 + round % 40) == 0 ? 0 : 1 + random() % 255;
        const Bytes packed = SprotoPack::pack(bytes);
        ASSERT_LE(packed.size(), (bytes.size() + 2047) / 2048 * 2 + bytes.size() + 2);
        // Packing works in groups of eight, so the input comes back with zeros up to the next
        // multiple of eight.
        bytes.resize((bytes.size() + 7) / 8 * 8);
        ASSERT_EQ(SprotoPack::unpack(packed), bytes);
    }
}

TEST(Sproto, MangledPacketsFailOnlyAsSprotoErrors) {
    // Indexed by tag to match EveryKind; tags from 7 up share the last entry, which also reads the
    // final string as binary.
    const std::function<void(Decoder&)> reads[] = {
        &Decoder::read_integer,     &Decoder::read_integer_list, &Decoder::read_integer_list,
        &Decoder::read_boolean,     &Decoder::read_boolean_list, &Decoder::read_string_list,
        &Decoder::read_binary_list, &Decoder::read_binary,
    };
    const Bytes packet = SprotoPack::pack(EveryKind());
    std::mt19937 random(13);
    int decoded = 0, refused = 0;
    for (int round = 0; round < 20'000; ++round) {
        // Odd rounds also cut the end, by at most size - 1 bytes, so one byte remains for the
        // modulo below.
        Bytes bytes(packet.begin(), packet.end() - (round % 2 == 0 ? 0 : random() % packet.size()));
        for (int i = 0; i < 1 + round % 5; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        try {
            Decoder in;
            in.init(SprotoPack::unpack(bytes));
            for (int tag = in.read_tag(); tag != -1; tag = in.read_tag()) reads[std::min(tag, 7)](in);
            ++decoded;
        } catch (const SprotoError&) {
            ++refused;
        }
    }
    // Both outcomes must occur, otherwise the damage was too heavy or too light to test anything.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
