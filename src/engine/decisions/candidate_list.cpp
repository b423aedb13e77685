/*
 * Keeps the listed players as packed 22-byte records in one byte vector, so that sorting moves
 * whole records and needs no separate index. candidateFor builds a Candidate from a list entry,
 * append packs it and at unpacks it, both using the same CandidateLayout offsets. After a sort, a
 * line finds its player again through the stored entry index, not through its position in the
 * list.
 */
#include "engine/decisions/candidate_list.h"

#include <stdexcept>

#include "engine/sort/record_sort.h"
#include "files/byte_fields.h"
#include "league/player_record.h"
#include "league/positions.h"

namespace zandrel {

using namespace CandidateLayout;

void CandidateList::append(const Candidate& candidate) {
    std::uint8_t r[kSize] = {};
    writeInt16(r + kEntryOffset, candidate.entry);
    for (std::size_t k = 0; k < candidate.ratings.size(); ++k)
        writeInt16(r + kRatingsOffset + 2 * k, candidate.ratings[k]);
    writeInt16(r + kPositionOffset, candidate.position);
    writeInt16(r + kScoreOffset, candidate.profileScore);
    bytes_.insert(bytes_.end(), r, r + kSize);
}

Candidate CandidateList::at(int i) const {
    if (i < 1 || i > size()) throw std::out_of_range("CandidateList entry");
    const std::uint8_t* r = bytes_.data() + static_cast<std::size_t>(i - 1) * kSize;
    Candidate c;
    c.entry = readInt16(r + kEntryOffset);
    for (std::size_t k = 0; k < c.ratings.size(); ++k)
        c.ratings[k] = readInt16(r + kRatingsOffset + 2 * k);
    c.position = readInt16(r + kPositionOffset);
    c.profileScore = readInt16(r + kScoreOffset);
    return c;
}

void CandidateList::sortByRating(int attribute) {
    if (attribute < 1 || attribute > kAttributeCount)
        throw std::out_of_range("CandidateList: attribute " + std::to_string(attribute));
    // The key offset selects the rating inside each record: attribute 3 gives 2 + 2 * 2 = byte 6.
    sortRecords(bytes_.data(), static_cast<std::size_t>(size()), true, kSize,
                kRatingsOffset + 2 * static_cast<std::size_t>(attribute - 1), SortKey::Int16);
}

void CandidateList::sortByProfileScore() {
    sortRecords(bytes_.data(), static_cast<std::size_t>(size()), true, kSize, kScoreOffset,
                SortKey::Int16);
}

std::int16_t profileScore(const DraftProfile& profile, std::int16_t positionCode,
                          const std::array<std::uint8_t, 8>& ratings) {
    const int group = positionGroup(positionCode);
    if (group == 0) return 0;
    int sum = 0;
    // Codes outside 1..8 add nothing. Keys naming ratings 60, 60 again and 50 give 170; eight keys
    // of at most 255 reach 2040, well within int16.
    for (int k = 1; k <= ProfileLayout::kKeyCount; ++k) {
        const int code = profile.key(group, k);
        if (code >= 1 && code <= kAttributeCount)
            sum += ratings[static_cast<std::size_t>(code - 1)];
    }
    return static_cast<std::int16_t>(sum);
}

std::string candidateName(const EvalListEntry& entry) {
    return std::string(1, entry.initial) + ". " + entry.surname;
}

Candidate candidateFor(const EvalListEntry& entry, int entryIndex, const DraftProfile& profile) {
    Candidate c;
    c.entry = static_cast<std::int16_t>(entryIndex);
    for (std::size_t k = 0; k < c.ratings.size(); ++k) c.ratings[k] = entry.ratings[k];
    c.position = entry.position;
    c.profileScore = profileScore(profile, entry.position, entry.ratings);
    return c;
}

}  // namespace zandrel
