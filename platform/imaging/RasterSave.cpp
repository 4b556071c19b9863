// Writing images: JPEG, PNG and BMP through gdk-pixbuf, GIF and TIFF
// through GDAL's drivers from an in-memory dataset. The file is written
// beside its final name and renamed over it, so a failed save leaves an
// older file as it was.
#include "platform/imaging/Raster.h"
#include "platform/imaging/RasterGdal.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace img {
namespace {

struct PixbufDeleter {
    void operator()(GdkPixbuf* p) const { g_object_unref(p); }
};

// The image as RGB (grey expanded).
std::vector<uint8_t> Rgb(const Raster& image)
{
    if (image.Channels == 3)
        return image.Pixels;
    std::vector<uint8_t> rgb(image.Pixels.size() * 3);
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = image.Pixels[i];
    return rgb;
}

// An 8-bit image: grey values with a grey palette, or colours reduced to a
// palette of 8 reds, 8 greens and 4 blues.
struct Indexed {
    std::vector<uint8_t> Index;
    std::vector<GDALColorEntry> Palette;
};
Indexed ToIndexed(const Raster& image)
{
    Indexed out;
    out.Palette.resize(256);
    if (image.Channels == 1) {
        out.Index = image.Pixels;
        for (short i = 0; i < 256; ++i)
            out.Palette[size_t(i)] = GDALColorEntry{i, i, i, 255};
        return out;
    }
    for (int i = 0; i < 256; ++i)
        out.Palette[size_t(i)] = GDALColorEntry{short((i >> 5) * 255 / 7), short(((i >> 2) & 7) * 255 / 7),
                                                short((i & 3) * 255 / 3), 255};
    out.Index.resize(size_t(image.Width) * size_t(image.Height));
    for (size_t i = 0; i < out.Index.size(); ++i) {
        const uint8_t* p = &image.Pixels[i * 3];
        out.Index[i] = uint8_t(((p[0] * 7 + 127) / 255) << 5 | ((p[1] * 7 + 127) / 255) << 2 | ((p[2] * 3 + 127) / 255));
    }
    return out;
}

int SaveWithGdal(const std::string& tmp, const Raster& image, const char* driverName, int bitsPerPixel)
{
    EnsureGdal();
    GDALDriverH mem = GDALGetDriverByName("MEM");
    GDALDriverH drv = GDALGetDriverByName(driverName);
    if (!mem || !drv)
        return kErrFeatureNotSupported;
    const bool indexed = bitsPerPixel <= 8;
    const int bands = indexed ? 1 : 3;
    GdalDataset ds(GDALCreate(mem, "", image.Width, image.Height, bands, GDT_Byte, nullptr));
    if (!ds)
        return kErrNoMemory;
    std::vector<uint8_t> pixels;
    if (indexed) {
        Indexed ix = ToIndexed(image);
        GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
        for (int i = 0; i < 256; ++i)
            GDALSetColorEntry(table, i, &ix.Palette[size_t(i)]);
        (void)GDALSetRasterColorTable(GDALGetRasterBand(ds.get(), 1), table); // a memory band takes any table
        GDALDestroyColorTable(table);
        pixels = std::move(ix.Index);
    } else {
        pixels = Rgb(image);
    }
    int bandMap[3] = {1, 2, 3};
    if (GDALDatasetRasterIO(ds.get(), GF_Write, 0, 0, image.Width, image.Height, pixels.data(), image.Width,
                            image.Height, GDT_Byte, bands, bandMap, bands, bands * image.Width, 1) != CE_None)
        return kErrNoMemory;
    GdalDataset out(GDALCreateCopy(drv, tmp.c_str(), ds.get(), FALSE, nullptr, nullptr, nullptr));
    if (!out)
        return kErrFileWrite;
    GDALFlushCache(out.get());
    const bool failed = CPLGetLastErrorType() >= CE_Failure;
    out.reset();
    return failed ? kErrFileWrite : kSuccess;
}

int SaveWithPixbuf(const std::string& tmp, const Raster& image, const char* type, int quality)
{
    std::vector<uint8_t> rgb = Rgb(image);
    std::unique_ptr<GdkPixbuf, PixbufDeleter> pb(gdk_pixbuf_new_from_data(
        rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, image.Width, image.Height, image.Width * 3, nullptr, nullptr));
    if (!pb)
        return kErrNoMemory;
    GError* err = nullptr;
    bool ok = false;
    if (std::string(type) == "jpeg") {
        // A compression factor runs from 2 (best) upward; JPEG's quality
        // from 100 (best) down.
        const int q = quality > 0 ? std::clamp(100 - quality, 10, 100) : 90;
        ok = gdk_pixbuf_save(pb.get(), tmp.c_str(), type, &err, "quality", std::to_string(q).c_str(), nullptr);
    } else {
        ok = gdk_pixbuf_save(pb.get(), tmp.c_str(), type, &err, nullptr);
    }
    g_clear_error(&err);
    return ok ? kSuccess : kErrFileWrite;
}

} // namespace

void EnsureGdal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // No side files beside the pictures we write.
        CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
        GDALAllRegister();
    });
}

GdalDataset OpenGdal(const std::string& path)
{
    EnsureGdal();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GdalDataset ds(GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    CPLPopErrorHandler();
    return ds;
}

int SaveRaster(const std::string& path, const Raster& image, int formatId, int bitsPerPixel, int quality)
{
    if (image.Empty() || image.Width < 1 || image.Height < 1)
        return kErrInvParameter;
    if (bitsPerPixel != 8 && bitsPerPixel != 24)
        return kErrBitPerPixel;
    Raster work = image;
    if (bitsPerPixel == 8 && formatId != kFormatGif && work.Channels != 1 && ToGrey8(work) != kSuccess)
        return kErrNoMemory;
    const std::string tmp = path + ".zlxtmp";
    int code = kErrFeatureNotSupported;
    try {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
        switch (formatId) {
        case kFormatGif: code = SaveWithGdal(tmp, work, "GIF", 8); break;
        case kFormatTiff: code = SaveWithGdal(tmp, work, "GTiff", bitsPerPixel); break;
        case kFormatJpeg: code = SaveWithPixbuf(tmp, work, "jpeg", quality); break;
        case kFormatPng: code = SaveWithPixbuf(tmp, work, "png", quality); break;
        case kFormatBmp: code = SaveWithPixbuf(tmp, work, "bmp", quality); break;
        default: break;
        }
        CPLPopErrorHandler();
    } catch (const std::bad_alloc&) {
        CPLPopErrorHandler();
        code = kErrNoMemory;
    }
    if (code == kSuccess && std::rename(tmp.c_str(), path.c_str()) != 0)
        code = kErrFileWrite;
    if (code != kSuccess)
        std::remove(tmp.c_str());
    return code;
}

} // namespace img
