// Stroke-font files: reading the header, glyph table and stroke data, and
// looking glyphs up by character code.
#include "SOURCE/draw/VectorFont.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

namespace {

constexpr long kHeaderSize = 10;
constexpr size_t kGlyphRecordSize = 9;
constexpr size_t kStrokeItemSize = 3;
// Blocks are read in pieces of at most this many bytes.
constexpr size_t kReadPiece = 32500;

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { (void)std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

int16_t I16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Reads size bytes at offset into out, piece by piece; false on a failed
// seek or a short piece.
bool ReadBlock(std::FILE* f, long offset, uint8_t* out, size_t size)
{
    if (std::fseek(f, offset, SEEK_SET) != 0)
        return false;
    for (size_t done = 0; done < size;) {
        const size_t piece = std::min(kReadPiece, size - done);
        if (std::fread(out + done, 1, piece, f) != piece)
            return false;
        done += piece;
    }
    return true;
}

// The header fields; false when the glyph count is not positive or the
// table size is not nine bytes per glyph.
bool ParseHeader(const uint8_t* b, VectorFontHeader& h, const std::filesystem::path& path)
{
    h.Count = I16(b);
    h.TableSize = U16(b + 2);
    h.StrokeSize = U16(b + 4);
    h.CellWidth = I16(b + 6);
    h.CellHeight = I16(b + 8);
    if (h.Count > 0 && size_t(h.TableSize) == size_t(h.Count) * kGlyphRecordSize)
        return true;
    TraceMsg(0, "ReadVectorFont: %s: %d glyphs do not fit a glyph table of %u bytes\n", path.c_str(), h.Count,
             unsigned(h.TableSize));
    return false;
}

// The glyph records whose stroke items lie inside the stroke data; the
// others are traced and dropped.
std::vector<VectorGlyph> ParseGlyphs(const std::vector<uint8_t>& table, size_t strokeSize,
                                     const std::filesystem::path& path)
{
    std::vector<VectorGlyph> glyphs;
    glyphs.reserve(table.size() / kGlyphRecordSize);
    for (size_t at = 0; at + kGlyphRecordSize <= table.size(); at += kGlyphRecordSize) {
        const uint8_t* r = table.data() + at;
        const VectorGlyph g{r[0], U16(r + 1), U16(r + 3), int8_t(r[5]), int8_t(r[6]), int8_t(r[7])};
        if (size_t(g.Offset) + kStrokeItemSize * g.Count > strokeSize) {
            TraceMsg(0, "ReadVectorFont: %s: glyph %u (%u items at %u) reaches beyond the %zu bytes of stroke data; "
                        "dropped\n",
                     path.c_str(), unsigned(g.Code), unsigned(g.Count), unsigned(g.Offset), strokeSize);
            continue;
        }
        glyphs.push_back(g);
    }
    return glyphs;
}

int ReadBody(std::FILE* f, VectorFont& font, const std::filesystem::path& path)
{
    std::vector<uint8_t> table;
    try {
        table.resize(font.Header.TableSize);
    } catch (const std::bad_alloc&) {
        return VF_NO_TABLE;
    }
    try {
        font.Strokes.resize(font.Header.StrokeSize);
    } catch (const std::bad_alloc&) {
        return VF_NO_STROKES;
    }
    if (!ReadBlock(f, kHeaderSize, table.data(), table.size()))
        return VF_TABLE_SHORT;
    if (!ReadBlock(f, kHeaderSize + long(table.size()), font.Strokes.data(), font.Strokes.size()))
        return VF_STROKES_SHORT;
    font.Glyphs = ParseGlyphs(table, font.Strokes.size(), path);
    return font.Header.Count;
}

} // namespace

VectorFontPtr ReadVectorFont(const std::filesystem::path& path, int* status)
{
    int dummy = 0;
    int& result = status != nullptr ? *status : dummy;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result = VF_MISSING;
        return nullptr;
    }
    VectorFontPtr font;
    try {
        font = std::make_shared<VectorFont>();
    } catch (const std::bad_alloc&) {
        result = VF_NO_RECORD;
        return nullptr;
    }
    const File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        result = VF_OPEN_FAILED;
        return nullptr;
    }
    uint8_t header[kHeaderSize];
    if (std::fread(header, 1, sizeof header, f.get()) != sizeof header || !ParseHeader(header, font->Header, path)) {
        result = VF_BAD_HEADER;
        return nullptr;
    }
    result = ReadBody(f.get(), *font, path);
    return result > 0 ? font : nullptr;
}

void FreeVectorFont(VectorFontPtr& font)
{
    font.reset();
}

int FindGlyph(const VectorFont* font, char c)
{
    if (font == nullptr)
        return -1;
    const auto code = uint8_t(c);
    for (size_t i = 0; i < font->Glyphs.size(); ++i)
        if (font->Glyphs[i].Code == code)
            return int(i);
    return -1;
}

int GetGlyphMetrics(const VectorFont* font, char c, int* advance, int* height, int* extra)
{
    const int i = FindGlyph(font, c);
    if (i < 0)
        return -1;
    const VectorGlyph& g = font->Glyphs[size_t(i)];
    if (advance != nullptr)
        *advance = g.Advance;
    if (height != nullptr)
        *height = g.Height;
    if (extra != nullptr)
        *extra = g.Extra;
    return i;
}

int MapGlyphChar(const VectorFont* font, char* c)
{
    if (FindGlyph(font, *c) >= 0)
        return 0;
    // Only the plain letters have a fixed upper case whatever the locale.
    if (*c < 'a' || *c > 'z')
        return -1;
    const char upper = char(*c - 'a' + 'A');
    if (FindGlyph(font, upper) < 0)
        return -1;
    *c = upper;
    return 0;
}

int SetVectorFontSize(VectorFont* font, double size)
{
    if (font == nullptr || size <= 0.0)
        return -1;
    font->Size = float(size * 60.0);
    return 0;
}
