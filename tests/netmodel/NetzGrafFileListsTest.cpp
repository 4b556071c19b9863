// The list blocks of the network graphic file: the exact bytes written for
// the scenario list and for the lists this program does not hold, the
// scenario list read back with every field, and files of several versions
// whose lists hold entries, read over in step up to the last block.
#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/SceneList.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zlxtest;

namespace {

std::string Pad(const std::string& text, size_t size)
{
    std::string out = text;
    out.resize(size, '\0');
    return out;
}

std::string LE64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return LE32(int32_t(bits & 0xFFFFFFFFu)) + LE32(int32_t(bits >> 32));
}

// A manager block of the counts or arrays section that starts at `at`.
std::string MngrBlock(size_t at, const char* name, const std::string& body)
{
    return Tagged(Pad(name, 16)) + LE32(int32_t(at + 25 + body.size())) + body;
}

// One scene's 74-byte record.
std::string SceneRec(const char* name, const char* code, int32_t id, int c1, int c2, int mask)
{
    return Pad(name, 32) + Pad(code, 32) + LE32(id) + LE16(c1) + LE16(c2) + LE16(mask);
}

class NetzGrafFileListsTest : public NetzFilesFixture {
protected:
    void SetUp() override
    {
        NetzFilesFixture::SetUp();
        Build({{18}});
        gSceneList = &mScenes;
    }
    void TearDown() override
    {
        gSceneList = nullptr;
        NetzFilesFixture::TearDown();
    }

    // A file record in its long form, as the file helpers write it.
    std::string LongFileSpec(const char* dir, const char* name)
    {
        const std::string path = (mScratch.path() / "spec.bin").string();
        FileSpec spec{};
        std::strcpy(spec.dirPath, dir);
        std::strcpy(spec.name, name);
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(ReadWriteFileSpecBin(1, file, "test", spec, 1), 0);
        }
        return Bytes(path);
    }

    CSceneList mScenes;
};

TEST_F(NetzGrafFileListsTest, ListsAreWrittenInTheirExactLayout)
{
    Fill(18, {11, 12});
    mScenes.Insert(-1, "Sommer", 0x01020304, 0x2A6);
    std::strcpy(mScenes.Data(0)->Code, "A)");
    mScenes.Data(0)->Color1 = 5;
    mScenes.Data(0)->Color2 = 4;
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);

    std::string want = Header("ZOLVEX(R)Vevadi-Datei V4.6", 27) + LE16(1);
    want += MngrBlock(want.size(), "TYPE18", LE32(2) + DdrTag());
    want += DdrTag() + LE16(0);                                                  // no saved views
    want += DdrTag() + LE16(1) + SceneRec("Sommer", "A)", 0x01020304, 5, 4, 0x2A6); // scenario list
    want += MngrBlock(want.size(), "TYPE18", LE32(2) + DdrTag() + LE32(11) + LE32(12) + DdrTag());
    want += Tagged(LE16(0));                                   // no plot decorations
    want += LE16(36) + LE16(44) + DdrTag() + LE16(0);          // object selections
    want += DdrTag() + LE16(0);                                // logos
    want += DdrTag() + LE16(0);                                // object references
    want += Tagged(Pad("DXF_LAYERS", 255)) + Tagged(LE32(0));  // DXF layers
    want += LE16(0);                                           // recent views
    want += LE16(0);                                           // tables' field arrays
    want += DdrTag();
    EXPECT_EQ(Bytes(GrafPath()), want);

    // The pre-read of an opening network restores the scenario list.
    mScenes.Remove(0);
    mScenes.Insert(-1, "Alt", 9, 1);
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 3), 0);
    ASSERT_EQ(mScenes.Count(), 1);
    const CScene& s = *mScenes.Data(0);
    EXPECT_STREQ(s.Name, "Sommer");
    EXPECT_STREQ(s.Code, "A)");
    EXPECT_EQ(s.ID, 0x01020304);
    EXPECT_EQ(s.Color1, 5);
    EXPECT_EQ(s.Color2, 4);
    EXPECT_EQ(s.ClassMask, 0x2A6);
}

TEST_F(NetzGrafFileListsTest, ListsWithEntriesAreReadOverInStep)
{
    struct Case {
        const char* Version;
        bool IdNames;   // object references by ID name (from 4.3)
        bool Trailing;  // DXF layers, recent views, field arrays (4.4 to 4.6)
    };
    for (const Case& c : {Case{"4.2", false, false}, Case{"4.3", true, false}, Case{"4.6", true, true}}) {
        SCOPED_TRACE(c.Version);
        const size_t mark = Trace().size();
        const auto refs = [&](std::initializer_list<const char*> ids) {
            std::string out = DdrTag() + LE16(int(ids.size()));
            for (const char* id : ids)
                out += c.IdNames ? Tagged(std::string(id) + '\0') : Pad(id, 44);
            return out;
        };
        std::string file = Header((std::string("ZOLVEX(R)Vevadi-Datei V") + c.Version).c_str(), 27) + LE16(1);
        file += MngrBlock(file.size(), "TYPE18", LE32(2) + DdrTag());
        file += DdrTag() + LE16(1);                                                 // one saved view
        file += DdrTag() + LE16(2) + SceneRec("S1", "A)", 7, 1, 2, 3) + SceneRec("S2", "B)", 8, 1, 2, 3);
        file += MngrBlock(file.size(), "TYPE18", LE32(2) + DdrTag() + LE32(5) + LE32(6) + DdrTag());
        file += Pad("view", 50) + LongFileSpec("/cfg", "VIEW.KNF");
        file += Tagged(LE16(1));
        for (int i = 0; i < 50; ++i)
            file += Tagged("Feld " + std::to_string(i) + '\0');
        file += LE16(36) + LE16(44) + DdrTag() + LE16(2) + Pad("Weg 1", 36) + Pad("Weg 2", 36);
        file += refs({"K1", "K2"}) + refs({"K3"});
        file += DdrTag() + LE16(1) + LongFileSpec("/logos", "LOGO.BMP");
        file += refs({"K9"});
        if (c.Trailing) {
            file += Tagged(Pad("DXF_LAYERS", 255)) + Tagged(LE32(2));
            file += Tagged(Pad("WALLS", 255)) + Tagged("\1") + Tagged(Pad("TEXT", 255)) + Tagged(std::string(1, '\0'));
            file += LE16(2);
            for (int i = 0; i < 2; ++i)
                file += LE64(1.5) + LE64(2.5) + LE64(3.5) + LE64(4.5) + LE16(1) + LE32(3) + LE16(0);
            file += LE16(0) + DdrTag();
        } else {
            file += DdrTag();
        }
        WriteBytes(GrafPath(), file);

        Blank(18, 2);
        ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
        EXPECT_EQ(Values(18), (std::vector<int32_t>{5, 6}));
        ASSERT_EQ(mScenes.Count(), 2);
        EXPECT_STREQ(mScenes.Data(1)->Code, "B)");
        const std::string trace = Trace().substr(mark);
        for (const char* line : {"1 gespeicherte Ansichten", "1 Schriftfeld-Texte", "2 Objektauswahlen", "1 Logos",
                                 "1 Objektverweise"})
            EXPECT_NE(trace.find(std::string("Grafikdatei: ") + line), std::string::npos) << line;
        EXPECT_EQ(trace.find("2 DXF-Layer") != std::string::npos, c.Trailing);
        EXPECT_EQ(trace.find("2 letzte Ansichten") != std::string::npos, c.Trailing);
    }
}

TEST_F(NetzGrafFileListsTest, FilesBeforeScenariosEmptyTheList)
{
    mScenes.Insert(-1, "Sommer", 1, 1);
    // A 3.2 file without objects: each section holds only its end mark.
    const std::string end = Tagged(LE16(-1)) + DdrTag();
    WriteBytes(GrafPath(), Header("ZOLVEX(R)Vevadi-Datei V3.2", 27) + LE16(0) + end + LE16(0) + end + Tagged(LE16(0)));
    ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
    EXPECT_EQ(mScenes.Count(), 0);

    // A scenario list whose count runs past the end of the file fails the pre-read.
    std::string file = Header("ZOLVEX(R)Vevadi-Datei V4.6", 27) + LE16(0) + DdrTag() + LE16(0);
    WriteBytes(GrafPath(), file + DdrTag() + LE16(500) + SceneRec("S1", "", 1, 0, 0, 0));
    EXPECT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 3), -1);
}

} // namespace
