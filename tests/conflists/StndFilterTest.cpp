// The standard filters: the 1790-byte record written and read back, the
// widening of older conditions (92 bytes in A.x files, 88 bytes before),
// the 238-byte records of files before 5.0, the refusal to store a
// selection filter, and applying a filter to the pipe editor of the sample
// network (the third condition's Opt by the way it was applied).
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/editor/EdiFilterPick.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/FltConds.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "platform/kit/Question.h"
#include "tests/support/ScratchDir.h"
#include "tests/editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kDdr[] = "+\x04\x00\x00\x00" "DDR";

void Put16(std::string& b, size_t at, int16_t v)
{
    b[at] = char(uint16_t(v) & 0xff);
    b[at + 1] = char(uint16_t(v) >> 8);
}

int16_t Get16(const unsigned char* p)
{
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

void PutText(std::string& b, size_t at, const std::string& text)
{
    b.replace(at, text.size(), text);
}

// A list block: the record size (from 5.0), the check record, the count
// and the records.
std::string Block(int32_t version, int recSize, const std::string& records, int count)
{
    std::string b;
    if (version >= 500) {
        b.resize(2);
        Put16(b, 0, int16_t(recSize));
    }
    b.append(kDdr, 9);
    std::string n(2, '\0');
    Put16(n, 0, int16_t(count));
    return b + n + records;
}

int Read(CStndFilter& list, const std::string& bytes, int32_t version, int16_t* after = nullptr)
{
    const zlxtest::ScratchDir dir;
    CBinFile file;
    EXPECT_TRUE(file.Open(dir.write("filters.bin", bytes + std::string("\x77\x77", 2)), "rb"));
    const int result = list.ReadWrite(0, file, version);
    if (after) {
        unsigned char next[2] = {};
        EXPECT_EQ(2u, std::fread(next, 1, 2, file.Stream()));
        *after = Get16(next);
    }
    return result;
}

std::string Written(CStndFilter& list, int32_t version)
{
    const zlxtest::ScratchDir dir;
    CBinFile file;
    EXPECT_TRUE(file.Open(dir / "filters.bin", "wb"));
    EXPECT_EQ(0, list.ReadWrite(1, file, version));
    EXPECT_EQ(0, file.Close());
    return zlxtest::ScratchDir::read(dir / "filters.bin");
}

// An A.x (92-byte) or older (88-byte) condition: numbers, the value text
// in the first 34 bytes, the operator text in the last 40 (36) bytes.
std::string OldCond(size_t size, int16_t fld, int16_t opt, const std::string& value, const std::string& op)
{
    std::string c(size, '\0');
    Put16(c, 0, fld);
    Put16(c, 2, opt);
    PutText(c, 18, value);
    PutText(c, 52, op);
    return c;
}

// The 220 bytes behind the conditions.
std::string Tail(const std::string& name, const std::string& ref0, const std::string& tag)
{
    std::string t(220, '\0');
    Put16(t, 0, 7);
    PutText(t, 2, name);
    PutText(t, 34, ref0);
    PutText(t, 204, tag);
    return t;
}

std::string At(const unsigned char* rec, size_t at)
{
    return reinterpret_cast<const char*>(rec + at);
}

} // namespace

TEST(StndFilterFile, ARecordOf1790BytesIsWrittenAndReadBackWithItsFieldsInPlace)
{
    CStndFilter list;
    std::string rec(1790, '\0');
    for (int k = 0; k < 5; ++k) {
        Put16(rec, size_t(k) * 314, int16_t(k + 1));
        PutText(rec, size_t(k) * 314 + 18, "Wert" + std::to_string(k));
        PutText(rec, size_t(k) * 314 + 273, ">=");
        PutText(rec, 1604 + size_t(k) * 34, "FELD" + std::to_string(k));
        Put16(rec, 1604 + size_t(k) * 34 + 32, int16_t(k + 1));
    }
    PutText(rec, 1572, "Grosse Leitungen");
    PutText(rec, 1774, "NOTYPE");
    ASSERT_EQ(0, list.AppendData(rec.data(), 1));

    const std::string written = Written(list, 1801);
    ASSERT_EQ(2u + 9u + 2u + 1790u, written.size());
    EXPECT_EQ(1790, Get16(reinterpret_cast<const unsigned char*>(written.data())));
    EXPECT_EQ(rec, written.substr(13));

    CStndFilter back;
    ASSERT_EQ(0, Read(back, written, 1801));
    ASSERT_EQ(1, back.Count());
    EXPECT_STREQ("Grosse Leitungen", back.Name(0));
    // The type is taken again from the IDTag, unknown here.
    EXPECT_EQ(0, back.MngrIndex(0));
    EXPECT_EQ(0, std::memcmp(back.Data(0), rec.data(), 1570));
    EXPECT_EQ(0, std::memcmp(static_cast<char*>(back.Data(0)) + 1572, rec.data() + 1572, 218));
}

TEST(StndFilterFile, ConditionsOfAxFilesAndOlderAreWidenedAndTheTailKeepsItsValues)
{
    struct Case {
        int32_t version;
        size_t condSize;
    } cases[] = {{1703, 92}, {1700, 92}, {907, 88}, {708, 88}};
    for (const Case& c : cases) {
        std::string rec;
        for (int k = 0; k < 5; ++k)
            rec += OldCond(c.condSize, int16_t(k + 3), int16_t(k % 2), "DN" + std::to_string(k), k ? "<" : "=");
        rec += Tail("Druckzone Nord", "DN", "XYZTAG");
        CStndFilter list;
        int16_t after = 0;
        ASSERT_EQ(0, Read(list, Block(c.version, int(rec.size()), rec, 1), c.version, &after)) << c.version;
        EXPECT_EQ(0x7777, after) << c.version;
        ASSERT_EQ(1, list.Count());
        const auto* r = static_cast<const unsigned char*>(list.Data(0));
        for (int k = 0; k < 5; ++k) {
            const unsigned char* cond = r + size_t(k) * 314;
            EXPECT_EQ(k + 3, Get16(cond)) << c.version << " " << k;
            EXPECT_EQ(k % 2, Get16(cond + 2)) << c.version << " " << k;
            EXPECT_EQ("DN" + std::to_string(k), At(cond, 18)) << c.version << " " << k;
            EXPECT_EQ(k ? "<" : "=", At(cond, 273)) << c.version << " " << k;
            // The bytes the conversion opens are zero.
            EXPECT_EQ(std::string(221, '\0'), std::string(reinterpret_cast<const char*>(cond) + 52, 221));
        }
        EXPECT_STREQ("Druckzone Nord", list.Name(0)) << c.version;
        EXPECT_EQ("DN", At(r, 1604)) << c.version;
        EXPECT_EQ("XYZTAG", At(r, 1774)) << c.version;
        EXPECT_EQ(0, Get16(r + 1570)) << "an unknown IDTag gives type 0";
    }
}

TEST(StndFilterFile, FilesBeforeVersion5ReadRecordsOf238Bytes)
{
    std::string recs(2 * 238, '\0');
    Put16(recs, 0, 4);
    Put16(recs, 238, 6);
    CStndFilter list;
    int16_t after = 0;
    ASSERT_EQ(0, Read(list, Block(405, 0, recs, 2), 405, &after));
    EXPECT_EQ(0x7777, after);
    ASSERT_EQ(2, list.Count());
    EXPECT_EQ(4, Get16(static_cast<const unsigned char*>(list.Data(0))));
    EXPECT_EQ(6, Get16(static_cast<const unsigned char*>(list.Data(1))));
}

TEST(StndFilterFile, TheCurrentFormKeepsItsConditionsUnconverted)
{
    std::string conds(5 * 314 + 220, 'c');
    std::string copy = conds;
    ConvertFltConds88(reinterpret_cast<unsigned char*>(copy.data()), 5, 220, 1801);
    EXPECT_EQ(conds, copy);
}

TEST(StndFilterList, ANewFilterIsRefusedWhileTheFilterShowsTheSelection)
{
    const OptnEdi saved = gOptnEdi;
    (void)kit::TakeQuestionLog();
    CStndFilter list;
    ASSERT_EQ(0, list.AppendData(nullptr, 1));
    gOptnEdi.FltSelection = 1;
    EXPECT_EQ(-1, list.InitEntry(0, "Auswahl"));
    bool said = false;
    for (const std::string& line : kit::TakeQuestionLog())
        said = said || line.find(GetStr1(3540)) != std::string::npos;
    EXPECT_TRUE(said);
    gOptnEdi.FltSelection = 0;
    EXPECT_EQ(0, list.InitEntry(0, "Alles"));
    EXPECT_STREQ("Alles", list.Name(0));
    // Without an editor window the filter has no type and cannot be used.
    EXPECT_EQ(0, list.MngrIndex(0));
    EXPECT_EQ(-1, list.UseEntry(0, 0));
    EXPECT_EQ(0, list.EditEntry(0));
    gOptnEdi = saved;
}

TEST(StndFilterList, WhileTheFilterDialogPicksAFilterOnlyItsNameIsHandedOver)
{
    const OptnEdi saved = gOptnEdi;
    gOptnEdi.FltSelection = 0;
    CStndFilter list;
    ASSERT_EQ(0, list.AppendData(nullptr, 1));
    ASSERT_EQ(0, list.InitEntry(0, "Alles"));
    std::snprintf(gEdiFlt[1].String, sizeof gEdiFlt[1].String, "%s", "kept");
    {
        CEdiFilterPick pick;
        EXPECT_EQ(1, EdiFilterPickMode());
        // OK and double click: the list closes with the name picked, even
        // for a filter that could not be applied.
        EXPECT_EQ(0, list.RefuseSelection(0));
        EXPECT_EQ("Alles", pick.Picked());
        EXPECT_EQ(-1, list.UseEntry(1, 0));
        {
            CEdiFilterPick inner;
            EXPECT_EQ(0, list.UseEntry(0, 1));
            EXPECT_EQ("Alles", inner.Picked());
        }
        EXPECT_EQ(1, EdiFilterPickMode());
    }
    EXPECT_EQ(0, EdiFilterPickMode());
    EXPECT_EQ(-1, EdiFilterPickName("Alles"));
    EXPECT_STREQ("kept", gEdiFlt[1].String);
    EXPECT_EQ(nullptr, GetCurEdiWin());
    gEdiFlt[1] = EdiFlt{};
    gOptnEdi = saved;
}

namespace {
// The sample's pipe editor with the editor's conditions set to the pipes
// of 200 mm and more.
class StndFilterApplyTest : public EditorFixture {
protected:
    CEdiWin* OpenPipesWithDiameterConds()
    {
        OpenSample();
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        CEdiWin* pipes = GetCurEdiWin();
        if (!pipes)
            return nullptr;
        for (EdiFlt& c : gEdiFlt)
            c = EdiFlt{};
        gEdiFlt[1].Fld = pipes->DB()->FldNo("DM");
        std::snprintf(gEdiFlt[1].Op, sizeof gEdiFlt[1].Op, "%s", ">=");
        std::snprintf(gEdiFlt[1].String, sizeof gEdiFlt[1].String, "%s", "200");
        return pipes;
    }
};
} // namespace

TEST_F(StndFilterApplyTest, AFilterStoredFromThePipeEditorIsAppliedWithTheThirdOptByTheWayItWasApplied)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CEdiWin* pipes = OpenPipesWithDiameterConds();
    ASSERT_NE(nullptr, pipes);
    const int16_t dm = pipes->DB()->FldNo("DM");
    ASSERT_GT(dm, 0);

    CStndFilter list;
    ASSERT_EQ(0, list.AppendData(nullptr, 1));
    ASSERT_EQ(0, list.InitEntry(0, "DN200"));
    EXPECT_EQ(LEIMNGR, list.MngrIndex(0));
    const auto* rec = static_cast<const unsigned char*>(list.Data(0));
    EXPECT_EQ("DM", At(rec, 1604 + 34));
    EXPECT_EQ("", At(rec, 1604));

    for (int button21 : {1, 0}) {
        for (EdiFlt& c : gEdiFlt)
            c = EdiFlt{};
        ASSERT_EQ(0, list.UseEntry(0, button21));
        EXPECT_EQ(button21, gEdiFlt[2].Opt);
        EXPECT_EQ(dm, gEdiFlt[1].Fld);
        EXPECT_EQ(1, pipes->mView->mFilterOn);
        // The pipes K1-K2 and K6-K1 have 200 mm.
        EXPECT_EQ((std::vector<int32_t>{0, 5}), pipes->mView->mRecArr);
    }
}

// Tabellen > Standardfilter... opens the list of the stored filters; OK on
// a chosen filter applies it to the pipe editor.
TEST_F(StndFilterApplyTest, TheMenuCommandOpensTheListAndItsOkAppliesTheChosenFilter)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CEdiWin* pipes = OpenPipesWithDiameterConds();
    ASSERT_NE(nullptr, pipes);
    CStndFilter list;
    ASSERT_EQ(0, list.AppendData(nullptr, 1));
    ASSERT_EQ(0, list.InitEntry(0, "DN200"));
    for (EdiFlt& c : gEdiFlt)
        c = EdiFlt{};
    ASSERT_EQ(0, pipes->mView->mFilterOn);

    MenuItemDef* entry = gEditorMenuItems;
    while (MenuItemNotEnd(entry) && entry->Id != 20105)
        ++entry;
    ASSERT_EQ(20105, entry->Id);
    ASSERT_NE(nullptr, entry->ItemHandler);
    CStndFilter* const saved = gStndFilter;
    gStndFilter = &list;
    bool shown = false;
    const int watch = kit::AddEventWatcher([&shown](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(win, SADLG_LIST) == NULL_WIN)
            return;
        shown = true;
        kit::PostToGuiThread([win] {
            xvt_list_set_sel(xvt_win_get_ctl(win, SADLG_LIST), 0, true);
            for (const short id : {short(SADLG_LIST), short(SADLG_OK)}) {
                EVENT press = MakeEvent(E_CONTROL);
                press.v.ctl.id = id;
                xvt_win_dispatch_event(win, &press);
            }
        });
    });
    entry->ItemHandler(entry);
    kit::RemoveEventWatcher(watch);
    gStndFilter = saved;
    EXPECT_TRUE(shown);
    EXPECT_EQ(1, pipes->mView->mFilterOn);
    EXPECT_EQ((std::vector<int32_t>{0, 5}), pipes->mView->mRecArr);
}
