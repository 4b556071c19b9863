// Greyed and coloured bitmaps on native contexts, bundle bitmaps and icons,
// picture files. The grey image is a 24-bit picture with rows padded to
// whole 32-bit words, made, greyed pixel by pixel and then copied.
#include "SOURCE/shell/BitmapDraw.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The largest grey image made (pixels); a bigger target is refused as a
// failed allocation would be.
constexpr int64_t kMaxGreyPixels = int64_t(1) << 26;

// A 24-bit device-independent image: rows bottom-up, blue, green, red.
struct Dib24 {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<uint8_t> bits;
    uint8_t* Pixel(int x, int y) { return &bits[size_t(height - 1 - y) * size_t(stride) + size_t(x) * 3]; }
};

bool MakeDib(Dib24& dib, int width, int height)
{
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxGreyPixels)
        return false;
    dib.width = width;
    dib.height = height;
    dib.stride = 4 * ((3 * width + 3) / 4);
    dib.bits.assign(size_t(dib.stride) * size_t(height), 0);
    return true;
}

// The bitmap's pixel as red, green, blue, laid over white where it is
// transparent; white beyond its edges.
void SourcePixel(const kit::Picture& pic, int x, int y, uint8_t rgb[3])
{
    if (x < 0 || y < 0 || x >= pic.Width || y >= pic.Height) {
        rgb[0] = rgb[1] = rgb[2] = 255;
        return;
    }
    const uint8_t* px = &pic.Rgba[(size_t(y) * size_t(pic.Width) + size_t(x)) * 4];
    for (int c = 0; c < 3; ++c)
        rgb[c] = uint8_t((px[c] * px[3] + 255 * (255 - px[3]) + 127) / 255);
}

// Copies w x h pixels of the bitmap into the image at (0, 0): stretched
// from (0, 0) and the source size when one is given, else from the origin.
void CopyIntoDib(Dib24& dib, const kit::Picture& pic, const POINT* origin, int srcW, int srcH, int w, int h)
{
    const bool stretch = srcW != 0 || srcH != 0;
    const int ox = origin ? origin->x : 0;
    const int oy = origin ? origin->y : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = stretch ? int(int64_t(x) * srcW / w) : ox + x;
            const int sy = stretch ? int(int64_t(y) * srcH / h) : oy + y;
            uint8_t rgb[3];
            SourcePixel(pic, sx, sy, rgb);
            uint8_t* d = dib.Pixel(x, y);
            d[0] = rgb[2];
            d[1] = rgb[1];
            d[2] = rgb[0];
        }
}

// Every pixel of every row becomes its grey value.
void GreyDib(Dib24& dib, int weight, int brightness)
{
    const int base = std::min((100 - weight) * 255 / 200, 255);
    const int factor = weight > 0 ? weight : 0;
    const int shift = (brightness - 50) * 255 / 100;
    for (int y = 0; y < dib.height; ++y) {
        uint8_t* row = &dib.bits[size_t(y) * size_t(dib.stride)];
        for (int x = 0; x < dib.width; ++x) {
            uint8_t* px = row + size_t(x) * 3;
            const int g = (px[0] + px[1] + px[2]) / 3;
            const int v = std::clamp(g * factor / 100 + base + shift, 0, 255);
            px[0] = px[1] = px[2] = uint8_t(v);
        }
    }
}

// The top left w x h pixels of the image as a kit picture.
kit::Picture DibPicture(Dib24& dib, int w, int h)
{
    kit::Picture pic;
    pic.Width = w;
    pic.Height = h;
    pic.Rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = dib.Pixel(x, y);
            uint8_t* d = &pic.Rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 255;
        }
    return pic;
}

COLOR KitColorOf(COLORREF native)
{
    return XVT_MAKE_COLOR(native & 0xFF, (native >> 8) & 0xFF, (native >> 16) & 0xFF);
}

std::filesystem::path BundleDir()
{
    return gResourceLib ? res::BundleRoot() / gResourceLib->Stem() : std::filesystem::path();
}

// A bundle picture laid over white (an icon keeps its transparency).
std::shared_ptr<const kit::Picture> ReadBundlePicture(const std::filesystem::path& file, bool overWhite)
{
    std::unique_ptr<kit::Picture> pic = kit::LoadPictureFile(file);
    if (!pic)
        return nullptr;
    if (overWhite)
        for (size_t i = 0; i + 3 < pic->Rgba.size(); i += 4) {
            const unsigned a = pic->Rgba[i + 3];
            for (size_t c = 0; c < 3; ++c)
                pic->Rgba[i + c] = uint8_t((pic->Rgba[i + c] * a + 255 * (255 - a) + 127) / 255);
            pic->Rgba[i + 3] = 255;
        }
    return pic;
}

} // namespace

void DrawImageGrey(HDC dc, const kit::Picture* bitmap, const POINT* srcOrigin, int srcWidth, int srcHeight,
                   const RECT* outRect, COLORREF transparent, int weight, int brightness)
{
    if (!outRect) {
        AssertFailed("outRect", __FILE__, __LINE__);
        return;
    }
    if (!dc) {
        AssertFailed("hDC", __FILE__, __LINE__);
        return;
    }
    const WINDOW win = WindowOfDc(dc);
    if (win == NULL_WIN || !xvt_vobj_is_valid(win)) {
        AssertFailed("hMemoryDC", __FILE__, __LINE__);
        return;
    }
    if (!bitmap) {
        AssertFailed("hBitmap", __FILE__, __LINE__);
        return;
    }
    const int w = outRect->right - outRect->left + 1;
    const int h = outRect->bottom - outRect->top + 1;
    Dib24 dib;
    if (!MakeDib(dib, w, h)) {
        TraceMsg(0, "DrawImageGrey: CreateDIBSection Failed\n");
        TraceMsg(0, "hDC = %08x, BitmapInfo.bmiHeader.biWidth=%d / biHeight=%d\n",
                 unsigned(reinterpret_cast<uintptr_t>(dc)), w, h);
        AssertFailed("ppvBits", __FILE__, __LINE__);
        return;
    }
    const int cw = w - 1;
    const int ch = h - 1;
    CopyIntoDib(dib, *bitmap, srcOrigin, srcWidth, srcHeight, cw, ch);
    GreyDib(dib, weight, brightness);
    const kit::Picture grey = DibPicture(dib, cw, ch);
    const COLOR key = KitColorOf(transparent);
    kit::CopyPictureRect(win, grey, outRect->left, outRect->top, cw, ch, transparent ? &key : nullptr);
}

void DrawImageGreyAt(HDC dc, const kit::Picture* bitmap, const POINT* srcOrigin, const RECT* outRect, int weight,
                     int brightness)
{
    DrawImageGrey(dc, bitmap, srcOrigin, 0, 0, outRect, 0, weight, brightness);
}

void DrawBitmapInState(HDC dc, const kit::Picture* bitmap, const RECT* rect, int state)
{
    if (!bitmap || !rect)
        return;
    if (state == 0) {
        const COLOR white = KitColorOf(kBitmapTransparent);
        kit::CopyPictureRect(WindowOfDc(dc), *bitmap, rect->left, rect->top, bitmap->Width, bitmap->Height, &white);
        return;
    }
    int weight = 70;
    int brightness = 70;
    if (state == -1) {
        weight = 100;
        brightness = 50;
    } else if (state == 2) {
        weight = 50;
        brightness = 100;
    }
    const RECT target{rect->left, rect->top, rect->right, rect->top + bitmap->Height};
    DrawImageGrey(dc, bitmap, nullptr, 0, 0, &target, kBitmapTransparent, weight, brightness);
}

void DrawBitmapResInState(HDC dc, int bitmapNo, const RECT* rect, int state)
{
    const std::shared_ptr<const kit::Picture> bitmap = LoadResBitmap(bitmapNo);
    if (!bitmap) {
        TraceMsg(0, "Bitmap %d not in the language bundle\n", bitmapNo);
        return;
    }
    DrawBitmapInState(dc, bitmap.get(), rect, state);
}

std::shared_ptr<const kit::Picture> LoadResBitmap(int bitmapNo)
{
    const std::filesystem::path dir = BundleDir();
    if (dir.empty())
        return nullptr;
    const std::string stem = "bitmap" + std::to_string(bitmapNo);
    for (const char* ext : {".png", ".bmp"})
        if (std::shared_ptr<const kit::Picture> pic = ReadBundlePicture(dir / (stem + ext), true))
            return pic;
    return nullptr;
}

std::shared_ptr<const kit::Picture> LoadResIcon(int iconNo)
{
    const std::filesystem::path dir = BundleDir();
    if (dir.empty())
        return nullptr;
    return ReadBundlePicture(dir / "icons" / (std::to_string(iconNo) + ".png"), false);
}

int SetDlgItemIcon(WINDOW dlg, int item, int iconNo)
{
    std::shared_ptr<const kit::Picture> icon = LoadResIcon(iconNo);
    if (!icon) {
        InternalError("hiconOne", iconNo, __FILE__, __LINE__);
        return -1;
    }
    const WINDOW ctl = xvt_win_get_ctl(dlg, item);
    if (ctl != NULL_WIN)
        kit::SetControlIcon(ctl, iconNo, std::move(icon));
    return 0;
}

std::unique_ptr<kit::Picture> LoadPictureAsBitmap(const char* path)
{
    if (!path || !*path)
        return nullptr;
    return kit::LoadPictureFile(path);
}
