/*
 * Feeds hand-built bytes to the binary reader and to the I18nConfig table that is read through it.
 * Table appends its arguments in order, so an argument list shows the byte layout a test reads
 * back. I18nBody uses it to lay out a table of two rows, column after column. The remaining tests
 * check that counts, structure sizes and cut-off data end in DataBoundError instead of a read past
 * the bound.
 */
#include "framework/data/data_reader.h"

#include <bit>
#include <limits>

#include <gmock/gmock.h>

#include "engine/core/little_endian.h"
#include "framework/data/i18n_config.h"

namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// The width follows the argument's type: a bare int takes four bytes, so a bool goes in as uint8_t
// and a float as its bits in a uint32_t.
void Append(engine::Bytes& bytes, std::integral auto number) {
    engine::AppendLittleEndian(bytes, number);
}

void Append(engine::Bytes& bytes, std::string_view text) {
    // The length counts bytes and not characters, so "栅" adds three.
    Append(bytes, static_cast<int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

engine::Bytes Table(const auto&... values) {
    engine::Bytes bytes;
    (Append(bytes, values), ...);
    return bytes;
}

engine::Bytes I18nBody(std::string_view firstKey, std::string_view secondKey) {
    engine::Bytes bytes = Table(2, firstKey, secondKey);
    // Cells count on after the two keys, so cell n belongs to column n / 2 and row n % 2. There
    // are 36 cells, or 18 columns of two rows.
    for (int cell = 2; cell < 36; ++cell) Append(bytes, std::to_string(cell));
    return bytes;
}

TEST(DataReader, ReadsEveryKindOfValue) {
    DataReader reader(Table("KEM", 2, -5, int64_t{1} << 40, std::bit_cast<uint32_t>(1.5f), uint8_t{2},
                            "a\xff栅", 2, 7, 8, 0, 1, "x"));
    EXPECT_TRUE(reader.ReadHeader());
    EXPECT_EQ(reader.ReadTag(), -5);
    EXPECT_THAT(reader.ReadInt64Array(1), ElementsAre(int64_t{1} << 40));
    EXPECT_THAT(reader.ReadFloatArray(1), ElementsAre(1.5f));
    EXPECT_THAT(reader.ReadBoolArray(1), ElementsAre(true));
    // The byte FF is not valid UTF-8 and becomes U+FFFD, while the character after it survives.
    EXPECT_EQ(reader.ReadString(), "a\ufffd栅");
    // The argument is the outer count, and each inner array brings its own length: 2, 7, 8, 0
    // reads as {7, 8} and {}.
    EXPECT_THAT(reader.ReadInt32Array2(2), ElementsAre(ElementsAre(7, 8), ElementsAre()));
    EXPECT_THAT(reader.ReadStringArray2(1), ElementsAre(ElementsAre("x")));
    // At the end of the data ReadTag answers -1 instead of throwing.
    EXPECT_EQ(reader.ReadTag(), -1);
    EXPECT_EQ(reader.Position(), reader.BoundPos());

    EXPECT_FALSE(DataReader(Table("KEM", 3)).ReadHeader());
    EXPECT_FALSE(DataReader(Table("MEK")).ReadHeader());
}

TEST(DataReader, RefusesCountsThatTheDataCannotHold) {
    EXPECT_THAT([] { DataReader(engine::Bytes(3)).ReadInt32(); },
                ThrowsMessage<DataBoundError>(StrEq("Out of struct bound pos:0/3 need size:4")));
    // The stated bound of 100 lies beyond the four bytes there are, and the read is refused all
    // the same.
    EXPECT_THROW(DataReader(Table(1), 100).ReadInt64(), DataBoundError);
    // 1 << 30 elements of four bytes make 2^32, which wraps to zero in 32-bit arithmetic and would
    // then look as if it fitted.
    for (const int count : {-1, std::numeric_limits<int>::min(), 1 << 30, std::numeric_limits<int>::max()}) {
        const engine::Bytes bytes = Table(count, 1, 2, 3);
        EXPECT_THROW(DataReader(bytes).ReadString(), DataBoundError);
        EXPECT_THROW(DataReader(bytes).ReadInt32Array(count), DataBoundError);
        EXPECT_THROW(DataReader(bytes).ReadStringArray(count), DataBoundError);
        EXPECT_THROW(DataReader(bytes).ReadInt64Array2(1), DataBoundError);
        DataReader reader(bytes);
        EXPECT_THROW(I18nConfig::Deserialize(reader), DataBoundError);
    }
}

TEST(DataReader, AStructureEndsAtItsSizeAndNeverPastItsParent) {
    // The bound of 20 cuts off the last number. The first structure covers bytes 4 to 12, and the
    // second claims 1000 bytes from offset 16, where the parent has 4 left: it can read the 1 but
    // not the 2.
    DataReader reader(Table(8, int64_t{9}, 1000, 1, 2), 20);
    EXPECT_EQ(reader.ReadStruct<int64_t>([](int64_t& value, DataReader& fields) {
        value = fields.ReadInt64();
        EXPECT_THROW(fields.ReadBool(), DataBoundError);
    }),
              9);
    DataReader oversized = reader.BeginStruct();
    EXPECT_EQ(oversized.ReadInt32(), 1);
    EXPECT_THROW(oversized.ReadInt32(), DataBoundError);
    EXPECT_THROW(DataReader(Table(-1)).BeginStruct(), DataBoundError);
}

TEST(I18nConfig, ReadsColumnAfterColumnAndLogsOnlyAMissWithoutDefault) {
    struct Lines : LogTarget {
        void WriteLog(LogLevel, std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };
    DataReader reader(I18nBody("play", "quit"));
    I18nConfig table = I18nConfig::Deserialize(reader);
    const auto log = std::make_shared<Lines>();
    table.TableLogger.AddTarget(log);

    // "8" is column 4 of the first row, "35" column 17 of the second.
    EXPECT_EQ(table.GetI18nByID("play")->en, "8");
    EXPECT_EQ(table.GetI18nByID("quit")->zh_ch, "35");
    // With a default given, the same pointer comes back and nothing is logged, so the lookup of
    // "none" leaves the one line.
    EXPECT_EQ(table.GetI18nByID("other", &table.datas()[0]), &table.datas()[0]);
    EXPECT_EQ(table.GetI18nByID("none"), nullptr);
    EXPECT_THAT(log->lines, ElementsAre("GetI18nByID failed, ID: none"));
}

TEST(I18nConfig, RefusesRepeatedKeysAndEveryTruncation) {
    DataReader repeated(I18nBody("play", "play"));
    EXPECT_THROW(I18nConfig::Deserialize(repeated), engine::ArgumentError);
    for (engine::Bytes bytes = I18nBody("play", "quit"); !bytes.empty();) {
        // Cutting one byte at a time, down to none, puts the break once at each place in the data.
        bytes.pop_back();
        DataReader reader(bytes);
        EXPECT_THROW(I18nConfig::Deserialize(reader), DataBoundError);
    }
}

}  // namespace
