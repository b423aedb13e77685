// The record fields as the files lay them out: little-endian whatever the
// machine, signed values in two's complement, reals as IEEE bits.
#include "files/byte_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace zandrel {

namespace {

TEST(ByteFields, Int16ReadsAndWritesTheFilesByteOrder) {
    struct Case {
        std::array<std::uint8_t, 2> bytes;
        std::int16_t value;
    };
    for (const Case& c : {Case{{0x01, 0x00}, 1}, Case{{0x00, 0x01}, 256}, Case{{0xFE, 0xFF}, -2},
                          Case{{0xFF, 0x7F}, 32767}, Case{{0x00, 0x80}, -32768}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(readInt16(c.bytes.data()), c.value);
        std::array<std::uint8_t, 2> written{};
        writeInt16(written.data(), c.value);
        EXPECT_EQ(written, c.bytes);
    }
}

TEST(ByteFields, Int32SingleAndDoubleRead) {
    const std::array<std::uint8_t, 4> int32 = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(readInt32(int32.data()), 0x12345678);
    const std::array<std::uint8_t, 4> minusOne = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(readInt32(minusOne.data()), -1);
    // 1.5f is 0x3FC00000; -0.0f keeps its sign bit.
    const std::array<std::uint8_t, 4> single = {0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(readSingle(single.data()), 1.5f);
    std::array<std::uint8_t, 4> written{};
    writeSingle(written.data(), -0.0f);
    EXPECT_EQ(written, (std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0x80}));
    EXPECT_TRUE(std::signbit(readSingle(written.data())));
    // -2.5 is 0xC004000000000000.
    const std::array<std::uint8_t, 8> real = {0, 0, 0, 0, 0, 0, 0x04, 0xC0};
    EXPECT_EQ(readDouble(real.data()), -2.5);
}

}  // namespace

}  // namespace zandrel
