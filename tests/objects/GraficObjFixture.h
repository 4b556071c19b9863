// Fixture for the graphic-object base chain: a test element class over
// CKyxDrawObj with a settable rectangle, attributes and dialog number, and
// a small network: type 1 "ROHR" without a table, type 2 "KNOTEN" with a
// table over a DBF fixture (name KNAM, identifier ZOLVEXID, layer LAYER,
// status NETZNR, zone ZONE, a flag and OPTSTATUS), in an optimisation
// network so that records carry the optimiser status.
#pragma once

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/KitConst.h"
#include "tests/tables/TablesFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

class CTestObj : public CKyxDrawObj {
public:
    using CKyxDrawObj::CKyxDrawObj;
    int16_t Typ() override { return mCode; }
    float* CalcRect(float* out) override
    {
        std::copy(mRect, mRect + 4, out);
        return out;
    }
    int DrawShape(int erase) override
    {
        RecordDrawCall("DrawShape " + std::to_string(erase));
        return 0;
    }
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    int EditDlgNo(int /*which*/) override { return mDlgNo; }
    int IsChildOf(CKyxDrawObj* parent) override { return parent == mParent; }
    int AskAndDelete() override { return mRefuse ? -1 : CKyxDrawObj::AskAndDelete(); }
    int ReadWriteRec(int /*write*/, CDbObj* /*db*/) override { return mRecFails ? -1 : 0; }
    int EditDlgEvent(WINDOW win, EVENT* ev) override
    {
        if (ev->type == E_CREATE)
            mLastDlg = win;
        return CKyxDrawObj::EditDlgEvent(win, ev);
    }

    int16_t mCode = 1018;
    bool mRecFails = false;
    float mRect[4] = {0, 0, 10, 10};
    CDrawAttribs mAttribs;
    int mDlgNo = 0;
    CKyxDrawObj* mParent = nullptr;
    int mRefuse = 0;
    WINDOW mLastDlg = NULL_WIN;
};

inline constexpr int kNoTable = 1;
inline constexpr int kWithTable = 2;

class GraficObjFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        TakeDrawRecord();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        // Type 1 is written to the graphic file (flag bit 5).
        mTypes->Add(-1, std::make_unique<CElementDesc>("ROHR", 0x20, 1018, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("KNOTEN", 0, 1002, nullptr));
        for (int i = 1; i <= 2; ++i) {
            mTypes->Get(i)->SetDefNames(i == 1 ? "Rohr" : "Knoten", nullptr, nullptr);
            mTypes->Get(i)->UpdateNames();
        }
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 2;
        mNetz->mIsOpen = 1;
        mNetz->mMedium = 'O';
        // Object arrays are made before the network manager is published.
        for (int i = 1; i <= 2; ++i) {
            mMngrs[i] = std::make_unique<CKyxObjArr>(mTypes->Get(i), uint16_t(i));
            mMngrs[i]->mObjSize = 64;
            mMngrs[i]->Allocate(std::make_unique<CTestObj>(mMngrs[i].get()));
            mNetz->mObjects[size_t(i)] = mMngrs[i].get();
        }
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
        ClearIDIndexes();
    }

    void TearDown() override
    {
        if (mTable)
            mTable->Close();
        gNetzMngr = nullptr;
        gElementMngr = nullptr;
        gApplState.InitFinished = 0;
        ClearIDIndexes();
        for (auto& m : mMngrs)
            m.reset();
        mTable.reset();
        TablesFixture::TearDown();
    }

    CKyxObjArr& Mngr(int typ) { return *mMngrs[typ]; }

    // Adds n objects to the manager of typ; gives the first.
    CTestObj* AddObjs(int typ, int n)
    {
        CTestObj* first = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* obj = static_cast<CTestObj*>(Mngr(typ).AddObj(std::make_unique<CTestObj>(&Mngr(typ))));
            if (!first)
                first = obj;
        }
        return first;
    }
    CTestObj* Obj(int typ, int n) { return static_cast<CTestObj*>(Mngr(typ).GetObj(n)); }

    static std::vector<FieldSpec> Fields(int nameWidth = 10)
    {
        return {{"KNAM", 'C', nameWidth, 0}, {"ZOLVEXID", 'C', 6, 0}, {"LAYER", 'N', 4, 0},
                {"NETZNR", 'N', 4, 0},       {"ZONE", 'C', 8, 0},     {"AKTIV", 'C', 4, 0},
                {"OPTSTATUS", 'C', 1, 0}};
    }

    // The table of type 2 over a new DBF with these records, one object
    // per record, each read from its record.
    void MakeTableType(const std::vector<std::vector<std::string>>& recs, int nameWidth = 10)
    {
        mPath = MakeTable("K.DBF", Fields(nameWidth), recs);
        mTable = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(mTable->Open(mPath.c_str(), 0), 0);
        Mngr(kWithTable).mDB = mTable.get();
        AddObjs(kWithTable, int(recs.size()));
        for (int n = 1; n <= int(recs.size()); ++n)
            Obj(kWithTable, n)->ReadOwnRec();
    }

    std::string Text(int n, const char* field)
    {
        char buf[256] = {};
        mTable->ReadRec(n - 1);
        mTable->GetText(mTable->FldNo(field), buf);
        return buf;
    }

    static bool Recorded(const std::vector<std::string>& rec, const std::string& prefix)
    {
        return std::any_of(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
    std::unique_ptr<CKyxObjArr> mMngrs[3];
    std::unique_ptr<CKyxDbObj> mTable;
    std::string mPath;
};

} // namespace zlxtest
