// The fixture of the paste tests: a water network of nodes on a row with
// pipes between them, clipboard blocks written with the block format's own
// primitives from the objects' images, and the questions answered by the
// test's script.
#pragma once

#include "tests/elements/ElementsFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Core.h"
#include "platform/kit/Question.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10)";

// A task window for commands that show dialogs or sub windows. At the end
// of its scope the sub windows are closed, the dialogs (when registered)
// unregistered and the task window destroyed.
class TaskApp {
public:
    explicit TaskApp(bool withDialogs) : mDialogs(withDialogs)
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        mOk = xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config);
        if (mOk && mDialogs)
            RegisterVarDlogs();
    }
    ~TaskApp()
    {
        if (!mOk)
            return;
        gSubWinMgr.DeleteAll();
        if (mDialogs)
            DeleteVarDlogs();
        xvt_app_destroy();
    }
    TaskApp(const TaskApp&) = delete;
    TaskApp& operator=(const TaskApp&) = delete;
    bool Ok() const { return mOk; }

private:
    bool mDialogs;
    bool mOk = false;
};

class ClipPasteFixture : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedWin = gApplWin;
        kit::ClearScriptedAnswers();
        // Questions are answered by the test's script (unattended runs
        // answer every question with its first button).
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
        ResetAskClearUndo();
        kit::detail::ResetClipboard();
        ClearUndo();
        gSize.UnitX = 2;
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        ClearPasteState();
        FreePasteRecNoMap();
        ClearUndo();
        DeleteOpModes();
        gApplWin = mSavedWin;
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        kit::detail::ResetClipboard();
        ElementsFixture::TearDown();
    }

    // K1 .. Kn on a row 100 units apart, the pipes given as node numbers.
    void OpenRow(int nodes, const std::vector<std::pair<int, int>>& pipes)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::string> knoRows;
        for (int i = 1; i <= nodes; ++i) {
            std::string name = "K";
            name += std::to_string(i);
            knoRows.push_back(NodeRow(name, 100.0 * i, 100));
        }
        std::vector<std::string> pipeRows;
        for (auto [a, b] : pipes)
            pipeRows.push_back("('K" + std::to_string(a) + "', 'K" + std::to_string(b) + "', " + std::to_string(a) +
                               ", " + std::to_string(b) + ", '')");
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                          {"KTEST.DBF", kNodeFields, knoRows},
                                          {"STEST.DBF", kPipeFields, pipeRows},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        gSize.UnitX = 2;
        gApplWin.GrafRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        gApplWin.UseRect = gApplWin.GrafRect;
        ASSERT_EQ(0, CreateOpModes());
    }

    // A block of the objects (manager, numbers) in that order, written as
    // a copy of this network writes it.
    std::string Block(const std::vector<std::pair<uint16_t, std::vector<int32_t>>>& objs, char medium = 'W')
    {
        CBDataHeader h;
        std::strcpy(h.FormatText, kClipFormatText);
        h.FormatNo = kClipFormatNo;
        h.MngrCount = mNetz->mMaxObj;
        std::string body;
        size_t i = 0;
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const auto& [x, numbers] : objs) {
            CKyxObjArr* m = mNetz->Obj(x);
            h.CopiedTypes[i++] = x;
            h.SelectCount[x] = int32_t(numbers.size());
            h.ObjSize[x] = m->RecSize();
            std::unique_ptr<dfile> d = std::make_unique<dfile>();
            EXPECT_EQ(GetDbfStruct(m->mDB, d.get()), 0);
            std::string structBlock(size_t(DbfStructBlockSize(int32_t(d->num_flds))), '\0');
            int32_t rest = int32_t(structBlock.size());
            EXPECT_NE(ReadWriteDbfHeader(CB_PUT, d, structBlock.data(), &rest), nullptr);
            body += structBlock;
            for (int32_t no : numbers) {
                char rec[kCurCBRecSize] = {};
                PutCurCBRec(CurCBRec{x, no}, rec);
                body.append(rec, sizeof rec);
                std::string image(size_t(h.ObjSize[x]), '\0');
                EXPECT_EQ(m->GetObj(no)->SaveToBuffer(image.data(), unsigned(image.size())), 0);
                body += image;
                if (auto* kno = dynamic_cast<CKnoObj*>(m->GetObj(no))) {
                    x1 = std::min(x1, kno->mPos.x);
                    x2 = std::max(x2, kno->mPos.x);
                    y1 = std::min(y1, kno->mPos.y);
                    y2 = std::max(y2, kno->mPos.y);
                }
            }
        }
        double wx = 0;
        double wy = 0;
        DevToWorld(x1, y2, &wx, &wy, 1);
        h.AWorldX = float(wx);
        h.AWorldY = float(wy);
        DevToWorld(x2, y1, &wx, &wy, 1);
        h.BWorldX = float(wx);
        h.BWorldY = float(wy);
        const std::string src = (mDir / "TEST").string();
        std::strncpy(h.SrcPath, src.c_str(), sizeof h.SrcPath - 1);
        h.Medium = medium;
        std::string head(size_t(kCBHeaderSize), '\0');
        PutCopyHeader(h, head.data());
        return head + body;
    }

    // The values of one column of a closed table, one per record, as
    // python3-dbfread reads them (repr).
    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        return zlxtest::DbfColumnRepr(mDir / file, column);
    }

    // Puts text into field name of a record image of structure d: numbers
    // right-aligned, texts left-aligned, both blank-padded to the width.
    static void PutField(std::string& rec, const dfile& d, const char* name, const std::string& text)
    {
        for (uint32_t i = 1; i <= d.num_flds; ++i) {
            const fld_des& f = d.fields[i];
            if (std::strcmp(f.name, name) != 0)
                continue;
            const size_t w = size_t(f.width);
            std::string v = text.substr(0, w);
            v = f.fld_type == 'N' ? std::string(w - v.size(), ' ') + v : v + std::string(w - v.size(), ' ');
            rec.replace(size_t(f.rec_pos), w, v);
        }
    }

    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    int32_t Count(uint16_t x) { return mNetz->Obj(x)->Count(); }

    ApplWin mSavedWin;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};
