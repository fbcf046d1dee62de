/*
 * Turns the JSON text of a stack layout into checked positions and loads the shipped layouts.
 * Parse stops at the first problem and returns nothing rather than a partial layout, so a layout
 * it returns has at least one position and every position has passed its checks. LoadShipped sends
 * each content file through Parse and logs the ones that fail.
 */
#include "economy/PreCoinData.h"

#include "engine/Debug.h"
#include "platform/Json.h"
#include "platform/Platform.h"

std::optional<PreCoinData> PreCoinData::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PreCoinData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    platform::JsonParseError parseError;
    std::optional<platform::JsonValue> root = platform::ParseJson(text, &parseError);
    if (!root) return fail(parseError.Text());
    std::optional<platform::JsonValue> list = root->Get("list");
    if (!list || !list->IsArray()) return fail("no \"list\" of positions");
    if (list->Size() == 0) return fail("the list of positions is empty");
    PreCoinData layout;
    for (size_t i = 0; i < list->Size(); ++i) {
        const platform::JsonValue pos = (*list)[i];
        const std::string where = "position " + std::to_string(i + 1);
        PreCoinPos p;
        const std::pair<const char*, float*> floats[] = {{"x", &p.x},   {"y", &p.y},   {"z", &p.z},   {"rx", &p.rx},
                                                         {"ry", &p.ry}, {"rz", &p.rz}, {"rw", &p.rw}};
        // Each key is paired with the address of its field in p, so one loop both checks and fills
        // the seven floats.
        for (const auto& [key, field] : floats) {
            std::optional<platform::JsonValue> v = pos.Get(key);
            std::optional<float> f = v ? v->AsFloat() : std::nullopt;
            if (!f) return fail(where + ": \"" + key + "\" is not a number");
            *field = *f;
        }
        std::optional<platform::JsonValue> amount = pos.Get("amount");
        std::optional<int> n = amount ? amount->AsInt() : std::nullopt;
        if (!n || *n < 0 || *n > kMaxStack)
            return fail(where + ": \"amount\" is not a whole number from 0 to " + std::to_string(kMaxStack));
        p.amount = *n;
        // Rotation() normalizes these four numbers, which needs a length above zero.
        if (p.rx == 0 && p.ry == 0 && p.rz == 0 && p.rw == 0) return fail(where + ": the rotation is all zeros");
        layout.list.push_back(p);
    }
    return layout;
}

int PreCoinData::PieceCount() const {
    int total = 0;
    // The base piece is not part of amount, hence the + 1: positions with amounts 2 and 0 make 3 +
    // 1 = 4 pieces.
    for (const PreCoinPos& p : list) total += p.amount + 1;
    return total;
}

std::vector<PreCoinData> PreCoinData::LoadShipped() {
    std::vector<PreCoinData> layouts;
    for (int i = 1; i <= kShippedLayouts; ++i) {
        const std::string path = "Board/PreCoin_" + std::to_string(i);
        std::optional<std::string> text = platform::ContentResources().LoadText(path);
        // Remains the logged reason when the text cannot be loaded; a failed Parse overwrites it.
        std::string error = "missing";
        std::optional<PreCoinData> layout = text ? Parse(*text, &error) : std::nullopt;
        if (layout)
            layouts.push_back(std::move(*layout));
        else
            engine::Debug::LogError("Pre-coin layout " + path + ": " + error);
    }
    // May be shorter than kShippedLayouts, so an index does not give the file number: if PreCoin_1
    // fails, index 0 is PreCoin_2.
    return layouts;
}
