// Reading picture files: their information through GDAL, their pixels
// through gdk-pixbuf's incremental loader, fed in pieces so that a long
// load reports progress and can be stopped.
#include "platform/imaging/Raster.h"
#include "platform/imaging/RasterGdal.h"

#include <gdal.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace img {
namespace {

constexpr size_t kPiece = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct LoaderDeleter {
    void operator()(GdkPixbufLoader* l) const { g_object_unref(l); }
};

// Dots per inch from a TIFF resolution tag and its unit (2 inch, 3 cm).
int DotsPerInch(GDALDatasetH ds, const char* tag)
{
    const char* value = GDALGetMetadataItem(ds, tag, nullptr);
    if (!value)
        return 0;
    const double v = std::atof(value);
    const char* unit = GDALGetMetadataItem(ds, "TIFFTAG_RESOLUTIONUNIT", nullptr);
    const bool cm = unit && std::atoi(unit) == 3;
    return int(cm ? v * 2.54 + 0.5 : v + 0.5);
}

int FormatIdOf(const char* driver)
{
    const std::string d = driver ? driver : "";
    if (d == "GIF" || d == "BIGGIF")
        return kFormatGif;
    if (d == "JPEG")
        return kFormatJpeg;
    if (d == "GTiff" || d == "COG")
        return kFormatTiff;
    if (d == "PNG")
        return kFormatPng;
    if (d == "BMP")
        return kFormatBmp;
    return 0;
}

int BitsPerPixel(GDALDatasetH ds)
{
    const int bands = GDALGetRasterCount(ds);
    if (bands < 1)
        return 0;
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    int bits = GDALGetDataTypeSizeBits(GDALGetRasterDataType(band));
    if (const char* nbits = GDALGetMetadataItem(band, "NBITS", "IMAGE_STRUCTURE"))
        bits = std::atoi(nbits);
    return bits * bands;
}

// True when every pixel of the RGB image has red, green and blue alike.
bool AllPixelsGrey(const Raster& image)
{
    for (size_t i = 0; i + 2 < image.Pixels.size(); i += 3) {
        const uint8_t* p = &image.Pixels[i];
        if (p[0] != p[1] || p[1] != p[2])
            return false;
    }
    return true;
}

// Reduces an RGB image whose pixels are all grey to one channel.
void ToOneChannel(Raster& image)
{
    const size_t n = size_t(image.Width) * size_t(image.Height);
    for (size_t i = 0; i < n; ++i)
        image.Pixels[i] = image.Pixels[i * 3];
    image.Pixels.resize(n);
    image.Channels = 1;
}

// Copies the pixbuf's pixels as RGB, transparent pixels laid on white.
int CopyPixbuf(GdkPixbuf* pb, Raster& out)
{
    const int w = gdk_pixbuf_get_width(pb);
    const int h = gdk_pixbuf_get_height(pb);
    const int nch = gdk_pixbuf_get_n_channels(pb);
    const int stride = gdk_pixbuf_get_rowstride(pb);
    const bool alpha = gdk_pixbuf_get_has_alpha(pb);
    const guchar* src = gdk_pixbuf_read_pixels(pb);
    try {
        out.Pixels.assign(size_t(w) * size_t(h) * 3, 0);
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
    out.Width = w;
    out.Height = h;
    out.Channels = 3;
    for (int y = 0; y < h; ++y) {
        const guchar* row = src + size_t(y) * size_t(stride);
        uint8_t* dst = &out.Pixels[size_t(y) * size_t(w) * 3];
        for (int x = 0; x < w; ++x) {
            const guchar* px = row + size_t(x) * size_t(nch);
            const unsigned a = alpha ? px[3] : 255;
            for (int c = 0; c < 3; ++c)
                dst[x * 3 + c] = uint8_t((px[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return kSuccess;
}

int OpenError()
{
    return errno == ENOENT || errno == ENOTDIR ? kErrFileNotFound : kErrFileRead;
}

} // namespace

int ReadFileInfo(const std::string& path, FileInfo& out)
{
    out = FileInfo{};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return OpenError();
    GdalDataset ds = OpenGdal(path);
    if (!ds)
        return kErrFileFormat;
    GDALDriverH drv = GDALGetDatasetDriver(ds.get());
    out.Format = drv ? GDALGetDriverLongName(drv) : "";
    out.FormatId = FormatIdOf(drv ? GDALGetDriverShortName(drv) : nullptr);
    out.Width = GDALGetRasterXSize(ds.get());
    out.Height = GDALGetRasterYSize(ds.get());
    out.BitsPerPixel = BitsPerPixel(ds.get());
    out.XRes = DotsPerInch(ds.get(), "TIFFTAG_XRESOLUTION");
    out.YRes = DotsPerInch(ds.get(), "TIFFTAG_YRESOLUTION");
    out.FileBytes = int64_t(st.st_size);
    out.MemBytes = (int64_t(out.Width) * out.BitsPerPixel + 7) / 8 * out.Height;
    return kSuccess;
}

bool ReadGeoCorners(const std::string& path, GeoCorners& out)
{
    GdalDataset ds = OpenGdal(path);
    double gt[6] = {};
    if (!ds || GDALGetGeoTransform(ds.get(), gt) != CE_None || gt[2] != 0 || gt[4] != 0)
        return false;
    out.Left = gt[0];
    out.Top = gt[3];
    out.Right = gt[0] + GDALGetRasterXSize(ds.get()) * gt[1];
    out.Bottom = gt[3] + GDALGetRasterYSize(ds.get()) * gt[5];
    return true;
}

int LoadRaster(const std::string& path, Raster& out, const Progress& progress)
{
    out = Raster{};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return OpenError();
    struct stat st {};
    const int64_t total = ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : 0;
    std::unique_ptr<GdkPixbufLoader, LoaderDeleter> loader(gdk_pixbuf_loader_new());
    std::vector<guchar> piece(kPiece);
    int64_t done = 0;
    GError* err = nullptr;
    for (;;) {
        const size_t n = std::fread(piece.data(), 1, piece.size(), file.get());
        if (n == 0)
            break;
        if (!gdk_pixbuf_loader_write(loader.get(), piece.data(), n, &err))
            break;
        done += int64_t(n);
        if (progress && total > 0 && !progress(int(done * 100 / total))) {
            (void)gdk_pixbuf_loader_close(loader.get(), nullptr); // abandoned on purpose
            return kErrUserAbort;
        }
    }
    if (std::ferror(file.get())) {
        g_clear_error(&err);
        (void)gdk_pixbuf_loader_close(loader.get(), nullptr); // already failing
        return kErrFileRead;
    }
    const bool closed = err == nullptr && gdk_pixbuf_loader_close(loader.get(), &err);
    GdkPixbuf* pb = closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    int code = kErrFileFormat;
    if (err && err->domain == GDK_PIXBUF_ERROR && err->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY)
        code = kErrNoMemory;
    g_clear_error(&err);
    if (!pb)
        return code;
    code = CopyPixbuf(pb, out);
    if (code != kSuccess)
        return code;
    FileInfo info;
    if (ReadFileInfo(path, info) == kSuccess && info.BitsPerPixel <= 8 && AllPixelsGrey(out))
        ToOneChannel(out);
    return kSuccess;
}

} // namespace img
