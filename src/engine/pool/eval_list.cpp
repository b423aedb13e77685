/*
 * Packs what the evaluation screen shows of each player into 26-byte records laid end to end in
 * one byte vector, and unpacks them again. append writes the fields at the layout's offsets, and
 * entry and find read them back from the same offsets, so records may be exchanged whole between
 * calls without harm.
 */
#include "engine/pool/eval_list.h"

#include <algorithm>
#include <stdexcept>

#include "files/byte_fields.h"

namespace zandrel {

using namespace EvalListLayout;

void EvalList::append(const PlayerRecord& record, std::int16_t player) {
    std::uint8_t r[kSize] = {};
    r[kInitialOffset] = static_cast<std::uint8_t>(listInitial(record));
    const std::string surname = listSurname(record);
    // The surname always fills its 12 bytes: a longer one is cut and a 5-letter one gets 7 blanks,
    // so no byte of the text sort key is left at zero.
    for (int i = 0; i < kSurnameSize; ++i) {
        r[kSurnameOffset + i] =
            static_cast<std::uint8_t>(i < static_cast<int>(surname.size()) ? surname[i] : ' ');
    }
    writeInt16(r + kPositionOffset, record.positionCode());
    for (int a = 1; a <= kAttributeCount; ++a) r[kRatingsOffset + a - 1] = record.actual(a);
    writeInt16(r + kPlayerOffset, player);
    r[kYearsOffset] = record.years();
    bytes_.insert(bytes_.end(), r, r + kSize);
}

void EvalList::clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
}

EvalListEntry EvalList::entry(int i) const {
    if (i < 1 || i > size()) throw std::out_of_range("EvalList entry");
    const std::uint8_t* r = bytes_.data() + static_cast<std::size_t>(i - 1) * kSize;
    EvalListEntry e;
    e.initial = static_cast<char>(r[kInitialOffset]);
    e.surname.assign(reinterpret_cast<const char*>(r + kSurnameOffset), kSurnameSize);
    e.position = readInt16(r + kPositionOffset);
    std::copy(r + kRatingsOffset, r + kRatingsOffset + 8, e.ratings.begin());
    e.player = readInt16(r + kPlayerOffset);
    e.years = r[kYearsOffset];
    return e;
}

// Walks the records as they stand now, so the result holds only until the next sort. For a player
// listed twice it is whichever entry currently comes first.
int EvalList::find(int player) const {
    for (int i = 1; i <= size(); ++i) {
        const std::uint8_t* r = bytes_.data() + static_cast<std::size_t>(i - 1) * kSize;
        if (readInt16(r + kPlayerOffset) == player) return i;
    }
    return 0;
}

}  // namespace zandrel
