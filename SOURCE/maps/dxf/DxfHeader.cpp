// DXF library: header variables, their value templates chosen by name and
// their reading and writing.
#include "SOURCE/maps/dxf/DxfHeader.h"

#include "SOURCE/maps/dxf/DxfReader.h"
#include "SOURCE/maps/dxf/DxfWriter.h"

#include <cstring>
#include <strings.h>
#include <string_view>

namespace {

constexpr int32_t kText[] = {1, DXF_T_END};
constexpr int32_t kName2[] = {2, DXF_T_END};
constexpr int32_t kName3[] = {3, DXF_T_END};
constexpr int32_t kHandle[] = {DXF_T_ALWAYS, 5, DXF_T_END};
constexpr int32_t kLinetype[] = {6, DXF_T_END};
constexpr int32_t kStyle[] = {7, DXF_T_END};
constexpr int32_t kLayer[] = {8, DXF_T_END};
constexpr int32_t kColor[] = {62, DXF_T_END};
constexpr int32_t kReal[] = {40, DXF_T_END};
constexpr int32_t kAngle[] = {50, DXF_T_END};
constexpr int32_t kInt[] = {70, DXF_T_END};
constexpr int32_t kPoint2[] = {10, 20, DXF_T_END};
constexpr int32_t kPoint3[] = {10, 20, 30, DXF_T_END};

// A variable's name, or with a count above 0 the first so many characters
// of a name.
struct Entry {
    std::string_view name;
    size_t prefix;
    const int32_t* tpl;
};

// In the order of the tests within each initial.
constexpr Entry kEntries[] = {
    {"$ACADVER", 0, kText}, {"$ANGBASE", 0, kAngle}, {"$ANGDIR", 0, kInt}, {"$ATT", 4, kInt},
    {"$AU", 3, kInt}, {"$AXISMODE", 0, kInt}, {"$AXISUNIT", 0, kPoint2},

    {"$CECOLOR", 0, kColor}, {"$CELTYPE", 0, kLinetype}, {"$CHAM", 5, kReal}, {"$CLAYER", 0, kLayer},
    {"$COORDS", 0, kInt},

    {"$DIMALT", 0, kInt}, {"$DIMALTD", 0, kInt}, {"$DIMALTF", 0, kReal}, {"$DIMAPOST", 0, kText},
    {"$DIMASO", 0, kInt}, {"$DIMASZ", 0, kReal}, {"$DIMBLK", 0, kText}, {"$DIMBLK", 7, kText},
    {"$DIMCEN", 0, kReal}, {"$DIMCL", 6, kInt}, {"$DIMDL", 6, kReal}, {"$DIMEX", 6, kReal},
    {"$DIMGAP", 6, kReal}, {"$DIMLFAC", 0, kReal}, {"$DIMLIM", 0, kInt}, {"$DIMPOST", 0, kText},
    {"$DIMRND", 0, kReal}, {"$DIMSAH", 0, kInt}, {"$DIMSCALE", 0, kReal}, {"$DIMSTYLE", 0, kName2},
    {"$DIMS", 5, kInt}, {"$DIMTAD", 0, kInt}, {"$DIMTFAC", 0, kReal}, {"$DIMTIH", 0, kInt},
    {"$DIMTIX", 0, kInt}, {"$DIMTM", 0, kReal}, {"$DIMTO", 6, kInt}, {"$DIMTP", 0, kReal},
    {"$DIMTSZ", 0, kReal}, {"$DIMTVP", 0, kReal}, {"$DIMTXT", 0, kReal}, {"$DIMZIN", 0, kInt},
    {"$DRAGMODE", 0, kInt},

    {"$PDMODE", 0, kInt}, {"$PDSIZE", 0, kReal}, {"$PELEVATION", 0, kReal}, {"$PEXTMAX", 0, kPoint3},
    {"$PEXTMIN", 0, kPoint3}, {"$PINSBASE", 0, kPoint3}, {"$PLIMCHECK", 0, kInt}, {"$PLIMMAX", 0, kPoint2},
    {"$PLIMMIN", 0, kPoint2}, {"$PLINEWID", 0, kReal}, {"$PUCSNAME", 0, kName2}, {"$PUCSORG", 0, kPoint3},
    {"$PUCSXDIR", 0, kPoint3}, {"$PUCSYDIR", 0, kPoint3},

    {"$SHADEDGE", 0, kInt}, {"$SHADEDIF", 0, kInt}, {"$SKETCHINC", 0, kReal}, {"$SKPOLY", 0, kInt},
    {"$SPL", 4, kInt}, {"$SNAPANG", 0, kAngle}, {"$SNAPBASE", 0, kPoint2}, {"$SNAPISOPAIR", 0, kInt},
    {"$SNAPMODE", 0, kInt}, {"$SNAPSTYLE", 0, kInt}, {"$SNAPUNIT", 0, kPoint2}, {"$SURF", 5, kInt},

    {"$UCSNAME", 0, kName2}, {"$UCS", 4, kPoint3}, {"$UNITMODE", 4, kInt}, {"$USERI", 6, kInt},
    {"$USERR", 6, kReal}, {"$USRTIMER", 0, kInt},

    {"$ELEVATION", 0, kReal}, {"$EXT", 4, kPoint3}, {"$FASTZOOM", 0, kInt}, {"$FILLETRAD", 0, kReal},
    {"$FILLMODE", 0, kInt}, {"$FLATLAND", 0, kInt}, {"$GRIDMODE", 0, kInt}, {"$GRIDUNIT", 0, kPoint2},
    {"$HANDLING", 0, kInt}, {"$HANDSEED", 0, kHandle}, {"$INSBASE", 0, kPoint3}, {"$LIMCHECK", 0, kInt},
    {"$LIMM", 5, kPoint2}, {"$LTSCALE", 0, kReal}, {"$LU", 3, kInt}, {"$MAXACTVP", 0, kInt},
    {"$MENU", 0, kText}, {"$MIRRTEXT", 0, kInt}, {"$O", 2, kInt}, {"$QTEXTMODE", 0, kInt},
    {"$REGENMODE", 0, kInt}, {"$TD", 3, kReal}, {"$TEXTSIZE", 0, kReal}, {"$TEXTSTYLE", 0, kStyle},
    {"$THICKNESS", 0, kReal}, {"$TILEMODE", 0, kInt}, {"$TRACEWID", 0, kReal}, {"$VIEWCTR", 0, kPoint2},
    {"$VIEWDIR", 0, kPoint3}, {"$VIEWSIZE", 0, kReal}, {"$VISRETAIN", 0, kInt}, {"$WORLDVIEW", 0, kInt},
};

// The initials whose names are decided only among their own entries.
constexpr std::string_view kGrouped = "ACDPSU";

char Initial(std::string_view name)
{
    return name.size() >= 2 && name[0] == '$' ? name[1] : '\0';
}

bool Matches(const Entry& e, std::string_view name)
{
    return e.prefix == 0 ? name == e.name : name.substr(0, e.prefix) == e.name.substr(0, e.prefix);
}

// Whether the entry is among those a name with this initial is tested on.
bool InGroup(const Entry& e, char initial)
{
    const char own = Initial(e.name);
    if (kGrouped.find(initial) != std::string_view::npos && initial != '\0')
        return own == initial;
    return kGrouped.find(own) == std::string_view::npos;
}

} // namespace

const int32_t* dxf_header_template(const char* name)
{
    if (!name)
        return nullptr;
    const std::string_view n(name);
    if (n == "$DWGCODEPAGE" || n == "$SYSCODEPAGE")
        return kName3;
    if (n == "$BLIPMODE")
        return kInt;
    const char initial = Initial(n);
    for (const Entry& e : kEntries)
        if (InGroup(e, initial) && Matches(e, n))
            return e.tpl;
    return nullptr;
}

int32_t dxf_header_value_size(const char* name)
{
    const int32_t* tpl = dxf_header_template(name);
    return tpl ? dxf_template_size(tpl) : -1;
}

void* dxf_read_header_variable(dxf_file* file, const char* name, void* value)
{
    const int32_t* tpl = dxf_header_template(name);
    if (!file || !tpl || !value)
        return nullptr;
    dxf_rewind(file);
    if (!dxf_find_group(file, 9, name, nullptr))
        return nullptr;
    dxf_template_init(value, tpl);
    if (dxf_read_record(file, value, tpl, nullptr, nullptr) == DXF_READ_ERROR)
        return nullptr;
    return value;
}

bool dxf_next_header_variable(dxf_file* file, char* name, void* value)
{
    int64_t start = 0;
    if (!file || !name || !value || !dxf_getpos(file, &start))
        return false;
    if (dxf_read_code(file) != 9) {
        dxf_setpos(file, start);
        return false;
    }
    if (!dxf_read_string(file, name))
        return false;
    const int32_t* tpl = dxf_header_template(name);
    if (!tpl)
        return false;
    dxf_template_init(value, tpl);
    return dxf_read_record(file, value, tpl, nullptr, nullptr) != DXF_READ_ERROR;
}

bool dxf_write_header_variable(dxf_file* file, const char* name, const void* value)
{
    const int32_t* tpl = dxf_header_template(name);
    if (!file || !(file->mode & DXF_WRITE) || !tpl || !value || (file->state & DXF_S_HEADER_END))
        return false;
    if (!(file->state & DXF_S_HEADER) && !dxf_begin_header(file))
        return false;
    if (strcasecmp(name, "$HANDLING") == 0) {
        int32_t on = 0;
        std::memcpy(&on, value, sizeof on);
        if (on != 0)
            file->state |= DXF_S_HANDLES;
    }
    return dxf_put_string(file, 9, name) && dxf_write_record(file, value, tpl, true, true);
}
