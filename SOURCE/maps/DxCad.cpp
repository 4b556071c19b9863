// A CAD drawing of a vector picture: loading with progress and the error
// message, painting with the default colour and line width of the picture
// options, the extents, the snap point and the layer visibility.
#include "SOURCE/maps/DxCad.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr const char* kUnknownError = "Unknown Error reading CAD-File";

// The progress of the load that runs: the file name and the maximum.
struct CadProgressState {
    std::string Text;
    long Max = 100;
};
CadProgressState& Progress()
{
    static CadProgressState state;
    return state;
}

std::string BaseName(const char* path)
{
    const std::string p = path ? path : "";
    const size_t cut = p.find_last_of("/\\");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool MentionsInvalidHandle(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text.find("INVALID HANDLE") != std::string::npos;
}

// The default colour: the grey of the black level with grey on white,
// else black.
COLOR DefaultColor()
{
    if (!gPicMngrOptions.PictsGreyOnWhite)
        return XVT_MAKE_COLOR(0, 0, 0);
    const int black = gModes.OptnPreview ? gPicMngrOptions.BlackSetPrint : gPicMngrOptions.BlackSetScreen;
    const unsigned g = unsigned(std::clamp((100 - black) * 255 / 100, 0, 255));
    return XVT_MAKE_COLOR(g, g, g);
}

} // namespace

int32_t CadDevInt(double v)
{
    const bool small = gModes.OutDev == 1 && !gDxfExportActive;
    const double lo = small ? -32768.0 : double(std::numeric_limits<int32_t>::min());
    const double hi = small ? 32767.0 : double(std::numeric_limits<int32_t>::max());
    return std::isnan(v) ? 0 : int32_t(std::clamp(std::trunc(v), lo, hi));
}

int CadProgressProc(int percent)
{
    if (!IsApplThread() || percent == 100)
        return 0;
    const CadProgressState& p = Progress();
    return StatusProgress(0, 0, long(percent) * p.Max / 100, p.Max, "%s", p.Text.c_str()) != 0 ? -1 : 0;
}

int CDxCad::Load(const char* path, int32_t progressMax, float rotation)
{
    CadProgressState& progress = Progress();
    progress.Text = BaseName(path);
    (void)StatusProgress(0, 0, 0, 100, "%s", progress.Text.c_str());
    if (mCadDllHandle) {
        InternalError("! mCadDllHandle", 0, __FILE__, __LINE__);
        Close(); // the drawing open so far is released, not leaked
    }
    progress.Max = progressMax != 0 ? progressMax : 100;
    StatusSetMax(100);
    std::string error;
    mCadDllHandle = CCadDrawing::Open(path, CadProgressProc, error);
    if (mCadDllHandle && !mCadDllHandle->mWarning.empty())
        ReportCadLoadWarning(path, progress.Text.c_str(), mCadDllHandle->mWarning);
    if (mCadDllHandle) {
        if (rotation != 0)
            mCadDllHandle->Rotate(rotation);
        return ApplyLayerVisibility(gDxfLayers);
    }
    return ReportCadLoadError(progress.Text.c_str(), std::move(error));
}

void ReportCadLoadWarning(const char* path, const char* fileName, const std::string& warning)
{
    // A picture is loaded again after every zoom that frees it: the same
    // file is told about once in a run.
    static std::mutex guard;
    static std::set<std::string> told;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!told.insert(path ? path : "").second)
            return;
    }
    MessageDlog("WARNING in \"%s\": %s", fileName, warning.c_str());
}

int ReportCadLoadError(const char* fileName, std::string error)
{
    if (IsBlank(error))
        error = kUnknownError;
    MessageDlog("ERROR in \"%s\": %s", fileName, error.c_str());
    return MentionsInvalidHandle(error) ? -2 : -1;
}

void CDxCad::Close()
{
    if (!mCadDllHandle) {
        AssertFailed("mCadDllHandle", __FILE__, __LINE__);
        return;
    }
    mCadDllHandle.reset();
}

void CDxCad::Draw(const int* rect)
{
    if (!mCadDllHandle)
        return;
    const RCT r{rect[1], rect[0], rect[3], rect[2]};
    const int32_t width = CadDevInt(PtToMm(gPicMngrOptions.DXFLineWidth));
    mCadDllHandle->Draw(gDrawWin, r, DefaultColor(), width, gPicMngrOptions.PictsGreyOnWhite != 0);
}

int CDxCad::GetExtents(CWRect& out)
{
    double e[6] = {0, 0, 0, 0, 0, 0};
    if (mCadDllHandle)
        mCadDllHandle->Extents(e);
    out.SetType(World);
    out.Set(e[0], e[4], e[3], e[1], World);
    return 0;
}

int CDxCad::NearestPoint(double x, double y, const int* pictureRect, CWorldPoint& out)
{
    if (!mCadDllHandle)
        return 0;
    // Mouse positions far outside the window are clamped on every device.
    const int64_t px = int64_t(CadDevInt(x)) - pictureRect[0];
    const int64_t py = int64_t(CadDevInt(double(gApplWin.GSSyMax) - y)) - pictureRect[1];
    const RCT r{pictureRect[1], pictureRect[0], pictureRect[3], pictureRect[2]};
    double wx = 0;
    double wy = 0;
    if (!mCadDllHandle->Nearest(r, px, py, wx, wy))
        return 0;
    out.SetWorld(wx, wy);
    return 1;
}

int CDxCad::ApplyLayerVisibility(const DxfLayerTable& table)
{
    if (!mCadDllHandle)
        return 0;
    for (int32_t i = 0; i < mCadDllHandle->LayerCount(); ++i) {
        CadLayer& layer = mCadDllHandle->Layer(i);
        if (const auto it = table.find(layer.Name); it != table.end())
            layer.Off = it->second == 0;
    }
    return 0;
}

int CDxCad::CollectLayers(DxfLayerTable& table)
{
    if (!mCadDllHandle)
        return 0;
    for (int32_t i = 0; i < mCadDllHandle->LayerCount(); ++i) {
        const CadLayer& layer = mCadDllHandle->Layer(i);
        table[layer.Name] = layer.Off ? 0 : 1;
    }
    return 0;
}
