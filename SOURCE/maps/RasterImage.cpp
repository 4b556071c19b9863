// Loading, freeing, rotating and saving raster images, with the progress
// that the imaging shows while it works: on the interface thread at most
// every 500 ms, in the status window, where the user may cancel; on a
// worker thread nothing, and the loaded size is added to the thread pool's
// shared progress once per picture.
#include "SOURCE/maps/RasterImage.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/shell/StatusProgress.h"

#include <filesystem>
#include <new>

namespace {

// Status texts of the imaging by what it does.
constexpr int kTxtLoading = 226;
constexpr int kTxtRotating = 3510;
constexpr int kTxtReadWrite = 3511;
constexpr int kTxtProcessing = 3517;
constexpr int kTxtGrey = 3522;
constexpr double kProgressEveryMs = 500.0;

enum ProgressMode { kModeLoad = 1, kModeRotate = 2, kModeGrey = 3, kModeProcess = 4 };

// What the progress of one imaging operation shows.
struct ProgressRec {
    std::string Name;
    double LastMs = 0;
    int Mode = kModeLoad;
    int32_t SizeKB = 0;
    int32_t Reported = 0;
};

int ProgressText(int mode)
{
    switch (mode) {
    case kModeLoad: return kTxtReadWrite;
    case kModeRotate: return kTxtRotating;
    case kModeGrey: return kTxtGrey;
    case kModeProcess: return kTxtProcessing;
    default: return kTxtLoading;
    }
}

// The progress callback over rec: nothing on a worker thread; on the
// interface thread the status text at most every 500 ms, and false (stop)
// when the user cancelled in the status window.
img::Progress MakeProgress(ProgressRec& rec)
{
    return [&rec](int percent) {
        if (!IsApplThread())
            return true;
        const double now = GetLocalTimeMs();
        if (now - rec.LastMs < kProgressEveryMs)
            return true;
        rec.LastMs = now;
        rec.Reported = percent;
        return StatusProgress(0, 0, percent, 100, GetStr1(ProgressText(rec.Mode)), rec.Name.c_str()) == 0;
    };
}

std::string FileNameOf(const char* path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

int CRasterImage::Load(const char* path, int32_t sizeKB, int flags)
{
    try {
        mData = std::make_unique<CImgStoreData>();
    } catch (const std::bad_alloc&) {
        AssertFailed("mData = new CImgStoreData", __FILE__, __LINE__);
        return -1;
    }
    ProgressRec rec{FileNameOf(path), 0, kModeLoad, sizeKB, 0};
    if (IsApplThread())
        (void)StatusProgress(0, 0, 0, 100, GetStr1(kTxtLoading), rec.Name.c_str()); // only shown
    img::FileInfo info;
    int code = img::ReadFileInfo(path, info);
    if (code != Success) {
        mData.reset();
        return code;
    }
    code = img::LoadRaster(path, mData->mPicHandle, MakeProgress(rec));
    if (code != Success) {
        mData.reset();
        return code;
    }
    StrCopyN(mPath, path, sizeof mPath);
    if (mData->Allocated())
        (void)ReadFileInfo(); // the sizes of a readable file
    const bool grey = ((flags & IMGLOAD_GREYOPTION) && gPicMngrOptions.PictsGreyOnWhite) || (flags & IMGLOAD_FORCEGREY);
    if (grey && !img::IsGrey(mData->mPicHandle)) {
        rec.Mode = kModeGrey;
        code = img::ToGrey8(mData->mPicHandle, MakeProgress(rec));
        mData->mKeptInColor = 0;
    } else {
        mData->mKeptInColor = 1;
    }
    if (!IsApplThread())
        gMultiThreader.AddProgress(int(sizeKB));
    if (code != Success)
        mData.reset();
    else
        NoteImageSize();
    return code;
}

int CRasterImage::Free()
{
    if (!FileLoaded()) {
        AssertFailed("VALIDACCUHANDLE(mData->mPicHandle)", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "Bild %s wird freigegeben\n", mPath);
    mData.reset();
    return 0;
}

int32_t CRasterImage::ReadFileInfo()
{
    img::FileInfo info;
    if (img::ReadFileInfo(mPath, info) != Success)
        return 0;
    StrCopyN(mFormatName, info.Format.c_str(), sizeof mFormatName);
    mXRes = info.XRes;
    mYRes = info.YRes;
    mBitsPerPixel = info.BitsPerPixel;
    mFileSizeKB = int32_t(info.FileBytes / 1024);
    mMemSizeKB = int32_t(info.MemBytes / 1024);
    mWidth = info.Width;
    mHeight = info.Height;
    return mMemSizeKB;
}

int CRasterImage::Rotate(double angle)
{
    if (!FileLoaded())
        return 0;
    ProgressRec rec{FileNameOf(mPath), 0, kModeRotate, mMemSizeKB, 0};
    if (img::Rotate(mData->mPicHandle, angle, MakeProgress(rec)) == Success)
        NoteImageSize();
    return 0;
}

void CRasterImage::NoteImageSize()
{
    const img::Raster& image = mData->mPicHandle;
    mWidth = image.Width;
    mHeight = image.Height;
    mMemSizeKB = int32_t((image.MemBytes() + 1023) / 1024);
}

int CRasterImage::Save(const char* path)
{
    img::FileInfo info;
    if (!FileLoaded() || img::ReadFileInfo(mPath, info) != Success)
        return 0;
    // A format we cannot write keeps its depth in a TIFF file.
    const int format = info.FormatId != 0 ? info.FormatId : img::kFormatTiff;
    return SaveAs(path, format, info.BitsPerPixel <= 8 ? 8 : 24, 0);
}

int CRasterImage::SaveAs(const char* path, int format, int bitsPerPixel, int quality)
{
    if (!FileLoaded())
        return img::kErrInvParameter;
    if (IsApplThread())
        (void)StatusProgress(0, 0, 0, 100, GetStr1(kTxtReadWrite), FileNameOf(path).c_str()); // only shown
    return img::SaveRaster(path, mData->mPicHandle, format, bitsPerPixel, quality);
}
