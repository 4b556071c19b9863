// The DXF export file: opening and closing it, its header and tables, and
// the entity writers, all through the DXF library.
#include "SOURCE/maps/DxfExport.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/dxf/DxfBuilders.h"
#include "SOURCE/maps/dxf/DxfHeader.h"
#include "SOURCE/maps/dxf/DxfList.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfRecords.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

dxf_file* gDxfExportFile = nullptr;

namespace {

// The code page the program's texts are written in (Windows-1252).
constexpr int kAnsiCodePage = 1252;
constexpr const char* kLinetype = "CONTINUOUS";

struct ListDestroyer {
    dml_list* list;
    ~ListDestroyer() { dml_destroy_list(list, dxf_free_table_entry); }
};

bool AppendLayer(dxf_file* f, dml_list* layers, const std::string& name)
{
    dxf_table_entry* layer = dxf_new_layer(f, name.c_str(), StdColorToAci(0), false, kLinetype);
    if (layer && dml_append(layers, layer))
        return true;
    dxf_free_table_entry(layer);
    return false;
}

// "COMMON", then every layer the export has with its "_TEXT" twin.
bool BuildLayers(dxf_file* f, dml_list* layers)
{
    if (!AppendLayer(f, layers, "COMMON"))
        return false;
    std::string name;
    for (int index = 1;; ++index) {
        const int rc = GetDxfLayerName(index, name);
        if (rc < 0)
            return true;
        if (rc > 0 && !(AppendLayer(f, layers, name) && AppendLayer(f, layers, name + "_TEXT")))
            return false;
    }
}

bool WriteLayerTable(dxf_file* f)
{
    ListDestroyer layers{dml_create_list()};
    return layers.list && BuildLayers(f, layers.list) && dxf_begin_table(f, DXF_LAYER, dml_count(layers.list)) &&
           dxf_write_table_entries(f, layers.list) && dxf_end_table(f);
}

bool WriteLinetypeTable(dxf_file* f)
{
    dxf_table_entry* ltype = dxf_new_ltype(f, kLinetype, "Beschreibungstext....", 0, 0.0, 0, nullptr);
    const bool ok = ltype && dxf_begin_table(f, DXF_LTYPE, 1) && dxf_write_table_entry(f, ltype) && dxf_end_table(f);
    dxf_free_table_entry(ltype);
    return ok;
}

bool WriteHeaderAndTables(dxf_file* f)
{
    char codePage[32];
    std::snprintf(codePage, sizeof codePage, "ANSI_%d", kAnsiCodePage);
    return dxf_begin_header(f) && dxf_write_header_variable(f, "$ACADVER", "AC1009") &&
           dxf_write_header_variable(f, "$DWGCODEPAGE", codePage) &&
           dxf_write_header_variable(f, "$SYSCODEPAGE", codePage) && dxf_end_header(f) && dxf_begin_tables(f) &&
           WriteLayerTable(f) && WriteLinetypeTable(f) && dxf_end_tables(f) && dxf_begin_entities(f);
}

// Set when an entity of the open export file could not be written.
bool sWriteFailed = false;
// The system's reason (errno) for the first failure of the export file; 0
// while none was given.
int sWriteErrno = 0;

void NoteFailure(int error)
{
    if (sWriteErrno == 0)
        sWriteErrno = error;
}

// 1, or 0 after a failed write, which the export file then remembers.
int Written(const dxf_file* f, bool ok)
{
    if (!ok && f && f == gDxfExportFile) {
        if (!sWriteFailed)
            NoteFailure(errno);
        sWriteFailed = true;
    }
    return ok ? 1 : 0;
}

// Colours, layers and writes one built entity, then frees it.
int WriteBuilt(dxf_file* f, dxf_entity* e, int color, bool text)
{
    // After a failed write the file is lost: nothing more goes into it.
    if (!e || (f == gDxfExportFile && sWriteFailed)) {
        dxf_free_entity(e);
        return Written(f, false);
    }
    dxf_set_color(e, StdColorToAci(color));
    dxf_set_layer(e, CurrentDxfLayer(text).c_str());
    errno = 0;
    const bool ok = dxf_write_entity(f, e);
    dxf_free_entity(e);
    return Written(f, ok);
}

// A text as one DXF line: a control character (a line break above all)
// would end the value early and break the file, so it becomes a blank.
std::string OneLine(const char* text)
{
    std::string line = text ? text : "";
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return line;
}

} // namespace

namespace DXF_EXPORT {

int FileOpen(const char* path)
{
    if (gDxfExportFile) {
        TraceMsgRaw("DXF_EXPORT::FileOpen %s, %d, file is already open or filepointer not cleared\n\r", __FILE__,
                    __LINE__);
        return -4;
    }
    sWriteErrno = 0;
    errno = 0;
    gDxfExportFile = path && *path ? dxf_open(path, DXF_WRITE | DXF_ASCII) : nullptr;
    if (!gDxfExportFile) {
        NoteFailure(errno);
        TraceMsgRaw("DXF_FileOpen %s, %d, Can\xb4t open file\n\r", __FILE__, __LINE__);
        return -3;
    }
    sWriteFailed = false;
    return 0;
}

int FileClose()
{
    if (!gDxfExportFile) {
        TraceMsgRaw("DXF_EXPORT::FileClose %s, %d, filepointer is cleared\n\r", __FILE__, __LINE__);
        return -1;
    }
    dxf_file* file = gDxfExportFile;
    gDxfExportFile = nullptr;
    if (!sWriteFailed && dxf_get_errors(file) == 0) {
        errno = 0;
        if (dxf_close(file))
            return 0;
        NoteFailure(errno);
        return -2;
    }
    // An entity was lost on the way: the file is dropped, not completed,
    // and whatever stood under the target name stays.
    const std::filesystem::path written = file->temp_path;
    file->mode &= ~DXF_WRITE;
    (void)dxf_close(file);
    std::error_code ec;
    std::filesystem::remove(written, ec);
    return -2;
}

std::string FailureReason()
{
    return sWriteErrno != 0 ? std::strerror(sWriteErrno) : "the drawing could not be completed";
}

} // namespace DXF_EXPORT

int DxfWriteHeader()
{
    if (!gDxfExportFile)
        return -1;
    errno = 0;
    return Written(gDxfExportFile, WriteHeaderAndTables(gDxfExportFile)) ? 0 : -1;
}

int DxfWriteText(dxf_file* file, double x, double y, double z, double height, const char* text, double rotation,
                 int color)
{
    const double point[3] = {x, y, z};
    const std::string line = OneLine(text);
    return WriteBuilt(file, dxf_new_text(file, point, height, line.c_str(), rotation, 1.0, "STANDARD"), color, true);
}

int DxfWriteText(double x, double y, double z, double height, const char* text, double rotation, int color)
{
    return DxfWriteText(gDxfExportFile, x, y, z, height, text, rotation, color);
}

int DxfWritePolyline(dxf_file* file, std::span<const DxfPoint> points, int color)
{
    if (points.empty())
        return -1;
    dxf_entity* polyline = dxf_new_polyline(file, 0, 6);
    for (const DxfPoint& p : points) {
        const double point[3] = {p.x, p.y, p.z};
        if (polyline && !dxf_polyline_add_vertex(file, polyline, point, 0.0, 0)) {
            dxf_free_entity(polyline);
            return Written(file, false);
        }
    }
    return WriteBuilt(file, polyline, color, false);
}

int DxfWritePolyline(std::span<const DxfPoint> points, int color)
{
    return DxfWritePolyline(gDxfExportFile, points, color);
}

int DxfWriteCircle(dxf_file* file, double x, double y, double z, double radius, int color)
{
    const double centre[3] = {x, y, z};
    return WriteBuilt(file, dxf_new_circle(file, centre, radius), color, false);
}

int DxfWriteCircle(double x, double y, double z, double radius, int color)
{
    return DxfWriteCircle(gDxfExportFile, x, y, z, radius, color);
}

int DxfWriteRect(double x0, double y0, double z0, double x1, double y1, double z1, int color)
{
    const DxfPoint corners[5] = {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {x0, y0, z0}};
    return DxfWritePolyline(corners, color);
}
