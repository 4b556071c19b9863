// The list blocks of the network graphic file: the exact bytes written for
// the scenario list and for empty lists, the scenario list read back with
// every field, files of several versions whose lists hold entries, read
// over in step up to the last block, and those lists kept through a read
// and a write: byte for byte, in the current layout for older files, or a
// refused write where an older form cannot be kept. The recent views are
// read into their own list and written from it.
#include "tests/netmodel/GrafListsFile.h"
#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/maps/DxCad.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/shell/RecentViews.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zlxtest;

namespace {

class NetzGrafFileListsTest : public NetzFilesFixture {
protected:
    void SetUp() override
    {
        NetzFilesFixture::SetUp();
        Build({{18}});
        gSceneList = &mScenes;
        gKyxView = &mViews;
        ClearRecentViews();
        ClearDinLegend();
        gDxfLayers.clear();
    }
    void TearDown() override
    {
        ClearRecentViews();
        ClearDinLegend();
        gDxfLayers.clear();
        gSceneList = nullptr;
        gKyxView = nullptr;
        NetzFilesFixture::TearDown();
    }

    // The saved views of the open network.
    CKyxView mViews;

    std::string ListsFile(const GrafListsSpec& spec) { return MakeGrafListsFile(spec, mScratch.path()); }

    // Reads the graphic file as opening a network does, then writes it as
    // closing does; the write's result.
    int OpenAndClose()
    {
        Blank(18, 2);
        EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 3), 0);
        EXPECT_EQ(mNetz->ReadWriteNetGraf(16, 0), 0);
        mNetz->mGrafModified = 1;
        return mNetz->ReadWriteNetGraf(16, 1);
    }

    CSceneList mScenes;
};

TEST_F(NetzGrafFileListsTest, ListsAreWrittenInTheirExactLayout)
{
    Fill(18, {11, 12});
    mScenes.Insert(-1, "Sommer", 0x01020304, 0x2A6);
    std::strcpy(mScenes.Scene(0)->Code, "A)");
    mScenes.Scene(0)->Color1 = 5;
    mScenes.Scene(0)->Color2 = 4;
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
    const CScene& s = *mScenes.Scene(0);
    EXPECT_STREQ(s.Name, "Sommer");
    EXPECT_STREQ(s.Code, "A)");
    EXPECT_EQ(s.ID, 0x01020304);
    EXPECT_EQ(s.Color1, 5);
    EXPECT_EQ(s.Color2, 4);
    EXPECT_EQ(s.Mask, 0x2A6);
}

TEST_F(NetzGrafFileListsTest, ListsWithEntriesAreReadOverInStep)
{
    struct Case {
        const char* Version;
        int32_t Layout;
        bool Trailing; // DXF layers, recent views, field arrays (4.4 to 4.6)
    };
    for (const Case& c : {Case{"4.2", 402, false}, Case{"4.3", 403, false}, Case{"4.6", 406, true}}) {
        SCOPED_TRACE(c.Version);
        const size_t mark = Trace().size();
        const std::string file = ListsFile({c.Version, c.Layout});
        WriteBytes(GrafPath(), file);

        Blank(18, 2);
        ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
        EXPECT_EQ(Values(18), (std::vector<int32_t>{5, 6}));
        ASSERT_EQ(mScenes.Count(), 2);
        EXPECT_STREQ(mScenes.Scene(1)->Code, "B)");
        const std::string trace = Trace().substr(mark);
        for (const char* line : {"1 gespeicherte Ansichten", "2 Objektauswahlen", "1 Logos", "1 Objektverweise"})
            EXPECT_NE(trace.find(std::string("Grafikdatei: ") + line), std::string::npos) << line;
        // The title-block texts are held by their record, in stored order.
        EXPECT_STREQ(gDinLegend.F1, "Feld 0");
        EXPECT_STREQ(gDinLegend.F12, "Feld 11");
        EXPECT_STREQ(gDinLegend.Rev[7][3], "Feld 43");
        EXPECT_STREQ(gDinLegend.A[5], "Feld 49");
        // The DXF layers are held by the layer table of the CAD pictures.
        const DxfLayerTable layers = c.Trailing ? DxfLayerTable{{"TEXT", 0}, {"WALLS", 1}} : DxfLayerTable{};
        EXPECT_EQ(gDxfLayers, layers);
        // The recent views are held by their list.
        ASSERT_EQ(gRecentViews.mCount, c.Trailing ? 2 : 0);
        if (c.Trailing) {
            EXPECT_EQ(gRecentViews.mUsedNo, 1);
            EXPECT_EQ(gRecentViews.mViews[1].mRect.x2, 3.5);
            EXPECT_EQ(gRecentViews.mViews[1].mObj, CObjRef(1, 3));
        }
    }
}

TEST_F(NetzGrafFileListsTest, AFieldListForATypeWithoutATableIsPassedOver)
{
    // TYPE18 keeps no table here: its field list is skipped by its end
    // offset and the file is read to its end.
    std::string file = ListsFile({});
    const std::string noLists = LE16(0) + DdrTag();
    ASSERT_EQ(file.substr(file.size() - noLists.size()), noLists);
    file.resize(file.size() - noLists.size());
    const std::string fields = DdrTag() + std::string("\0\0\xff\xff\0\0\0\0\0\0", 10);
    file += LE16(1);
    file += MngrBlock(file.size(), "TYPE18", fields) + DdrTag();
    WriteBytes(GrafPath(), file);

    Blank(18, 2);
    ASSERT_EQ(mNetz->ReadWriteGrafFile(GrafPath(), 0), 0);
    EXPECT_EQ(Values(18), (std::vector<int32_t>{5, 6}));
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Field list of TYPE18 without a table skipped"), std::string::npos) << trace;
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

TEST_F(NetzGrafFileListsTest, ListsAreKeptThroughReadAndWrite)
{
    struct Case {
        const char* Version;
        int32_t Layout;
        bool Refs;
        bool Kept; // else the write is refused
    };
    // 4.6 comes back byte for byte; 4.3 and older lists come back in the
    // current layout, the lists the file had not written empty; references
    // stored as raw records before 4.3 cannot be kept.
    const Case cases[] = {
        {"4.6", 406, true, true},  {"4.3", 403, true, true},   {"4.2", 402, false, true},
        {"4.1", 401, false, true}, {"4.2", 402, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + (c.Refs ? " with references" : ""));
        // The DXF layer table is the program's: a file before 4.4 leaves it
        // as it was, so each case starts from an empty one.
        gDxfLayers.clear();
        const std::string file = ListsFile({c.Version, c.Layout, c.Refs});
        WriteBytes(GrafPath(), file);
        const int written = OpenAndClose();
        if (!c.Kept) {
            EXPECT_EQ(written, -1);
            EXPECT_EQ(mNetz->mGrafModified, 1);
            EXPECT_EQ(Bytes(GrafPath()), file);
            EXPECT_NE(Trace().find("Die Grafikdatei wird nicht geschrieben: die Objektauswahlen"), std::string::npos);
            continue;
        }
        ASSERT_EQ(written, 0);
        EXPECT_EQ(mNetz->mGrafModified, 0);
        EXPECT_EQ(Bytes(GrafPath()), ListsFile({"4.6", 406, c.Refs, c.Layout >= 404}));
        // And what was written is kept again by the next round.
        const std::string again = Bytes(GrafPath());
        ASSERT_EQ(OpenAndClose(), 0);
        EXPECT_EQ(Bytes(GrafPath()), again);
    }
}

// A file read only up to its damage (cut inside the logos) is kept beside
// the new file before it is first written over, under a name no earlier
// copy has; the user is told where. A file read whole gets no copy.
TEST_F(NetzGrafFileListsTest, ADamagedFileIsKeptBesideTheNewOne)
{
    const std::string file = ListsFile({});
    const std::string cut = file.substr(0, file.find("/logos"));
    const std::string kept = GrafPath() + ".damaged";
    for (const std::string& copy : {kept, GrafPath() + ".damaged2"}) {
        SCOPED_TRACE(copy);
        WriteBytes(GrafPath(), cut);
        const size_t mark = Trace().size();
        ASSERT_EQ(OpenAndClose(), 0);
        EXPECT_EQ(Bytes(copy), cut);
        EXPECT_NE(Bytes(GrafPath()), cut);
        EXPECT_EQ(mNetz->mGrafReadDamaged, 0) << "only the first write keeps a copy";
        const std::string trace = Trace().substr(mark);
        EXPECT_NE(trace.find("Das Original bleibt als \"" + copy + "\" erhalten"), std::string::npos) << trace;
    }
    EXPECT_EQ(Bytes(kept), cut) << "an earlier copy is never written over";
    WriteBytes(GrafPath(), file);
    ASSERT_EQ(OpenAndClose(), 0);
    EXPECT_FALSE(std::filesystem::exists(GrafPath() + ".damaged3"));
}

TEST_F(NetzGrafFileListsTest, KeptListsBelongToTheFileTheyWereReadFrom)
{
    const std::string file = ListsFile({});
    std::string empty;
    {
        // The lists of an empty network as written.
        Fill(18, {5, 6});
        mScenes.Insert(-1, "S1", 7, 3);
        ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
        empty = Bytes(GrafPath());
    }

    // A network without a graphic file gets no lists of the one read before.
    // The DXF layer table belongs to the program, not to a file: it stays
    // until a file's block replaces it.
    WriteBytes(GrafPath(), file);
    ASSERT_EQ(OpenAndClose(), 0);
    EXPECT_EQ(gDxfLayers.size(), 2u);
    gDxfLayers.clear();
    std::filesystem::remove(GrafPath());
    Fill(18, {5, 6});
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 3), 0);
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 0), 0);
    while (mScenes.Count() > 0)
        mScenes.Remove(0);
    mScenes.Insert(-1, "S1", 7, 3);
    ASSERT_EQ(mNetz->ReadWriteNetGraf(16, 1), 0);
    EXPECT_EQ(Bytes(GrafPath()), empty);

    // A file damaged inside the logos keeps the lists before them; the
    // block that broke off and those behind it are written empty, and the
    // file written reads back whole.
    WriteBytes(GrafPath(), file.substr(0, file.find("/logos")));
    ASSERT_EQ(OpenAndClose(), 0);
    const std::string written = Bytes(GrafPath());
    EXPECT_NE(written.find("Weg 2"), std::string::npos);
    EXPECT_EQ(written.find("LOGO.BMP"), std::string::npos);
    EXPECT_EQ(written.find("WALLS"), std::string::npos);
    const size_t mark = Trace().size();
    ASSERT_EQ(OpenAndClose(), 0);
    EXPECT_EQ(Bytes(GrafPath()), written);
    EXPECT_NE(Trace().find("Grafikdatei: 2 Objektauswahlen unver\xE4ndert behalten", mark), std::string::npos);
}

} // namespace
