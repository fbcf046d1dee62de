// Reads the rows of one board table, the text resource "JsonFile/" + name: a
// JSON array of objects. Each field is read through its text form, so "12"
// and 12 both give 12. The first problem is kept as one message naming the
// table, the row (1-based) and the key; after it every read gives 0.
//
//   TableReader table("DaruDeze_Fruit");
//   std::vector<CFruitWeight> rows;
//   for (size_t row = 0; table.ok() && row < table.RowCount(); ++row)
//       rows.push_back({.id = table.Int(row, "id"), .weight = table.Int(row, "weight")});
//   if (!table.ok()) return table.error();  // DaruDeze_Fruit row 3, key "weight": ...
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

class TableReader {
public:
    // Loads the resource through DataMgr::LoadTableJsonData.
    explicit TableReader(std::string name);
    // Reads a table from text (tests and fuzzing).
    TableReader(std::string name, std::string_view text);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }
    size_t RowCount() const { return ok() ? rows_.Size() : 0; }

    int Int(size_t row, std::string_view key);
    float Float(size_t row, std::string_view key);
    std::vector<int> IntList(size_t row, std::string_view key);

    // Records a problem of a row (first problem wins).
    void Fail(size_t row, std::string_view key, std::string_view problem);
    // Records a problem of the whole table unless it has between min and max rows.
    void RequireRows(size_t min, size_t max);

private:
    void Parse(std::optional<std::string> text);
    std::optional<platform::JsonValue> Field(size_t row, std::string_view key);

    std::string name_;
    platform::JsonValue rows_;
    std::string error_;
};
