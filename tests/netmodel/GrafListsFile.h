// Hand-made network graphic files whose list blocks hold entries: one saved
// view, the title-block texts, two object selections with their reference
// lists, a logo, an object reference, two DXF layers and two recent views,
// each in the layout of a given file version.
#pragma once

#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/base/BinaryIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace zlxtest {

inline std::string Pad(const std::string& text, size_t size)
{
    std::string out = text;
    out.resize(size, '\0');
    return out;
}

inline std::string LE64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return LE32(int32_t(bits & 0xFFFFFFFFu)) + LE32(int32_t(bits >> 32));
}

// A manager block of the counts or arrays section that starts at `at`.
inline std::string MngrBlock(size_t at, const char* name, const std::string& body)
{
    return Tagged(Pad(name, 16)) + LE32(int32_t(at + 25 + body.size())) + body;
}

// One scene's 74-byte record.
inline std::string SceneRec(const char* name, const char* code, int32_t id, int c1, int c2, int mask)
{
    return Pad(name, 32) + Pad(code, 32) + LE32(id) + LE16(c1) + LE16(c2) + LE16(mask);
}

// A file record in its long form, as the file helpers write it (made in
// the scratch directory dir).
inline std::string LongFileSpec(const std::filesystem::path& dir, const char* folder, const char* name)
{
    const std::filesystem::path path = dir / "spec.bin";
    FileSpec spec{};
    std::strcpy(spec.dirPath, folder);
    std::strcpy(spec.name, name);
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(ReadWriteFileSpecBin(1, file, "test", spec, 1), 0);
    }
    return ScratchDir::read(path);
}

struct GrafListsSpec {
    const char* Version = "4.6"; // the header's version
    int32_t Layout = 406;        // the version whose layout the blocks take
    bool Refs = true;            // the object-reference lists hold entries
    bool Trailing = true;        // the DXF layers and recent views hold entries
    // Manager TYPE18 with the objects 5 and 6, and two scenes; else no
    // manager and no scene.
    bool Objects = true;
};

// The file: check records of the count lists from 4.2, object references
// by ID name from 4.3 (44-byte records before), the object-reference list
// from 4.2, the DXF layers, recent views and field arrays from 4.4, 4.5
// and 4.6.
inline std::string MakeGrafListsFile(const GrafListsSpec& f, const std::filesystem::path& dir)
{
    const std::string ddr = f.Layout >= 402 ? DdrTag() : "";
    const auto refs = [&](std::initializer_list<const char*> ids) {
        std::string out = ddr + LE16(f.Refs ? int(ids.size()) : 0);
        for (const char* id : ids)
            if (f.Refs)
                out += f.Layout >= 403 ? Tagged(std::string(id) + '\0') : Pad(id, 44);
        return out;
    };
    std::string file = Header((std::string("ZOLVEX(R)Vevadi-Datei V") + f.Version).c_str(), 27);
    file += LE16(f.Objects ? 1 : 0);
    if (f.Objects)
        file += MngrBlock(file.size(), "TYPE18", LE32(2) + DdrTag());
    file += ddr + LE16(1); // one saved view
    if (f.Objects)
        file += ddr + LE16(2) + SceneRec("S1", "A)", 7, 1, 2, 3) + SceneRec("S2", "B)", 8, 1, 2, 3);
    else
        file += ddr + LE16(0);
    if (f.Objects)
        file += MngrBlock(file.size(), "TYPE18", LE32(2) + DdrTag() + LE32(5) + LE32(6) + DdrTag());
    file += Pad("view", 50) + LongFileSpec(dir, "/cfg", "VIEW.KNF");
    file += Tagged(LE16(1));
    for (int i = 0; i < 50; ++i)
        file += Tagged("Feld " + std::to_string(i) + '\0');
    file += LE16(36) + LE16(44) + ddr + LE16(2) + Pad("Weg 1", 36) + Pad("Weg 2", 36);
    file += refs({"K1", "K2"}) + refs({"K3"});
    file += ddr + LE16(1) + LongFileSpec(dir, "/logos", "LOGO.BMP");
    if (f.Layout >= 402)
        file += refs({"K9"});
    if (f.Layout >= 404) {
        file += Tagged(Pad("DXF_LAYERS", 255)) + Tagged(LE32(f.Trailing ? 2 : 0));
        if (f.Trailing)
            file += Tagged(Pad("TEXT", 255)) + Tagged(std::string(1, '\0')) + Tagged(Pad("WALLS", 255)) + Tagged("\1");
    }
    if (f.Layout >= 405) {
        file += LE16(f.Trailing ? 2 : 0);
        for (int i = 0; f.Trailing && i < 2; ++i)
            file += LE64(1.5) + LE64(2.5) + LE64(3.5) + LE64(4.5) + LE16(1) + LE32(3) + LE16(0);
    }
    if (f.Layout >= 406)
        file += LE16(0); // no field arrays
    return file + DdrTag();
}

} // namespace zlxtest
