// Raster images in memory and the files they come from: the information of
// a picture file (format, size, depth, resolution), loading it into 8-bit
// grey or 24-bit colour pixels, the grey test and conversion, rotation with
// enlargement and white fill, and saving in a given format and depth.
// Files are decoded by gdk-pixbuf; file information and the GIF and TIFF
// writers are GDAL's. Every operation reports the imaging status codes
// below: kSuccess or a negative error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace img {

// Status codes of the imaging operations (the program's raster store keeps
// their numbers and texts).
inline constexpr int kSuccess = 1;
inline constexpr int kErrNoMemory = -1;
inline constexpr int kErrNoBitmap = -2;
inline constexpr int kErrFileWrite = -5;
inline constexpr int kErrFileRead = -7;
inline constexpr int kErrFileFormat = -9;
inline constexpr int kErrFileNotFound = -10;
inline constexpr int kErrInvRange = -11;
inline constexpr int kErrInvParameter = -13;
inline constexpr int kErrFeatureNotSupported = -16;
inline constexpr int kErrBitPerPixel = -27;
inline constexpr int kErrUserAbort = -29;

// File formats by number, for saving.
inline constexpr int kFormatGif = 2;
inline constexpr int kFormatJpeg = 10;
inline constexpr int kFormatBmp = 6;
inline constexpr int kFormatTiff = 3;
inline constexpr int kFormatPng = 75;

struct FileInfo {
    std::string Format;  // the format's name
    int FormatId = 0;    // one of the kFormat numbers, 0 for other formats
    int Width = 0;       // pixels
    int Height = 0;
    int BitsPerPixel = 0;
    int XRes = 0;        // dots per inch, 0 when the file gives none
    int YRes = 0;
    int64_t FileBytes = 0;
    int64_t MemBytes = 0; // the pixels at the file's depth
};

// An image: rows top to bottom, Channels bytes per pixel (1 grey, 3 RGB).
struct Raster {
    int Width = 0;
    int Height = 0;
    int Channels = 0;
    std::vector<uint8_t> Pixels;

    bool Empty() const { return Pixels.empty(); }
    int64_t MemBytes() const { return int64_t(Pixels.size()); }
};

// Told the share done in percent; answering false stops the operation,
// which then gives kErrUserAbort.
using Progress = std::function<bool(int percent)>;

// The information of the picture file at path.
int ReadFileInfo(const std::string& path, FileInfo& out);
// The upper left corner of the picture file's upper left pixel and the
// lower right corner of its lower right pixel, in the units of the
// georeference the file itself holds (a GeoTIFF's geotransform); false when
// the file has none or it is rotated.
struct GeoCorners {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
bool ReadGeoCorners(const std::string& path, GeoCorners& out);
// Loads the file at path: an 8-bit grey image when the file holds at most 8
// bits of grey per pixel, else 24-bit colour (transparency laid on white).
int LoadRaster(const std::string& path, Raster& out, const Progress& progress = {});
// True when the image is a grey bitmap (one channel). A colour bitmap is not
// grey even when all its pixels are, so that it is still converted.
bool IsGrey(const Raster& image);
// Converts the image to 8-bit grey (luminance 0.299 R + 0.587 G + 0.114 B).
int ToGrey8(Raster& image, const Progress& progress = {});
// Rotates the image clockwise by degrees about its upper left corner into a
// bitmap enlarged to hold all of it; uncovered pixels are white.
int Rotate(Raster& image, double degrees, const Progress& progress = {});
// Saves the image at path in the format (kFormat numbers) and depth (8 grey
// or palette, 24 colour); quality is the JPEG compression factor (lower is
// better, 0 the default). Written beside the file first and renamed over it.
int SaveRaster(const std::string& path, const Raster& image, int formatId, int bitsPerPixel, int quality);

} // namespace img
