// The option variables in a configuration file: each entry of VarSaveMap
// at its stored width, little-endian, fonts in their packed 50-byte form
// and file references as string records (a 138-byte record in files
// below 3.3). A read only stages what it takes; the caller applies it
// once the whole file was read.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/KonfigIO.h"

#include <cstdio>
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <variant>

namespace knf {
namespace {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

void PutLE(std::vector<uint8_t>& out, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

uint64_t GetLE(std::span<const uint8_t> in, size_t at, int width)
{
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint64_t(in[at + size_t(i)]) << (8 * i);
    return value;
}

// Appends the variable's bytes in memory order of the stored format
// (numbers little-endian), at its natural size.
void AppendNatural(const VarSaveEntry& entry, std::vector<uint8_t>& out)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, uint8_t*>) {
                out.push_back(*v);
            } else if constexpr (std::is_same_v<T, int16_t*>) {
                PutLE(out, uint16_t(*v), 2);
            } else if constexpr (std::is_same_v<T, int32_t*>) {
                PutLE(out, uint32_t(*v), 4);
            } else if constexpr (std::is_same_v<T, float*>) {
                PutLE(out, std::bit_cast<uint32_t>(*v), 4);
            } else if constexpr (std::is_same_v<T, double*>) {
                PutLE(out, std::bit_cast<uint64_t>(*v), 8);
            } else if constexpr (std::is_same_v<T, std::span<char>>) {
                out.insert(out.end(), v.begin(), v.end());
            } else if constexpr (std::is_same_v<T, std::span<int32_t>>) {
                for (int32_t x : v)
                    PutLE(out, uint32_t(x), 4);
            } else if constexpr (std::is_same_v<T, std::span<char[RECENTFILEPATHSIZE]>>) {
                for (const auto& path : v)
                    out.insert(out.end(), std::begin(path), std::end(path));
            } else if constexpr (std::is_same_v<T, KitRct*>) {
                for (int32_t x : {v->top, v->left, v->bottom, v->right})
                    PutLE(out, uint32_t(x), 4);
            } else if constexpr (std::is_same_v<T, CFldRef*>) {
                char name[32] = {};
                std::snprintf(name, sizeof name, "%.*s", int(sizeof name) - 1, v->Name());
                out.insert(out.end(), std::begin(name), std::end(name));
                PutLE(out, uint16_t(v->FldNo()), 2);
            }
        },
        entry.Address);
}

std::vector<uint8_t> NaturalBytes(const VarSaveEntry& entry)
{
    std::vector<uint8_t> out;
    AppendNatural(entry, out);
    return out;
}

// Sets the variable from bytes in the stored format at its natural size.
void SetNatural(const VarSaveEntry& entry, std::span<const uint8_t> in)
{
    std::visit(
        [in](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, uint8_t*>) {
                *v = in[0];
            } else if constexpr (std::is_same_v<T, int16_t*>) {
                *v = int16_t(uint16_t(GetLE(in, 0, 2)));
            } else if constexpr (std::is_same_v<T, int32_t*>) {
                *v = int32_t(uint32_t(GetLE(in, 0, 4)));
            } else if constexpr (std::is_same_v<T, float*>) {
                *v = std::bit_cast<float>(uint32_t(GetLE(in, 0, 4)));
            } else if constexpr (std::is_same_v<T, double*>) {
                *v = std::bit_cast<double>(GetLE(in, 0, 8));
            } else if constexpr (std::is_same_v<T, std::span<char>>) {
                std::memcpy(v.data(), in.data(), v.size());
            } else if constexpr (std::is_same_v<T, std::span<int32_t>>) {
                for (size_t i = 0; i < v.size(); ++i)
                    v[i] = int32_t(uint32_t(GetLE(in, 4 * i, 4)));
            } else if constexpr (std::is_same_v<T, std::span<char[RECENTFILEPATHSIZE]>>) {
                std::memcpy(v.data(), in.data(), v.size_bytes());
            } else if constexpr (std::is_same_v<T, KitRct*>) {
                v->top = int32_t(uint32_t(GetLE(in, 0, 4)));
                v->left = int32_t(uint32_t(GetLE(in, 4, 4)));
                v->bottom = int32_t(uint32_t(GetLE(in, 8, 4)));
                v->right = int32_t(uint32_t(GetLE(in, 12, 4)));
            } else if constexpr (std::is_same_v<T, CFldRef*>) {
                char name[32] = {};
                std::memcpy(name, in.data(), sizeof name - 1);
                (void)v->Set(name, int16_t(uint16_t(GetLE(in, 32, 2))));
            }
        },
        entry.Address);
}

bool IsShortInt(const VarSaveEntry& entry, int32_t version)
{
    return entry.Size == 4 && StoredVarSize(entry, version) == 2;
}

bool IsFont(const VarSaveEntry& entry) { return (entry.Flags & VARF_FONT) != 0; }
bool IsSpec(const VarSaveEntry& entry) { return (entry.Flags & VARF_FILESPEC) != 0; }

// Where the variable lies in memory.
const void* VarAddress(const VarSaveEntry& entry)
{
    return std::visit(
        [](const auto& v) -> const void* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_pointer_v<T>)
                return v;
            else
                return v.data();
        },
        entry.Address);
}

// Whether a read passes over variable i (its bytes are still read).
bool SkipOnRead(int i, const VarSaveEntry& entry, const VarPass& pass)
{
    if (i == VAR_DUMMY || i == VAR_CURRENT_USER)
        return true;
    if (!pass.FullRead && (entry.Flags & VARF_USERSTATE) != 0)
        return true;
    // The old rectangle is bound to two entries; older files give it to
    // neither.
    if (!VersionAtLeast(pass.Version, "7.6") &&
        ((i >= VAR_LINETYPE_FIRST && i <= VAR_LINETYPE_LAST) || i == VAR_DOCWINSAVED ||
         VarAddress(entry) == VarAddress(VarSaveMap[VAR_OLDRECT])))
        return true;
    if (!VersionAtLeast(pass.Version, "8.1") && i == VAR_COLORMAP)
        return true;
    if (!VersionAtLeast(pass.Version, "A.5") && i == VAR_OBSOLETE_TOL1)
        return true;
    if ((entry.Flags & VARF_WRITEONLY) != 0)
        return true;
    if (i == VAR_PRN_RECORDSIZE || i == VAR_PRN_RECORDSAVED || pass.Parts == nullptr)
        return false;
    const int16_t flag =
        (entry.Flags & VARF_WORKOPTION) != 0 ? pass.Parts->WorkOptions : pass.Parts->DisplayOptions;
    return flag == 1;
}

void TraceVar(int i, const VarSaveEntry& entry, int32_t width, std::span<const uint8_t> bytes)
{
    if (gTraceLevel < 2)
        return;
    std::string value;
    char number[64];
    if (width == 2) {
        std::snprintf(number, sizeof number, "%d", int(int16_t(uint16_t(GetLE(bytes, 0, 2)))));
        value = number;
    } else if (width == 4 && KindOfFormat(entry.Format) == OptVarKind::Float) {
        std::snprintf(number, sizeof number, "%f", double(std::bit_cast<float>(uint32_t(GetLE(bytes, 0, 4)))));
        value = number;
    } else {
        for (uint8_t b : bytes)
            value += b >= 0x20 ? char(b) : '.';
    }
    TraceMsg(2, " %4d %-24s: (%2d -> %d) %s;\n", i, entry.Name, int(entry.Size), int(width), value.c_str());
}

int ReadWriteFontVar(const VarPass& pass, int i, CBinFile& file, VarStage& stage, bool skip)
{
    const VarSaveEntry& entry = VarSaveMap[i];
    std::vector<uint8_t> bytes =
        pass.Write ? PackFont(*std::get<LOGFONTA*>(entry.Address)) : std::vector<uint8_t>(LOGFONT_STORED_SIZE);
    if (ReadWriteData(pass.Write, bytes.data(), 1, bytes.size(), file, entry.Name) != bytes.size())
        return -1;
    if (!pass.Write && !skip)
        stage.Fonts.emplace_back(i, UnpackFont(bytes));
    return 0;
}

int ReadWriteSpecVar(const VarPass& pass, int i, CBinFile& file, VarStage& stage, bool skip)
{
    const VarSaveEntry& entry = VarSaveMap[i];
    FileSpec spec = pass.Write ? *std::get<FileSpec*>(entry.Address) : FileSpec{};
    if (ReadWriteFileSpecBin(pass.Write, file, entry.Name, spec, VersionAtLeast(pass.Version, "3.3")) != 0)
        return -1;
    if (!pass.Write && !skip)
        stage.Specs.emplace_back(i, spec);
    return 0;
}

// A stored field reference holds a name of at most 30 characters ended
// within its first 31 bytes; a longer one can only come from a damaged file.
bool FldNameFits(const VarSaveEntry& entry, std::span<const uint8_t> stored)
{
    constexpr size_t kNameBytes = 31;
    if (!std::holds_alternative<CFldRef*>(entry.Address))
        return true;
    // A shorter stored form is filled up with zeros when it is taken.
    return stored.size() < kNameBytes || std::memchr(stored.data(), 0, kNameBytes) != nullptr;
}

int ReadWritePlainVar(const VarPass& pass, int i, CBinFile& file, VarStage& stage, bool skip)
{
    const VarSaveEntry& entry = VarSaveMap[i];
    const int32_t width = StoredVarSize(entry, pass.Version);
    if (pass.Write) {
        bool clamped = false;
        std::vector<uint8_t> bytes = StoreVar(entry, pass.Version, clamped);
        if (clamped)
            TraceMsg(0, "Warnung: %s = %d passt nicht in 16 Bit und wird als %d gespeichert\n", entry.Name,
                     int(int32_t(uint32_t(GetLE(NaturalBytes(entry), 0, 4)))), int(int16_t(uint16_t(GetLE(bytes, 0, 2)))));
        TraceVar(i, entry, width, bytes);
        return ReadWriteData(1, bytes.data(), 1, bytes.size(), file, entry.Name) == bytes.size() ? 0 : -1;
    }
    if (skip) {
        if (file.Remaining() >= 0 && file.Remaining() < width) {
            file.Fail();
            return -1;
        }
        return file.Seek(width, SEEK_CUR);
    }
    std::vector<uint8_t> bytes(size_t(width), 0);
    if (ReadWriteData(0, bytes.data(), 1, bytes.size(), file, entry.Name) != bytes.size())
        return -1;
    TraceVar(i, entry, width, bytes);
    if (!FldNameFits(entry, bytes)) {
        // "Invalid record in %s: the file is damaged."
        BaseMessage(GetStr1(2626), entry.Name);
        file.Fail();
        return -1;
    }
    stage.Plains.push_back({i, std::move(bytes)});
    return 0;
}

} // namespace

std::vector<uint8_t> StoreVar(const VarSaveEntry& entry, int32_t version, bool& clamped)
{
    clamped = false;
    std::vector<uint8_t> bytes = NaturalBytes(entry);
    if (IsShortInt(entry, version)) {
        // The file keeps 16 bits; a value beyond them is stored as the
        // nearest one that fits instead of its low 16 bits.
        const int32_t value = int32_t(uint32_t(GetLE(bytes, 0, 4)));
        const int32_t kept = std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max());
        clamped = kept != value;
        bytes.clear();
        PutLE(bytes, uint16_t(int16_t(kept)), 2);
        return bytes;
    }
    bytes.resize(size_t(StoredVarSize(entry, version)), 0);
    return bytes;
}

void LoadVar(const VarSaveEntry& entry, std::span<const uint8_t> stored)
{
    std::vector<uint8_t> bytes = NaturalBytes(entry);
    if (stored.size() == 2 && bytes.size() == 4) {
        // A 4-byte integer kept with 16 bits: sign-extended.
        const int32_t value = int16_t(uint16_t(GetLE(stored, 0, 2)));
        bytes.clear();
        PutLE(bytes, uint32_t(value), 4);
        SetNatural(entry, bytes);
        return;
    }
    std::copy_n(stored.begin(), std::min(stored.size(), bytes.size()), bytes.begin());
    SetNatural(entry, bytes);
}

std::vector<uint8_t> PackFont(const LOGFONTA& font)
{
    std::vector<uint8_t> out;
    for (int32_t x : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        PutLE(out, uint16_t(int16_t(x)), 2);
    for (uint8_t b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                      font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out.push_back(b);
    out.insert(out.end(), std::begin(font.lfFaceName), std::end(font.lfFaceName));
    return out;
}

LOGFONTA UnpackFont(std::span<const uint8_t> in)
{
    LOGFONTA font;
    int32_t* longs[] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
    for (size_t k = 0; k < 5; ++k)
        *longs[k] = int16_t(uint16_t(GetLE(in, 2 * k, 2)));
    uint8_t* bytes[] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
    for (size_t k = 0; k < 8; ++k)
        *bytes[k] = in[10 + k];
    std::memcpy(font.lfFaceName, in.data() + 18, LF_FACESIZE);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

void AppendVarBytes(const VarSaveEntry& entry, std::vector<uint8_t>& out)
{
    if (const auto* font = std::get_if<LOGFONTA*>(&entry.Address)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(*font);
        out.insert(out.end(), bytes, bytes + sizeof(LOGFONTA));
    } else if (const auto* spec = std::get_if<FileSpec*>(&entry.Address)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(*spec);
        out.insert(out.end(), bytes, bytes + sizeof(FileSpec));
    } else {
        AppendNatural(entry, out);
    }
}

std::vector<uint8_t> VarBytes(const VarSaveEntry& entry)
{
    std::vector<uint8_t> out;
    AppendVarBytes(entry, out);
    return out;
}

void SetVarBytes(const VarSaveEntry& entry, std::span<const uint8_t> bytes)
{
    if (auto* const* font = std::get_if<LOGFONTA*>(&entry.Address))
        std::memcpy(*font, bytes.data(), std::min(bytes.size(), sizeof(LOGFONTA)));
    else if (auto* const* spec = std::get_if<FileSpec*>(&entry.Address))
        std::memcpy(*spec, bytes.data(), std::min(bytes.size(), sizeof(FileSpec)));
    else
        SetNatural(entry, bytes);
}

void VarStage::Apply() const
{
    for (const Plain& p : Plains)
        LoadVar(VarSaveMap[p.Index], p.Bytes);
    for (const auto& [i, font] : Fonts)
        *std::get<LOGFONTA*>(VarSaveMap[i].Address) = font;
    for (const auto& [i, spec] : Specs)
        *std::get<FileSpec*>(VarSaveMap[i].Address) = spec;
}

int32_t StoredSizeOf(int count, int32_t version)
{
    int32_t size = 0;
    for (int i = 0; i < count && VarSaveMap[i].Name != nullptr; ++i)
        size += StoredVarSize(VarSaveMap[i], version);
    return size;
}

int ReadWriteVars(const VarPass& pass, CBinFile& file, VarStage& stage)
{
    for (int i = 0; i < pass.Count; ++i) {
        const VarSaveEntry& entry = VarSaveMap[i];
        const bool skip = !pass.Write && SkipOnRead(i, entry, pass);
        int result = 0;
        if (IsFont(entry))
            result = ReadWriteFontVar(pass, i, file, stage, skip);
        else if (IsSpec(entry))
            result = ReadWriteSpecVar(pass, i, file, stage, skip);
        else
            result = ReadWritePlainVar(pass, i, file, stage, skip);
        if (result != 0) {
            TraceMsg(0, "Variable %d (%s) nicht %s\n", i, entry.Name, pass.Write ? "geschrieben" : "gelesen");
            return -1;
        }
        ++stage.Handled;
    }
    TraceMsg(1, "%d Variablen gelesen/geschrieben\n", stage.Handled);
    return 0;
}

} // namespace knf
