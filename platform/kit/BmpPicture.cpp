// Windows bitmap reader: file header, info header, optional palette and
// the pixel rows (each padded to 4 bytes), checked against the file size
// before any pixel is read.
#include "platform/kit/BmpPicture.h"

#include <fstream>
#include <iterator>

namespace kit {
namespace {

constexpr int kMaxSide = 16384;

uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

struct Header {
    uint32_t PixelOffset = 0;
    uint32_t InfoSize = 0;
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = 0;
    uint32_t Colours = 0;
};

bool ReadHeader(const std::vector<uint8_t>& b, Header& h)
{
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return false;
    h.PixelOffset = U32(b, 10);
    h.InfoSize = U32(b, 14);
    if (h.InfoSize < 40 || 14 + size_t(h.InfoSize) > b.size())
        return false;
    const auto w = int32_t(U32(b, 18));
    const auto hh = int32_t(U32(b, 22));
    h.Bits = int(U16(b, 28));
    h.Compression = U32(b, 30);
    h.Colours = U32(b, 46);
    h.TopDown = hh < 0;
    if (w <= 0 || w > kMaxSide || hh == 0 || hh < -kMaxSide || hh > kMaxSide)
        return false;
    h.Width = w;
    h.Height = hh < 0 ? -hh : hh;
    // BI_RGB only; 32-bit files with BI_BITFIELDS are taken as BGRA.
    return h.Compression == 0 || (h.Compression == 3 && h.Bits == 32);
}

bool ReadPalette(const std::vector<uint8_t>& b, const Header& h, std::vector<uint32_t>& pal)
{
    if (h.Bits > 8)
        return true;
    const uint32_t n = h.Colours ? h.Colours : (1u << h.Bits);
    if (n > 256)
        return false;
    const size_t at = 14 + h.InfoSize;
    if (at + size_t(n) * 4 > b.size())
        return false;
    for (uint32_t i = 0; i < n; ++i)
        pal.push_back(U32(b, at + i * 4));
    return true;
}

uint32_t PixelAt(const uint8_t* row, int x, int bits, const std::vector<uint32_t>& pal, bool& ok)
{
    if (bits == 24)
        return uint32_t(row[x * 3]) | uint32_t(row[x * 3 + 1]) << 8 | uint32_t(row[x * 3 + 2]) << 16;
    if (bits == 32)
        return uint32_t(row[x * 4]) | uint32_t(row[x * 4 + 1]) << 8 | uint32_t(row[x * 4 + 2]) << 16;
    const int perByte = 8 / bits;
    const int shift = 8 - bits * (x % perByte + 1);
    const uint32_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
    if (index >= pal.size()) {
        ok = false;
        return 0;
    }
    return pal[index];
}

} // namespace

std::unique_ptr<Picture> LoadBmpPicture(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header h;
    std::vector<uint32_t> pal;
    if (!ReadHeader(b, h) || !ReadPalette(b, h, pal))
        return nullptr;
    if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 24 && h.Bits != 32)
        return nullptr;
    const size_t stride = (size_t(h.Width) * size_t(h.Bits) + 31) / 32 * 4;
    if (h.PixelOffset > b.size() || stride * size_t(h.Height) > b.size() - h.PixelOffset)
        return nullptr;
    auto pic = std::make_unique<Picture>();
    pic->Width = h.Width;
    pic->Height = h.Height;
    pic->Rgba.resize(size_t(h.Width) * size_t(h.Height) * 4);
    bool ok = true;
    for (int y = 0; y < h.Height; ++y) {
        const int fileRow = h.TopDown ? y : h.Height - 1 - y;
        const uint8_t* row = b.data() + h.PixelOffset + stride * size_t(fileRow);
        for (int x = 0; x < h.Width; ++x) {
            const uint32_t bgr = PixelAt(row, x, h.Bits, pal, ok);
            uint8_t* p = &pic->Rgba[(size_t(y) * size_t(h.Width) + size_t(x)) * 4];
            p[0] = uint8_t(bgr >> 16);
            p[1] = uint8_t(bgr >> 8);
            p[2] = uint8_t(bgr);
            p[3] = 255;
        }
    }
    return ok ? std::move(pic) : nullptr;
}

} // namespace kit
