// The scene list: colours, codes and IDs of new scenes, the 74-byte records
// read back and checked with python's struct, storing into the temporary
// slot, the QELA scenes, and dialog 142 with its question, its refusal of
// an empty name and its locked QELA names.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

class SceneListTest : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        gTraceLevel = 1;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gSceneList = &mScenes;
        // A user answers the questions from the test's script.
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        gSceneList = nullptr;
        gStoreOnOk = 0;
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // A new scene through the list's own initialisation.
    CScene& Add(const char* name)
    {
        EXPECT_EQ(0, mScenes.NewEntry(name, 0));
        return *mScenes.Scene(mScenes.Count() - 1);
    }

    CScene& Raw(const char* name, const char* code, int32_t id, int16_t c1, int16_t c2, uint16_t mask)
    {
        CScene s;
        std::snprintf(s.Name, sizeof s.Name, "%s", name);
        std::snprintf(s.Code, sizeof s.Code, "%s", code);
        s.ID = id;
        s.Color1 = c1;
        s.Color2 = c2;
        s.Mask = mask;
        EXPECT_EQ(0, mScenes.AppendData(&s, 1));
        return *mScenes.Scene(mScenes.Count() - 1);
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }

    // Runs dialog 142 on scene No while `user` acts on it once it is open.
    int Dialog(int No, std::function<void(WINDOW)> user)
    {
        kit::PostToGuiThread([user] {
            const WINDOW dlg = SceneDlogWin();
            ASSERT_NE(NULL_WIN, dlg);
            user(dlg);
        });
        return mScenes.EditEntry(No);
    }

    static void Press(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(dlg, &ev);
    }

    CSceneList mScenes;
};

} // namespace

TEST_F(SceneListTest, NewScenesTakeTheirColoursByPlace)
{
    const std::vector<int16_t> expected = {5, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 5, 5};
    for (size_t i = 0; i < expected.size(); ++i) {
        const CScene& s = Add(("Fall " + std::to_string(i + 1)).c_str());
        EXPECT_EQ(expected[i], int(s.Color1)) << "scene " << i + 1;
        EXPECT_EQ(0, int(s.Color2));
        EXPECT_EQ(54, int(s.Mask));
        EXPECT_EQ("Fall " + std::to_string(i + 1), s.Name);
    }
}

TEST_F(SceneListTest, NewSceneTakesTheFirstFreeCodeLetter)
{
    Raw("Eins", "A)", 1, 5, 0, 54);
    Raw("Zwei", "B)", 2, 2, 0, 54);
    EXPECT_STREQ("C)", Add("Drei").Code);
    mScenes.DeleteEntry(2);
    Raw("Vier", "C)", 4, 3, 0, 54);
    mScenes.MoveEntry(2, -2);
    EXPECT_STREQ("D)", Add("Fünf").Code);
}

TEST_F(SceneListTest, IdsDifferWithinOneMillisecondAndStayPositiveAtTheExtreme)
{
    EXPECT_NE(SceneIDFrom(1000, 5, 1), SceneIDFrom(1000, 5, 2));
    // Seconds whose shifted value is the smallest 32-bit number.
    EXPECT_EQ(INT32_MAX, SceneIDFrom(0x8000, 0, 0));
    EXPECT_EQ(int32_t(0x7FFF0000), SceneIDFrom(0x8001, 0, 0));
    EXPECT_EQ(int32_t(0x10000 + 999 * 256 + 255), SceneIDFrom(1, 999, 255));
    std::set<int32_t> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(NewSceneID());
    EXPECT_EQ(200u, ids.size());
}

TEST_F(SceneListTest, RecordsRoundTripAndMatchPythonStruct)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string longName(31, 'N');
    Raw(longName.c_str(), "Z)", -2147483647 - 1, 15, 0, 0xFFFF);
    Raw(" \xE4\xF6\xFC\xDF blank ", "\xC4)", 123456789, 0, 14, 0);
    Raw("", "", 0, -1, 32767, 0x0FFF);
    std::vector<unsigned char> bytes;
    for (int i = 0; i < mScenes.Count(); ++i) {
        std::array<unsigned char, SCENELIST_REC_SIZE> rec{};
        mScenes.StoreRec(i, rec);
        bytes.insert(bytes.end(), rec.begin(), rec.end());
    }
    const std::string path = Temp("scenes.bin");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c",
                             "import struct, sys\n"
                             "b = open(sys.argv[1], 'rb').read()\n"
                             "for i in range(0, len(b), 74):\n"
                             "    n, c, i_, c1, c2, m = struct.unpack('<32s32sihhH', b[i:i + 74])\n"
                             "    print(n.split(b'\\0')[0].decode('cp1252'), '|', c.split(b'\\0')[0].decode('cp1252'),"
                             " i_, c1, c2, m)\n",
                             path},
                            out))
        << out;
    EXPECT_EQ(longName + " | Z) -2147483648 15 0 65535\n"
                         " \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F blank  | \xC3\x84) 123456789 0 14 0\n"
                         " |  0 -1 32767 4095\n",
              out);
    CSceneList back;
    for (int i = 0; i < mScenes.Count(); ++i) {
        ASSERT_EQ(0, back.AppendData(nullptr, 1));
        back.LoadRec(i, std::span<const unsigned char>(bytes.data() + i * SCENELIST_REC_SIZE, SCENELIST_REC_SIZE));
        const CScene& a = *mScenes.Scene(i);
        const CScene& b = *back.Scene(i);
        EXPECT_STREQ(a.Name, b.Name);
        EXPECT_STREQ(a.Code, b.Code);
        EXPECT_EQ(int(a.ID), int(b.ID));
        EXPECT_EQ(int(a.Color1), int(b.Color1));
        EXPECT_EQ(int(a.Color2), int(b.Color2));
        EXPECT_EQ(int(a.Mask), int(b.Mask));
    }
}

TEST_F(SceneListTest, StoringWithATemporarySceneMovesIntoItsSlot)
{
    Raw("Basis", "A)", 11, 5, 0, 54);
    Raw("##TEMP_1", "T)", 22, 7, 1, 2);
    Raw("Variante", "B)", 33, 9, 3, 0x0F0);
    ASSERT_EQ(1, FindTempScene());
    EXPECT_EQ(0, StoreScene(2, 1.0));
    ASSERT_EQ(2, mScenes.Count());
    const CScene& slot = *mScenes.Scene(1);
    EXPECT_STREQ("Variante", slot.Name);
    EXPECT_STREQ("B)", slot.Code);
    EXPECT_EQ(22, int(slot.ID));
    EXPECT_EQ(9, int(slot.Color1));
    EXPECT_EQ(3, int(slot.Color2));
    EXPECT_EQ(0x0F0, int(slot.Mask));
    EXPECT_EQ(-1, FindTempScene());
}

TEST_F(SceneListTest, StoringIntoTheTemporarySceneItselfStoresNothing)
{
    Raw("##TEMP_1", "T)", 22, 7, 1, 2);
    Raw("Basis", "A)", 11, 5, 0, 54);
    EXPECT_EQ(-1, StoreScene(0, 0.0));
    EXPECT_EQ(2, mScenes.Count());
    EXPECT_NE(std::string::npos, Trace().find("SceneNo != storeNo"));
    // Another factor converts in place: the list stays.
    EXPECT_EQ(0, StoreScene(1, 0.5));
    EXPECT_EQ(2, mScenes.Count());
    EXPECT_STREQ("##TEMP_1", mScenes.Scene(0)->Name);
}

TEST_F(SceneListTest, QelaScenesAreFoundMadeAndDeleted)
{
    CTTime t;
    t.SetRel(0, 1, 30, 0);
    EXPECT_EQ(-1, FindQelaScene(t, 0));
    const int made = FindQelaScene(t, 1);
    ASSERT_EQ(0, made);
    const CScene& s = *mScenes.Scene(made);
    EXPECT_EQ(std::string("** QELA ") + t.FormatRel(), s.Name);
    EXPECT_EQ(std::string("H") + t.FormatRel(), s.Code);
    EXPECT_EQ(5, int(s.Color1));
    EXPECT_EQ(4, int(s.Color2));
    EXPECT_EQ(0x2A6, int(s.Mask));
    EXPECT_EQ(made, FindQelaScene(t, 1));
    CTTime u;
    u.SetRel(0, 2, 0, 0);
    const int zeroed = FindQelaScene(u, 2);
    EXPECT_EQ(0x2A6 | 0x24, int(mScenes.Scene(zeroed)->Mask));
    Raw("Eigener", "A)", 5, 5, 0, 54);
    CTTime missing;
    missing.SetRel(0, 3, 0, 0);
    EXPECT_EQ(-1, DeleteQelaScenes(&missing));
    EXPECT_EQ(3, mScenes.Count());
    EXPECT_EQ(0, DeleteQelaScenes(&t));
    EXPECT_EQ(2, mScenes.Count());
    EXPECT_EQ(0, DeleteQelaScenes(nullptr));
    ASSERT_EQ(1, mScenes.Count());
    EXPECT_STREQ("Eigener", mScenes.Scene(0)->Name);
}

TEST_F(SceneListTest, AddedFieldGroupAsksBeforeStoringAndNoClosesWithoutStoring)
{
    Raw("Basis", "A)", 11, 5, 0, 0x01);
    kit::PushScriptedAnswer(1);
    const int confirmed = Dialog(0, [](WINDOW dlg) {
        Press(dlg, 201);
        Press(dlg, 1);
    });
    EXPECT_EQ(1, confirmed);
    EXPECT_EQ(0x03, int(mScenes.Scene(0)->Mask));
    std::string trace = Trace();
    EXPECT_EQ(std::string::npos, trace.find("StoreScene 0"));
    // The question is in the trace (with its answer).
    const int asked = Count(trace, GetStr1(2928));
    EXPECT_GT(asked, 0);
    // Yes stores at once.
    kit::PushScriptedAnswer(0);
    Dialog(0, [](WINDOW dlg) {
        Press(dlg, 202);
        Press(dlg, 1);
    });
    trace = Trace();
    EXPECT_EQ(2 * asked, Count(trace, GetStr1(2928)));
    EXPECT_EQ(1, Count(trace, "StoreScene 0, factor 1"));
    // A new scene stores when confirmed, without the question.
    ASSERT_EQ(0, mScenes.NewEntry("Neu", 0));
    kit::PostToGuiThread([] { Press(SceneDlogWin(), 1); });
    EXPECT_EQ(0, mScenes.EditNewEntry(1, 0));
    trace = Trace();
    EXPECT_EQ(2 * asked, Count(trace, GetStr1(2928)));
    EXPECT_EQ(1, Count(trace, "StoreScene 1, factor 1"));
    EXPECT_EQ(0, gStoreOnOk);
    // Cancelled, the new scene goes again.
    ASSERT_EQ(0, mScenes.NewEntry("Noch einer", 0));
    kit::PostToGuiThread([] { Press(SceneDlogWin(), 2); });
    EXPECT_EQ(-1, mScenes.EditNewEntry(2, 0));
    EXPECT_EQ(2, mScenes.Count());
}

TEST_F(SceneListTest, RemoveAllEmptiesTheListAndCancelBringsItBack)
{
    Raw("Eins", "A)", 1, 5, 0, 54);
    Raw("Zwei", "B)", 2, 2, 0, 54);
    int shownWhileEmpty = -1;
    kit::PostToGuiThread([&] {
        const WINDOW dlg = mScenes.GetWin();
        ASSERT_NE(NULL_WIN, dlg);
        Press(dlg, 20);
        shownWhileEmpty = mScenes.Count();
        Press(dlg, 2);
    });
    mScenes.OpenDlog(nullptr, 0);
    EXPECT_EQ(0, shownWhileEmpty);
    ASSERT_EQ(2, mScenes.Count());
    EXPECT_STREQ("Eins", mScenes.Scene(0)->Name);
    EXPECT_STREQ("Zwei", mScenes.Scene(1)->Name);
}

TEST_F(SceneListTest, EmptyNameIsRefusedAndQelaNamesAreLocked)
{
    Raw("Basis", "A)", 11, 5, 0, 54);
    bool stayedOpen = false;
    Dialog(0, [&](WINDOW dlg) {
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 107), "   ");
        Press(dlg, 1);
        stayedOpen = SceneDlogWin() == dlg;
        Press(dlg, 2);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_STREQ("Basis", mScenes.Scene(0)->Name);
    CTTime t;
    t.SetRel(0, 0, 15, 0);
    const int qela = FindQelaScene(t, 1);
    bool nameLocked = false, codeLocked = false, storeHidden = false;
    Dialog(qela, [&](WINDOW dlg) {
        nameLocked = !xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, 107));
        codeLocked = !xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, 108));
        storeHidden = !xvt_vobj_is_visible(xvt_win_get_ctl(dlg, 10));
        Press(dlg, 2);
    });
    EXPECT_TRUE(nameLocked);
    EXPECT_TRUE(codeLocked);
    EXPECT_TRUE(storeHidden);
}
