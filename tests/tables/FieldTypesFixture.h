// Test fixture for field references, maps, lists and definitions: a fake
// element type table of four types over the table fixture (DEFAULT holder
// 0, NODE 1, PIPE 2 with a field map of the link kind, PIPERESULTS 3 that
// takes over the definitions of PIPE, NETPARAMS 4 without objects), and a
// network manager whose managers hold small DBF tables of those types.
// Element tables describe their fields from the type's definitions here,
// as the static-description layer of the element tables will.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "tests/tables/TablesFixture.h"

#include <memory>

namespace zlxtest {

// An element table that takes the description of a field from the first
// definition of its name in the type's list (keeping the file's type, size
// and origin).
class CDefTable : public CKyxDbObj {
public:
    explicit CDefTable(int Typ) : mTyp(Typ) {}
    int FillFldDesc(int16_t No, OneObjFld* Desc) override
    {
        if (CKyxDbObj::FillFldDesc(No, Desc) != 0)
            return -1;
        for (const CDefaultFldDef* d = GetDefaultFldDefs(mTyp); d && d->Ref.Name()[0]; ++d)
            if (d->Ref == Desc->Ref.Name()) {
                Desc->OldNo = d->OldNo;
                Desc->Origin |= d->Origin;
                break;
            }
        return 0;
    }

private:
    int mTyp;
};

inline CFldRef gRefLastModi("LASTMODI", 30);
inline CFldRef gRefKnam("KNAM", 1);
inline CFldRef gRefKnam2("KNAM", 1);

inline const StaticFldDesc kDefaultRecs[] = {
    {&gRefLastModi, 0, "LASTMODI", 0, nullptr, nullptr},
    {},
};
inline const StaticFldDesc kNodeRecs[] = {
    {&gRefKnam, 1, "KNAM", 0, nullptr, nullptr},
    {nullptr, 2, "XRECHTS", 4, nullptr, nullptr},
    {nullptr, 3, "ZUFLUSS", 4, "-", &gRefKnam2},
    {nullptr, 200, "GEOH", 4, nullptr, nullptr},
    {nullptr, 0, "USERNAME", 0, nullptr, nullptr},
    {},
};
inline const StaticFldDesc kPipeRecs[] = {
    {nullptr, 1, "ANFNAM", 0, nullptr, nullptr},
    {nullptr, 2, "ENDNAM", 0, nullptr, nullptr},
    {},
};
inline const StaticFldDesc kNetParRecs[] = {
    {nullptr, 1, "KTEX", 0, nullptr, nullptr},
    {nullptr, 3, "MEDI", 4, nullptr, nullptr},
    {nullptr, 150, "PMINISERR", 0, nullptr, nullptr},
    {},
};

class FieldTypesFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 2;
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, kDefaultRecs));
        mTypes->Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, kNodeRecs));
        mTypes->Add(-1, std::make_unique<CElementDesc>("PIPE", 0x2000, 1002, kPipeRecs));
        mTypes->Add(-1, std::make_unique<CElementDesc>("PIPERESULTS", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("NETPARAMS", 0, 0, kNetParRecs));
        mTypes->Get(3)->mResultMngr = 2;
        gElementMngr = mTypes.get();
        gApplSetup.MASTERDir = mScratch.path();
    }

    void TearDown() override
    {
        gNetzMngr = nullptr;
        gElementMngr = nullptr;
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }

    // Opens a network whose managers 1 .. 4 hold tables with these fields.
    void OpenNetwork(const std::vector<std::vector<FieldSpec>>& tables)
    {
        mNetz = std::make_unique<CNetzManager>();
        for (size_t t = 0; t < tables.size(); ++t) {
            const int typ = int(t) + 1;
            auto table = std::make_unique<CDefTable>(typ);
            const std::string path = MakeTable(std::string("T").append(std::to_string(typ)) + ".DBF", tables[t], {});
            EXPECT_EQ(table->Open(path.c_str(), 0), 0);
            auto mngr = std::make_unique<CKyxObjArr>();
            mngr->mDB = table.get();
            mNetz->mObjects[size_t(typ)] = mngr.get();
            mTables.push_back(std::move(table));
            mMngrs.push_back(std::move(mngr));
        }
        mNetz->mMaxObj = uint16_t(tables.size());
        mNetz->mIsOpen = 1;
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
    }

    CDbObj* Table(int typ) { return mTables[size_t(typ) - 1].get(); }

    void WriteMaster(const std::string& name, const std::string& text) { mScratch.write(name, text); }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
    std::vector<std::unique_ptr<CDefTable>> mTables;
    std::vector<std::unique_ptr<CKyxObjArr>> mMngrs;
};

} // namespace zlxtest
