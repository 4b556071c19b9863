// The libFuzzer program that holds every fuzz target: the whole program is
// linked once instead of once per target. Each target is a link to it named
// fuzz_<target>, and the name it is started under chooses the target, so
// that libFuzzer's own arguments (and the commands it starts again, with
// -fork or -jobs) stay as they are.
//
//     fuzz_<target> [libFuzzer options] [corpus directories or files]...
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzHarness.h"

#include <cstdlib>
#include <string_view>

namespace {

const zlxfuzz::Entry* sTarget = nullptr;

const zlxfuzz::Entry* TargetOfProgramName(std::string_view program)
{
    const size_t slash = program.rfind('/');
    if (slash != std::string_view::npos)
        program.remove_prefix(slash + 1);
    constexpr std::string_view prefix = "fuzz_";
    if (!program.starts_with(prefix))
        return nullptr;
    return zlxfuzz::FindEntry(program.substr(prefix.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    sTarget = *argc > 0 ? TargetOfProgramName((*argv)[0]) : nullptr;
    if (!sTarget) {
        zlxfuzz::PrintTargets("start this program through its link fuzz_<target>");
        std::exit(2);
    }
    return sTarget->Initialize(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    return sTarget->TestOneInput(Data, Size);
}
