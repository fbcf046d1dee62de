/*
 * Writes piece traces as CSV text and reads them back. Both directions use the same two name
 * tables, so a listed origin or exit survives the round trip, while times keep three decimals. The
 * reader checks the header, then each line field by field, and gives up at the first bad one with
 * a message naming the line, returning no traces rather than part of them.
 */
#include "economy/PieceTrace.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
// The size is written out: a new row needs a higher count to compile, and a count above the rows
// would add entries with an empty name, which an empty field would then match.
constexpr std::array<std::pair<PieceOrigin, std::string_view>, 9> kOrigins = {{
    {PieceOrigin::Tap, "tap"},
    {PieceOrigin::CashPrize, "cash_prize"},
    {PieceOrigin::CoinPrize, "coin_prize"},
    {PieceOrigin::Fruit, "fruit"},
    {PieceOrigin::SuperShake, "super_shake"},
    {PieceOrigin::BigCoin, "big_coin"},
    {PieceOrigin::Layout, "layout"},
    {PieceOrigin::Restored, "restored"},
    {PieceOrigin::Placed, "placed"},
}};
constexpr std::array<std::pair<PieceExit, std::string_view>, 5> kExits = {{
    {PieceExit::Board, "board"},
    {PieceExit::Box, "box"},
    {PieceExit::Ledge, "ledge"},
    {PieceExit::Side, "side"},
    {PieceExit::Cleared, "cleared"},
}};

template <class T, size_t N>
std::string_view NameOf(const std::array<std::pair<T, std::string_view>, N>& table, T value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // A value with no row is written as "?", which ValueOf does not find, so the reader refuses
    // that line.
    return "?";
}

template <class T, size_t N>
std::optional<T> ValueOf(const std::array<std::pair<T, std::string_view>, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}
}  // namespace

std::string_view PieceOriginName(PieceOrigin origin) { return NameOf(kOrigins, origin); }
std::string_view PieceExitName(PieceExit exit) { return NameOf(kExits, exit); }
std::optional<PieceOrigin> ParsePieceOrigin(std::string_view name) { return ValueOf(kOrigins, name); }
std::optional<PieceExit> ParsePieceExit(std::string_view name) { return ValueOf(kExits, name); }

namespace {
// The reader compares this text exactly. A changed column also means changing the format string in
// PieceTracesCsv and the field count and indexes in ParsePieceTracesCsv.
constexpr std::string_view kHeader = "kind,origin,born,left,exit";

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    // The rest after the last comma is a field even when empty: "a,b," gives three fields and an
    // empty line gives one. Quotes have no special meaning.
    fields.push_back(line.substr(start));
    return fields;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "12x" converts to 12 but stops at the x. Leading
    // spaces and a plus sign are refused by from_chars itself.
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string PieceTracesCsv(const std::vector<PieceTrace>& traces) {
    std::string text(kHeader);
    text += "\n";
    char line[160];
    for (const PieceTrace& t : traces) {
        // A string_view need not end in a null character, so each name is passed with its length,
        // which %.*s expects as an int. Both times round the same way, so left cannot drop below
        // born in the text when it was not below before.
        std::snprintf(line, sizeof line, "%d,%.*s,%.3f,%.3f,%.*s\n", t.kind,
                      static_cast<int>(PieceOriginName(t.origin).size()), PieceOriginName(t.origin).data(), t.born,
                      t.left, static_cast<int>(PieceExitName(t.exit).size()), PieceExitName(t.exit).data());
        text += line;
    }
    return text;
}

std::optional<std::vector<PieceTrace>> ParsePieceTracesCsv(std::string_view text, std::string& error) {
    std::vector<PieceTrace> traces;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line break runs to the end of the text; start then lies past the
        // end and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Accepts files with Windows line ends, whose header would otherwise fail the exact
        // comparison.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            if (line != kHeader) {
                error = "line 1: the header is not " + std::string(kHeader);
                return std::nullopt;
            }
            continue;
        }
        // Blank lines are skipped after being counted, so the numbers in messages still match the
        // file. A blank first line has already failed as a header.
        if (line.empty()) continue;
        const std::vector<std::string_view> f = SplitFields(line);
        PieceTrace t;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (f.size() != 5) return fail("5 fields expected, not " + std::to_string(f.size()));
        if (!ParseNumber(f[0], t.kind)) return fail("kind " + std::string(f[0]) + " is not a whole number");
        const std::optional<PieceOrigin> origin = ParsePieceOrigin(f[1]);
        if (!origin) return fail("unknown origin " + std::string(f[1]));
        t.origin = *origin;
        // from_chars also reads "inf" and "nan", hence the finite check; a NaN would slip through
        // the comparison of left with born, which is false for it.
        if (!ParseNumber(f[2], t.born) || !std::isfinite(t.born)) return fail("born " + std::string(f[2]) + " is not a time");
        if (!ParseNumber(f[3], t.left) || !std::isfinite(t.left) || t.left < t.born)
            return fail("left " + std::string(f[3]) + " is not a time at or after born");
        const std::optional<PieceExit> exit = ParsePieceExit(f[4]);
        if (!exit) return fail("unknown exit " + std::string(f[4]));
        t.exit = *exit;
        traces.push_back(t);
    }
    // Only empty text gets here with a count of 0; a header alone is valid and gives an empty
    // list.
    if (lineNumber == 0) {
        error = "empty: no header";
        return std::nullopt;
    }
    return traces;
}
