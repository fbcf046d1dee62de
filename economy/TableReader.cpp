/*
 * Reads typed fields out of a JSON table while keeping only the first error. Both constructors
 * leave either an array in rows_ or a message in error_, and an empty error_ is what ok() means.
 * Int, Float and IntList fetch through Field, which does nothing once an error is set, so a caller
 * can read a whole table and check ok() at the end.
 */
#include "economy/TableReader.h"

#include "economy/DataMgr.h"
#include "platform/Resources.h"

namespace {
// A value's text as a message quotes it, cut short when long.
std::string Quoted(const platform::JsonValue& value) {
    std::string text = value.Text();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return "\"" + text + "\"";
}
}  // namespace

// name_ is used from here on, since the parameter has been moved from.
TableReader::TableReader(std::string name) : name_(std::move(name)) {
    std::string parseError;
    std::optional<platform::JsonValue> doc = DataMgr::LoadTableJsonData(name_, &parseError);
    if (!doc) {
        error_ = name_ + ": " + parseError;
        return;
    }
    rows_ = *doc;
    // rows_ keeps the wrong value, but RowCount() gives 0 and Field refuses to read once error_ is
    // set.
    if (!rows_.IsArray()) error_ = name_ + ": the top level is not an array of rows";
}

TableReader::TableReader(std::string name, std::string_view text) : name_(std::move(name)) {
    platform::JsonParseError parseError;
    std::optional<platform::JsonValue> doc = platform::ParseJson(text, &parseError);
    if (!doc) {
        error_ = name_ + ": not JSON: " + parseError.Text();
        return;
    }
    rows_ = *doc;
    if (!rows_.IsArray()) error_ = name_ + ": the top level is not an array of rows";
}

void TableReader::Fail(size_t row, std::string_view key, std::string_view problem) {
    // Later problems are dropped, so the message names the first cause and not something that
    // followed from it.
    if (!ok()) return;
    error_ = name_ + " row " + std::to_string(row + 1) + ", key \"" + std::string(key) + "\": " + std::string(problem);
}

// Both bounds are inclusive. Equal bounds ask for an exact count: 3 rows with min and max 5 give
// "3 rows, the game needs 5".
void TableReader::RequireRows(size_t min, size_t max) {
    if (!ok()) return;
    size_t count = rows_.Size();
    if (count >= min && count <= max) return;
    error_ = name_ + ": " + std::to_string(count) + (count == 1 ? " row" : " rows") + ", the game needs " +
             (min == max ? std::to_string(min)
              : count < min ? "at least " + std::to_string(min)
                            : "at most " + std::to_string(max));
}

// Every empty result leaves an error behind, so the typed readers can return their default without
// reporting again.
std::optional<platform::JsonValue> TableReader::Field(size_t row, std::string_view key) {
    if (!ok()) return std::nullopt;
    platform::JsonValue value = rows_[row];
    if (!value.IsObject()) {
        error_ = name_ + " row " + std::to_string(row + 1) + ": not an object";
        return std::nullopt;
    }
    std::optional<platform::JsonValue> field = value.Get(key);
    if (!field) Fail(row, key, "missing");
    return field;
}

// A 0 may be a real value or a failure; only ok() tells them apart.
int TableReader::Int(size_t row, std::string_view key) {
    std::optional<platform::JsonValue> field = Field(row, key);
    if (!field) return 0;
    if (std::optional<int> v = DataMgr::GetInt(*field)) return *v;
    Fail(row, key, Quoted(*field) + " is not a 32-bit integer");
    return 0;
}

float TableReader::Float(size_t row, std::string_view key) {
    std::optional<platform::JsonValue> field = Field(row, key);
    if (!field) return 0;
    if (std::optional<float> v = DataMgr::GetFloat(*field)) return *v;
    Fail(row, key, Quoted(*field) + " is not a number");
    return 0;
}

// An empty JSON list is accepted and gives an empty vector with no error. One bad element discards
// the whole list, so no partly read list is returned.
std::vector<int> TableReader::IntList(size_t row, std::string_view key) {
    std::optional<platform::JsonValue> field = Field(row, key);
    if (!field) return {};
    if (!field->IsArray()) {
        Fail(row, key, Quoted(*field) + " is not a list");
        return {};
    }
    std::vector<int> values;
    for (size_t i = 0; i < field->Size(); ++i) {
        platform::JsonValue element = (*field)[i];
        // Nested arrays and objects are refused before GetInt is asked to convert them.
        std::optional<int> v = element.IsArray() || element.IsObject() ? std::nullopt : DataMgr::GetInt(element);
        if (!v) {
            Fail(row, key, "element " + std::to_string(i + 1) + ", " + Quoted(element) + ", is not a 32-bit integer");
            return {};
        }
        values.push_back(*v);
    }
    return values;
}
