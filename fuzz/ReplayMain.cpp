// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a fuzz target without the fuzzer: runs it once over every file of
// the folders (or the single files) named on the command line, so that the
// normal build checks the seed corpus and every saved reproducer. The first
// argument, the seed corpus, must hold at least one file; a reproducers
// folder that does not exist yet holds none.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> InputsOf(const fs::path& place)
{
    std::vector<fs::path> inputs;
    if (fs::is_regular_file(place))
        inputs.push_back(place);
    else if (fs::is_directory(place))
        for (const auto& entry : fs::directory_iterator(place))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    return inputs;
}

void Run(const fs::path& input)
{
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", input.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS [REPRODUCERS...]\n", argv[0]);
        return 2;
    }
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> inputs = InputsOf(argv[i]);
        if (i == 1 && inputs.empty()) {
            std::fprintf(stderr, "%s: no input in the seed corpus %s\n", argv[0], argv[1]);
            return 1;
        }
        for (const fs::path& input : inputs)
            Run(input);
        count += inputs.size();
    }
    std::fprintf(stderr, "%zu inputs replayed\n", count);
    return 0;
}
