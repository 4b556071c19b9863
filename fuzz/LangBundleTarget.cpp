// Fuzz target: the text file of a language bundle, loaded as the program
// loads its language at start-up.
#include "fuzz/FuzzHarness.h"

#include "res/Bundle.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::filesystem::path dir = zlxfuzz::Scratch() / "ZLXRESDE";
    std::filesystem::create_directories(dir);
    zlxfuzz::WriteFile(dir / "texts.txt", zlxfuzz::Bytes(Data, Size));
    res::Bundle bundle;
    std::string error;
    if (bundle.Load(dir, error) == res::kLoadOk)
        for (const auto& [id, text] : bundle.Texts())
            (void)res::FormatConversions(text);
    zlxfuzz::TrimTrace();
    return 0;
}
