// The raster picture: loading its file (or its rotated copy) through the
// raster image store and turning the store's codes into the picture codes
// (out of memory -2, unreadable format -3, anything else -1, each shown
// once with its reason), the image sizes it keeps for the picture manager,
// the fitted rectangle of an inserted picture, painting it into its
// rectangle (a dotted outline while it is not loaded; zoomed in far only
// its visible part), its text in the picture dialog, and the picture of the
// view saved from the graphic window.
#include "SOURCE/maps/PicObj.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kTxtPictureLoaded = 1458;
constexpr int kTxtPictureInfo = 2480;
// The colour table entry and line type of the placeholder outline.
constexpr int kPlaceholderColor = 8;
constexpr int kDottedLine = 2;
constexpr int kSolidLine = 0;
// A picture of the view: a 24-bit JPEG with the screen shot's quality
// factor.
constexpr int kViewPictureBits = 24;
constexpr int kViewPictureQuality = 32;
// The margin of a fitted picture from the window's top left corner.
constexpr double kFitMargin = 40.0;

double Centimetres(int32_t pixels, int32_t dpi)
{
    return dpi != 0 ? double(pixels) / dpi * 2.54 : 0.0;
}

} // namespace

void FitPictureRect(double width, double height, double aspRatio, int clientW, int clientH, int gssTop, double* out)
{
    const double halfW = clientW / 2.0;
    const double halfH = clientH / 2.0;
    double w = width;
    double h = height;
    const double ratio = aspRatio != 0 ? aspRatio : 1.0;
    if (h > halfH) {
        h = halfH;
        w = h / ratio;
    }
    if (w > halfW) {
        w = halfW;
        h = ratio * w;
    }
    out[0] = kFitMargin;
    out[1] = gssTop - (h + kFitMargin);
    out[2] = w + kFitMargin;
    out[3] = gssTop - kFitMargin;
}

CPicObj::~CPicObj()
{
    if (mImage.FileLoaded())
        (void)mImage.Free(); // loaded, so it frees
}

int CPicObj::Reload()
{
    if (!PicMngrReady())
        return -1;
    CPicCoreObj* owner = Owner();
    return owner ? owner->ReadPicture() : -1;
}

int CPicObj::CreateFromView(const char* path)
{
    CRasterImage view;
    if (view.CaptureScreen(nullptr) != 0)
        return -1; // the capture told the user why
    if (const int code = view.SaveAs(path, img::kFormatJpeg, kViewPictureBits, kViewPictureQuality);
        code != Success) {
        CRasterImage::ShowKitError(path, code);
        return -1;
    }
    return 0;
}

void CPicObj::FitRect(double* out)
{
    RCT client{};
    xvt_vobj_get_client_rect(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &client);
    const CPicCoreObj* owner = Owner();
    FitPictureRect(mWidth, mHeight, owner ? owner->mAspRatio : 1.0, client.right - client.left,
                   client.bottom - client.top, gApplWin.GSSyMax, out);
}

int CPicObj::Load()
{
    CPicCoreObj* owner = Owner();
    if (!owner)
        return -1;
    char path[512];
    BuildPathStr(owner->mFileSpec.name, owner->mFileSpec.dirPath, path, sizeof path);
    bool rotateAfter = false;
    if (owner->mRotAngle != 0) {
        char rotated[512];
        owner->RotatedFilePath(rotated, sizeof rotated);
        std::error_code ec;
        if (std::filesystem::exists(rotated, ec))
            std::snprintf(path, sizeof path, "%s", rotated);
        else
            rotateAfter = true;
    }
    TraceMsg(0, " - Loading Image file %s\n", path);
    const double start = GetLocalTimeMs();
    const int code = mImage.Load(path, owner->mKbNeeded, IMGLOAD_GREYOPTION);
    TraceMsg(0, " - Done reading Image file %s; %dKB, %.3f Seconds\n", path, int(owner->mKbNeeded),
             (GetLocalTimeMs() - start) / 1000.0);
    if (code == Success && mImage.FileLoaded()) {
        if (IsApplThread())
            StatusBarText(3, GetStr1(kTxtPictureLoaded), path);
        if (rotateAfter)
            (void)mImage.Rotate(owner->mRotAngle); // gives 0
        (void)UpdateImageInfo();
        return 0;
    }
    if (code == Success) {
        CRasterImage::ShowKitError(path, ErrNoMemory);
        return -2;
    }
    CRasterImage::ShowKitError(path, code);
    if (code == ErrNoMemory)
        return -2;
    return code == ErrFileFormat ? -3 : -1;
}

int CPicObj::Save(const char* path, int quiet)
{
    const int code = mImage.Save(path);
    if (code == Success)
        return 0;
    if (!quiet)
        CRasterImage::ShowKitError(path, code);
    return -1;
}

int CPicObj::Rotate(double angle)
{
    return mImage.Rotate(angle);
}

void CPicObj::Free()
{
    if (mImage.FileLoaded())
        (void)mImage.Free(); // loaded, so it frees
}

int CPicObj::RestoreState(const char* ownerArea)
{
    (void)CPictureInterface::RestoreState(ownerArea); // always 0
    CPicCoreObj* owner = Owner();
    if (!owner)
        return -1;
    if (owner->ReadPicture() == 0)
        return 0;
    if (owner->Delete() != 0)
        AssertFailed("Fehler beim Einfügen des Bildes", __FILE__, __LINE__);
    return 0;
}

int32_t CPicObj::UpdateImageInfo()
{
    CPicCoreObj* owner = Owner();
    int32_t memKB = 0;
    if (mImage.FileLoaded()) {
        mWidth = mImage.mWidth;
        mHeight = mImage.mHeight;
        memKB = mImage.mMemSizeKB;
    } else if (!owner || GetImageFileInfo(owner->mFileSpec, nullptr, nullptr, &mWidth, &mHeight, &memKB) != 0) {
        return owner ? owner->mKbNeeded : 0;
    }
    if (owner)
        owner->mKbNeeded = memKB;
    return memKB;
}

void CPicObj::Draw(int outlineOnly)
{
    CPicCoreObj* owner = Owner();
    if (!owner)
        return;
    float r[4];
    owner->CalcRect(r);
    int gss[4];
    FloatsToDevInts(gss, r, 4);
    if (outlineOnly) {
        HcDevDrawRect(NULL_WIN, gss);
        return;
    }
    if (!mImage.FileLoaded()) {
        SetDrawColors(1, -1, -1, kPlaceholderColor, -1, 0);
        HcDevSetPenPattern(gDrawWin, kDottedLine);
        HcDevDrawRect(gDrawWin, gss);
        HcDevSetPenPattern(gDrawWin, kSolidLine);
        return;
    }
    // Placed unclamped: zoomed in far, the picture's corners lie beyond the
    // device range while its visible part still covers the window.
    double place[4];
    RctToXvtUnclamped(gDrawWin, r, place);
    (void)mImage.Paint(gDrawWin, kit::RasterPlace{place[0], place[1], place[2], place[3]}, IMGPAINT_OPTIONS);
}

char* CPicObj::InfoText(char* out, size_t size)
{
    const CPicCoreObj* owner = Owner();
    std::snprintf(out, size, GetStr1(kTxtPictureInfo), int(mImage.mWidth), int(mImage.mHeight),
                  Centimetres(mImage.mWidth, mImage.mXRes), Centimetres(mImage.mHeight, mImage.mYRes),
                  int(mImage.mMemSizeKB), int(owner ? owner->mNeedRamKB : 0), mImage.mFormatName, int(mImage.mXRes),
                  int(mImage.mYRes), int(mImage.mBitsPerPixel));
    return out;
}
