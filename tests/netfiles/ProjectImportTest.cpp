// Projects made and merged by the program: default projects of element
// types, layer references of imported elements, imported and pasted
// project records (tables written by python3-dbf), and the stored records
// of marked projects for the clipboard.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/elemdlg/DuplicateRecords.h"
#include "SOURCE/imex/DbfImport.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSpec = "TITEL C(40); KENNUNG C(20); AKTIV L; ID N(6,0); VISIBLE L; DFAULTMNGR N(4,0)";

class ProjectImportTest : public NetFilesFixture {
protected:
    // The table's records as dbfread sees them: TITEL|KENNUNG|ID a line.
    static std::string Records(const fs::path& path)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print('%s|%s|%s' % (r['TITEL'], r['KENNUNG'], r['ID']))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, path.string()}, out)) << out;
        return out;
    }

    // Opens a table written by MakeDbf for update.
    static std::unique_ptr<CDbObj> OpenTable(const fs::path& path)
    {
        auto db = std::make_unique<CDbObj>();
        EXPECT_EQ(0, db->Open(path.c_str(), 0));
        return db;
    }

    CProjectRec* Add(uint16_t id, const char* title, const char* key, uint32_t extraFlags = 0)
    {
        CProjectRec* rec = mMap.Add(id, title);
        std::snprintf(rec->mKey, sizeof rec->mKey, "%s", key);
        rec->mFlags |= extraFlags;
        return rec;
    }

    std::string NewTrace(size_t from) const { return TraceText().substr(from); }

    CProjectMap mMap;
};

TEST_F(ProjectImportTest, TheDefaultProjectOfATypeIsMadeOnceWithTheNextIdAfterTheCount)
{
    const CElementDesc* node = GetElementDesc(KNOMNGR);
    const std::string key = std::string("$") + node->IDTag() + "_0";
    uint16_t id = 0;
    EXPECT_EQ(1, mMap.GetTypeProject(KNOMNGR, &id, nullptr));
    EXPECT_EQ(1, id);
    const CProjectRec* made = mMap.FindID(1);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(key, made->mKey);
    EXPECT_STREQ(node->Caption(), made->mTitle);
    EXPECT_EQ(KNOMNGR, made->mDefaultMngr);
    // Found by its key whatever the slot held.
    id = 0;
    EXPECT_EQ(1, mMap.GetTypeProject(KNOMNGR, &id, nullptr));
    EXPECT_EQ(1, id);
    EXPECT_EQ(1, mMap.Count());

    // With 1, 2 and 4 present counting starts at 4: the new one gets 5.
    Add(2, "Zwei", "Z2");
    Add(4, "Vier", "Z4");
    id = 0;
    EXPECT_EQ(5, mMap.GetTypeProject(LEIMNGR, &id, nullptr));

    // A prefixed project is keyed and titled "<prefix>-<display name>"
    // and belongs to no type; a district-heating pseudo-type has its key.
    id = 0;
    const int prefixed = mMap.GetTypeProject(LEIMNGR, &id, "KONDENSAT");
    const CProjectRec* pre = mMap.FindID(uint16_t(prefixed));
    ASSERT_NE(nullptr, pre);
    EXPECT_EQ(std::string("KONDENSAT-") + GetElementDesc(LEIMNGR)->Caption(), pre->mKey);
    EXPECT_STREQ(pre->mKey, pre->mTitle);
    EXPECT_EQ(0, pre->mDefaultMngr);
    id = 0;
    const CProjectRec* supply = mMap.FindID(uint16_t(mMap.GetTypeProject(10000, &id, nullptr)));
    ASSERT_NE(nullptr, supply);
    EXPECT_STREQ("$DH_SUPPLY", supply->mKey);
    EXPECT_EQ(0, supply->mDefaultMngr);
}

TEST_F(ProjectImportTest, LayerReferencesFindProjectsOrMakePlaceholders)
{
    Add(3, "Drei", "BESTAND");
    struct Case {
        const char* text;
        int id;        // the ID given
        bool marked;   // a new placeholder
    };
    const Case cases[] = {
        {"BESTAND", 3, false}, // by key
        {"3", 3, false},       // by ID
        {"65539", 3, false},   // by the low 16 bits
        {"12", 12, true},      // an unused number keeps it
        {"Planung", 0, true},  // a text: some free ID
    };
    for (const Case& c : cases) {
        uint16_t slot = 0;
        const int got = mMap.ImportLayerRef(LEIMNGR, c.text, &slot);
        if (c.id) {
            EXPECT_EQ(c.id, got) << c.text;
        }
        const CProjectRec* rec = mMap.FindID(uint16_t(got));
        ASSERT_NE(nullptr, rec) << c.text;
        EXPECT_EQ(c.marked, (rec->mFlags & PRJ_MARKED) != 0) << c.text;
        if (c.marked) {
            EXPECT_STREQ(c.text, rec->mKey);
            EXPECT_STREQ(c.text, rec->mTitle);
            // The same text again finds the same project.
            EXPECT_EQ(got, mMap.ImportLayerRef(LEIMNGR, c.text, &slot)) << c.text;
        }
    }
    // A blank reference is the type's default project.
    uint16_t slot = 0;
    const int blank = mMap.ImportLayerRef(LEIMNGR, " . ", &slot);
    EXPECT_EQ(std::string("$") + GetElementDesc(LEIMNGR)->IDTag() + "_0", mMap.FindID(uint16_t(blank))->mKey);
}

TEST_F(ProjectImportTest, AnOutOfRangeLayerNumberIsReplacedUnlessItsLowBitsNameAProject)
{
    const size_t mark = TraceText().size();
    uint16_t slot = 0;
    const int id = mMap.ImportLayerRef(LEIMNGR, "70000", &slot);
    EXPECT_NE(std::string::npos, NewTrace(mark).find("Invalid Layer ID 70000 replaced on Import")) << NewTrace(mark);
    const CProjectRec* rec = mMap.FindID(uint16_t(id));
    ASSERT_NE(nullptr, rec);
    EXPECT_NE(4464, id);
    EXPECT_STREQ("70000", rec->mKey);
    EXPECT_TRUE(rec->mFlags & PRJ_MARKED);

    CProjectMap other;
    other.Add(4464, "Da");
    const size_t mark2 = TraceText().size();
    EXPECT_EQ(4464, other.ImportLayerRef(LEIMNGR, "70000", &slot));
    EXPECT_EQ(std::string::npos, NewTrace(mark2).find("Invalid Layer ID")) << NewTrace(mark2);
    EXPECT_EQ(1, other.Count());
}

TEST_F(ProjectImportTest, AnImportedRecordReplacesThePlaceholderOfItsKey)
{
    uint16_t slot = 0;
    const int placeholder = mMap.ImportLayerRef(LEIMNGR, "NORD", &slot);
    Add(7, "Bestand", "ALT");
    const fs::path table = mDir / "IMPORT.DBF";
    MakeDbf(table, kSpec, "[('Nordnetz', 'NORD', True, 7, True, 0)]");
    auto db = OpenTable(table);
    EXPECT_EQ(1, mMap.ImportRec(db.get()));
    const CProjectRec* real = mMap.FindID(uint16_t(placeholder));
    ASSERT_NE(nullptr, real);
    EXPECT_STREQ("Nordnetz", real->mTitle);
    EXPECT_FALSE(real->mFlags & PRJ_MARKED);
    EXPECT_EQ(2, mMap.Count());
    db->Close();

    // A real project with the key stays; a record without key or title
    // gets "$%04d" from its new ID as both.
    const fs::path more = mDir / "MORE.DBF";
    MakeDbf(more, kSpec, "[('Anders', 'ALT', True, 9, True, 0), ('', '', True, 7, True, 0)]");
    auto db2 = OpenTable(more);
    ASSERT_EQ(0, db2->DropLastRec());
    EXPECT_EQ(0, mMap.ImportRec(db2.get()));
    EXPECT_STREQ("Bestand", mMap.FindID(7)->mTitle);
    db2->Close();
    MakeDbf(more, kSpec, "[('', '', True, 7, True, 0)]");
    auto db3 = OpenTable(more);
    EXPECT_EQ(1, mMap.ImportRec(db3.get()));
    EXPECT_EQ(3, mMap.Count());
    bool found = false;
    for (const auto& [id, rec] : mMap.Projects())
        if (id != 7 && id != placeholder) {
            char key[16];
            std::snprintf(key, sizeof key, "$%04d", int(id));
            EXPECT_STREQ(key, rec.mKey);
            EXPECT_STREQ(key, rec.mTitle);
            found = true;
        }
    EXPECT_TRUE(found);
    db3->Close();

    // An empty table has no last record.
    const fs::path empty = mDir / "EMPTY.DBF";
    MakeDbf(empty, kSpec, "[]");
    auto db4 = OpenTable(empty);
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, mMap.ImportRec(db4.get()));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("tempProMap.size()")) << NewTrace(mark);
    db4->Close();
}

// The exchange texts name a record's layer by its title: an element read
// before its layer's record leaves a placeholder keyed by that title,
// which the layer's record, keyed otherwise, takes over, ID and elements;
// a real project keyed by the title stays as it is.
TEST_F(ProjectImportTest, ALayersRecordTakesThePlaceholderOfItsTitle)
{
    uint16_t slot = 0;
    const int placeholder = mMap.ImportLayerRef(KNOMNGR, "Knoten", &slot);
    const fs::path table = mDir / "TITLED.DBF";
    MakeDbf(table, kSpec, "[('Knoten', '$NODE_0', True, 1, True, 0)]");
    auto db = OpenTable(table);
    EXPECT_EQ(1, mMap.ImportRec(db.get()));
    db->Close();
    EXPECT_EQ(1, mMap.Count());
    const CProjectRec* real = mMap.FindID(uint16_t(placeholder));
    ASSERT_NE(nullptr, real);
    EXPECT_STREQ("$NODE_0", real->mKey);
    EXPECT_FALSE(real->mFlags & PRJ_MARKED);

    Add(40, "Leitungen", "Leitungen");
    MakeDbf(table, kSpec, "[('Leitungen', '$PIPE_0', True, 2, True, 0)]");
    auto db2 = OpenTable(table);
    EXPECT_EQ(1, mMap.ImportRec(db2.get()));
    db2->Close();
    EXPECT_EQ(3, mMap.Count()) << "a real project is no placeholder";
}

TEST_F(ProjectImportTest, MergingByTitleFindsTheProjectOrPicksAFreeIdAndKey)
{
    Add(7, "Sieben", "$0008");
    Add(8, "Acht", "A8");
    const fs::path table = mDir / "MERGE.DBF";
    MakeDbf(table, kSpec, "[('Sieben', 'X', True, 3, True, 0)]");
    auto db = OpenTable(table);
    uint16_t oldID = 0, newID = 0;
    EXPECT_EQ(0, mMap.MergeRec(db.get(), &oldID, &newID));
    EXPECT_EQ(3, oldID);
    EXPECT_EQ(7, newID);
    db->Close();

    // ID 7 is taken: the search starts at NextFreeID with the record's own
    // key, then each further ID with the key "$%04d" of it, until neither
    // is taken.
    MakeDbf(table, kSpec, "[('Neu', 'A8', True, 7, True, 0)]");
    auto db2 = OpenTable(table);
    const uint16_t start = mMap.NextFreeID();
    EXPECT_EQ(1, mMap.MergeRec(db2.get(), &oldID, &newID));
    EXPECT_EQ(7, oldID);
    EXPECT_EQ(start + 1, newID);
    char key[16];
    std::snprintf(key, sizeof key, "$%04d", int(newID));
    EXPECT_STREQ(key, mMap.FindID(newID)->mKey);
    db2->Close();
}

// The clipboard copy takes the stored records of the marked projects; the
// paste merges them into another network's table by title, dropping the
// records of projects it has already.
TEST_F(ProjectImportTest, MarkedRecordsCopyAndPasteIntoAnotherTable)
{
    MakeNetwork(mDir);
    MakeDbf(mDir / "OTEST.DBF", kSpec,
            "[('Nord', 'N', True, 1, True, 0), ('Sued', 'S', True, 2, True, 0), ('West', 'W', True, 5, True, 0)]");
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    CProjectMap& open = gNetzMngr->Data()->ProjectMap();
    ASSERT_EQ(3, open.Count());
    open.ClearFlag(PRJ_MARKED);
    open.FindID(1)->mFlags |= PRJ_MARKED;
    open.FindID(5)->mFlags |= PRJ_MARKED;
    const int recSize = CProjectMap::GetDbHeader();
    ASSERT_GT(recSize, 0);
    std::vector<char> clip(size_t(recSize) * 2);

    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, open.CopyMarkedRecs(clip.data(), recSize));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("MaxSize >= db->RecSize()")) << NewTrace(mark);
    ASSERT_EQ(0, open.CopyMarkedRecs(clip.data(), int(clip.size())));

    // The target has "West" already: its record is dropped again.
    const fs::path target = mScratch.path() / "OZIEL.DBF";
    MakeDbf(target, kSpec, "[('West', 'W', True, 1, True, 0)]");
    CProjectMap map;
    ASSERT_EQ(0, map.ReadWrite(0, target.c_str()));
    auto db = OpenTable(target);
    CProjectIdMap ids;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(0, map.PasteRec(clip.data() + i * recSize, recSize, ids, db.get(), i));
    // A record of another size does not fit.
    EXPECT_EQ(-1, map.PasteRec(clip.data(), recSize - 1, ids, db.get(), 2));
    db->Close();
    ASSERT_EQ(2u, ids.OldIDs.size());
    EXPECT_EQ(1, ids.OldIDs[0]);
    EXPECT_EQ(2, ids.NewIDs[0]); // 1 is taken by West here
    EXPECT_EQ(5, ids.OldIDs[1]);
    EXPECT_EQ(1, ids.NewIDs[1]); // West of this table
    EXPECT_EQ("West|W|1\nNord|N|1\n", Records(target));
    EXPECT_EQ(2, map.Count());
}

// The projects of another network come into the open network's table by
// title: a title it has already is skipped, a taken ID is renumbered above
// the largest, and no key comes over. A cancelled choice and a network
// open read-only change nothing.
TEST_F(ProjectImportTest, ProjectsOfAnotherNetworkComeInByTitleWithoutKeys)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    struct AppGuard {
        ~AppGuard()
        {
            xvt_app_destroy();
            gDbfImportMode = 0;
            kit::ClearFileDialogAnswers();
        }
    } guard;
    MakeNetwork(mDir);
    const fs::path table = mDir / "OTEST.DBF";
    MakeDbf(table, kSpec, "[('Nord', 'N', True, 1, True, 0), ('West', 'W', True, 2, True, 0)]");
    const fs::path other = mScratch.path() / "Quelle";
    fs::create_directories(other);
    MakeDbf(other / "OQUELLE.DBF", kSpec,
            "[('West', 'WX', True, 9, True, 0), ('Sued', 'S', True, 2, True, 0), ('Ost', 'O', False, 7, True, 0)]");
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    const std::string before = Records(table);

    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_EQ(0, ImportProjects());
    EXPECT_EQ(before, Records(table));

    gDbfImportMode = 0;
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "QUELLE.ZLX").string()});
    (void)ImportProjects();
    EXPECT_EQ("Nord|N|1\nWest|W|2\nSued||3\nOst||7\n", Records(table));
    CProjectMap& open = gNetzMngr->Data()->ProjectMap();
    ASSERT_EQ(4, open.Count());
    ASSERT_NE(nullptr, open.FindID(3));
    EXPECT_STREQ("Sued", open.FindID(3)->mTitle);
    EXPECT_STREQ("", open.FindID(7)->mKey);
    EXPECT_FALSE(open.FindID(7)->mFlags & PRJ_ACTIVE);

    const std::string imported = Records(table);
    mNetz->mReadOnly = 1;
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "QUELLE.ZLX").string()});
    EXPECT_EQ(0, ImportProjects());
    mNetz->mReadOnly = 0;
    EXPECT_EQ(imported, Records(table));
    kit::ClearFileDialogAnswers();
}

// A type's default project made in a network that has no project table
// and no master template to copy: the save makes the table in the
// program's own layout instead of losing the project, the flush succeeds,
// and the network reads the project back after a reopen.
TEST_F(ProjectImportTest, ADefaultProjectIsSavedWhereTheNetworkHadNoProjectTable)
{
    MakeNetwork(mDir);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    const fs::path table = mDir / "OTEST.DBF";
    ASSERT_FALSE(fs::exists(table));
    const CElementDesc* pipe = GetElementDesc(LEIMNGR);
    const std::string key = std::string("$") + pipe->IDTag() + "_0";
    EXPECT_EQ(1, mNetz->Obj(LEIMNGR)->GetDefaultLayer());
    EXPECT_EQ(std::string(pipe->Caption()) + "|" + key + "|1\n", Records(table));
    EXPECT_EQ(0, mNetz->Flush());
    mNetz->CloseNetwork();

    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    const CProjectRec* rec = gNetzMngr->Data()->ProjectMap().FindID(1);
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(key, rec->mKey);
    EXPECT_EQ(LEIMNGR, rec->mDefaultMngr);
    EXPECT_EQ(1, gNetzMngr->Data()->ProjectMap().Count());
}

} // namespace
