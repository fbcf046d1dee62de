// Runs a fuzz target where libFuzzer is not available: first every file of
// the seed folder given as the first argument (a missing folder has no
// seeds), then a few thousand inputs made from the seeds by deterministic
// mutations (bit flips, byte changes, insertions, deletions, repeats,
// splices). The same binary always tries the same inputs. Exits 0 unless
// the target crashes; under the sanitizers of the Debug build that includes
// every memory error and undefined behaviour they detect.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kDerivedInputs = 4000;
constexpr size_t kMaxInputSize = 4096;

// splitmix64: a small generator of our own, so the inputs do not depend on
// the standard library's distributions.
struct Generator {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

// Bytes that mean something to the parsers under test.
constexpr char kInteresting[] = "\0\xff\x7f\x80\"\\;=+-./0123456789eE[]{}:,AZaz \n\t\xc3\xa9";

void Run(const std::string& input) {
    // An exact-size heap copy, so that a read past the end is caught.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[input.size()]);
    std::memcpy(copy.get(), input.data(), input.size());
    LLVMFuzzerTestOneInput(copy.get(), input.size());
}

void Mutate(std::string& input, const std::vector<std::string>& seeds, Generator& g) {
    switch (g.Below(6)) {
        case 0:  // flip a bit
            if (!input.empty()) input[g.Below(input.size())] ^= static_cast<char>(1 << g.Below(8));
            break;
        case 1:  // replace a byte
            if (!input.empty()) input[g.Below(input.size())] = kInteresting[g.Below(sizeof kInteresting - 1)];
            break;
        case 2: {  // insert a few bytes
            const size_t count = 1 + g.Below(4);
            for (size_t i = 0; i < count; ++i) {
                const char c = g.Below(2) ? kInteresting[g.Below(sizeof kInteresting - 1)]
                                          : static_cast<char>(g.Below(256));
                input.insert(input.begin() + static_cast<long>(g.Below(input.size() + 1)), c);
            }
            break;
        }
        case 3:  // erase a range
            if (!input.empty()) {
                const size_t at = g.Below(input.size());
                input.erase(at, 1 + g.Below(std::min<size_t>(input.size() - at, 16)));
            }
            break;
        case 4:  // repeat a range somewhere
            if (!input.empty()) {
                const size_t at = g.Below(input.size());
                const std::string part = input.substr(at, 1 + g.Below(32));
                const size_t times = 1 + g.Below(8);
                for (size_t i = 0; i < times; ++i) input.insert(g.Below(input.size() + 1), part);
            }
            break;
        default: {  // splice with another seed
            const std::string& other = seeds[g.Below(seeds.size())];
            input = input.substr(0, g.Below(input.size() + 1)) + other.substr(g.Below(other.size() + 1));
            break;
        }
    }
    if (input.size() > kMaxInputSize) input.resize(kMaxInputSize);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    if (argc > 1) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    for (const std::string& seed : seeds) Run(seed);
    const size_t seedCount = seeds.size();
    if (seeds.empty()) seeds.emplace_back();

    Generator g{0x7417'7043'0000'0001ull};
    for (int i = 0; i < kDerivedInputs; ++i) {
        std::string input = seeds[g.Below(seeds.size())];
        const size_t mutations = 1 + g.Below(6);
        for (size_t m = 0; m < mutations; ++m) Mutate(input, seeds, g);
        Run(input);
    }
    std::printf("%zu seeds and %d derived inputs ran without a crash\n", seedCount, kDerivedInputs);
    return 0;
}
