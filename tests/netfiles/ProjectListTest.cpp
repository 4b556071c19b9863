// The project table: reading tables that python3-dbf wrote (missing
// columns, out-of-range IDs, sub-network counts, the current layer), saving
// through the water medium's master template with dbfread and ogrinfo
// reading the result, the failures of a save, and free project IDs.
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "tests/netfiles/RenameFailure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// Every column of the project table as the master template holds it.
constexpr const char* kTemplateSpec =
    "TITEL C(40); RALISATION C(40); KENNUNG C(20); AKTIV L; COMMENT1 C(60); COMMENT2 C(60); ID N(6,0); "
    "PARENTID N(6,0); VISIBLE L; LOCKED L; TRANSP L; SONDERABN L; KEEPINMEM L; HIDESCEME L; HIDETOPO L; "
    "AUTOSHOW L; AUTOSCALE1 N(11,0); AUTOSCALE2 N(11,0); FIXEDCOLOR L; COLOR N(6,0); DRAGLOCKED L; "
    "SELLOCKED L; DFAULTMNGR N(4,0); SELCTED L; INFLOW N(14,4); OUTFLOW N(14,4); BOUNDERRP N(6,0); "
    "BOUNDERRX N(6,0); NODECOUNT N(10,0); SUBNTCOUNT N(6,0); CALCERR N(6,0); GROUP C(31)";

class ProjectListTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mTable = mDir / "OTEST.DBF";
    }

    // The master template PROJEKT.DBF of the water medium.
    fs::path MakeTemplate()
    {
        fs::path waterDir;
        fs::create_directories(gApplSetup.MASTERDir);
        EXPECT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, waterDir, 'W'));
        MakeDbf(waterDir / "PROJEKT.DBF", kTemplateSpec, "[]");
        return waterDir / "PROJEKT.DBF";
    }

    // The table's records as dbfread sees them (CP1252), one line each:
    // the named columns separated by "|".
    static std::string Records(const fs::path& path, const std::string& columns)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
cols = sys.argv[2].split(',')
for r in DBF(sys.argv[1], encoding='cp1252'):
    print('|'.join('' if r[c] is None else str(r[c]) for c in cols))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, path.string(), columns}, out)) << out;
        return out;
    }

    // The column names ogrinfo lists for the table, in order.
    static std::string Columns(const fs::path& path)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-so", "-al", path.string()}, out)) << out;
        std::string names;
        size_t pos = out.find("(unknown)");
        std::istringstream lines(pos == std::string::npos ? out : out.substr(pos));
        std::string line;
        while (std::getline(lines, line))
            if (size_t colon = line.find(": "); colon != std::string::npos && line.find('(') != std::string::npos)
                names += line.substr(0, colon) + " ";
        return names;
    }

    fs::path mTable;
    CProjectMap mMap;
};

// A table without VISIBLE reads only the leading columns: every project is
// visible, locks and colours are not read even when the table has them;
// without AKTIV no project is active.
TEST_F(ProjectListTest, MissingColumnsReadAsTheirDefaults)
{
    const fs::path noVisible = mDir / "A.DBF";
    MakeDbf(noVisible, "TITEL C(20); KENNUNG C(10); AKTIV L; COMMENT1 C(20); ID N(6,0); PARENTID N(6,0); "
                       "LOCKED L; COLOR N(4,0)",
            "[('Nord', 'N1', True, 'erste', 4, 0, True, 7), ('Sued', 'S1', False, '', 5, 4, True, 9)]");
    ASSERT_EQ(0, mMap.ReadWrite(0, noVisible.c_str()));
    ASSERT_EQ(mMap.Count(), 2);
    const CProjectRec* nord = mMap.FindID(4);
    const CProjectRec* sued = mMap.FindID(5);
    ASSERT_TRUE(nord && sued);
    EXPECT_STREQ(nord->mTitle, "Nord");
    EXPECT_STREQ(nord->mKey, "N1");
    EXPECT_STREQ(nord->mComment1, "erste");
    EXPECT_EQ(nord->mFlags, PRJ_VISIBLE | PRJ_ACTIVE);
    EXPECT_EQ(sued->mFlags, PRJ_VISIBLE | PRJ_HASPARENT);
    EXPECT_EQ(sued->mParentID, 4);
    EXPECT_EQ(nord->mColor, 0);
    EXPECT_EQ(sued->mEffFlags, int16_t(PRJ_VISIBLE | PRJ_HASPARENT));

    const fs::path noAktiv = mDir / "B.DBF";
    MakeDbf(noAktiv, "TITEL C(20); ID N(6,0); VISIBLE L; LOCKED L", "[('West', 3, False, True)]");
    ASSERT_EQ(0, mMap.ReadWrite(0, noAktiv.c_str()));
    ASSERT_EQ(mMap.Count(), 1);
    EXPECT_EQ(mMap.FindID(3)->mFlags, PRJ_LOCKED);

    EXPECT_EQ(0, mMap.ReadWrite(0, (mDir / "MISSING.DBF").c_str())) << "a missing table is an empty list";
    EXPECT_EQ(mMap.Count(), 0);
}

// IDs: 0 gets a free ID (not with a single record read), a value above
// 65535 is shown with text 1868 and replaced, a duplicate is dropped;
// SUBNTCOUNT becomes the set 1..n and SELCTED the current layer.
TEST_F(ProjectListTest, IdsSubNetworksAndTheCurrentLayer)
{
    MakeDbf(mTable, kTemplateSpec,
            "[('Eins', '', '', True, '', '', 1, 0, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 3, 0, ''),"
            " ('Null', '', '', True, '', '', 0, 0, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, True, 0, 0, 0, 0, 0, 0, 0, ''),"
            " ('Gross', '', '', True, '', '', 70000, 70001, True, False, False, False, False, False, False, False, "
            "  0, 0, False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 0, 0, ''),"
            " ('Doppelt', '', '', True, '', '', 1, 0, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 0, 0, '')]");
    SetCurrentLayerID(0);
    ASSERT_EQ(0, mMap.ReadWrite(0, mTable.c_str()));
    ASSERT_EQ(mMap.Count(), 3) << "the duplicate ID 1 is dropped";
    EXPECT_STREQ(mMap.FindID(1)->mTitle, "Eins");
    EXPECT_EQ(mMap.FindID(1)->mResults.mSubNets, (std::unordered_set<uint16_t>{1, 2, 3}));
    auto null = mMap.FindTitle("Null");
    auto gross = mMap.FindTitle("Gross");
    ASSERT_NE(null, mMap.Projects().end());
    ASSERT_NE(gross, mMap.Projects().end());
    EXPECT_NE(null->second.mID, 0);
    EXPECT_NE(gross->second.mID, 0);
    EXPECT_EQ(gross->second.mParentID, 0);
    EXPECT_EQ(CurrentLayerID(), null->second.mID) << "SELCTED names the current layer";
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("Die Nummer 70000 des Projekts \"Gross\" liegt nicht zwischen 0 und 65535"))
        << trace;
    EXPECT_NE(std::string::npos, trace.find("Die Nummer 70001 des Projekts \"Gross\""));

    std::unique_ptr<CDbObj> db(CProjectMap::OpenDb(0, mTable.c_str()));
    ASSERT_TRUE(db);
    CProjectMap single;
    ASSERT_EQ(0, single.ReadWriteRecs(0, db.get(), 1, 1));
    ASSERT_EQ(single.Count(), 1);
    EXPECT_STREQ(single.FindID(0)->mTitle, "Null") << "a single record keeps ID 0";
    db->Close();
}

// A save rebuilds the table from the template through $LAYUPD$.dbf: the
// old table's extra column is gone, every value reads back (dbfread and our
// reader), a project hidden only by the scheme is written visible.
TEST_F(ProjectListTest, SaveWritesTheTemplatesColumnsAndReadsBack)
{
    const fs::path master = MakeTemplate();
    MakeDbf(mTable, "TITEL C(20); ID N(6,0); EXTRA C(5)", "[('alt', 9, 'x')]");
    CProjectRec* a = mMap.Add(3, "  \xC4rger; \"Zitat\" | Ende  ");
    std::snprintf(a->mKey, sizeof a->mKey, "$0003");
    std::snprintf(a->mComment1, sizeof a->mComment1, "%s", std::string(60, 'c').c_str());
    std::snprintf(a->mGroup, sizeof a->mGroup, "Gruppe \xFC");
    a->mFlags = PRJ_ACTIVE | PRJ_LOCKED | PRJ_HIDESCHEME | PRJ_SCALEHIDDEN | PRJ_FIXEDCOLOR | PRJ_HINT;
    a->mAutoScale1 = 5000;
    a->mAutoScale2 = -2147483647;
    a->mColor = 12;
    a->mDefaultMngr = 5;
    a->mResults.mInflow = -12.5;
    a->mResults.mNodeCount = 2147483647;
    a->mResults.mSubNets = {4, 9, 11};
    CProjectRec* b = mMap.Add(65535, "");
    b->mParentID = 3;
    b->mFlags = PRJ_VISIBLE | PRJ_AUTOSHOW | PRJ_DRAGLOCKED | PRJ_SELLOCKED;
    SetCurrentLayerID(65535);

    ASSERT_EQ(0, mMap.ReadWrite(1, mTable.c_str()));
    EXPECT_FALSE(fs::exists(mDir / "$LAYUPD$.dbf"));
    EXPECT_EQ(Columns(mTable), Columns(master)) << "exactly the template's columns";
    EXPECT_EQ(Columns(mTable).find("EXTRA"), std::string::npos);
    const std::string rows = Records(mTable, "ID,TITEL,VISIBLE,LOCKED,HIDESCEME,SUBNTCOUNT,SELCTED,NODECOUNT,GROUP");
    EXPECT_NE(rows.find("3|  \xC3\x84rger; \"Zitat\" | Ende|True|True|True|3|False|2147483647|Gruppe \xC3\xBC"),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find("65535||True|False|False|0|True|0|"), std::string::npos) << rows;

    CProjectMap back;
    SetCurrentLayerID(0);
    ASSERT_EQ(0, back.ReadWrite(0, mTable.c_str()));
    ASSERT_EQ(back.Count(), 2);
    const CProjectRec* ra = back.FindID(3);
    const CProjectRec* rb = back.FindID(65535);
    ASSERT_TRUE(ra && rb);
    EXPECT_STREQ(ra->mTitle, "  \xC4rger; \"Zitat\" | Ende") << "trailing blanks are the field's padding";
    EXPECT_STREQ(ra->mKey, "$0003");
    EXPECT_STREQ(ra->mComment1, a->mComment1);
    EXPECT_STREQ(ra->mGroup, "Gruppe \xFC");
    EXPECT_EQ(ra->mFlags, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED | PRJ_HIDESCHEME | PRJ_FIXEDCOLOR);
    EXPECT_EQ(ra->mAutoScale1, 5000);
    EXPECT_EQ(ra->mAutoScale2, -2147483647);
    EXPECT_EQ(ra->mColor, 12);
    EXPECT_EQ(ra->mDefaultMngr, 5);
    EXPECT_DOUBLE_EQ(ra->mResults.mInflow, -12.5);
    EXPECT_EQ(ra->mResults.mNodeCount, 2147483647);
    EXPECT_EQ(ra->mResults.mSubNets.size(), 3u);
    EXPECT_EQ(rb->mParentID, 3);
    EXPECT_EQ(rb->mFlags, PRJ_VISIBLE | PRJ_AUTOSHOW | PRJ_DRAGLOCKED | PRJ_SELLOCKED | PRJ_HASPARENT);
    EXPECT_EQ(CurrentLayerID(), 65535);
}

// Failed saves report and leave the old table byte for byte: writing a
// single record, a value too wide, and a final rename that fails. Without
// a template the old table's own columns are kept.
TEST_F(ProjectListTest, FailedSavesLeaveTheOldTable)
{
    MakeDbf(mTable, "TITEL C(20); ID N(6,0)", "[('alt', 9)]");
    const fs::path copy = mDir / "copy.dbf";
    fs::copy_file(mTable, copy);
    mMap.Add(1, "Neu");

    // Without a template the table keeps the columns it has.
    ASSERT_EQ(0, mMap.ReadWrite(1, mTable.c_str())) << "no template";
    EXPECT_EQ(Records(mTable, "ID,TITEL"), "1|Neu\n");
    EXPECT_EQ(Columns(mTable), Columns(copy));
    fs::copy_file(copy, mTable, fs::copy_options::overwrite_existing);

    MakeTemplate();
    {
        std::unique_ptr<CDbObj> db(CProjectMap::OpenDb(1, mTable.c_str()));
        ASSERT_TRUE(db);
        EXPECT_EQ(-1, mMap.ReadWriteRecs(1, db.get(), 1, 0));
        EXPECT_EQ(db->RecCount(), 1) << "nothing written in single-record mode";
        CProjectMap empty;
        EXPECT_EQ(0, empty.ReadWriteRecs(1, db.get(), 1, 0));
        db->Close();
    }
    EXPECT_TRUE(SameBytes(mTable, copy));

    zlxtest::FailRenamesTo("");
    const int result = mMap.ReadWrite(1, mTable.c_str());
    zlxtest::StopFailingRenames();
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(SameBytes(mTable, copy));
    EXPECT_FALSE(fs::exists(mDir / "$LAYUPD$.dbf"));
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("OTEST.DBF\" kann nicht geschrieben werden")) << trace;

    // A colour too wide for the template's COLOR N(6,0) fails the save
    // instead of storing a cut or starred value.
    mMap.FindID(1)->mColor = 12345678;
    EXPECT_EQ(-1, mMap.ReadWrite(1, mTable.c_str()));
    EXPECT_TRUE(SameBytes(mTable, copy));
    EXPECT_FALSE(fs::exists(mDir / "$LAYUPD$.dbf"));
    mMap.FindID(1)->mColor = 0;

    ASSERT_EQ(0, mMap.ReadWrite(1, mTable.c_str()));
    EXPECT_EQ(Records(mTable, "ID,TITEL"), "1|Neu\n");

    // An empty list empties an existing table; without a table there is
    // nothing to save and no file is made.
    CProjectMap empty;
    ASSERT_EQ(0, empty.ReadWrite(1, mTable.c_str()));
    EXPECT_EQ(Records(mTable, "ID,TITEL"), "");
    EXPECT_EQ(0, empty.ReadWrite(1, (mDir / "ONONE.DBF").c_str()));
    EXPECT_FALSE(fs::exists(mDir / "ONONE.DBF"));
}

// A project table that is there but cannot be opened (another version
// byte) reads as an empty list that is marked as not read: the close does
// not save that empty list over the projects on disk, and says which table
// it kept; the next read of a good table saves again.
TEST_F(ProjectListTest, AnUnreadableTableIsNeverSavedOver)
{
    MakeNetwork(mDir);
    MakeTemplate();
    MakeDbf(mTable, kTemplateSpec,
            "[('Eins', '', 'E', True, '', '', 1, 0, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 0, 0, ''),"
            " ('Zwei', '', 'Z', True, '', '', 2, 1, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 0, 0, ''),"
            " ('Drei', '', 'D', True, '', '', 3, 1, True, False, False, False, False, False, False, False, 0, 0, "
            "  False, 0, False, False, 0, False, 0, 0, 0, 0, 0, 0, 0, '')]");
    {
        std::fstream f(mTable, std::ios::in | std::ios::out | std::ios::binary);
        f.put('\xF5');
    }
    const fs::path original = mDir / "original.dbf";
    fs::copy_file(mTable, original);

    const size_t mark = TraceText().size();
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    EXPECT_TRUE(mNetz->Data()->ProjectMap().TableUnread());
    EXPECT_EQ(0, mNetz->Data()->ProjectMap().Count());
    // Opening tells the foreign format once, as what it is, and nothing else.
    const std::string opened = TraceText().substr(mark);
    EXPECT_EQ(1, Occurrences(opened, "ist keine dBASE-Tabelle, die das Programm lesen kann")) << opened;
    EXPECT_EQ(std::string::npos, opened.find("Die Tabelle des Netzes kann nicht")) << opened;
    mNetz->CloseNetwork();
    EXPECT_TRUE(SameBytes(mTable, original)) << "the three projects stay on disk";
    EXPECT_FALSE(fs::exists(mDir / "$LAYUPD$.dbf"));
    const std::string trace = TraceText().substr(mark);
    EXPECT_NE(std::string::npos, trace.find("Die Projekttabelle \"" + mTable.string() + "\" konnte nicht"))
        << trace;

    // The list of a table read whole is saved as before.
    MakeDbf(mDir / "good.dbf", kTemplateSpec, "[]");
    fs::rename(mDir / "good.dbf", mTable);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    EXPECT_FALSE(mNetz->Data()->ProjectMap().TableUnread());
    mNetz->Data()->ProjectMap().Add(4, "Vier");
    mNetz->CloseNetwork();
    EXPECT_EQ(Records(mTable, "ID,TITEL"), "4|Vier\n");
}

// NextFreeID goes on from the last project in iteration order, skips 0 and
// gives 0 (no project) when every ID is used instead of searching for ever.
TEST_F(ProjectListTest, NextFreeIdFollowsTheIterationOrder)
{
    EXPECT_EQ(mMap.NextFreeID(), 1);
    for (uint16_t id : {5, 2, 1})
        mMap.Add(id, "");
    uint16_t last = 0;
    for (const auto& entry : mMap.Projects())
        last = entry.first;
    ASSERT_EQ(last, 5) << "the container's order puts 5 last";
    EXPECT_EQ(mMap.NextFreeID(), 6);

    CProjectMap wrap;
    wrap.Add(65535, "");
    EXPECT_EQ(wrap.NextFreeID(), 1) << "0 is no project";

    CProjectMap full;
    for (int id = 1; id <= 65535; ++id)
        full.Add(uint16_t(id), "");
    EXPECT_EQ(full.NextFreeID(), 0);
}

} // namespace
