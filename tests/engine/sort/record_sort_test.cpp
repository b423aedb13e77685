#include "engine/sort/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/sort/reference_sort.h"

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

// The keys of one input: random over a range of values, or one of the
// shapes where a partition is easy to get wrong (long runs with nothing to
// exchange, every key equal, a middle pivot that is always the least).
std::vector<std::int64_t> shapedKeys(int shape, std::size_t count, std::int64_t range,
                                     std::uint32_t& state) {
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    std::vector<std::int64_t> keys(count);
    const auto n64 = static_cast<std::int64_t>(count);
    for (std::size_t n = 0; n < count; ++n) {
        const auto k = static_cast<std::int64_t>(n);
        switch (shape) {
            case 0:  // random
                keys[n] = static_cast<std::int64_t>(next() % static_cast<std::uint32_t>(range));
                break;
            case 1:  // sorted
                keys[n] = k * range / n64;
                break;
            case 2:  // reversed
                keys[n] = (n64 - k) * range / n64;
                break;
            case 3:  // all equal
                keys[n] = range / 2;
                break;
            case 4:  // organ pipe
                keys[n] = (k < n64 / 2 ? k : n64 - k) % range;
                break;
            case 5:  // sawtooth
                keys[n] = k % 7 % range;
                break;
            case 6:  // sorted, the least moved to the end
                keys[n] = (k + 1) % n64 * range / n64;
                break;
            default:  // two values alternating
                keys[n] = k % 2 * (range - 1);
                break;
        }
    }
    if (shape == 8) {
        // The middle of every part the least of it: the pivot the partition
        // takes is as bad as it can be, part after part.
        std::vector<std::size_t> places(count);
        for (std::size_t n = 0; n < count; ++n) places[n] = n;
        for (std::size_t lo = 0, hi = count; lo + 1 < hi; ++lo) {
            const std::size_t mid = lo + (hi - 1 - lo) / 2;
            std::swap(places[lo], places[mid]);
        }
        for (std::size_t n = 0; n < count; ++n)
            keys[places[n]] = static_cast<std::int64_t>(n) % range;
    }
    return keys;
}

// The fast sort against the plain loop it stands for, record for record and
// byte for byte: every key type it sorts its own way (text and doubles take
// the plain loop), sizes on both sides of the table, mask and block limits,
// random keys over ranges from one value to millions and the shapes above,
// both directions.
TEST(RecordSort, LeavesEveryRecordWhereThePlainLoopLeavesIt) {
    // 24 bytes: the key at 4, the record's own number at 0 and its copy at
    // 16, which must travel with it.
    constexpr std::size_t kRecord = 24;
    const std::size_t sizes[] = {2,  3,  4,   5,   6,   7,   31,  32,  33,   63,  64,
                                 65, 66, 127, 128, 129, 191, 192, 193, 1260, 4995};
    const std::int64_t ranges[] = {1, 2, 3, 50, 1000, 1 << 24};
    std::uint32_t state = 77;
    int compared = 0;
    for (const auto& kind : kKinds) {
        if (kind.type == SortKey::Text || kind.type == SortKey::Double) continue;
        for (std::size_t count : sizes) {
            for (std::int64_t range : ranges) {
                for (int shape = 0; shape <= 8; ++shape) {
                    if (count > 200 && shape != 0 && range != 1000) continue;
                    const auto keys = shapedKeys(shape, count, range, state);
                    std::vector<std::uint8_t> records(count * kRecord);
                    for (std::size_t n = 0; n < count; ++n) {
                        std::uint8_t* at = records.data() + n * kRecord;
                        const auto id = static_cast<std::uint32_t>(n);
                        std::memcpy(at, &id, 4);
                        std::memcpy(at + 16, &id, 4);
                        const std::int64_t centred = keys[n] - range / 2;
                        if (kind.type == SortKey::Int16) {
                            const auto v = static_cast<std::int16_t>(centred % 32768);
                            std::memcpy(at + 4, &v, 2);
                        } else if (kind.type == SortKey::Int32) {
                            const auto v = static_cast<std::int32_t>(centred);
                            std::memcpy(at + 4, &v, 4);
                        } else {
                            // Quarters, and zeros of both signs where the key is 0.
                            float v = static_cast<float>(centred) / 4.0f;
                            if (centred == 0 && n % 2 == 1) v = -0.0f;
                            std::memcpy(at + 4, &v, 4);
                        }
                    }
                    for (bool descending : {false, true}) {
                        auto fast = records;
                        auto plain = records;
                        sortRecords(fast.data(), count, descending, kRecord, 4, kind.type, 4);
                        referenceSortRecords(plain.data(), count, descending, kRecord, 4, kind.type,
                                             4);
                        ASSERT_EQ(fast, plain)
                            << kind.label << ", " << count << " records, range " << range
                            << ", shape " << shape << (descending ? ", descending" : "");
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 2000);
}

// Keys no draft makes but a file can hold: NaN (which compares neither way,
// so only the plain loop gives its order), infinities, the extremes of each
// width.
TEST(RecordSort, OddKeysLeaveTheRecordsWhereThePlainLoopLeavesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> singles = {
        {1.0f, nan, -1.0f, 0.0f, nan, 2.0f},
        {inf, -inf, 0.0f, -0.0f, 3.5f, -inf, inf},
        {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
         std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& keys : singles) {
        for (bool descending : {false, true}) {
            std::vector<std::uint8_t> fast(keys.size() * 8), plain;
            for (std::size_t n = 0; n < keys.size(); ++n) {
                std::memcpy(fast.data() + n * 8, &keys[n], 4);
                const auto id = static_cast<std::uint32_t>(n);
                std::memcpy(fast.data() + n * 8 + 4, &id, 4);
            }
            plain = fast;
            sortRecords(fast.data(), keys.size(), descending, 8, 0, SortKey::Single);
            referenceSortRecords(plain.data(), keys.size(), descending, 8, 0, SortKey::Single);
            EXPECT_EQ(fast, plain);
            std::vector<std::uint32_t> fastOrder(keys.size()), plainOrder(keys.size());
            sortOrderOfSingles(keys.data(), keys.size(), descending, fastOrder.data());
            referenceOrderOfSingles(keys.data(), keys.size(), descending, plainOrder.data());
            EXPECT_EQ(fastOrder, plainOrder);
        }
    }
    for (SortKey type : {SortKey::Int16, SortKey::Int32}) {
        const std::vector<std::int32_t> keys = {type == SortKey::Int16 ? -32768 : INT32_MIN,
                                                type == SortKey::Int16 ? 32767 : INT32_MAX,
                                                0,
                                                -1,
                                                1,
                                                type == SortKey::Int16 ? -32768 : INT32_MIN};
        for (bool descending : {false, true}) {
            std::vector<std::uint8_t> fast(keys.size() * 8), plain;
            for (std::size_t n = 0; n < keys.size(); ++n) {
                if (type == SortKey::Int16) {
                    const auto v = static_cast<std::int16_t>(keys[n]);
                    std::memcpy(fast.data() + n * 8, &v, 2);
                } else {
                    std::memcpy(fast.data() + n * 8, &keys[n], 4);
                }
                fast[n * 8 + 4] = static_cast<std::uint8_t>(n);
            }
            plain = fast;
            sortRecords(fast.data(), keys.size(), descending, 8, 0, type);
            referenceSortRecords(plain.data(), keys.size(), descending, 8, 0, type);
            EXPECT_EQ(fast, plain);
        }
    }
}

// The evaluation's sort of a team's scores: the order of the keys against
// the plain loop's, on scores as a pass makes them (many equal, many
// distinct) and on the shapes above.
TEST(RecordSort, TheOrderOfSinglesIsThePlainLoopsOrder) {
    std::uint32_t state = 5;
    for (std::size_t count : {2u, 5u, 6u, 64u, 65u, 200u, 1260u, 4995u}) {
        for (int shape = 0; shape <= 8; ++shape) {
            const auto keys = shapedKeys(shape, count, 4001, state);
            std::vector<float> scores(count);
            for (std::size_t n = 0; n < count; ++n)
                scores[n] = static_cast<float>(keys[n] - 2000) / 500.0f;
            for (bool descending : {false, true}) {
                std::vector<std::uint32_t> fast(count), plain(count);
                sortOrderOfSingles(scores.data(), count, descending, fast.data());
                referenceOrderOfSingles(scores.data(), count, descending, plain.data());
                ASSERT_EQ(fast, plain) << count << " keys, shape " << shape;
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
