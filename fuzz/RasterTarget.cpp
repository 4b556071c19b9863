// Fuzz target: a background picture file as the picture objects load it:
// its file information, then its pixels. The input's first byte chooses the
// name's ending (the format the loader is asked for). A picture that loads
// holds exactly its width times height times channels bytes, in one or
// three channels.
#include "fuzz/FuzzHarness.h"

#include "platform/imaging/Raster.h"

#include <array>

namespace {

constexpr std::array<const char*, 5> kEndings = {".bmp", ".png", ".jpg", ".tif", ".gif"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const auto path = zlxfuzz::Scratch() / (std::string("picture") + kEndings[Data[0] % kEndings.size()]);
    zlxfuzz::WriteFile(path, zlxfuzz::Bytes(Data + 1, Size - 1));
    img::FileInfo info;
    (void)img::ReadFileInfo(path.string(), info);
    img::Raster raster;
    if (img::LoadRaster(path.string(), raster) == img::kSuccess) {
        if (raster.Channels != 1 && raster.Channels != 3)
            zlxfuzz::Finding("a loaded picture has neither one nor three channels");
        if (raster.Pixels.size() != size_t(raster.Width) * size_t(raster.Height) * size_t(raster.Channels))
            zlxfuzz::Finding("a loaded picture's pixels do not match its size");
    }
    zlxfuzz::TrimTrace();
    return 0;
}
