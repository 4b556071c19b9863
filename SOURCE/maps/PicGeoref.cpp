// Placing a raster picture by the georeference files beside its image: the
// world file ("tfw", else "wld": pixel sizes, rotation terms and the upper
// left pixel, with a rotated image turned and saved as its rotated copy)
// and the header file ("tfh": scale, lower left corner and image size by
// keyword). Corner orders: a world file sets upper left, lower left, lower
// right, upper right; a header file lower left, upper left, upper right,
// lower right.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/objects/WorldPoint.h"
#include "platform/imaging/Raster.h"
#include "platform/os/Files.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxLine = 255;
constexpr double kGeoPi = 3.1415926;
constexpr int kWorldValues = 6;

// The header file's keywords in their order; "#SCAN_RESOLUTION" must be
// there but is not used.
constexpr const char* kTfhKeys[] = {"#SCALE_XY", "#SCAN_RESOLUTION", "#UCS_X", "#UCS_Y", "#COLUMNS", "#ROWS"};
enum TfhKey { kScale, kScanRes, kUcsX, kUcsY, kColumns, kRows, kTfhKeyCount };

std::string PicturePath(const CPicCoreObj& pic)
{
    char path[512];
    BuildPathStr(pic.mFileSpec.name, pic.mFileSpec.dirPath, path, sizeof path);
    return path;
}

// The file of the path with its extension replaced by ext, found whatever
// the case of its name on disk.
std::optional<fs::path> SiblingFile(const std::string& path, size_t dot, const char* ext)
{
    const fs::path wanted = path.substr(0, dot + 1) + ext;
    return os::FindFileNoCase(wanted.parent_path(), wanted.filename().string().c_str());
}

// The place of the dot before the picture name's extension; npos when the
// name has none.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string::npos : dot;
}

// Opens the georeference file found beside the picture; false when there
// is none or it cannot be read.
bool OpenGeoFile(const std::optional<fs::path>& file, std::ifstream& in)
{
    if (!file)
        return false;
    in.open(*file);
    return bool(in);
}

// One line of at most 255 characters without its line end; false at the end.
bool ReadGeoLine(std::ifstream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    if (line.size() > kMaxLine)
        line.resize(kMaxLine);
    std::erase(line, '\r');
    std::erase(line, '\n');
    return true;
}

} // namespace

void CPicCoreObj::SetCorners(const double (&xy)[4][2])
{
    for (int i = 0; i < 4; ++i)
        if (CWorldPoint* p = PntPos(Start() + i))
            p->SetWorld(xy[i][0], xy[i][1]);
}

double CPicCoreObj::CornerX(int i)
{
    const CWorldPoint* p = PntPos(Start() + i);
    return p ? p->WorldX() : 0.0;
}

double CPicCoreObj::CornerY(int i)
{
    const CWorldPoint* p = PntPos(Start() + i);
    return p ? p->WorldY() : 0.0;
}

int CPicCoreObj::ReadWorldFile(int testOnly)
{
    const std::string path = PicturePath(*this);
    const size_t dot = ExtensionDot(path);
    if (dot == std::string::npos)
        return 0;
    const size_t extLen = path.size() - dot - 1;
    if (extLen < 2 || extLen > 3)
        return 0;
    std::optional<fs::path> file = SiblingFile(path, dot, "tfw");
    if (!file)
        file = SiblingFile(path, dot, "wld");
    std::ifstream in;
    if (!OpenGeoFile(file, in))
        return 0;
    if (testOnly)
        return 1;
    double v[kWorldValues] = {};
    std::string line;
    for (int i = 0; i < kWorldValues; ++i) {
        if (!ReadGeoLine(in, line)) {
            // A world file needs all six values; a shorter one places nothing.
            TraceMsg(0, "World file %s holds %d of its six values\n", file->c_str(), i);
            return 0;
        }
        v[i] = std::strtod(line.c_str(), nullptr);
    }
    const double A = v[0], D = v[1], B = v[2], E = v[3];
    // C and F name the centre of the upper left pixel: the picture's corner
    // lies half a pixel further out, where GDAL puts it.
    const double C = v[4] - (A + B) / 2;
    const double F = v[5] - (D + E) / 2;
    CPictureInterface* child = Child();
    const double w = child ? child->mWidth : 0;
    const double h = child ? child->mHeight : 0;
    double right = C + w * A;
    double bottom = F + h * E;
    if (D != 0) {
        const double sx = std::sqrt(A * A + D * D);
        const double sy = std::sqrt(B * B + E * E);
        right = C + w * sx;
        bottom = F - h * sy;
        double angle = std::acos(A / sx) / kGeoPi * 180.0;
        if (D > 0)
            angle = -angle;
        mRotAngle = float(angle);
        if (child) {
            (void)child->Rotate(angle); // gives 0
            if (SaveRotatedCopy() != 0)
                TraceMsg(0, "Picture \"%s\": its rotated copy could not be saved\n", mFileSpec.name);
        }
    }
    const double corners[4][2] = {{C, F}, {C, bottom}, {right, bottom}, {right, F}};
    SetCorners(corners);
    return 1;
}

int CPicCoreObj::ReadTfhFile(int testOnly)
{
    const std::string path = PicturePath(*this);
    const size_t dot = ExtensionDot(path);
    if (dot == std::string::npos)
        return 0;
    const std::optional<fs::path> file = SiblingFile(path, dot, "tfh");
    std::ifstream in;
    if (!OpenGeoFile(file, in))
        return 0;
    if (testOnly)
        return 1;
    // Every file starts with none of its keywords found.
    double value[kTfhKeyCount] = {};
    bool found[kTfhKeyCount] = {};
    std::string line;
    while (ReadGeoLine(in, line)) {
        for (int k = 0; k < kTfhKeyCount; ++k) {
            if (strcasecmp(line.c_str(), kTfhKeys[k]) != 0)
                continue;
            std::string next;
            if (ReadGeoLine(in, next)) {
                value[k] = std::strtod(next.c_str(), nullptr);
                found[k] = true;
            }
            break;
        }
    }
    for (int k = 0; k < kTfhKeyCount; ++k) {
        if (!found[k]) {
            TraceMsg(0, "Erwartets Feld \"%s\" nicht gefunden in %s\n", kTfhKeys[k], file->c_str());
            return 0;
        }
    }
    const double x0 = value[kUcsX];
    const double y0 = value[kUcsY];
    const double x1 = x0 + value[kColumns] * value[kScale];
    const double y1 = y0 + value[kRows] * value[kScale];
    const double corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    SetCorners(corners);
    return 1;
}

int CPicCoreObj::ReadGeoreference(int testOnly)
{
    if (ReadWorldFile(testOnly) || ReadTfhFile(testOnly))
        return 1;
    // A picture without georeference files may carry its own (a GeoTIFF).
    img::GeoCorners g;
    if (!img::ReadGeoCorners(PicturePath(*this), g))
        return 0;
    if (!testOnly) {
        const double corners[4][2] = {{g.Left, g.Top}, {g.Left, g.Bottom}, {g.Right, g.Bottom}, {g.Right, g.Top}};
        SetCorners(corners);
    }
    return 1;
}
