// Opening a CAD drawing: a DXF file read through the DXF library into
// shapes (INSERTs expanded with their attributes, nested ones too up to a
// depth that stops a block that inserts itself), the layer table, and the
// extents of all shapes. Other formats fail with a text that says why.
#include "SOURCE/maps/CadDrawing.h"

#include "SOURCE/maps/dxf/DxfExplode.h"
#include "SOURCE/maps/dxf/DxfFile.h"
#include "SOURCE/maps/dxf/DxfProps.h"
#include "SOURCE/maps/dxf/DxfReader.h"
#include "SOURCE/maps/dxf/DxfRecords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Block nesting beyond this depth is not expanded (a block that inserts
// itself would never end).
constexpr int kMaxInsertDepth = 8;
// Block insertions stop at this many copies of blocks in all: an array
// INSERT of a few bytes can ask for millions of them.
constexpr int64_t kMaxInsertCopies = 1000000;
// Points of a whole circle.
constexpr int kCircleSteps = 72;
// Entities read between two progress calls.
constexpr int kProgressEvery = 256;

std::string UpperExtension(const char* path)
{
    const std::string p = path ? path : "";
    const size_t dot = p.find_last_of('.');
    const size_t slash = p.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = p.substr(dot + 1);
    for (char& c : ext)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// What an INSERT hands to the entities of its block: its layer for those
// on layer "0", its colour for those coloured by block.
struct Inherit {
    std::string Layer;
    int32_t Color = 256;
};

class DxfShapeReader {
public:
    DxfShapeReader(CCadDrawing& d, dxf_file* f, CadProgressFn progress) : mDrawing(d), mFile(f), mProgress(progress) {}

    void ReadLayers(const char* path);
    // Every entity of the ENTITIES section: false with the reason.
    bool ReadEntities(std::string& error);
    // What the drawing leaves out, for the user: the kinds of entities it
    // does not draw with their counts, and a stop of block insertions.
    void NoteLeftOut();

private:
    bool EndedEarly(int count, std::string& error);
    void CountSkippedKinds();
    void AddWarning(const std::string& text);

    void Add(const dxf_entity* e, const Inherit& in, int depth);
    void AddInsert(const dxf_entity* e, const Inherit& in, int depth);
    void AddText(const dxf_entity* e, const Inherit& in, const char* text);
    void AddArc(const dxf_entity* e, const Inherit& in, double from, double to, bool closed);
    CadShape& NewShape(const dxf_entity* e, const Inherit& in);
    int32_t LayerIndex(const std::string& name);
    double Real(const dxf_entity* e, int32_t code) const { return dxf_get_real(e->fields, e->tpl, code, 0.0); }
    CadPoint Pt(const dxf_entity* e, int32_t code) const { return {Real(e, code), Real(e, code + 10)}; }

    CCadDrawing& mDrawing;
    dxf_file* mFile;
    CadProgressFn mProgress;
    std::map<std::string, int32_t> mLayerIndex;
    std::map<std::string, int64_t> mLeftOut;
    int64_t mCopies = 0;
    bool mCopiesStopped = false;
};

int32_t DxfShapeReader::LayerIndex(const std::string& name)
{
    const auto it = mLayerIndex.find(name);
    if (it != mLayerIndex.end())
        return it->second;
    const int32_t i = mDrawing.LayerCount();
    mDrawing.mLayers.push_back({name, kCadDefaultColor, false});
    mLayerIndex.emplace(name, i);
    return i;
}

void DxfShapeReader::ReadLayers(const char* path)
{
    dml_list* table = dxf_load_table(path, DXF_LAYER, nullptr);
    if (!table)
        return;
    for (dml_node* n = table->first; n; n = n->next) {
        const auto* entry = static_cast<const dxf_table_entry*>(n->item);
        const char* name = dxf_get_string(entry->fields, entry->tpl, 2);
        if (!name || mLayerIndex.count(name))
            continue;
        const int32_t color = dxf_get_int(entry->fields, entry->tpl, 62, kCadDefaultColor);
        // A negative colour number marks a layer that is switched off.
        mLayerIndex.emplace(name, mDrawing.LayerCount());
        mDrawing.mLayers.push_back({name, color < 0 ? -color : color, color < 0});
    }
    dml_destroy_list(table, dxf_free_table_entry);
}

CadShape& DxfShapeReader::NewShape(const dxf_entity* e, const Inherit& in)
{
    std::string layer = dxf_entity_layer(e) ? dxf_entity_layer(e) : "0";
    if (layer == "0" && !in.Layer.empty())
        layer = in.Layer;
    int32_t color = dxf_entity_color(e);
    if (color < 0)
        color = 256;
    else if (color == 0)
        color = in.Color;
    mDrawing.mShapes.push_back({});
    CadShape& s = mDrawing.mShapes.back();
    s.Layer = LayerIndex(layer);
    s.Color = color;
    return s;
}

void DxfShapeReader::AddArc(const dxf_entity* e, const Inherit& in, double from, double to, bool closed)
{
    const CadPoint c = Pt(e, 10);
    const double r = Real(e, 40);
    while (to <= from)
        to += 360.0;
    const int steps = std::max(4, int(std::ceil((to - from) / 360.0 * kCircleSteps)));
    CadShape& s = NewShape(e, in);
    s.Closed = closed;
    for (int i = 0; i <= steps - (closed ? 1 : 0); ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180.0;
        s.Points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

void DxfShapeReader::AddText(const dxf_entity* e, const Inherit& in, const char* text)
{
    if (!text || !*text)
        return;
    CadShape& s = NewShape(e, in);
    s.Points.push_back(Pt(e, 10));
    s.Text = text;
    s.Height = Real(e, 40);
}

void DxfShapeReader::AddInsert(const dxf_entity* e, const Inherit& in, int depth)
{
    Inherit inner;
    inner.Layer = dxf_entity_layer(e) ? dxf_entity_layer(e) : "0";
    if (inner.Layer == "0")
        inner.Layer = in.Layer;
    const int32_t color = dxf_entity_color(e);
    inner.Color = color < 0 ? 256 : color == 0 ? in.Color : color;
    const int64_t columns = std::max(1, dxf_get_int(e->fields, e->tpl, 70, 1));
    const int64_t rows = std::max(1, dxf_get_int(e->fields, e->tpl, 71, 1));
    if (mCopies + columns * rows > kMaxInsertCopies) {
        mCopiesStopped = true;
        depth = kMaxInsertDepth;
    }
    if (depth < kMaxInsertDepth) {
        mCopies += columns * rows;
        if (dml_list* copies = dxf_explode_insert(mFile, e, nullptr, nullptr)) {
            for (dml_node* n = copies->first; n; n = n->next)
                Add(static_cast<const dxf_entity*>(n->item), inner, depth + 1);
            dml_destroy_list(copies, dxf_free_entity);
        }
    }
    // The attributes stand in drawing coordinates already.
    if (dml_list* attribs = dxf_entity_subentities(e))
        for (dml_node* n = attribs->first; n; n = n->next) {
            const auto* a = static_cast<const dxf_entity*>(n->item);
            if (a->type == DXF_ATTRIB && !(dxf_get_int(a->fields, a->tpl, 70, 0) & 1))
                AddText(a, in, dxf_get_string(a->fields, a->tpl, 1));
        }
}

void DxfShapeReader::Add(const dxf_entity* e, const Inherit& in, int depth)
{
    switch (e->type) {
    case DXF_LINE:
    case DXF_3DLINE:
        NewShape(e, in).Points = {Pt(e, 10), Pt(e, 11)};
        break;
    case DXF_POINT:
        NewShape(e, in).Points = {Pt(e, 10)};
        break;
    case DXF_CIRCLE:
        AddArc(e, in, 0.0, 360.0, true);
        break;
    case DXF_ARC:
        AddArc(e, in, Real(e, 50), Real(e, 51), false);
        break;
    case DXF_TRACE:
    case DXF_SOLID: {
        CadShape& s = NewShape(e, in);
        // Their third and fourth corners are stored crosswise.
        s.Points = {Pt(e, 10), Pt(e, 11), Pt(e, 13), Pt(e, 12)};
        s.Closed = true;
        break;
    }
    case DXF_3DFACE: {
        CadShape& s = NewShape(e, in);
        s.Points = {Pt(e, 10), Pt(e, 11), Pt(e, 12), Pt(e, 13)};
        s.Closed = true;
        break;
    }
    case DXF_POLYLINE: {
        CadShape& s = NewShape(e, in);
        s.Closed = dxf_get_int(e->fields, e->tpl, 70, 0) & 1;
        if (dml_list* vertices = dxf_entity_vertices(e))
            for (dml_node* n = vertices->first; n; n = n->next)
                s.Points.push_back(Pt(static_cast<const dxf_entity*>(n->item), 10));
        break;
    }
    case DXF_TEXT:
        AddText(e, in, dxf_get_string(e->fields, e->tpl, 1));
        break;
    case DXF_INSERT:
        AddInsert(e, in, depth);
        break;
    case DXF_ATTDEF:
    case DXF_ATTRIB:
    case DXF_VIEWPORT:
    case DXF_VERTEX:
        break; // definitions and parts of others, nothing of their own to draw
    default:
        if (const char* name = dxf_entity_name(e->type))
            ++mLeftOut[name];
        break;
    }
}

bool DxfShapeReader::ReadEntities(std::string& error)
{
    if (!dxf_goto_entities(mFile)) {
        error = "The file holds no readable DXF drawing (no ENTITIES section)";
        return false;
    }
    int count = 0;
    while (dxf_entity* e = dxf_next_entity(mFile, nullptr)) {
        Add(e, Inherit{}, 0);
        dxf_free_entity(e);
        ++count;
        if (mProgress && count % kProgressEvery == 0 && mProgress(int(dxf_progress(mFile) * 100.0)) != 0) {
            error = "Loading cancelled";
            return false;
        }
    }
    if (dxf_get_errors(mFile) & DXF_ERR_MEMORY) {
        error = "Not enough memory for the drawing";
        return false;
    }
    return mFile->section_end || EndedEarly(count, error);
}

// The entities stopped before the ENDSEC of their section: the file ended
// early or a group could not be read there. With nothing read there is no
// drawing to show (an empty one would stand at the origin); otherwise what
// was read is shown and the user is told that the rest is missing.
bool DxfShapeReader::EndedEarly(int count, std::string& error)
{
    int64_t at = 0;
    (void)dxf_getpos(mFile, &at);
    const bool atEnd = at >= dxf_file_length(mFile);
    const std::string where = atEnd ? "The file ended early" : "The file cannot be read at byte " + std::to_string(at);
    if (count == 0) {
        error = where + ", before the first entity of the drawing";
        return false;
    }
    AddWarning(where + ": only its first " + std::to_string(count) + " entities are shown");
    return true;
}

void DxfShapeReader::AddWarning(const std::string& text)
{
    std::string& w = mDrawing.mWarning;
    w += (w.empty() ? "" : "; ") + text;
}

// Entities of kinds the reader has no record for were passed over; their
// positions are kept, and each gives its kind's name.
void DxfShapeReader::CountSkippedKinds()
{
    for (dml_node* n = dml_first(mFile->skipped); n; n = n->next) {
        char name[DXF_TEXT_SIZE] = {};
        if (dxf_setpos(mFile, *static_cast<const int64_t*>(n->item)) && dxf_read_code(mFile) == 0 &&
            dxf_read_string(mFile, name))
            ++mLeftOut[name];
    }
}

void DxfShapeReader::NoteLeftOut()
{
    CountSkippedKinds();
    if (!mLeftOut.empty()) {
        std::string kinds;
        for (const auto& [name, count] : mLeftOut)
            kinds += (kinds.empty() ? "" : ", ") + name + " " + std::to_string(count);
        AddWarning("entities of these kinds are not drawn: " + kinds);
    }
    if (mCopiesStopped)
        AddWarning("block insertions stopped after " + std::to_string(kMaxInsertCopies) +
                   " copies; the rest of the blocks is not drawn");
}

} // namespace

std::unique_ptr<CCadDrawing> CCadDrawing::Open(const char* path, CadProgressFn progress, std::string& error)
{
    const std::string ext = UpperExtension(path);
    if (ext != "DXF") {
        error = ext == "SVG" ? "SVG drawings cannot be read on this system (librsvg is not installed)"
                             : "Drawings of the format \"" + ext + "\" cannot be read on this system";
        return nullptr;
    }
    dxf_file* file = dxf_open(path, DXF_READ);
    if (!file) {
        error = "The file cannot be opened";
        return nullptr;
    }
    auto drawing = std::make_unique<CCadDrawing>();
    DxfShapeReader reader(*drawing, file, progress);
    reader.ReadLayers(path);
    const bool read = reader.ReadEntities(error);
    if (read)
        reader.NoteLeftOut();
    (void)dxf_close(file); // read only: nothing to lose
    if (!read)
        return nullptr;
    drawing->ComputeExtents();
    return drawing;
}

void CCadDrawing::ComputeExtents()
{
    bool any = false;
    for (const CadShape& s : mShapes)
        for (const CadPoint& p : s.Points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            if (!any) {
                mExt[0] = mExt[2] = p.x;
                mExt[1] = mExt[3] = p.y;
                any = true;
            }
            mExt[0] = std::min(mExt[0], p.x);
            mExt[1] = std::min(mExt[1], p.y);
            mExt[2] = std::max(mExt[2], p.x);
            mExt[3] = std::max(mExt[3], p.y);
        }
}

void CCadDrawing::Rotate(double degrees)
{
    const double cx = (mExt[0] + mExt[2]) / 2.0;
    const double cy = (mExt[1] + mExt[3]) / 2.0;
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (CadShape& shape : mShapes)
        for (CadPoint& p : shape.Points) {
            const double dx = p.x - cx;
            const double dy = p.y - cy;
            p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
        }
    ComputeExtents();
}

void CCadDrawing::Extents(double* out) const
{
    out[0] = mExt[0];
    out[1] = mExt[1];
    out[2] = 0;
    out[3] = mExt[2];
    out[4] = mExt[3];
    out[5] = 0;
}
