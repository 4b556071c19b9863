// Fuzz target: a symbol picture (a Windows bitmap file) read as the element
// types read their symbols.
#include "fuzz/FuzzHarness.h"

#include "platform/kit/BmpPicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::filesystem::path path = zlxfuzz::Scratch() / "SYMBOL.bmp";
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data, Size));
    if (auto picture = kit::LoadBmpPicture(path);
        picture && picture->Rgba.size() != size_t(picture->Width) * size_t(picture->Height) * 4)
        zlxfuzz::Finding("a picture's pixels do not match its size");
    zlxfuzz::TrimTrace();
    return 0;
}
