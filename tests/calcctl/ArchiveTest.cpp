// The result archive of the dynamic simulation: file names built and
// recognised, the archive root and its TOPO folders, the scan over a time
// window with presorted day files and step files, and the import of the
// rows into the node-result table. The archive is written by GDAL as the
// simulation module would file it: two days of one-minute step files (the
// second day in lower-case folders and names), presorted files of two
// nodes, one of them ending at 12:00, a file beside the presorted folder
// that no ID name may reach, three minutes of measurement data, and the
// general parameters' step files with their presorted day file, which ends
// at 12:00.
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/watch/WatchSettings.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <cstdio>
#include <ostream>
#include <cstring>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kNodeResults = 63;
constexpr uint16_t kMessData = 75;
const std::vector<std::string> kResultCols = {"CLIENTID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8",
                                              "TIME:C:14",     "PRECH:I:6",     "SRC:C:4"};

// Writes the archive below <argv[1]>/ARCHIV in one GDAL process.
const char* const kArchiveScript = R"(
import os, sys
from osgeo import ogr
root = os.path.join(sys.argv[1], 'ARCHIV')
def table(folder, name, rows):
    os.makedirs(folder, exist_ok=True)
    ds = ogr.GetDriverByName('ESRI Shapefile').CreateDataSource(folder)
    lyr = ds.CreateLayer(name, geom_type=ogr.wkbNone)
    for col, kind, width in (('CLIENTID', ogr.OFTString, 24), ('CLIENTTYP', ogr.OFTInteger, 4),
                             ('CLIENTNO', ogr.OFTInteger, 8), ('TIME', ogr.OFTString, 14),
                             ('PRECH', ogr.OFTInteger, 6), ('SRC', ogr.OFTString, 4)):
        f = ogr.FieldDefn(col, kind)
        f.SetWidth(width)
        lyr.CreateField(f)
    for cid, no, time, src in rows:
        feat = ogr.Feature(lyr.GetLayerDefn())
        for col, val in (('CLIENTID', cid), ('CLIENTTYP', 1), ('CLIENTNO', no), ('TIME', time),
                         ('PRECH', no), ('SRC', src)):
            feat.SetField(col, val)
        lyr.CreateFeature(feat)
    ds = None
def step(day, hhmm, order, lower=False):
    parts = ['OUT', '01MIN', 'KNO']
    name = 'VOSK_OUT_KNO_%s_%s' % (day, hhmm)
    if lower:
        parts = [p.lower() for p in parts]
        name = name.lower()
    rows = [('ZK%d' % i, i, day + hhmm + '00', 'S') for i in order]
    table(os.path.join(root, day, *parts), name, rows)
day = '20030801'
for hhmm in ('1158', '1159', '1200'):
    step(day, hhmm, (1, 2, 3))
for hhmm in ('1201', '1202', '2359'):
    step(day, hhmm, (3, 2, 1))
for hhmm in ('0000', '0001'):
    step('20030802', hhmm, (2, 3, 1), lower=True)
sorted_dir = os.path.join(root, day, 'OUT', '01MIN', 'KNO_SORTED')
table(sorted_dir, 'ZK1_' + day, [('ZK1', 1, day + t + '00', 'P') for t in ('1158', '1159', '1200', '1201', '1202')])
table(sorted_dir, 'ZK2_' + day, [('ZK2', 2, day + t + '00', 'P') for t in ('1158', '1159', '1200')])
table(os.path.join(root, day, 'OUT', '01MIN'), 'evil_' + day, [('ZK1', 9, day + '120000', 'X')])
def gen(folder, name, rows):
    os.makedirs(folder, exist_ok=True)
    ds = ogr.GetDriverByName('ESRI Shapefile').CreateDataSource(folder)
    lyr = ds.CreateLayer(name, geom_type=ogr.wkbNone)
    for col, width in (('SETIMEDATE', 14), ('SRC', 4)):
        f = ogr.FieldDefn(col, ogr.OFTString)
        f.SetWidth(width)
        lyr.CreateField(f)
    for time, src in rows:
        feat = ogr.Feature(lyr.GetLayerDefn())
        feat.SetField('SETIMEDATE', time)
        feat.SetField('SRC', src)
        lyr.CreateFeature(feat)
    ds = None
for hhmm in ('1158', '1159', '1200', '1201', '1202'):
    gen(os.path.join(root, day, 'OUT', '01MIN', 'GEN'), 'VOSK_OUT_GEN_%s_%s' % (day, hhmm), [(day + hhmm + '00', 'S')])
gen(os.path.join(root, day, 'OUT', '01MIN', 'GEN_SORTED'), 'GEN_' + day,
    [(day + t + '00', 'P') for t in ('1158', '1159', '1200')])
for hhmm in ('1159', '1200', '1201'):
    table(os.path.join(root, day, 'OUT', '01MIN', 'MES'), 'VOSK_OUT_MES_%s_%s' % (day, hhmm),
          [('M%d' % i, i, day + hhmm + '00', 'M') for i in (1, 2)])
)";

// The archive, written once for the test program and copied for each test.
class ArchiveCache {
public:
    ~ArchiveCache()
    {
        std::error_code ec;
        if (!mDir.empty())
            fs::remove_all(mDir, ec);
    }

    const fs::path& Dir()
    {
        if (mDir.empty()) {
            const fs::path dir = fs::temp_directory_path() / ("zlx-vosk-archive-" + std::to_string(getpid()));
            fs::create_directories(dir);
            std::string out;
            const int status = zlxtest::RunCapture({zlxtest::kPython, "-c", kArchiveScript, dir.string()}, out);
            EXPECT_EQ(status, 0) << out;
            mDir = dir;
        }
        return mDir;
    }

private:
    fs::path mDir;
};

ArchiveCache& Cache()
{
    static ArchiveCache cache;
    return cache;
}

std::tm At(int year, int mon, int day, int hour, int min)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    return t;
}

// One row of the node-result table: client ID, time and source letter.
struct ResultRow {
    std::string Id, Time, Src;
    int Prech = 0;
    bool operator==(const ResultRow&) const = default;
};

void PrintTo(const ResultRow& r, std::ostream* os)
{
    *os << r.Id << '@' << r.Time << '/' << r.Src << '/' << r.Prech;
}

class ArchiveTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        // Made before the fixture points the temporary directory into the
        // test's scratch folder.
        Cache().Dir();
        CalcNetFixture::SetUp();
        std::memcpy(mOldBase, gOptnWatch.WatchFldrBaseDir, sizeof mOldBase);
        mBase = mScratch.path() / "watch";
        fs::create_directories(mBase);
        SetBase(mBase.string());
    }

    void TearDown() override
    {
        std::memcpy(gOptnWatch.WatchFldrBaseDir, mOldBase, sizeof mOldBase);
        CalcNetFixture::TearDown();
    }

    void SetBase(const std::string& base)
    {
        std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", base.c_str());
    }

    void CopyArchive() { fs::copy(Cache().Dir(), mBase, fs::copy_options::recursive); }

    // The network TEST with three nodes ZK1 .. ZK3 (SWMMPRINT as given),
    // open, and its empty node-result table prepared.
    void OpenWithResults(const std::vector<std::string>& swmmPrint = {"", "", ""})
    {
        Network(3);
        std::vector<std::vector<std::string>> nodes;
        for (int i = 1; i <= 3; ++i)
            nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), "50", "ZK" + std::to_string(i),
                             swmmPrint[size_t(i - 1)]});
        Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "SWMMPRINT:C:1"}, nodes);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        Table(kNodeResults, kResultCols, {});
        ASSERT_EQ(PrepareMngrEx(kNodeResults, 1, 0, 0, 0, nullptr), 0);
    }

    std::vector<ResultRow> Results(uint16_t typ = kNodeResults)
    {
        std::vector<ResultRow> rows;
        CDbObj* db = mNetz->Obj(typ)->mDB;
        if (!db || !db->HasFile())
            return rows;
        CFldRef id("CLIENTID"), time("TIME"), src("SRC"), prech("PRECH");
        for (int32_t r = 0; r < db->RecCount(); ++r) {
            if (db->ReadRec(r) < 0) {
                ADD_FAILURE() << "record " << r << " of the result table does not read";
                continue;
            }
            rows.push_back({Text(*db, id), Text(*db, time), Text(*db, src), db->GetIntFld(prech)});
        }
        return rows;
    }

    // The current record's field as text, without the padding of its column
    // (empty when the table has no such column).
    static std::string Text(CDbObj& db, CFldRef& ref)
    {
        char text[256];
        db.ReadWriteStrFld(0, ref, text);
        std::string s = text;
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    std::vector<ResultRow> Only(const std::vector<ResultRow>& rows, const std::string& id)
    {
        std::vector<ResultRow> out;
        for (const auto& r : rows)
            if (r.Id == id)
                out.push_back(r);
        return out;
    }

    int Walk(ArchiveRecMaps& maps, const std::tm& from, const std::tm& to)
    {
        return WalkVOSKArchive(from, to, &maps, 0);
    }

    fs::path mBase;
    char mOldBase[128] = {};
};

// ---- names and folders ----

TEST_F(ArchiveTest, StepFileNamesAreRecognisedWithoutRegardToCase)
{
    struct Case {
        const char* Name;
        int Result;
        short Type;
        const char* Stamp;
    };
    const Case cases[] = {
        {"VOSK_OUT_KNO_20030801_0630.dbf", 1, kNodeResults, "200308010630"},
        {"vosk_out_kno_20030801_0630.DBF", 1, kNodeResults, "200308010630"},
        {"VOSK_OUT_GEN_20030801_2359.dbf", 1, kArchiveGenType, "200308012359"},
        {"VOSK_OUT_LEI_2003_08_01_06_30.dbf", 1, 64, "200308010630"},
        {"VOSK_IN_KNO_20030801_0630.dbf", 0, 0, ""},
        {"XVOSK_OUT_KNO_20030801_0630.dbf", 0, 0, ""},
        {"VOSK_OUT_QQQ_20030801_0630.dbf", 0, 0, ""},
    };
    for (const Case& c : cases) {
        short type = 0;
        char stamp[kArchiveStampSize] = {};
        EXPECT_EQ(ParseArchiveFileName(c.Name, &type, stamp), c.Result) << c.Name;
        EXPECT_EQ(type, c.Type) << c.Name;
        EXPECT_STREQ(stamp, c.Stamp) << c.Name;
    }
    short type = 0;
    char stamp[kArchiveStampSize] = {};
    EXPECT_EQ(ParseArchiveFileName("VOSK_OUT_KNO_20030801_0630", &type, stamp), 0);
    EXPECT_NE(TraceText().find("p = strchr(DateTime, '.')"), std::string::npos);
}

TEST_F(ArchiveTest, StepFilePathIsBuiltBelowTheTypeFolder)
{
    const fs::path step = mBase / "ARCHIV" / "20030801" / "OUT" / "01MIN";
    fs::path path;
    EXPECT_EQ(BuildArchiveFileName(step, At(2003, 8, 1, 6, 30), kNodeResults, path), 1); // no type folder yet
    fs::create_directories(step / "KNO");
    ASSERT_EQ(BuildArchiveFileName(step, At(2003, 8, 1, 6, 30), kNodeResults, path), 0);
    EXPECT_EQ(path, step / "KNO" / "VOSK_OUT_KNO_20030801_0630.dbf");
    // The name the builder makes is the name the parser reads back.
    short type = 0;
    char stamp[kArchiveStampSize] = {};
    ASSERT_EQ(ParseArchiveFileName(path.filename().c_str(), &type, stamp), 1);
    EXPECT_EQ(type, kNodeResults);
    EXPECT_STREQ(stamp, "200308010630");
}

TEST_F(ArchiveTest, RootNeedsAUsableBaseAndTopoFoldersAreMade)
{
    fs::path dir;
    SetBase("");
    EXPECT_EQ(GetArchiveRootDir(dir, 0), -1);
    EXPECT_NE(TraceText().find("WatchFldrBaseDir II ist"), std::string::npos) << TraceText();
    EXPECT_EQ(GetTopoDir(dir), -1);
    EXPECT_NE(TraceText().find("WatchFldrBaseDir II+ ist"), std::string::npos);
    SetBase(mBase.string());
    EXPECT_EQ(GetArchiveRootDir(dir, 0), -1); // not made without create
    ASSERT_EQ(GetTopoDir(dir), 0);
    EXPECT_EQ(dir, mBase / "ARCHIV" / "TOPO");
    ASSERT_EQ(GetTopoInDir(dir), 0);
    EXPECT_EQ(dir, mBase / "ARCHIV" / "TOPOIN");
    EXPECT_TRUE(fs::is_directory(mBase / "ARCHIV" / "TOPOIN"));
    ASSERT_EQ(GetArchiveRootDir(dir, 0), 0);
    EXPECT_EQ(dir, mBase / "ARCHIV");
}

TEST_F(ArchiveTest, WindowBoundsAreInclusive)
{
    const std::tm from = At(2003, 8, 1, 11, 59), to = At(2003, 8, 1, 12, 1);
    EXPECT_EQ(TimeInWindow(from, to, from), 1);
    EXPECT_EQ(TimeInWindow(from, to, to), 1);
    EXPECT_EQ(TimeInWindow(from, to, At(2003, 8, 1, 11, 58)), 0);
    EXPECT_EQ(TimeInWindow(from, to, At(2003, 8, 1, 12, 2)), 0);
}

// ---- the scan and the import ----

// ZK1 comes from its complete presorted file, ZK3 from the step files,
// found by the second pass where the objects' order changed (12:01); the
// files exactly at both ends of the window count.
TEST_F(ArchiveTest, PresortedRowsFirstThenStepFilesInAnyRowOrder)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK1"];
    maps[kNodeResults]["ZK3"];
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    const auto rows = Results();
    EXPECT_EQ(Only(rows, "ZK1"), (std::vector<ResultRow>{{"ZK1", "20030801115900", "P", 1},
                                                          {"ZK1", "20030801120000", "P", 1},
                                                          {"ZK1", "20030801120100", "P", 1}}));
    EXPECT_EQ(Only(rows, "ZK3"), (std::vector<ResultRow>{{"ZK3", "20030801115900", "S", 3},
                                                          {"ZK3", "20030801120000", "S", 3},
                                                          {"ZK3", "20030801120100", "S", 3}}));
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(maps[kNodeResults]["ZK3"].RecNo, 0); // where 12:01 had it
    EXPECT_EQ(Count(TraceText(), "WalkVOSKArchive Name:"), 1u);
}

TEST_F(ArchiveTest, CompletePresortedFileMeansNoStepFileIsOpened)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK1"];
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 2)), 0);
    EXPECT_EQ(Results().size(), 4u);
    EXPECT_EQ(TraceText().find("Testing VOSK_OUT"), std::string::npos);
    EXPECT_NE(TraceText().find("ReadPreSortedArchive END: Result = 1"), std::string::npos);
}

TEST_F(ArchiveTest, PresortedFileEndingEarlyIsFollowedByTheLaterStepFiles)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK2"];
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 2)), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK2", "20030801115900", "P", 2},
                                                 {"ZK2", "20030801120000", "P", 2},
                                                 {"ZK2", "20030801120100", "S", 2},
                                                 {"ZK2", "20030801120200", "S", 2}}));
    EXPECT_NE(TraceText().find("does not contain all Data"), std::string::npos);
    // The step files up to the presorted end are not even tested.
    EXPECT_EQ(TraceText().find("Testing VOSK_OUT_KNO_20030801_1200"), std::string::npos);
}

TEST_F(ArchiveTest, RowNotNewerThanTheLastStampIsNotAppendedAgain)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK3"].LastStamp = 20030801120000.0;
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK3", "20030801120100", "S", 3}}));
    // The same window again adds nothing.
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    EXPECT_EQ(Results().size(), 1u);
}

// A row whose write fails is not counted as delivered: once the table can
// grow again, the same window brings exactly the rows that were missing.
TEST_F(ArchiveTest, FailedAppendLeavesTheRowForTheNextImport)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK3"];
    const auto path = mNetz->NetFilePath(kNodeResults);
    const CDbObj* db = mNetz->Obj(kNodeResults)->mDB;
    {
        // Room for the header and one record.
        zlxtest::FileSizeLimit limit(fs::file_size(path) + db->RecSize());
        ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    }
    EXPECT_EQ(maps[kNodeResults]["ZK3"].LastStamp, 20030801115900.0);
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK3", "20030801115900", "S", 3},
                                                 {"ZK3", "20030801120000", "S", 3},
                                                 {"ZK3", "20030801120100", "S", 3}}));
}

// 23:59 to 00:01 reads two day folders; the second day's folders and files
// are in lower case on disk. GDAL's reader sees the rows that were appended.
TEST_F(ArchiveTest, WindowOverMidnightReadsTwoDaysWhateverTheCase)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK3"];
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 23, 59), At(2003, 8, 2, 0, 1)), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK3", "20030801235900", "S", 3},
                                                 {"ZK3", "20030802000000", "S", 3},
                                                 {"ZK3", "20030802000100", "S", 3}}));
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("WalkVOSKArchive Name:20030801"), std::string::npos);
    EXPECT_NE(trace.find("WalkVOSKArchive Name:20030802"), std::string::npos);
    EXPECT_EQ(Count(trace, "WalkVOSKArchive Name:"), 2u);
    (void)mNetz->Obj(kNodeResults)->mDB->Flush();
    const std::string read = zlxtest::ReadDbfWithDbfread(mNetz->NetFilePath(kNodeResults));
    EXPECT_EQ(Count(read, "\nR ZK3|1|3|2003080"), 3u) << read;
}

// An ID name that would lead out of the presorted folder is never made a
// file name: the file it points at is not read, the step files are.
TEST_F(ArchiveTest, IdNameLeavingThePresortedFolderIsNotAFileName)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["../evil"];
    maps[kNodeResults]["ZK1/../../evil"];
    maps[kNodeResults]["ZK3"];
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), 0);
    for (const auto& row : Results())
        EXPECT_NE(row.Src, "X") << row.Id;
    EXPECT_EQ(Only(Results(), "ZK3").size(), 3u);
    EXPECT_EQ(Count(TraceText(), "the ID name is no file name"), 2u);
}

TEST_F(ArchiveTest, MissingDayFolderIsReportedAndSkipped)
{
    OpenWithResults();
    CopyArchive();
    ArchiveRecMaps maps;
    maps[kNodeResults]["ZK3"];
    ASSERT_EQ(Walk(maps, At(2003, 7, 31, 23, 59), At(2003, 8, 1, 11, 58)), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK3", "20030801115800", "S", 3}}));
    EXPECT_NE(TraceText().find("31.07.2003"), std::string::npos);
    SetBase("");
    EXPECT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1)), -1);
}

// The general parameters have one entry with the empty key: their day file
// GEN_<day>.dbf delivers up to 12:00, their step files the rest. Their rows
// carry the time in SETIMEDATE only, which gives the result's TIME.
TEST_F(ArchiveTest, GeneralParametersComeFromTheirDayFileThenTheirStepFiles)
{
    OpenWithResults();
    CopyArchive();
    Table(kArchiveGenType, {"SETIMEDATE:C:14", "TIME:C:14", "SRC:C:4"}, {});
    ASSERT_EQ(PrepareMngrEx(kArchiveGenType, 1, 0, 0, 0, nullptr), 0);
    ArchiveRecMaps maps;
    maps[kArchiveGenType][""] = ArchiveRecEntry{0, 0};
    ASSERT_EQ(Walk(maps, At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 2)), 0);
    std::vector<std::string> rows;
    CDbObj* db = mNetz->Obj(kArchiveGenType)->mDB;
    CFldRef seTime("SETIMEDATE"), time("TIME"), src("SRC");
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        ASSERT_GE(db->ReadRec(r), 0) << r;
        rows.push_back(Text(*db, seTime) + "|" + Text(*db, time) + "|" + Text(*db, src));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"20030801115900|20030801115900|P", "20030801120000|20030801120000|P",
                                              "20030801120100|20030801120100|S", "20030801120200|20030801120200|S"}));
    EXPECT_NE(TraceText().find("GEN_20030801.dbf\" does not contain all Data"), std::string::npos) << TraceText();
    EXPECT_EQ(maps[kArchiveGenType][""].LastStamp, 20030801120200.0);
}

// ---- selecting the objects ----

TEST_F(ArchiveTest, FlaggedObjectsAreWanted)
{
    OpenWithResults({"J", "N", "1"});
    ArchiveRecMaps maps;
    int entries = 0, types = 0;
    ASSERT_EQ(BuildArchiveRecMap(maps, &entries, &types), 0);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(types, 1);
    ASSERT_EQ(maps[kNodeResults].size(), 2u);
    EXPECT_EQ(maps[kNodeResults].count("ZK1"), 1u);
    EXPECT_EQ(maps[kNodeResults].count("ZK3"), 1u);
    EXPECT_EQ(maps[kNodeResults]["ZK1"].RecNo, -1);
}

TEST_F(ArchiveTest, WindowImportWithoutWantedObjectsReadsNothing)
{
    OpenWithResults({"", "N", "0"});
    CopyArchive();
    EXPECT_EQ(ImportArchiveWindow(At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1), nullptr), -1);
    EXPECT_NE(TraceText().find("kein Objekt markiert"), std::string::npos);
    EXPECT_EQ(TraceText().find("WalkVOSKArchive Name:"), std::string::npos);
    EXPECT_EQ(gArchiveImportRunning, 0);
}

TEST_F(ArchiveTest, WindowImportForOneObject)
{
    OpenWithResults();
    CopyArchive();
    auto* node = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(2));
    ASSERT_NE(node, nullptr);
    char name[64] = {};
    ASSERT_NE(GetObjIDNameEx(node, name, sizeof name, 1), nullptr);
    ASSERT_STREQ(name, "ZK2");
    EXPECT_EQ(ImportArchiveWindow(At(2003, 8, 1, 12, 0), At(2003, 8, 1, 12, 2), node), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK2", "20030801120000", "P", 2},
                                                 {"ZK2", "20030801120100", "S", 2},
                                                 {"ZK2", "20030801120200", "S", 2}}));
    EXPECT_EQ(gArchiveImportRunning, 0);
}

// The time chart hands over its window as typed texts, read as local time
// like the stamps of the archive; a text that is no date and time reads
// nothing.
TEST_F(ArchiveTest, ChartImportTakesTheWindowTexts)
{
    OpenWithResults();
    CopyArchive();
    auto* node = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(3));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ImportArchiveForChart(node, "gestern", "01.08.2003 12:02"), -1);
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(ImportArchiveForChart(node, "01.08.2003 12:01", "01.08.2003 12:02"), 0);
    EXPECT_EQ(Results(), (std::vector<ResultRow>{{"ZK3", "20030801120100", "S", 3},
                                                 {"ZK3", "20030801120200", "S", 3}}));
}

// Only copying: every row of the accepted measurement-data step files goes
// into the measurement-data table.
TEST_F(ArchiveTest, CopyOnlyAppendsWholeStepFilesToTheMeasurementData)
{
    OpenWithResults();
    CopyArchive();
    Table(kMessData, {"CLIENTID:C:24", "TIME:C:14", "MESSPUNKT:C:20", "SRC:C:4", "PRECH:I:6"}, {});
    ASSERT_EQ(PrepareMngrEx(kMessData, 1, 0, 0, 0, nullptr), 0);
    ArchiveRecMaps maps;
    maps[kMessData][""].RecNo = 0;
    ASSERT_EQ(WalkVOSKArchive(At(2003, 8, 1, 12, 0), At(2003, 8, 1, 12, 1), &maps, 1), 0);
    EXPECT_EQ(Results(kMessData), (std::vector<ResultRow>{{"M1", "20030801120000", "M", 1},
                                                          {"M2", "20030801120000", "M", 2},
                                                          {"M1", "20030801120100", "M", 1},
                                                          {"M2", "20030801120100", "M", 2}}));
    EXPECT_TRUE(Results().empty());
}

// The import for every flagged object empties the result table first (it
// is made again from its master), marks the network as holding archived
// results and reads the window.
TEST_F(ArchiveTest, WindowImportForFlaggedObjectsStartsFromAnEmptyResultTable)
{
    OpenWithResults({"J", "", "J"});
    // The empty result table serves as its master.
    const fs::path master = gApplSetup.MASTERDir / "DEFAULT";
    fs::create_directories(master);
    fs::copy_file(mNetz->NetFilePath(kNodeResults), master / "KNORES.DBF");
    CopyArchive();
    ArchiveRecMaps earlier;
    earlier[kNodeResults]["ZK2"];
    ASSERT_EQ(Walk(earlier, At(2003, 8, 1, 23, 59), At(2003, 8, 1, 23, 59)), 0);
    ASSERT_EQ(Results().size(), 1u);
    ASSERT_EQ(ImportArchiveWindow(At(2003, 8, 1, 11, 59), At(2003, 8, 1, 12, 1), nullptr), 0);
    const auto rows = Results();
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_TRUE(Only(rows, "ZK2").empty());
    EXPECT_EQ(Only(rows, "ZK1").size(), 3u);
    EXPECT_EQ(Only(rows, "ZK3").size(), 3u);
    EXPECT_EQ(mNetz->GenData()->ARCHRESULT, 1);
    EXPECT_EQ(gArchiveImportRunning, 0);
}

} // namespace
