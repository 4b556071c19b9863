// The DXF export file (see DxfExport.h). Group codes and values are written
// line by line; numbers in the C locale whatever the user's locale. The
// entities go to a file of their own beside the export until it is closed:
// only then are all their layers known, and the layer table, which stands
// before the entities, is written with them.
#include "SOURCE/maps/DxfExport.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

std::string gDxfLayerName;

namespace {

// The layer every DXF drawing has; it stands in the table first.
constexpr const char* kLayerZero = "0";
constexpr const char* kCommonLayer = "COMMON";
constexpr int kCodePage = 1252;
constexpr size_t kMaxLayerName = 255;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The one export file: its final name, the file written beside it, the
// file of its entities, the layers they use in the order met, and whether
// every write so far succeeded.
struct ExportFile {
    std::filesystem::path target;
    std::filesystem::path temp;
    std::filesystem::path entitiesTemp;
    FilePtr file;
    FilePtr entities;
    std::vector<std::string> layers;
    bool header = false;
    bool ok = true;
};

std::unique_ptr<ExportFile> sExport;
// Where Line writes: the export file itself or its entities.
std::FILE* sOut = nullptr;

void Line(std::string_view text)
{
    if (!sExport->ok)
        return;
    if (std::fwrite(text.data(), 1, text.size(), sOut) != text.size() || std::fputc('\n', sOut) == EOF)
        sExport->ok = false;
}

void Group(int code, std::string_view value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", code);
    Line(buffer);
    Line(value);
}

void Group(int code, int value) { Group(code, std::to_string(value)); }

void Group(int code, double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    Group(code, ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer)) : "0.0");
}

void Point(double x, double y, int first = 10)
{
    Group(first, x);
    Group(first + 10, y);
    Group(first + 20, 0.0);
}

// 0 after the entity was written, 1 without an open file, 2 after a failed
// write.
int Result()
{
    return sExport->ok ? 0 : 2;
}

// The current layer, entered into the export's layer list on first use.
std::string UsedLayer()
{
    std::string layer = CurrentDxfLayer();
    std::vector<std::string>& layers = sExport->layers;
    if (std::find(layers.begin(), layers.end(), layer) == layers.end())
        layers.push_back(layer);
    return layer;
}

// Starts an entity and gives its layer, which its vertices carry as well.
std::string EntityStart(std::string_view kind, int color)
{
    std::string layer = UsedLayer();
    Group(0, kind);
    Group(8, layer);
    Group(62, color);
    return layer;
}

void LayerEntry(std::string_view name)
{
    Group(0, "LAYER");
    Group(2, name);
    Group(70, 0);
    Group(62, 7);
    Group(6, "CONTINUOUS");
}

void LayerTable(const std::vector<std::string>& layers)
{
    const auto count = std::count_if(layers.begin(), layers.end(), [](const std::string& l) { return l != kLayerZero; });
    Group(0, "SECTION");
    Group(2, "TABLES");
    Group(0, "TABLE");
    Group(2, "LAYER");
    Group(70, int(count) + 1);
    LayerEntry(kLayerZero);
    for (const std::string& layer : layers)
        if (layer != kLayerZero)
            LayerEntry(layer);
    Group(0, "ENDTAB");
    Group(0, "ENDSEC");
}

void WritePolyline(std::span<const DxfPoint> points, bool closed, int color)
{
    const std::string layer = EntityStart("POLYLINE", color);
    Group(66, 1);
    Point(0.0, 0.0);
    Group(70, closed ? 1 : 0);
    for (const DxfPoint& p : points) {
        Group(0, "VERTEX");
        Group(8, layer);
        Point(p.x, p.y);
    }
    Group(0, "SEQEND");
    Group(8, layer);
}

// Copies the entities written so far behind the tables of the export file.
void CopyEntities(ExportFile& out)
{
    if (!out.ok)
        return;
    if (std::fflush(out.entities.get()) != 0 || std::fseek(out.entities.get(), 0, SEEK_SET) != 0) {
        out.ok = false;
        return;
    }
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out.entities.get())) > 0)
        if (std::fwrite(buffer, 1, n, out.file.get()) != n) {
            out.ok = false;
            return;
        }
    if (std::ferror(out.entities.get()))
        out.ok = false;
}

// The layer table, the entities and the end of the file.
void Finish(ExportFile& out)
{
    sOut = out.file.get();
    LayerTable(out.layers);
    Group(0, "SECTION");
    Group(2, "ENTITIES");
    CopyEntities(out);
    Group(0, "ENDSEC");
    Group(0, "EOF");
}

FilePtr OpenForWriting(const std::filesystem::path& path, const char* mode)
{
    FilePtr f(std::fopen(path.c_str(), mode));
    if (!f)
        TraceMsg(0, "DxfExpFileOpen: cannot write \"%s\"\n", path.string().c_str());
    return f;
}

std::string PlainText(const char* text)
{
    std::string out = text ? text : "";
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return out;
}

} // namespace

int DxfExpFileOpen(const char* fileName)
{
    if (sExport || !fileName || !*fileName)
        return -1;
    auto out = std::make_unique<ExportFile>();
    out->target = fileName;
    out->temp = out->target;
    out->temp += ".part";
    out->entitiesTemp = out->target;
    out->entitiesTemp += ".entities.part";
    errno = 0;
    out->file = OpenForWriting(out->temp, "wb");
    if (out->file)
        out->entities = OpenForWriting(out->entitiesTemp, "w+b");
    if (!out->entities) {
        const int error = errno ? errno : -1;
        std::error_code ec;
        out->file.reset();
        std::filesystem::remove(out->temp, ec);
        return error;
    }
    sExport = std::move(out);
    sOut = sExport->entities.get();
    return 0;
}

int DxfExpFileClose()
{
    if (!sExport)
        return 1;
    Finish(*sExport);
    std::unique_ptr<ExportFile> done = std::move(sExport);
    sOut = nullptr;
    bool ok = done->ok && std::fflush(done->file.get()) == 0;
    ok = std::fclose(done->file.release()) == 0 && ok;
    done->entities.reset();
    std::error_code ec;
    std::filesystem::remove(done->entitiesTemp, ec);
    if (ok) {
        std::filesystem::rename(done->temp, done->target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(done->temp, ec);
        TraceMsg(0, "DxfExpFileClose: \"%s\" could not be written\n", done->target.string().c_str());
        return 2;
    }
    return 0;
}

int DxfExpWriteHeader()
{
    if (!sExport || sExport->header)
        return 1;
    sOut = sExport->file.get();
    Group(0, "SECTION");
    Group(2, "HEADER");
    Group(9, "$ACADVER");
    Group(1, "AC1009");
    Group(9, "$DWGCODEPAGE");
    Group(3, "ANSI_" + std::to_string(kCodePage));
    Group(0, "ENDSEC");
    sOut = sExport->entities.get();
    sExport->header = true;
    return Result();
}

void SetDxfLayerName(const char* format, ...)
{
    char buffer[kMaxLayerName + 1] = {};
    va_list args;
    va_start(args, format);
    if (format)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    gDxfLayerName = buffer;
}

std::string CurrentDxfLayer()
{
    return gDxfLayerName.empty() ? kCommonLayer : gDxfLayerName;
}

int DxfExpPolyline(std::span<const DxfPoint> points, int color)
{
    if (!sExport)
        return 1;
    WritePolyline(points, false, color);
    return Result();
}

int DxfExpPolygon(std::span<const DxfPoint> points, int color)
{
    if (!sExport)
        return 1;
    WritePolyline(points, true, color);
    return Result();
}

int DxfExpRect(double x1, double y1, double x2, double y2, int color)
{
    if (!sExport)
        return 1;
    const DxfPoint corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    WritePolyline(corners, true, color);
    return Result();
}

int DxfExpCircle(double x, double y, double radius, int color)
{
    if (!sExport)
        return 1;
    (void)EntityStart("CIRCLE", color);
    Point(x, y);
    Group(40, radius);
    return Result();
}

int DxfExpText(double x, double y, const char* text, double height, double angle, int color)
{
    if (!sExport)
        return 1;
    (void)EntityStart("TEXT", color);
    Point(x, y);
    Group(40, height);
    Group(1, PlainText(text));
    Group(50, angle);
    return Result();
}
