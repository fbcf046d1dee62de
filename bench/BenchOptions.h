// Options of the board benchmarks, taken out of the command line before
// Google Benchmark reads it:
//   --threads N      the engine's worker threads (engine::Jobs), N ≥ 1
//   --no-reference   board_bench: leave out the reference world (for profiling)
//
//   int main(int argc, char** argv) {
//       const benchopts::Options options = benchopts::Parse(argc, argv);
//       ...
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace benchopts {

struct Options {
    std::optional<int> threads;  // none: each benchmark's own choice
    bool reference = true;
};

inline Options Parse(int& argc, char** argv) {
    Options options;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads" && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n < 1) {
                std::fprintf(stderr, "--threads takes a number of 1 or more, not %s\n", argv[i]);
                std::exit(2);
            }
            options.threads = n;
        } else if (a == "--no-reference") {
            options.reference = false;
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    return options;
}

}  // namespace benchopts
