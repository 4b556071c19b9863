// The raster image store: one wrapper, CRasterImage, through which every
// raster picture of the program is loaded (with grey conversion when the
// picture options ask for it), painted (transparent white, grey palette,
// clipped to the graphic window or the sheet), rotated, saved, and captured
// from the program's own graphic window. Also the imaging status codes
// with their error texts, the progress shown while the imaging works, and
// the grey level of pictures.
#pragma once

#include "platform/imaging/Raster.h"
#include "platform/kit/DrawRaster.h"
#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct FileSpec;

// Imaging status codes that the program tests by name.
inline constexpr int ErrNoMemory = img::kErrNoMemory;
inline constexpr int ErrFileFormat = img::kErrFileFormat;
inline constexpr int Success = img::kSuccess;

// Bits of the load flags.
inline constexpr int IMGLOAD_GREYOPTION = 1; // grey when "PictsGreyOnWhite" is on
inline constexpr int IMGLOAD_FORCEGREY = 4;  // grey in any case
// Bits of the paint flags.
inline constexpr int IMGPAINT_OPTIONS = 1; // transparency and grey options apply
inline constexpr int IMGPAINT_SHEET = 2;   // clipped to the sheet, not the graphic window

// One loaded image.
struct CImgStoreData {
    img::Raster mPicHandle; // the image; "allocated" while it holds pixels
    int32_t mKeptInColor = 0; // 1 loaded without grey conversion
    int Allocated() const { return mPicHandle.Empty() ? 0 : 1; }
};

class CRasterImage {
public:
    CRasterImage() = default;
    CRasterImage(const CRasterImage&) = delete;
    CRasterImage& operator=(const CRasterImage&) = delete;

    // Loads the file at path; sizeKB is the expected size for the progress.
    // Gives the imaging code (Success or an error).
    int Load(const char* path, int32_t sizeKB, int flags);
    // 1 while an image is loaded.
    int FileLoaded() const { return mData && mData->Allocated() ? 1 : 0; }
    // Frees the image: 0, or -1 (an internal error) when none is loaded.
    int Free();
    // The file information of the loaded file into the members; the memory
    // size in KB, 0 when the file cannot be read.
    int32_t ReadFileInfo();
    // Paints the image into rect (kit coordinates: left, top, right,
    // bottom) of win. 0.
    int Paint(WINDOW win, const int* rect, int flags);
    // The same into a rectangle that may lie far outside the window (a
    // picture zoomed in far): only its visible part is drawn. 0.
    int Paint(WINDOW win, const kit::RasterPlace& place, int flags);
    // Rotates the loaded image clockwise by angle degrees. 0.
    int Rotate(double angle);
    // Saves the image at path in the format and depth of the file it was
    // loaded from; the imaging code, 0 when that file cannot be read.
    int Save(const char* path);
    // Saves at path in format (img::kFormat numbers) and depth with the
    // compression factor quality; the imaging code.
    int SaveAs(const char* path, int format, int bitsPerPixel, int quality);
    // Captures the program's graphic window (rect of it, or all of it when
    // null) as the image: 0, or -1 after the error message.
    int CaptureScreen(const RCT* rect);
    // The imaging error message for code with the path. 0.
    static int ShowKitError(const char* path, int code);
    int KeptInColor() const { return mData ? mData->mKeptInColor : 0; }
    const img::Raster* Image() const { return FileLoaded() ? &mData->mPicHandle : nullptr; }
    // Width, height and memory KB from the image in memory.
    void NoteImageSize();

    std::unique_ptr<CImgStoreData> mData;
    // Width, height and memory are those of the image in memory once it is
    // loaded (after grey conversion or rotation); the rest the file's.
    char mPath[512] = {};
    char mFormatName[128] = {};
    int32_t mXRes = 0;
    int32_t mYRes = 0;
    int32_t mBitsPerPixel = 0;
    int32_t mFileSizeKB = 0;
    int32_t mMemSizeKB = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

// The text of the imaging error message: text 1460 with the code, the
// code's name and description when it has them, a line feed and the path.
std::string KitErrorText(const char* path, int code);
// Name and description of an imaging code; null for a code without them.
const char* KitErrorName(int code);
const char* KitErrorDescription(int code);

// The darkest grey of pictures, (100 - BlackSet) x 255 / 100 in all three
// channels (0x00RRGGBB): BlackSetPrint while printing, else BlackSetScreen.
uint32_t PictureBlackLevelColor();
// The grey palette from the background colour (entry 255) to the grey
// level (entry 0), both 0x00RRGGBB; the same pair gives the cached palette.
const std::array<uint32_t, 256>& GreyPalette(uint32_t background, uint32_t grey);

// Sizes of a loaded image: mm (pixels / resolution x 25.4, resolution 72
// when the file gives none), pixels and memory KB; every output may be
// null. 0, or -1 when no image is loaded.
int GetImageInfo(const CRasterImage& image, double* widthMm, double* heightMm, int32_t* width, int32_t* height,
                 int32_t* memKB);
// The same from a file, loaded for the purpose and freed: -1 when its
// directory is invalid or it cannot be loaded.
int GetImageFileInfo(const FileSpec& spec, double* widthMm, double* heightMm, int32_t* width, int32_t* height,
                     int32_t* memKB);
// The file a screen shot chosen as `chosen` is written to, with its format
// and depth: GIF with 8 bits for the extension "gif", else JPEG with 24
// bits (".jpg" appended to a name without extension).
std::string ScreenShotFile(const char* chosen, int* format, int* bits);
// The screen-shot command: the graphic window saved as a picture file the
// user names (JPEG, or GIF by its extension). 0, or -1.
int SaveScreenShot();
