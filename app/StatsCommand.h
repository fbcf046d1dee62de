// `tilt-tower stats`: the statistics and attribution events the sandbox
// company SDK recorded in the data directory (stats.jsonl), one line each,
// newest last, then how many of each event name.
//
//   std::fputs(StatsReport(dataDir).c_str(), stdout);
#pragma once

#include <filesystem>
#include <string>

std::string StatsReport(const std::filesystem::path& dataDir);
