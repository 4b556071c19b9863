// The configuration file: its bytes against an independent reader written
// in python from the format, the round trip of every option variable,
// older and foreign files, the corrections of older versions, the 16-bit
// options, and failures that must leave the old file and the settings
// as they were.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/PreviewColors.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigIO.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/styles/StyleMngrFile.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/App.h"
#include "platform/kit/FontMap.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlxtest::ScratchDir;

const fs::path kOracle = zlxtest::SourceDir() / "tests" / "shell" / "knf_oracle.py";
const fs::path kTable = zlxtest::SourceDir() / "tests" / "data" / "shell" / "option_vars.tsv";

int Index(const char* name)
{
    const int i = FindVarSaveEntry(name);
    EXPECT_GE(i, 0) << name;
    return i;
}

std::vector<uint8_t> Stored(int i) { return knf::VarBytes(VarSaveMap[i]); }

class KonfigFileTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        gApplState.InitFinished = 0;
        OpenTraceFile();
        InitOptionVariables();
        knf::DropKeptBlocks();
    }

    // Runs the python reader; its standard output, trimmed.
    std::string Oracle(std::vector<std::string> args)
    {
        args.insert(args.begin(), {zlxtest::kPython, kOracle.string()});
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
            out.pop_back();
        return out;
    }

    fs::path Written(const char* name = "ZOLVEX.INI")
    {
        const fs::path path = gApplSetup.CONFIGDir / name;
        EXPECT_EQ(KNF_OK, ReadWriteConfigFile(path, 1, nullptr, 1));
        return path;
    }

    // Python rewrites the written file as one of another format version.
    fs::path Converted(const char* version, int count = VARSAVEMAP_COUNT)
    {
        const fs::path src = Written("source.knf");
        const fs::path dst = gApplSetup.CONFIGDir / (std::string("v") + version + ".knf");
        Oracle({"convert", src.string(), dst.string(), kTable.string(), version, std::to_string(count)});
        return dst;
    }
};

TEST_F(KonfigFileTest, WrittenFileReadsByteForByteInTheIndependentReader)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path path = Written();
    const std::string bytes = ScratchDir::read(path);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "ZOLVEX(R)Konfigurations-Datei VB.1\0", 35));
    EXPECT_EQ(std::string("+\x20\0\0\0" "8.4.41", 11), bytes.substr(35, 11));
    EXPECT_EQ(std::string(26, '\0'), bytes.substr(46, 26));
    EXPECT_EQ(std::string("+\x04\0\0\0WIN\0", 9), bytes.substr(72, 9));
    const std::string counts = bytes.substr(81, 8);
    EXPECT_EQ(std::string("\x11\0\0\x10", 4), counts.substr(0, 4));
    EXPECT_EQ(std::string("\xd4\x02", 2), counts.substr(6, 2)); // 724
    const std::string out = Oracle({"check", path.string(), kTable.string()});
    EXPECT_EQ(0u, out.rfind("ok " + std::to_string(knf::StoredSizeOf(VARSAVEMAP_COUNT, KNF_VERSION_CURRENT)) + " 724",
                            0))
        << out;
    // The font is stored in its packed form: height 13 and the face name.
    EXPECT_EQ("0d00", Oracle({"bytes", path.string(), kTable.string(), "gApplSetup.StdLFont"}).substr(0, 4));
}

// Every variable gets a value unlike its start value, is written, the
// memory is reset and the file read back.
TEST_F(KonfigFileTest, ReadBackRestoresEveryVariable)
{
    std::vector<std::vector<uint8_t>> expected(VARSAVEMAP_COUNT);
    for (int i = 0; i < VARSAVEMAP_COUNT; ++i) {
        const VarSaveEntry& e = VarSaveMap[i];
        std::vector<uint8_t> bytes = Stored(i);
        if ((e.Flags & VARF_FONT) != 0) {
            LOGFONTA font;
            font.lfHeight = int32_t(-20 - i % 7);
            font.lfWeight = 700;
            font.lfItalic = 1;
            std::strcpy(font.lfFaceName, "Courier \xe4");
            bytes = knf::VarBytes({nullptr, &font, 50, nullptr, nullptr, 0, VARF_FONT});
        } else if ((e.Flags & VARF_FILESPEC) != 0) {
            FileSpec spec;
            std::strcpy(spec.dirPath, "/tmp/Netze \xfc");
            std::strcpy(spec.name, "Konfig1.KNF");
            std::strcpy(spec.type, "KNF");
            bytes = knf::VarBytes({nullptr, &spec, 138, nullptr, nullptr, 0, VARF_FILESPEC});
        } else if (StoredVarSize(e, KNF_VERSION_CURRENT) == 2 && bytes.size() == 4) {
            const int16_t v = int16_t(-1000 - i);
            bytes = {uint8_t(v), uint8_t(v >> 8), 0xff, 0xff};
        } else {
            for (size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = uint8_t(0x21 + (i * 7 + int(k)) % 90);
            if (KindOfFormat(e.Format) == OptVarKind::Float || KindOfFormat(e.Format) == OptVarKind::Double)
                bytes.back() = 0x40;
        }
        knf::SetVarBytes(e, bytes);
        expected[size_t(i)] = Stored(i);
    }
    const fs::path path = Written();
    InitOptionVariables();
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(path, 0, nullptr, 1));
    const std::vector<int> changedAfterRead = {knf::VAR_DUMMY, knf::VAR_CURRENT_USER, Index("gOptnEdi.PrnGraf"),
                                               Index("gOptn.DockWindows"), Index("gOptnEdi.Scrolls"),
                                               knf::VAR_COLORMAP};
    int compared = 0;
    for (int i = 0; i < VARSAVEMAP_COUNT; ++i) {
        const VarSaveEntry& e = VarSaveMap[i];
        if ((e.Flags & VARF_WRITEONLY) != 0 ||
            std::find(changedAfterRead.begin(), changedAfterRead.end(), i) != changedAfterRead.end() ||
            std::strcmp(e.Name, "iDummy") == 0 || std::strcmp(e.Name, "gApplSetup.CurrentUserName") == 0)
            continue;
        // A name bound twice holds the later entry's value.
        if (FindVarSaveEntry(e.Name) != i || std::count_if(VarSaveMap, VarSaveMap + VARSAVEMAP_COUNT,
                                                           [&](const VarSaveEntry& o) {
                                                               return o.Name && std::strcmp(o.Name, e.Name) == 0;
                                                           }) > 1)
            continue;
        EXPECT_EQ(expected[size_t(i)], Stored(i)) << i << " " << e.Name;
        ++compared;
    }
    EXPECT_GT(compared, 600);
    EXPECT_EQ(0, gOptnEdi.PrnGraf);
}

TEST_F(KonfigFileTest, AnotherPlatformTagClearsTheSavedWindowState)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gApplWin.DocWinSaved = 2;
    const fs::path path = Written();
    const fs::path other = gApplSetup.CONFIGDir / "other.knf";
    Oracle({"patch", path.string(), other.string(), "77", "4c4e5800"}); // "LNX"
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(path, 0, nullptr, 1));
    EXPECT_EQ(2, gApplWin.DocWinSaved);
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(other, 0, nullptr, 1));
    EXPECT_EQ(0, gApplWin.DocWinSaved);
}

// A 4-byte option with a "%d" format keeps 16 bits in the file: a value
// beyond them is stored as the nearest one that fits, with a warning.
TEST_F(KonfigFileTest, SixteenBitOptionsAreClampedNotWrapped)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    struct Case {
        int32_t value;
        int32_t stored;
        bool warned;
    };
    for (const Case c : {Case{40000, 32767, true}, Case{-40000, -32768, true}, Case{32767, 32767, false},
                         Case{-32768, -32768, false}, Case{1234, 1234, false}}) {
        gOptn.PlotValSpace = c.value;
        const fs::path path = Written();
        EXPECT_EQ(std::to_string(c.stored), Oracle({"int16", path.string(), kTable.string(), "gOptn.PlotValSpace"}));
        gOptn.PlotValSpace = 5;
        ASSERT_EQ(KNF_OK, ReadWriteConfigFile(path, 0, nullptr, 1));
        EXPECT_EQ(c.stored, gOptn.PlotValSpace) << c.value;
        const bool warned = TraceText().find("gOptn.PlotValSpace = " + std::to_string(c.value)) != std::string::npos;
        EXPECT_EQ(c.warned, warned) << c.value;
    }
}

TEST_F(KonfigFileTest, OlderFormatsAreTakenWithTheirRules)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Below B.1 the filter strings take 34 bytes; the rest of the variable
    // keeps what it held. "A.2" is version 1702.
    std::memset(gEdiFlt[1].String, 'f', sizeof gEdiFlt[1].String - 1);
    const fs::path a2 = Converted("A.2");
    std::memset(gEdiFlt[1].String, 'k', sizeof gEdiFlt[1].String - 1);
    gEdiFlt[1].String[sizeof gEdiFlt[1].String - 1] = '\0';
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(a2, 0, nullptr, 1));
    EXPECT_EQ(std::string(34, 'f') + std::string(220, 'k'), std::string(gEdiFlt[1].String));

    // 9.2: the picture cache size was kept in bytes.
    gOptn.DefPicCacheSize = 128000;
    const fs::path v92 = Converted("9.2");
    gOptn.DefPicCacheSize = 1;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(v92, 0, nullptr, 1));
    EXPECT_EQ(128, gOptn.DefPicCacheSize);

    // 7.5: never the line types, the saved window state or the old rectangle.
    gOptnGraf.LineTypes[2][0] = 77;
    gApplWin.DocWinSaved = 2;
    sgOldRect[0] = 99; // bound to entries 300 and 445
    const fs::path v75 = Converted("7.5");
    gOptnGraf.LineTypes[2][0] = 5;
    gApplWin.DocWinSaved = 1;
    sgOldRect[0] = 3;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(v75, 0, nullptr, 1));
    EXPECT_EQ(5, gOptnGraf.LineTypes[2][0]);
    EXPECT_EQ(1, gApplWin.DocWinSaved);
    EXPECT_EQ(3, sgOldRect[0]);

    // Fewer than 340 variables: the line types come from the old ones.
    const fs::path few = Converted("7.5", 330);
    std::memset(gOptnGraf.LineTypes[3], 9, sizeof gOptnGraf.LineTypes[3]);
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(few, 0, nullptr, 1));
    EXPECT_EQ(0, std::memcmp(gOptnGraf.LineTypes[3], OldLineTypes[3], OLDLINETYPESIZE));
    EXPECT_EQ(0, gOptnGraf.LineTypes[3][OLDLINETYPESIZE]);

    // Below 5.1 the five sizes were kept in other units.
    gUserSizes.Fix = 0.5f;
    gUserSizes.xHaus = 5000.0f;
    gUserSizes.GridWidth = 100.0f;
    const fs::path v50 = Converted("5.0");
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(v50, 0, nullptr, 1));
    EXPECT_FLOAT_EQ(500.0f, gUserSizes.Fix);
    EXPECT_FLOAT_EQ(5.0f, gUserSizes.xHaus);
    EXPECT_FLOAT_EQ(100.0f, gUserSizes.GridWidth);
}

TEST_F(KonfigFileTest, FewerVariablesAreAcceptedAndTheOthersKept)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gOptn.DefPicCacheSize = 64;
    const fs::path path = Converted("B.1", 700);
    gOptn.DefPicCacheSize = 1;
    gWebOptions.RAMCacheMB = 77;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(path, 0, nullptr, 1));
    EXPECT_EQ(64, gOptn.DefPicCacheSize);
    EXPECT_EQ(77, gWebOptions.RAMCacheMB); // entry 721 is not in the file
    EXPECT_NE(std::string::npos,
              TraceText().find("Alte Variablen lesbar; NowSize = " +
                               std::to_string(knf::StoredSizeOf(700, KNF_VERSION_CURRENT))));
}

// Files this program must not take: each gives its result and message and
// changes no variable.
TEST_F(KonfigFileTest, ForeignOrNewerFilesAreRefused)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path good = Written("good.knf");
    const std::string g = good.string();
    const std::string t = kTable.string();
    auto out = [&](const char* name) { return (gApplSetup.CONFIGDir / name).string(); };
    Oracle({"setint16", g, out("more.knf"), "Count", "725"});
    Oracle({"setint16", g, out("size.knf"), "Size", "1000"});
    Oracle({"setint16", g, out("obj.knf"), "ObjCount", "15"});
    Oracle({"patch", g, out("header.knf"), "0", "58"});
    Oracle({"patch", g, out("version.knf"), "32", "00"}); // "B" and the end of the text
    Oracle({"patch", g, out("old.knf"), "31", "322e39"}); // "2.9"
    const fs::path newer = Converted("C.1");
    struct Case {
        fs::path file;
        int result;
        const char* message; // a piece of the message shown
        const char* trace;
    };
    const Case cases[] = {
        {out("more.knf"), KNF_ERROR, "neueren Programmversion 8.4.41", "Count = 725"},
        {out("size.knf"), KNF_ERROR, "neueren Programmversion", "Size = 1000"},
        {out("obj.knf"), KNF_ERROR, "veraltetes Format", nullptr},
        {out("header.knf"), KNF_ERROR, "ist keine Konfigurationsdatei", nullptr},
        {out("version.knf"), KNF_ERROR, "ist keine Konfigurationsdatei", nullptr},
        {out("old.knf"), KNF_ERROR, nullptr, "Ung\x81ltige gApplSetup.Version"},
        {newer, KNF_NEWER, "neueren Programmversion 8.4.41", nullptr},
        {out("missing.knf"), KNF_MISSING, nullptr, "nicht vorhanden"},
    };
    for (const Case& c : cases) {
        gOptn.PlotValSpace = 7;
        gOptn.ShowHelpText = 0;
        const size_t traceBefore = TraceText().size();
        EXPECT_EQ(c.result, ReadWriteConfigFile(c.file, 0, nullptr, 1)) << c.file;
        const std::string trace = TraceText().substr(traceBefore);
        EXPECT_EQ(7, gOptn.PlotValSpace) << c.file;
        if (c.message) {
            EXPECT_NE(std::string::npos, trace.find(c.message)) << c.file << trace;
        }
        if (c.trace) {
            EXPECT_NE(std::string::npos, trace.find(c.trace)) << c.file << trace;
        }
    }
    gOptn.ShowHelpText = 0;
    ASSERT_EQ(KNF_ERROR, ReadWriteConfigFile(out("obj.knf"), 0, nullptr, 1));
    EXPECT_EQ(1, gOptn.ShowHelpText);
}

TEST_F(KonfigFileTest, NewerZolvexIniIsMovedAsideWithoutRemovingAnything)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path newer = Converted("C.1");
    const std::string bytes = ScratchDir::read(newer);
    fs::rename(newer, ZolvexIniPath());
    EXPECT_EQ(KNF_NEWER, ReadWriteIni(0, 0));
    EXPECT_FALSE(fs::exists(ZolvexIniPath()));
    EXPECT_EQ(bytes, ScratchDir::read(gApplSetup.CONFIGDir / "ZOLVEX01.KNF"));

    // A second newer file finds the name taken: it stays where it is.
    mScratch.write("Config/ZOLVEX.INI", bytes);
    EXPECT_EQ(KNF_NEWER, ReadWriteIni(0, 0));
    EXPECT_EQ(bytes, ScratchDir::read(ZolvexIniPath()));
    EXPECT_EQ(bytes, ScratchDir::read(gApplSetup.CONFIGDir / "ZOLVEX01.KNF"));
}

TEST_F(KonfigFileTest, FailedWriteKeepsTheOldFile)
{
    const fs::path path = Written();
    const std::string before = ScratchDir::read(path);
    gOptn.PlotValSpace = 9;
    {
        zlxtest::FileSizeLimit limit(before.size() / 2);
        EXPECT_EQ(KNF_ERROR, ReadWriteConfigFile(path, 1, nullptr, 1));
    }
    EXPECT_EQ(before, ScratchDir::read(path));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(gApplSetup.CONFIGDir))
        ++files;
    EXPECT_EQ(1u, files); // no scratch file left behind

    // A directory in the file's place.
    const fs::path dir = gApplSetup.CONFIGDir / "dir.knf";
    fs::create_directories(dir / "inner");
    EXPECT_EQ(KNF_ERROR, ReadWriteConfigFile(dir, 1, nullptr, 1));
    EXPECT_TRUE(fs::is_directory(dir / "inner"));
}

// A file that ends or is damaged half-way changes nothing, and the user is
// told where the last good configuration is.
TEST_F(KonfigFileTest, DamagedFileChangesNothing)
{
    gOptn.PlotValSpace = 11;
    gApplSetup.StdLFont.lfHeight = 30;
    const std::string good = ScratchDir::read(Written());
    mScratch.write("Config/ZOLVOLD.INI", "old good copy");
    gOptn.PlotValSpace = 5;
    gApplSetup.StdLFont.lfHeight = 13;
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string negative = good;
    negative[36] = negative[37] = negative[38] = negative[39] = '\xff'; // version text of length -1
    std::string beyond = good;
    beyond[36] = '\0';
    beyond[39] = '\x7f'; // a length far beyond the file
    const Case cases[] = {
        {"cut in the variables", good.substr(0, 600)},
        {"cut in the blocks", good.substr(0, good.size() - 3)},
        {"negative string length", negative},
        {"string length beyond the file", beyond},
    };
    for (const Case& c : cases) {
        mScratch.write("Config/ZOLVEX.INI", c.bytes);
        const size_t traceBefore = TraceText().size();
        EXPECT_NE(KNF_OK, ReadWriteIni(0, 0)) << c.what;
        EXPECT_EQ(5, gOptn.PlotValSpace) << c.what;
        EXPECT_EQ(13, gApplSetup.StdLFont.lfHeight) << c.what;
        const std::string trace = TraceText().substr(traceBefore);
        EXPECT_NE(std::string::npos, trace.find("ZOLVOLD.INI")) << c.what << trace;
        EXPECT_EQ("old good copy", ScratchDir::read(ZolvoldIniPath())) << c.what;
    }
    // The good file is read and becomes the last good copy.
    mScratch.write("Config/ZOLVEX.INI", good);
    EXPECT_EQ(KNF_OK, ReadWriteIni(0, 0));
    EXPECT_EQ(11, gOptn.PlotValSpace);
    EXPECT_EQ(good, ScratchDir::read(ZolvoldIniPath()));
}

// A stored field reference whose name does not end within its 31 bytes
// is damage: the file is refused, the reference keeps its name.
TEST_F(KonfigFileTest, FieldNameWithoutEndIsDamage)
{
    const char* name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"; // 30 characters, the most a name has
    ASSERT_EQ(0, gOptnTool.RoutAuxFld1.Set(name, 3));
    std::string bytes = ScratchDir::read(Written());
    const size_t at = bytes.find(name);
    ASSERT_NE(std::string::npos, at);
    bytes[at + 30] = 'X';
    mScratch.write("Config/ZOLVEX.INI", bytes);
    ASSERT_EQ(0, gOptnTool.RoutAuxFld1.Set("DM", 0));
    const size_t traceBefore = TraceText().size();
    EXPECT_NE(KNF_OK, ReadWriteIni(0, 0));
    EXPECT_STREQ("DM", gOptnTool.RoutAuxFld1.Name());
    const std::string trace = TraceText().substr(traceBefore);
    EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
    EXPECT_NE(std::string::npos, trace.find("Datensatz in gOptnTool.RoutAuxFld1")) << trace;
}

// A file below 5.0 whose search and replace fields come for another type
// than the one due there (an input kept from fuzzing the reader) is a
// damaged file, not a fault of the program.
TEST_F(KonfigFileTest, OldFieldSelectionsOfAnotherTypeAreDamage)
{
    const fs::path kept = zlxtest::SourceDir() / "fuzz" / "regressions" / "knf" / "old-field-selections-of-another-type";
    const fs::path path = gApplSetup.CONFIGDir / "old.knf";
    fs::copy_file(kept, path);
    const size_t traceBefore = TraceText().size();
    EXPECT_NE(KNF_OK, ReadWriteConfigFile(path, 0, nullptr, 1));
    const std::string trace = TraceText().substr(traceBefore);
    EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
    EXPECT_NE(std::string::npos, trace.find("Datensatz in FldSelection")) << trace;
}

TEST_F(KonfigFileTest, PartSelections)
{
    struct Case {
        int kind;
        std::array<int16_t, 9> flags;
    };
    for (const Case& c : {Case{1, {1, 1, 1, 1, 0, 1, 0, 0, 1}}, Case{2, {0, 1, 1, 0, 0, 0, 0, 0, 1}},
                          Case{3, {1, 1, 1, 1, 1, 1, 1, 1, 1}}, Case{0, {}}, Case{7, {}}}) {
        KnfPartFlags p;
        p.Styles = 5;
        InitKnfPartFlags(p, c.kind);
        const std::array<int16_t, 9> got = {p.Reports, p.ImExConfigs, p.PrintRecords, p.Charts, p.Styles,
                                            p.StdFilters, p.FieldSelections, p.DisplayOptions, p.WorkOptions};
        EXPECT_EQ(c.flags, got) << c.kind;
    }

    // Keeping display and work options still takes the printer record's
    // size and flag; the user-state values only with a full read.
    gOptnPrn.RecordSize = 321;
    gOptnPrn.RecordSaved = 1;
    gOptn.PlotValSpace = 12;
    std::strcpy(gNewObjPrefs.KNam, "K77");
    const fs::path path = Written("parts.knf");
    gOptnPrn.RecordSize = 0;
    gOptnPrn.RecordSaved = 0;
    gOptn.PlotValSpace = 5;
    std::strcpy(gNewObjPrefs.KNam, "K1");
    KnfPartFlags keep;
    keep.DisplayOptions = keep.WorkOptions = 1;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, &keep));
    EXPECT_EQ(321, gOptnPrn.RecordSize);
    EXPECT_EQ(1, gOptnPrn.RecordSaved);
    EXPECT_EQ(5, gOptn.PlotValSpace);
    EXPECT_STREQ("K1", gNewObjPrefs.KNam);
    const KnfPartFlags all;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, &all));
    EXPECT_EQ(12, gOptn.PlotValSpace);
    EXPECT_STREQ("K1", gNewObjPrefs.KNam);
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, nullptr));
    EXPECT_STREQ("K77", gNewObjPrefs.KNam);
}

TEST_F(KonfigFileTest, SavedConfigurationNamesGetTheirExtension)
{
    struct Case {
        const char* given;
        const char* written;
    };
    for (const Case& c : {Case{"Konfig1", "Konfig1.KNF"}, Case{"mine.ini", "mine.ini"}, Case{"a.b/Plain", "a.b/Plain.KNF"}}) {
        fs::create_directories(gApplSetup.CONFIGDir / "a.b");
        ASSERT_EQ(0, SaveKonfigEntry(gApplSetup.CONFIGDir / c.given)) << c.given;
        EXPECT_TRUE(fs::exists(gApplSetup.CONFIGDir / c.written)) << c.given;
        EXPECT_STREQ(fs::path(c.written).filename().c_str(), gKonfigName);
    }
}

TEST_F(KonfigFileTest, SnapshotRestoresTheVariables)
{
    gOptn.PlotValSpace = 21;
    gApplSetup.StdLFont.lfWeight = 700;
    std::vector<unsigned char> block = SaveVarSnapshot();
    gOptn.PlotValSpace = 3;
    gApplSetup.StdLFont.lfWeight = 400;
    RestoreVarSnapshot(block);
    EXPECT_EQ(21, gOptn.PlotValSpace);
    EXPECT_EQ(700, gApplSetup.StdLFont.lfWeight);
    EXPECT_TRUE(block.empty());
}

} // namespace

namespace {

// A configuration whose blocks have holders: an empty network manager (no
// field selections), the two printer records and the standard filters.
class KonfigBlocksTest : public KonfigFileTest {
protected:
    void SetUp() override
    {
        KonfigFileTest::SetUp();
        mSaved = {gNetzMngr, gGrafPrinter, gEdiPrinter, gStndFilter};
        gNetzMngr = &mNetz;
        gGrafPrinter = &mGraf;
        gEdiPrinter = &mEdi;
        gStndFilter = &mFilters;
    }
    void TearDown() override
    {
        gNetzMngr = mSaved.Netz;
        gGrafPrinter = mSaved.Graf;
        gEdiPrinter = mSaved.Edi;
        gStndFilter = mSaved.Filters;
        knf::DropKeptBlocks();
        KonfigFileTest::TearDown();
    }

    void SetFilters(std::initializer_list<const char*> names)
    {
        mFilters.DeleteAll();
        for (const char* name : names) {
            std::vector<unsigned char> rec(size_t(mFilters.mSize), 0);
            std::strcpy(reinterpret_cast<char*>(rec.data()), name);
            rec.back() = uint8_t(name[0]); // tells the file's entry from the current one
            ASSERT_EQ(0, mFilters.AppendData(rec.data(), 1));
        }
    }
    std::string Filters()
    {
        std::string out;
        for (int i = 0; i < mFilters.Count(); ++i) {
            const auto* rec = static_cast<const unsigned char*>(mFilters.Data(i));
            out += std::string(reinterpret_cast<const char*>(rec)) + ":" + char(rec[mFilters.mSize - 1]) + " ";
        }
        return out;
    }

    struct Saved {
        CNetzManager* Netz;
        CPrintRec* Graf;
        CPrintRec* Edi;
        CStndFilter* Filters;
    } mSaved{};
    CNetzManager mNetz;
    CPrintRec mGraf;
    CPrintRec mEdi;
    CStndFilter mFilters;
};

TEST_F(KonfigBlocksTest, ListsAreReplacedKeptOrMergedByName)
{
    SetFilters({"A", "B"});
    const fs::path path = Written("lists.knf");
    struct Case {
        int16_t flag;
        const char* after;
        bool told; // text 2799: some names existed already
    };
    for (const Case c : {Case{0, "A:A B:B ", false}, Case{1, "B:b C:C ", false}, Case{2, "B:b C:C A:A ", true}}) {
        SetFilters({"B", "C"});
        static_cast<unsigned char*>(mFilters.Data(0))[mFilters.mSize - 1] = 'b';
        KnfPartFlags parts;
        parts.StdFilters = c.flag;
        const size_t traceBefore = TraceText().size();
        ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, &parts)) << c.flag;
        EXPECT_EQ(c.after, Filters()) << c.flag;
        const std::string trace = TraceText().substr(traceBefore);
        size_t told = 0;
        for (size_t at = trace.find("gleichen Namens"); at != std::string::npos; at = trace.find("gleichen Namens", at + 1))
            ++told;
        EXPECT_EQ(c.told ? 1u : 0u, told) << c.flag << trace;
    }
}

TEST_F(KonfigBlocksTest, PrinterRecordsAreTakenKeptOrReset)
{
    mGraf.mRecord = {1, 2, 3, 4, 5};
    mEdi.mRecord = {9, 8, 7};
    const fs::path path = Written("prn.knf");
    struct Case {
        int16_t flag;
        std::vector<unsigned char> graf;
        std::vector<unsigned char> edi;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5}, {9, 8, 7}}, Case{1, {6}, {6, 6}}, Case{2, {}, {}}}) {
        mGraf.mRecord = {6};
        mEdi.mRecord = {6, 6};
        KnfPartFlags parts;
        parts.PrintRecords = c.flag;
        ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, &parts)) << c.flag;
        EXPECT_EQ(c.graf, mGraf.mRecord) << c.flag;
        EXPECT_EQ(c.edi, mEdi.mRecord) << c.flag;
    }
}

// A read that fails in the blocks takes nothing from the file: neither the
// variables nor the lists before the damage.
TEST_F(KonfigBlocksTest, DamageBehindTheListsChangesNothing)
{
    SetFilters({"A"});
    gOptn.PlotValSpace = 17;
    const std::string good = ScratchDir::read(Written("good.knf"));
    SetFilters({"Z"});
    gOptn.PlotValSpace = 5;
    const fs::path cut = mScratch.write("Config/cut.knf", good.substr(0, good.size() - 5));
    EXPECT_EQ(KNF_ERROR, ReadWriteConfigFile(cut, 0, nullptr, 1));
    EXPECT_EQ("Z:Z ", Filters());
    EXPECT_EQ(5, gOptn.PlotValSpace);
}

// A ZOLVEX.INI with one damaged count in the catalogue options is reported
// as damaged (no internal error) and moved aside; the start goes on from
// ZOLVOLD.INI, which only a file read without error refreshes, so two
// starts keep the lists of the last good file.
TEST_F(KonfigBlocksTest, ADamagedIniIsKeptAsideAndTheStartGoesOnFromTheLastGoodCopy)
{
    zlxtest::TypeTablesScope tables(mScratch.path(), false);
    SetFilters({"A"});
    ASSERT_EQ(KNF_OK, ReadWriteIni(1, 0));
    ASSERT_EQ(KNF_OK, ReadWriteIni(0, 0));
    const std::string good = ScratchDir::read(ZolvoldIniPath());
    ASSERT_EQ(good, ScratchDir::read(ZolvexIniPath()));
    std::string damaged = good;
    const size_t block = damaged.find(std::string("+\x04\0\0\0DDR\0\x13\0+\x20\0\0\0", 16));
    ASSERT_NE(std::string::npos, block);
    damaged[block + 9] = '\x14';
    mScratch.write("Config/ZOLVEX.INI", damaged);

    for (int start = 1; start <= 2; ++start) {
        SetFilters({});
        const size_t traceBefore = TraceText().size();
        EXPECT_EQ(KNF_OK, ReadWriteIni(0, 0)) << start;
        EXPECT_EQ("A:A ", Filters()) << start;
        const std::string trace = TraceText().substr(traceBefore);
        // (The empty network manager here knows no element types, which
        // the catalogue options ask about; that is not what is checked.)
        EXPECT_EQ(std::string::npos, trace.find("TableCount")) << trace;
        if (start == 1) {
            EXPECT_NE(std::string::npos, trace.find("Datensatz in TypeTableDefs")) << trace;
            EXPECT_NE(std::string::npos, trace.find("ZOLVEX01.BAD")) << trace;
            EXPECT_EQ(good, ScratchDir::read(ZolvoldIniPath())) << "the good copy is left as it was";
        }
        // The end of the start writes the configuration.
        ASSERT_EQ(KNF_OK, ReadWriteIni(1, 0)) << start;
    }
    EXPECT_EQ(damaged, ScratchDir::read(gApplSetup.CONFIGDir / "ZOLVEX01.BAD"));
    EXPECT_FALSE(fs::exists(gApplSetup.CONFIGDir / "ZOLVEX02.BAD"));
    EXPECT_EQ(ScratchDir::read(ZolvexIniPath()), ScratchDir::read(ZolvoldIniPath()))
        << "the second start's good file refreshed the copy";
}

// Every list and block of the file with entries: the held lists are
// filled by the program, the blocks it only keeps by the independent
// writer in python.
class KonfigAllBlocksTest : public KonfigBlocksTest {
protected:
    void SetUp() override
    {
        KonfigBlocksTest::SetUp();
        mSavedLists = {gReportList, gSpatialChartList, gTimeChartsCurSetup, gTimeChartList, gSpatialChartCurSettings,
                       OrtsListe, gZLXWatchFolder, gTrassenFlussGrenzen};
        gReportList = &mReports;
        gSpatialChartList = &mSpatial;
        gTimeChartsCurSetup = &mTimeSetup;
        gTimeChartList = &mTime;
        gSpatialChartCurSettings = &mSpatialSettings;
        OrtsListe = &mOrte;
        gZLXWatchFolder = &mWatch;
        gTrassenFlussGrenzen = &mFlows;
        mSavedImex = gIMEXConfList;
        gIMEXConfList = &mImex;
        mSavedBar = gStatusBarFields;
        gSEZoneList.Clear();
        RecentSearchStrings().clear();
    }
    void TearDown() override
    {
        std::tie(gReportList, gSpatialChartList, gTimeChartsCurSetup, gTimeChartList, gSpatialChartCurSettings,
                 OrtsListe, gZLXWatchFolder, gTrassenFlussGrenzen) = mSavedLists;
        gIMEXConfList = mSavedImex;
        gStatusBarFields = mSavedBar;
        gSEZoneList.Clear();
        RecentSearchStrings().clear();
        // The window list of a read file opens its windows; the next test
        // writes its own files from a manager without them.
        gSubWinMgr.CloseSubs(-1);
        KonfigBlocksTest::TearDown();
    }

    static void AddNamed(CStructArrDlg& list, const char* name, unsigned char fill)
    {
        std::vector<unsigned char> rec(size_t(list.Size()), fill);
        std::memset(rec.data(), 0, 32);
        std::strcpy(reinterpret_cast<char*>(rec.data()), name);
        ASSERT_EQ(0, list.AppendData(rec.data(), 1));
    }
    static void AddChart(CChartDefList& list, const char* name, int lines)
    {
        AddNamed(list, name, 0x22);
        // The lines list without the defaults of a new definition.
        ASSERT_EQ(0, list.CStructArrDlg::InitEntry(list.Count() - 1, name));
        const std::vector<unsigned char> line(size_t(CHARTLINE_REC_SIZE), 0x33);
        for (int i = 0; i < lines; ++i)
            ASSERT_EQ(0, list.Lines(list.Count() - 1)->AppendData(line.data(), 1));
    }

    // The program's own lists and settings with entries.
    void FillHeld()
    {
        SetFilters({"A"});
        AddChart(mSpatial, "Druckverlauf", 2);
        AddChart(mTimeSetup, "Aktuell", 1);
        AddChart(mTime, "Tagesgang", 3);
        AddChart(mSpatialSettings, "Einstellung", 1);
        AddNamed(mOrte, "Ortsmitte", 0);
        AddNamed(mWatch, "Eingang", 0);
        ASSERT_EQ(0, mFlows.AppendData(nullptr, 1));
        *static_cast<double*>(mFlows.Data(0)) = 12.5;
        gSEZoneList.Add("Nord", 1);
        gSEZoneList.Add("S\xFC" "d", 0);
        RecentSearchStrings() = {"abc", " x y "};
        gStatusBarFields[3].Visible = !gStatusBarFields[3].Visible;
    }
    void ClearHeld()
    {
        for (CStructArrDlg* list : std::initializer_list<CStructArrDlg*>{
                 &mFilters, &mReports, &mSpatial, &mTimeSetup, &mTime, &mSpatialSettings, &mOrte, &mWatch, &mFlows})
            list->DeleteAll();
        gSEZoneList.Clear();
        RecentSearchStrings().clear();
        gStatusBarFields = mSavedBar;
    }
    // The file with every block filled (or only the blocks named).
    fs::path Filled(std::vector<std::string> only = {})
    {
        FillHeld();
        const fs::path src = Written("src.knf");
        const fs::path filled = gApplSetup.CONFIGDir / "filled.knf";
        std::vector<std::string> args{"fill", src.string(), filled.string(), kTable.string()};
        args.insert(args.end(), only.begin(), only.end());
        Oracle(args);
        ClearHeld();
        return filled;
    }
    // "name count" of every block the python reader walks.
    std::string Blocks(const fs::path& file)
    {
        std::string out;
        std::istringstream lines(Oracle({"blocks", file.string(), kTable.string()}));
        for (std::string name, start, end, count; lines >> name >> start >> end >> count;)
            out += name + " " + count + "\n";
        return out;
    }

    std::tuple<CReportList*, CChartDefList*, CChartDefList*, CChartDefList*, CChartDefList*, COrtsListe*,
               CZLXWatchFolder*, CFloatValsList*>
        mSavedLists;
    std::array<StatusBarField, STATUS_BAR_FIELDS> mSavedBar{};
    CReportList mReports;
    CChartDefList mSpatial{2827, SPATIALCHARTWIN, 1};
    CChartDefList mTimeSetup{3891, TIMECHARTWIN, 0};
    CChartDefList mTime{3892, TIMECHARTWIN, 1};
    CChartDefList mSpatialSettings{3899, SPATIALCHARTWIN, 0};
    COrtsListe mOrte;
    CZLXWatchFolder mWatch;
    CFloatValsList mFlows{"Grenzen"};
    CIMEXConfList* mSavedImex = nullptr;
    CIMEXConfList mImex;
};

// Each block is read apart: the lists behind the blocks this program only
// keeps come back, and the kept blocks are written back byte for byte.
TEST_F(KonfigAllBlocksTest, EveryBlockComesBackAndKeptBlocksStayAsRead)
{
    // The values a read sets afterwards, so that the variables match too.
    gOptnEdi.PrnGraf = 0;
    gOptn.DockWindows = gOptnEdi.Scrolls = 1;
    const fs::path filled = Filled();
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(filled, 0, nullptr, 1));
    EXPECT_EQ("A:A ", Filters());
    const std::tuple<CChartDefList*, const char*, int> charts[] = {{&mSpatial, "Druckverlauf", 2},
                                                                   {&mTimeSetup, "Aktuell", 1},
                                                                   {&mTime, "Tagesgang", 3},
                                                                   {&mSpatialSettings, "Einstellung", 1}};
    for (auto [list, name, lines] : charts) {
        ASSERT_EQ(1, list->Count()) << name;
        EXPECT_STREQ(name, static_cast<const char*>(list->Data(0)));
        ASSERT_NE(nullptr, list->Lines(0)) << name;
        EXPECT_EQ(lines, list->Lines(0)->Count()) << name;
        EXPECT_EQ(0x33, static_cast<const unsigned char*>(list->Lines(0)->Data(lines - 1))[CHARTLINE_REC_SIZE - 1])
            << name;
    }
    ASSERT_EQ(1, mOrte.Count());
    EXPECT_STREQ("Ortsmitte", mOrte.Entry(0)->Ort);
    ASSERT_EQ(1, mWatch.Count());
    EXPECT_STREQ("Eingang", static_cast<const char*>(mWatch.Data(0)));
    ASSERT_EQ(1, mFlows.Count());
    EXPECT_EQ(12.5, mFlows.Value(0));
    ASSERT_EQ(2, gSEZoneList.Count());
    EXPECT_STREQ("S\xFC" "d", gSEZoneList.At(1).Name);
    EXPECT_EQ(0, gSEZoneList.At(1).Value);
    EXPECT_EQ((std::vector<std::string>{"abc", " x y "}), RecentSearchStrings());
    EXPECT_NE(mSavedBar[3].Visible, gStatusBarFields[3].Visible);
    // The report from the python writer: its lines and its column list.
    ASSERT_EQ(1, mReports.Count());
    EXPECT_EQ(1, mReports.Nested(0).Count());
    EXPECT_FALSE(mReports.Kept(0).Tail.empty());
    // The batch job with its two steps.
    ASSERT_EQ(1, gImExBatchList.Count());
    EXPECT_STREQ("Nacht", gImExBatchList.Name(0));
    ASSERT_NE(nullptr, gImExBatchList.StructArr(0));
    EXPECT_EQ(2, gImExBatchList.StructArr(0)->Count());

    const std::string expected = ScratchDir::read(filled);
    const std::string again = ScratchDir::read(Written("again.knf"));
    ASSERT_EQ(expected.size(), again.size());
    const auto diff = std::mismatch(expected.begin(), expected.end(), again.begin());
    EXPECT_TRUE(diff.first == expected.end()) << "first difference at " << (diff.first - expected.begin());
    const std::string blocks = Blocks(gApplSetup.CONFIGDir / "again.knf");
    for (const char* line : {"gIMEXConfList 1\n", "CSubWinMgr 2\n", "gStyleMngr 1\n", "TypeTableDefs 2\n",
                             "gImExBatchList 1\n", "gReportList 1\n", "gSEZoneList 2\n", "gTimeChartList 1\n",
                             "RecentSearchStrings 2\n", "StatusBarSetup 15\n"})
        EXPECT_NE(std::string::npos, blocks.find(line)) << line << blocks;
}

// A kept block follows the part selection: a part kept (1) leaves the block
// of the last file that gave it, a part taken (0) replaces it.
TEST_F(KonfigAllBlocksTest, KeptBlocksFollowThePartSelection)
{
    const fs::path filled = Filled();
    const fs::path plain = Written("plain.knf");
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(filled, 0, nullptr, 1));
    KnfPartFlags keep;
    keep.ImExConfigs = keep.Styles = keep.WorkOptions = 1;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(plain, 0, &keep));
    const std::string kept = Blocks(Written("kept.knf"));
    for (const char* line : {"gIMEXConfList 1\n", "CSubWinMgr 2\n", "gStyleMngr 1\n", "TypeTableDefs 2\n",
                             "gImExBatchList 1\n"})
        EXPECT_NE(std::string::npos, kept.find(line)) << line << kept;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(plain, 0, nullptr, 1));
    const std::string taken = Blocks(Written("taken.knf"));
    for (const char* line : {"gIMEXConfList 0\n", "CSubWinMgr 0\n", "gStyleMngr 0\n", "TypeTableDefs 0\n",
                             "gImExBatchList 0\n"})
        EXPECT_NE(std::string::npos, taken.find(line)) << line << taken;
}

// Adding the import/export configurations, batch jobs and styles of a file appends
// the entries of new names only and says once that names existed.
TEST_F(KonfigAllBlocksTest, KeptListsAddEntriesOfNewNames)
{
    const fs::path filled = Filled();
    KnfPartFlags add;
    add.ImExConfigs = add.Styles = 2;
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(filled, 0, &add));
    EXPECT_EQ(1, ImexConfCount());
    EXPECT_EQ(1, StyleCount());
    const size_t traceBefore = TraceText().size();
    ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(filled, 0, &add));
    EXPECT_EQ(1, ImexConfCount());
    EXPECT_EQ(1, StyleCount());
    const std::string trace = TraceText().substr(traceBefore);
    size_t told = 0;
    for (size_t at = trace.find("gleichen Namens"); at != std::string::npos; at = trace.find("gleichen Namens", at + 1))
        ++told;
    // Once each for the configurations, the styles, the watch folders and
    // the batch jobs.
    EXPECT_EQ(4u, told) << trace;
    EXPECT_EQ(1, mWatch.Count());
    // What was added is written whole: configurations with their tables and
    // fields, as the python writer made them.
    const std::string blocks = Blocks(Written("added.knf"));
    for (const char* line : {"gIMEXConfList 1\n", "gImExBatchList 1\n", "gStyleMngr 1\n"})
        EXPECT_NE(std::string::npos, blocks.find(line)) << line << blocks;
    const std::string theirs = ScratchDir::read(filled);
    const std::string mine = ScratchDir::read(gApplSetup.CONFIGDir / "added.knf");
    const size_t a = theirs.find("Import Knoten");
    const size_t b = mine.find("Import Knoten");
    ASSERT_NE(std::string::npos, b);
    EXPECT_EQ(theirs.substr(a, 9000), mine.substr(b, 9000));
}

// The master directory's default configuration fills the import/export
// configurations and the styles only while there are none.
TEST_F(KonfigAllBlocksTest, MasterDefaultFillsOnlyEmptyKeptLists)
{
    const fs::path filled = Filled();
    const std::string plain = ScratchDir::read(Written("ZOLVEX.INI"));
    char name[256];
    LoadResString(117, name, sizeof name);
    ASSERT_NE('\0', name[0]);
    const fs::path saved = gApplSetup.MASTERDir;
    gApplSetup.MASTERDir = mScratch.path() / "Master";
    mScratch.write(std::string("Master/") + name, ScratchDir::read(filled));
    ASSERT_EQ(0, ImexConfCount());
    ASSERT_EQ(KNF_OK, ReadWriteIni(0, 0));
    EXPECT_EQ(1, ImexConfCount());
    EXPECT_EQ(1, StyleCount());
    // With configurations present the default leaves them.
    knf::DropKeptBlocks();
    mScratch.write(std::string("Master/") + name, plain);
    mScratch.write("Config/ZOLVEX.INI", ScratchDir::read(filled));
    ASSERT_EQ(KNF_OK, ReadWriteIni(0, 0));
    EXPECT_EQ(1, ImexConfCount());
    EXPECT_EQ(1, StyleCount());
    gApplSetup.MASTERDir = saved;
}

// Blocks kept from an older file are written in the current form where
// their form is known (the window list, the catalogue-table definitions);
// where their entries would need conversions not built yet, the file is
// not written rather than written without them.
TEST_F(KonfigAllBlocksTest, KeptBlocksOfOlderFilesAreConvertedOrNotWritten)
{
    const fs::path filled = Filled({"CSubWinMgr", "TypeTableDefs"});
    const fs::path old = gApplSetup.CONFIGDir / "old.knf";
    // 7.7: the window list is taken (from 7.6) and has no layout flags yet.
    Oracle({"convert", filled.string(), old.string(), kTable.string(), "7.7"});
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(old, 0, nullptr, 1));
    const fs::path again = Written("again.knf");
    const std::string blocks = Blocks(again);
    for (const char* line : {"CSubWinMgr 2\n", "TypeTableDefs 2\n"})
        EXPECT_NE(std::string::npos, blocks.find(line)) << line << blocks;
    // The catalogue-table definitions come over unchanged up to their field
    // references, which the program writes in their shortest form.
    const std::string mine = ScratchDir::read(again);
    const std::string theirs = ScratchDir::read(filled);
    for (const char* tag : {"PIPETYPE", "CABLETYP"}) {
        const size_t a = mine.find(tag);
        const size_t b = theirs.find(tag);
        ASSERT_NE(std::string::npos, a) << tag;
        ASSERT_NE(std::string::npos, b) << tag;
        EXPECT_EQ(theirs.substr(b, 32 + 2 + 5 + 128), mine.substr(a, 32 + 2 + 5 + 128)) << tag;
    }

    // The import/export configurations of a 7.5 file, text tables
    // included, are brought over and written in the current form.
    knf::DropKeptBlocks();
    const fs::path imex = Filled({"gIMEXConfList"});
    Oracle({"convert", imex.string(), old.string(), kTable.string(), "7.5"});
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(old, 0, nullptr, 1));
    const fs::path target = gApplSetup.CONFIGDir / "now.knf";
    mScratch.write("Config/now.knf", "before");
    EXPECT_EQ(KNF_OK, ReadWriteConfigFile(target, 1, nullptr, 1));
    EXPECT_NE(std::string::npos, ScratchDir::read(target).find("Import Knoten"));
}

// A file damaged inside a kept block is refused and keeps nothing of it.
TEST_F(KonfigAllBlocksTest, DamageInAKeptBlockTakesNothing)
{
    const std::string filled = ScratchDir::read(Filled());
    const std::string plain = ScratchDir::read(Written("plain.knf"));
    // Cut inside the import/export configurations: their records end early.
    const size_t at = filled.find("Import Knoten");
    ASSERT_NE(std::string::npos, at);
    const fs::path cut = mScratch.write("Config/cut.knf", filled.substr(0, at + 100));
    EXPECT_EQ(KNF_ERROR, ReadWriteConfigFile(cut, 0, nullptr, 1));
    EXPECT_EQ(plain, ScratchDir::read(Written("after.knf")));
}
} // namespace

namespace {

// Files below 5.0: the object definitions of 3.7 to 4.9 are read and
// dropped, the field selections come in their older form, and the lists
// lack their record sizes (below 4.2 their check records too).
TEST_F(KonfigFileTest, FilesBelowFiveKeepTheirOlderForms)
{
    gOptn.PlotValSpace = 17;
    for (const char* version : {"4.9", "4.5", "4.1", "3.8"}) {
        const fs::path old = Converted(version);
        // The independent reader walks what it wrote.
        const std::string blocks = Oracle({"blocks", old.string(), kTable.string()});
        EXPECT_NE(std::string::npos, blocks.find("CObjectDefList")) << version << blocks;
        gOptn.PlotValSpace = 5;
        ASSERT_EQ(KNF_OK, ReadWriteConfigFile(old, 0, nullptr, 1)) << version;
        EXPECT_EQ(17, gOptn.PlotValSpace) << version;
        // Cut inside the object definitions: refused, nothing taken.
        const std::string bytes = ScratchDir::read(old);
        const size_t at = bytes.find("STRECKE");
        ASSERT_NE(std::string::npos, at) << version;
        const fs::path cut = mScratch.write("Config/cut.knf", bytes.substr(0, at + 40));
        gOptn.PlotValSpace = 5;
        EXPECT_EQ(KNF_ERROR, ReadWriteConfigFile(cut, 0, nullptr, 1)) << version;
        EXPECT_EQ(5, gOptn.PlotValSpace) << version;
        gOptn.PlotValSpace = 17;
    }
}

// Loading a configuration refreshes what its settings change: the graphic
// window is redrawn, and a change of the vector fonts is noticed.
TEST_F(KonfigFileTest, LoadingRefreshesTheViews)
{
    std::snprintf(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect, "%s", "ROMAN.VEC");
    const fs::path path = Written("load.knf");
    std::snprintf(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect, "%s", "SCN1.VEC");
    (void)TakeDrawRecord();
    const size_t traceBefore = TraceText().size();
    ASSERT_EQ(KNF_OK, LoadKonfigFile(path, nullptr));
    EXPECT_STREQ("ROMAN.VEC", gOptnGraf.FachDatVect);
    const std::vector<std::string> drawn = TakeDrawRecord();
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "InvalidateGrafWin"));
    EXPECT_NE(std::string::npos, TraceText().find("vector fonts changed", traceBefore));
    // The same fonts again, also when only the case differs: nothing to
    // reload.
    std::snprintf(gOptnGraf.FachDatVect, sizeof gOptnGraf.FachDatVect, "%s", "roman.vec");
    const size_t again = TraceText().size();
    ASSERT_EQ(KNF_OK, LoadKonfigFile(path, nullptr));
    EXPECT_EQ(std::string::npos, TraceText().find("vector fonts changed", again));
}

// The program's kit font travels in the file in the kit's serialised form;
// a read that keeps the display options leaves it.
TEST_F(KonfigFileTest, KitFontComesBackFromTheFile)
{
    xvt_font_set_family(knf::ProgramKitFont(), "Courier New");
    xvt_font_set_size(knf::ProgramKitFont(), 14);
    xvt_font_set_style(knf::ProgramKitFont(), kit::KFS_ITALIC);
    const fs::path path = Written("font.knf");
    for (const int16_t flag : {1, 0}) {
        knf::ResetProgramKitFont();
        KnfPartFlags parts;
        parts.DisplayOptions = flag;
        ASSERT_EQ(KNF_OK, ReadWriteConfigFileSel(path, 0, &parts));
        char family[256];
        ASSERT_TRUE(xvt_font_get_family(knf::ProgramKitFont(), family, sizeof family));
        EXPECT_STREQ(flag ? "helvetica" : "Courier New", family) << flag;
        EXPECT_EQ(flag ? 10 : 14, xvt_font_get_size(knf::ProgramKitFont())) << flag;
        EXPECT_EQ(flag ? 0u : unsigned(kit::KFS_ITALIC), xvt_font_get_style(knf::ProgramKitFont())) << flag;
    }
}

// While the print preview shows black on white, the file holds the
// user's picture colours, and those read from a file wait with the
// preview for its end.
TEST_F(KonfigFileTest, PrintPreviewColoursAreNotStored)
{
    gColors.PictFg = 5;
    gColors.PictBg = 12;
    const fs::path user = Written("user.knf");
    gModes.OptnPreview = 1;
    PreviewSavedColors() = {3, 9};
    gColors.PictFg = PREVIEW_PICT_FG;
    gColors.PictBg = PREVIEW_PICT_BG;
    const fs::path inPreview = Written("preview.knf");
    EXPECT_EQ(PREVIEW_PICT_FG, gColors.PictFg);
    EXPECT_EQ(PREVIEW_PICT_BG, gColors.PictBg);
    EXPECT_EQ("3", Oracle({"int16", inPreview.string(), kTable.string(), "gColors.PictFg"}));
    EXPECT_EQ("9", Oracle({"int16", inPreview.string(), kTable.string(), "gColors.PictBg"}));
    EXPECT_EQ("5", Oracle({"int16", user.string(), kTable.string(), "gColors.PictFg"}));
    ASSERT_EQ(KNF_OK, ReadWriteConfigFile(user, 0, nullptr, 1));
    EXPECT_EQ(PREVIEW_PICT_FG, gColors.PictFg);
    EXPECT_EQ(PREVIEW_PICT_BG, gColors.PictBg);
    EXPECT_EQ(5, PreviewSavedColors().PictFg);
    EXPECT_EQ(12, PreviewSavedColors().PictBg);
    gModes.OptnPreview = 0;
}

// Written after the start, the file holds the task window's place on the
// screen.
TEST_F(KonfigFileTest, TaskWindowPlaceIsStoredAfterTheStart)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT place{40, 60, 440, 860};
    xvt_vobj_move(task, &place);
    gApplWin.DocWinSaved = 0;
    gApplState.InitFinished = 1;
    const fs::path path = Written("place.knf");
    gApplState.InitFinished = 0;
    xvt_app_destroy();
    EXPECT_EQ(2, gApplWin.DocWinSaved);
    // A top-level window's client rectangle is in screen coordinates.
    EXPECT_EQ(place.top, gApplWin.DocWinRect.top);
    EXPECT_EQ(place.left, gApplWin.DocWinRect.left);
    EXPECT_EQ(place.bottom, gApplWin.DocWinRect.bottom);
    EXPECT_EQ(place.right, gApplWin.DocWinRect.right);
    EXPECT_EQ("2", Oracle({"int16", path.string(), kTable.string(), "gApplWin.DocWinSaved"}));
}

} // namespace

namespace {

// Element-type references of old lists: shifted indices and type codes.
TEST_F(KonfigFileTest, StoredTypeReferencesOfOlderFiles)
{
    CElementMngr* saved = gElementMngr;
    gElementMngr = nullptr;
    struct Case {
        int write;
        const char* version;
        uint16_t index;
        uint16_t after;
        bool unknownCode; // text 2818 naming the code
    };
    for (const Case c : {Case{1, "3.3", 10, 10, false}, Case{0, "3.3", 9, 9, true}, Case{0, "3.3", 10, 12, true},
                         Case{0, "4.9", 0, 0, false}, Case{0, "5.0", 7, 0, false}}) {
        char name[32] = "KNOTEN";
        uint16_t index = c.index;
        const size_t traceBefore = TraceText().size();
        ResolveStoredMngrIndex(c.write, VersionStrToInt(c.version), index, name, sizeof name);
        EXPECT_EQ(c.after, index) << c.version << " " << c.index;
        EXPECT_STREQ("KNOTEN", name);
        const bool told = TraceText().find("Elementtyp-Code " + std::to_string(c.after), traceBefore) !=
                          std::string::npos;
        EXPECT_EQ(c.unknownCode, told) << c.version << " " << c.index;
    }
    gElementMngr = saved;
}

} // namespace

namespace {

// Without a configuration directory nothing is read or written, least of
// all into the current directory.
TEST_F(KonfigFileTest, NoConfigurationDirectoryNoFile)
{
    const fs::path cwd = fs::current_path();
    fs::current_path(mScratch.path());
    gApplSetup.CONFIGDir.clear();
    EXPECT_EQ(KNF_ERROR, ReadWriteIni(1, 0));
    EXPECT_EQ(KNF_ERROR, ReadWriteIni(1, 'W'));
    EXPECT_EQ(KNF_MISSING, ReadWriteIni(0, 0));
    EXPECT_FALSE(fs::exists(mScratch / "ZOLVEX.INI"));
    EXPECT_FALSE(fs::exists(mScratch / "ZOLVEX_W.INI"));
    fs::current_path(cwd);
}

} // namespace
