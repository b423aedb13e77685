#include "protocol/pick_json.h"

#include <string_view>
#include <type_traits>

#include "engine/outputs/picks_csv.h"
#include "text/cp437.h"
#include "text/number_format.h"

namespace zandrel {

// ordered_json keeps keys in the order written: a pick's in the columns' order.
using Json = nlohmann::ordered_json;

// Through its shortest decimal, so a single-precision value shows as written
// ("0.1") rather than as the double it widens to.
double jsonNumberOf(float value) { return std::stod(shortestText(value)); }

Json draftPickJson(const DraftPick& pick) {
    const std::vector<std::string>& columns = picksCsvColumns();
    Json object = Json::object();
    std::size_t column = 0;
    forEachPicksCsvField(pick, [&](auto value) {
        const std::string& name = columns[column++];
        using Field = decltype(value);
        if constexpr (std::is_same_v<Field, float>)
            object[name] = jsonNumberOf(value);
        else if constexpr (std::is_same_v<Field, std::string_view>)
            object[name] = cp437ToUtf8(value);
        else
            object[name] = value;  // a number, or the program's own word
    });
    return object;
}

}  // namespace zandrel
