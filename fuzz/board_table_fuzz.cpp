// Board tables: reading any text as a table never misbehaves, and a table is
// either read in full or refused with one message that names it.
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/TableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TableReader table("DaruDeze_CoinType", std::string_view(reinterpret_cast<const char*>(data), size));
    size_t rows = 0;
    for (size_t row = 0; table.ok() && row < table.RowCount(); ++row, ++rows) {
        table.Int(row, "id");
        table.Int(row, "type");
        table.Float(row, "value");
        table.IntList(row, "reward_list");
    }
    if (table.ok() != (rows == table.RowCount() && table.error().empty())) __builtin_trap();
    if (!table.ok() && table.error().rfind("DaruDeze_CoinType", 0) != 0) __builtin_trap();
    return 0;
}
