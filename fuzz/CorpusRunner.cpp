// Runs a fuzz target once over every file of the directories (and files)
// named on the command line, in name order: the test command's run over the
// seed corpus and the inputs of every fault found. Built in place of
// libFuzzer's driver when the targets are not built for fuzzing; one runner
// holds every target.
//
//     fuzz_runner <target> <directory or file>...
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzHarness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::vector<std::filesystem::path> Inputs(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (!std::filesystem::is_directory(arg, ec)) {
            inputs.push_back(arg);
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(arg, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    const zlxfuzz::Entry* target = argc > 1 ? zlxfuzz::FindEntry(argv[1]) : nullptr;
    if (!target) {
        zlxfuzz::PrintTargets("usage: fuzz_runner <target> <directory or file>...");
        return 2;
    }
    const std::vector<std::filesystem::path> inputs = Inputs(argc, argv);
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs: name the corpus directories or files\n");
        return 2;
    }
    target->Initialize(&argc, &argv);
    for (const std::filesystem::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 2;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", path.c_str());
        target->TestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("ran %zu inputs\n", inputs.size());
    return 0;
}
