// Capturing and saving the plan: the image of the program's own graphic
// window, brought up to date first, becomes a raster image; other
// windows on the screen are never captured. The screen-shot command saves
// it as JPEG (24 bits) or, by its extension, GIF (8 bits).
#include "SOURCE/maps/RasterImage.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawRaster.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <strings.h>

namespace {

constexpr int kTxtImageError = 1460;
constexpr int kTxtSave = 2447;
constexpr int kJpegQuality = 32;
constexpr size_t kPathSize = 512;

// The name the screen shot was saved under last.
char sLastShotName[kPathSize] = "ZOLVEX01.jpg";

} // namespace

int CRasterImage::CaptureScreen(const RCT* rect)
{
    try {
        mData = std::make_unique<CImgStoreData>();
    } catch (const std::bad_alloc&) {
        AssertFailed("mData = new CImgStoreData", __FILE__, __LINE__);
        return -1;
    }
    const WINDOW win = gApplWin.GrafWin;
    if (win != NULL_WIN)
        xvt_dwin_update(win);
    img::Raster& image = mData->mPicHandle;
    if (win == NULL_WIN || !kit::CaptureWindowRgb(win, rect, image.Width, image.Height, image.Pixels)) {
        mData.reset();
        MessageDlog(GetStr1(kTxtImageError), img::kErrNoBitmap);
        return -1;
    }
    image.Channels = 3;
    mData->mKeptInColor = 1;
    mWidth = image.Width;
    mHeight = image.Height;
    return 0;
}

std::string ScreenShotFile(const char* chosen, int* format, int* bits)
{
    std::filesystem::path file(chosen);
    *format = img::kFormatJpeg;
    *bits = 24;
    if (strcasecmp(file.extension().string().c_str(), ".gif") == 0) {
        *format = img::kFormatGif;
        *bits = 8;
    } else if (file.extension().empty()) {
        file += ".jpg";
    }
    return file.string();
}

int SaveScreenShot()
{
    CRasterImage shot;
    if (shot.CaptureScreen(nullptr) != 0)
        return -1;
    char path[kPathSize];
    StrCopyN(path, sLastShotName, sizeof path);
    if (AskFileSaveForPath(path, "jpg", GetStr1(kTxtSave)) != 0)
        return -1;
    int format = 0;
    int bits = 0;
    const std::string file = ScreenShotFile(path, &format, &bits);
    StrCopyN(sLastShotName, std::filesystem::path(file).filename().string().c_str(), sizeof sLastShotName);
    const int code = shot.SaveAs(file.c_str(), format, bits, kJpegQuality);
    if (code != Success) {
        MessageDlog(GetStr1(kTxtImageError), code);
        return -1;
    }
    TraceMsg(1, "SaveScreenShot: %s written\n", file.c_str());
    return 0;
}
