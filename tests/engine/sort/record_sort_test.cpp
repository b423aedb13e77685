#include "engine/sort/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zandrel {

namespace {

// Records of 12 bytes: a name byte at 0, a filler byte at 1 that must travel
// with its record, the key from offset 2.
constexpr std::size_t kSize = 12;
constexpr std::size_t kKeyOffset = 2;

struct KeyKind {
    SortKey type;
    const char* label;
};

const KeyKind kKinds[] = {{SortKey::Text, "Text"},
                          {SortKey::Int16, "Int16"},
                          {SortKey::Int32, "Int32"},
                          {SortKey::Single, "Single"},
                          {SortKey::Double, "Double"}};

void storeKey(std::uint8_t* at, SortKey type, double value) {
    auto storeLe = [&](auto v) {
        std::uint8_t raw[sizeof v];
        std::memcpy(raw, &v, sizeof v);  // the test hosts are little-endian
        std::memcpy(at, raw, sizeof v);
    };
    switch (type) {
        case SortKey::Text:
            // Two bytes, big-endian, so byte order equals numeric order for
            // the small non-negative keys used with text.
            at[0] = static_cast<std::uint8_t>(static_cast<int>(value) >> 8);
            at[1] = static_cast<std::uint8_t>(static_cast<int>(value) & 0xFF);
            break;
        case SortKey::Int16:
            storeLe(static_cast<std::int16_t>(value));
            break;
        case SortKey::Int32:
            storeLe(static_cast<std::int32_t>(value));
            break;
        case SortKey::Single:
            storeLe(static_cast<float>(value));
            break;
        case SortKey::Double:
            storeLe(value);
            break;
    }
}

std::vector<std::uint8_t> makeRecords(SortKey type, const std::vector<double>& keys,
                                      const std::string& names) {
    std::vector<std::uint8_t> records(keys.size() * kSize, 0xEE);
    for (std::size_t n = 0; n < keys.size(); ++n) {
        records[n * kSize] = static_cast<std::uint8_t>(names[n]);
        records[n * kSize + 1] = static_cast<std::uint8_t>(names[n] ^ 0x5A);
        storeKey(records.data() + n * kSize + kKeyOffset, type, keys[n]);
    }
    return records;
}

std::string namesOf(const std::vector<std::uint8_t>& records) {
    std::string names;
    for (std::size_t n = 0; n < records.size() / kSize; ++n) {
        EXPECT_EQ(records[n * kSize + 1], records[n * kSize] ^ 0x5A) << "record torn at " << n;
        names += static_cast<char>(records[n * kSize]);
    }
    return names;
}

std::string sorted(SortKey type, const std::vector<double>& keys, const std::string& names,
                   bool descending) {
    auto records = makeRecords(type, keys, names);
    sortRecords(records.data(), keys.size(), descending, kSize, kKeyOffset, type, 2);
    return namesOf(records);
}

struct OrderCase {
    std::vector<double> keys;
    std::string names;
    bool descending;
    std::string expected;
};

// The order equal keys are left in decides between equally rated players, so
// these exact outcomes matter, for every key type.
TEST(RecordSort, LeavesRecordsInTheOrderOfItsPartitionSteps) {
    const OrderCase cases[] = {
        {{5, 5}, "ab", false, "ba"},
        {{5, 5, 5}, "abc", false, "cba"},
        {{5, 5, 5, 5}, "abcd", false, "cdab"},
        {{3, 1, 2, 1}, "cybw", false, "wybc"},
        {{5, 5}, "ab", true, "ba"},
        {{5, 5, 5}, "abc", true, "cba"},
        {{5, 5, 5, 5}, "abcd", true, "cdab"},
        {{3, 1, 2, 1}, "cybw", true, "cbwy"},
        {{1, 2, 3, 4, 5, 6}, "abcdef", true, "fedcba"},
        {{6, 5, 4, 3, 2, 1}, "abcdef", false, "fedcba"},
    };
    for (const auto& kind : kKinds) {
        for (const auto& c : cases) {
            EXPECT_EQ(sorted(kind.type, c.keys, c.names, c.descending), c.expected)
                << kind.label << (c.descending ? " descending " : " ascending ") << c.names;
        }
    }
}

TEST(RecordSort, CountsOfZeroAndOneLeaveTheArrayAlone) {
    auto records = makeRecords(SortKey::Int16, {2, 1}, "ab");
    auto before = records;
    sortRecords(records.data(), 0, false, kSize, kKeyOffset, SortKey::Int16);
    sortRecords(records.data(), 1, false, kSize, kKeyOffset, SortKey::Int16);
    EXPECT_EQ(records, before);
    sortRecords(nullptr, 0, false, kSize, kKeyOffset, SortKey::Int16);
}

TEST(RecordSort, NegativeZeroStandsBeforePositiveZeroAscendingAndAfterDescending) {
    for (SortKey type : {SortKey::Single, SortKey::Double}) {
        EXPECT_EQ(sorted(type, {0.0, -0.0}, "pn", false), "np");
        EXPECT_EQ(sorted(type, {-0.0, 0.0}, "np", false), "np");
        EXPECT_EQ(sorted(type, {-0.0, 0.0}, "np", true), "pn");
        EXPECT_EQ(sorted(type, {0.0, -0.0}, "pn", true), "pn");
        // A zero of either sign still sorts by value among other numbers.
        EXPECT_EQ(sorted(type, {1.0, -0.0, -1.0, 0.0}, "anmp", false), "mnpa");
    }
}

TEST(RecordSort, ComparesEachKeyTypeAsItsOwnKindOfValue) {
    // Signed integers: negatives first, including the most negative value.
    EXPECT_EQ(sorted(SortKey::Int16, {-32768, 32767, -1, 0}, "abcd", false), "acdb");
    EXPECT_EQ(sorted(SortKey::Int32, {-2147483648.0, 2147483647.0, -1, 70000}, "abcd", false),
              "acdb");
    // Reals keep their fractions.
    EXPECT_EQ(sorted(SortKey::Single, {0.25, 0.5, -0.75, 0.125}, "abcd", true), "badc");
    EXPECT_EQ(sorted(SortKey::Double, {1e-300, -1e300, 1e300, 0.5}, "abcd", false), "badc");

    // Text bytes are unsigned, and only keyLength bytes count.
    struct Text {
        std::string key;
        char name;
    };
    std::vector<Text> texts = {{"\x80zz", 'a'}, {"\x7fzz", 'b'}, {"Abz", 'c'}, {"Aba", 'd'}};
    std::vector<std::uint8_t> records(texts.size() * kSize, 0);
    for (std::size_t n = 0; n < texts.size(); ++n) {
        records[n * kSize] = static_cast<std::uint8_t>(texts[n].name);
        records[n * kSize + 1] = static_cast<std::uint8_t>(texts[n].name ^ 0x5A);
        std::memcpy(records.data() + n * kSize + kKeyOffset, texts[n].key.data(), 3);
    }
    auto copy = records;
    sortRecords(records.data(), texts.size(), false, kSize, kKeyOffset, SortKey::Text, 3);
    EXPECT_EQ(namesOf(records), "dcba");
    // With two bytes "Abz" and "Aba" are equal keys.
    sortRecords(copy.data(), texts.size(), false, kSize, kKeyOffset, SortKey::Text, 2);
    EXPECT_EQ(namesOf(copy).substr(2), "ba");
}

TEST(RecordSort, SortsLargeArraysWithoutLosingOrTearingRecords) {
    // Sorted, reversed, all-equal and organ-pipe inputs are where a Hoare
    // partition goes deep; none may exhaust the stack.
    constexpr std::size_t kCount = 8000;
    std::vector<std::vector<std::int32_t>> inputs(4, std::vector<std::int32_t>(kCount));
    std::uint32_t state = 99;
    for (std::size_t n = 0; n < kCount; ++n) {
        inputs[0][n] = static_cast<std::int32_t>(n);
        inputs[1][n] = static_cast<std::int32_t>(kCount - n);
        inputs[2][n] = 7;
        state = state * 1664525u + 1013904223u;
        inputs[3][n] = static_cast<std::int32_t>(n < kCount / 2 ? n : kCount - n) +
                       static_cast<std::int32_t>(state >> 30);
    }
    for (bool descending : {false, true}) {
        for (const auto& keys : inputs) {
            std::vector<std::uint8_t> records(kCount * 8);
            for (std::size_t n = 0; n < kCount; ++n) {
                std::memcpy(records.data() + n * 8, &keys[n], 4);
                auto tag = static_cast<std::uint32_t>(n) ^ static_cast<std::uint32_t>(keys[n]);
                std::memcpy(records.data() + n * 8 + 4, &tag, 4);
            }
            sortRecords(records.data(), kCount, descending, 8, 0, SortKey::Int32);
            std::vector<std::int32_t> out(kCount);
            std::vector<std::uint32_t> positions;
            for (std::size_t n = 0; n < kCount; ++n) {
                std::uint32_t tag;
                std::memcpy(&out[n], records.data() + n * 8, 4);
                std::memcpy(&tag, records.data() + n * 8 + 4, 4);
                positions.push_back(tag ^ static_cast<std::uint32_t>(out[n]));
            }
            auto expected = keys;
            std::sort(expected.begin(), expected.end());
            if (descending) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(out, expected);
            std::sort(positions.begin(), positions.end());
            for (std::size_t n = 0; n < kCount; ++n) ASSERT_EQ(positions[n], n);
        }
    }
}

// Numeric keys are sorted on a dense copy of the keys, a block or a bit mask
// at a time; text keys by the plain partition loop on the records. Both
// must leave equal keys in the same order, so the same keys written as text
// (big-endian, sign bit flipped, so that bytes order as the numbers do) are
// the reference. The cases run from every key distinct to a handful of
// values, over sizes on both sides of the mask and block limits.
TEST(RecordSort, NumericKeysLeaveEqualKeysWhereTheTextSortLeavesThem) {
    // 16 bytes: text key, Int32 key, Single key, the record's own number.
    constexpr std::size_t kRecord = 16;
    auto idsOf = [](const std::vector<std::uint8_t>& records) {
        std::vector<std::uint32_t> ids(records.size() / kRecord);
        for (std::size_t n = 0; n < ids.size(); ++n)
            std::memcpy(&ids[n], records.data() + n * kRecord + 12, 4);
        return ids;
    };
    std::uint32_t state = 2024;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const std::size_t sizes[] = {2,  3,   4,   5,   6,   31,  32,  33,  63,   64,  65,
                                 66, 100, 127, 128, 129, 191, 192, 193, 1260, 4995};
    const std::uint32_t ranges[] = {1, 2, 3, 7, 50, 1000, 1u << 24};
    for (std::size_t count : sizes) {
        for (std::uint32_t range : ranges) {
            for (int round = 0; round < 4; ++round) {
                std::vector<std::uint8_t> records(count * kRecord);
                for (std::size_t n = 0; n < count; ++n) {
                    // Some runs start sorted, reversed or sorted with the
                    // least key moved to the end, where a partition finds
                    // nothing to exchange for a long way.
                    const std::size_t ordered[] = {0, n / 3, count - n, (n + 1) % count};
                    const auto raw =
                        static_cast<std::int32_t>((round == 0 ? next() : ordered[round]) % range);
                    const std::int32_t value = raw - static_cast<std::int32_t>(range / 2);
                    std::uint8_t* at = records.data() + n * kRecord;
                    const std::uint32_t flipped = static_cast<std::uint32_t>(value) ^ 0x80000000u;
                    for (int b = 0; b < 4; ++b)
                        at[b] = static_cast<std::uint8_t>(flipped >> (8 * (3 - b)));
                    std::memcpy(at + 4, &value, 4);
                    const auto single = static_cast<float>(value);
                    std::memcpy(at + 8, &single, 4);
                    const auto id = static_cast<std::uint32_t>(n);
                    std::memcpy(at + 12, &id, 4);
                }
                for (bool descending : {false, true}) {
                    auto byText = records;
                    sortRecords(byText.data(), count, descending, kRecord, 0, SortKey::Text, 4);
                    const auto expected = idsOf(byText);
                    for (auto [type, offset] :
                         {std::pair{SortKey::Int32, 4}, std::pair{SortKey::Single, 8}}) {
                        auto byNumber = records;
                        sortRecords(byNumber.data(), count, descending, kRecord,
                                    static_cast<std::size_t>(offset), type);
                        ASSERT_EQ(idsOf(byNumber), expected)
                            << count << " records, " << range << " values, round " << round
                            << (descending ? ", descending" : ", ascending");
                    }
                }
            }
        }
    }
}

// Every way five keys can compare, equal keys included (each key one of
// five values), sorted by number as by text: the table of five-record parts
// against the plain loop.
TEST(RecordSort, EveryPatternOfFiveKeysSortsAsTheTextSort) {
    for (int code = 0; code < 5 * 5 * 5 * 5 * 5; ++code) {
        std::uint8_t byText[5 * 5];
        std::uint8_t byNumber[5 * 8];
        for (int k = 0, c = code; k < 5; ++k, c /= 5) {
            byText[5 * k] = static_cast<std::uint8_t>(c % 5);
            byText[5 * k + 1] = static_cast<std::uint8_t>(k);
            const std::int32_t key = c % 5 - 2;
            const std::int32_t id = k;
            std::memcpy(byNumber + 8 * k, &key, 4);
            std::memcpy(byNumber + 8 * k + 4, &id, 4);
        }
        for (bool descending : {false, true}) {
            std::uint8_t text[sizeof byText];
            std::uint8_t number[sizeof byNumber];
            std::memcpy(text, byText, sizeof text);
            std::memcpy(number, byNumber, sizeof number);
            sortRecords(text, 5, descending, 5, 0, SortKey::Text, 1);
            sortRecords(number, 5, descending, 8, 0, SortKey::Int32);
            for (int k = 0; k < 5; ++k) {
                std::int32_t id = 0;
                std::memcpy(&id, number + 8 * k + 4, 4);
                ASSERT_EQ(id, text[5 * k + 1]) << "keys " << code << " (base 5), place " << k
                                               << (descending ? ", descending" : ", ascending");
            }
        }
    }
}

TEST(RecordSort, RefusesAKeyThatDoesNotFitInTheRecord) {
    std::vector<std::uint8_t> records(2 * 4);
    EXPECT_THROW(sortRecords(records.data(), 2, false, 4, 1, SortKey::Single),
                 std::invalid_argument);
    EXPECT_THROW(sortRecords(records.data(), 2, false, 4, 0, SortKey::Text, 5),
                 std::invalid_argument);
}

}  // namespace

}  // namespace zandrel
