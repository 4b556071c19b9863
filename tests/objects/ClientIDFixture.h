// Fixture for client identifiers and object references: node, pipe and
// valve types with objects, the network parameters (manager 12) and a
// result type whose records are addressed without objects, each type's
// table over a new DBF with its field map, and nodes K1 .. Kn filed under
// their ZOLVEX IDs.
#pragma once

#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

inline constexpr uint16_t kResults = 40;
// Records of this type are addressable by number although it has no objects.
inline constexpr uint32_t kRecordsFlag = 0x80000;

inline const std::vector<FieldSpec> kNodeFields = {
    {"ZOLVEXID", 'C', 20, 0},  {"NAME", 'C', 20, 0},      {"CLIENTID", 'C', 60, 0},
    {"CLIENTTYP", 'N', 4, 0},  {"CLIENTNO", 'N', 8, 0},   {"CLIENT2ID", 'C', 60, 0},
    {"CLIENT2TYP", 'N', 4, 0}, {"CLIENT2NO", 'N', 8, 0},
};

class ClientIDFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        std::memset(gNewObjPrefs.ZolvexIDPrefix, 0, sizeof gNewObjPrefs.ZolvexIDPrefix);
        Make(KNOMNGR, "NODE", 1001);
        Make(LEIMNGR, "PIPE", 1002);
        Make(HYSMNGR, "PIPEVALVE", 1011);
        Make(GENMNGR, "NETPARAMS", 0);
        Make(kResults, "RESULTS", 0, kRecordsFlag);
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 60;
        mNetz->mIsOpen = 1;
        for (auto& [typ, arr] : mArrs)
            mNetz->mObjects[typ] = arr.get();
        gNetzMngr = mNetz.get();
        ClearIDIndexes();
    }

    void TearDown() override
    {
        ClearIDIndexes();
        gApplState.ReadingNetz = 0;
        std::memset(gNewObjPrefs.ZolvexIDPrefix, 0, sizeof gNewObjPrefs.ZolvexIDPrefix);
        for (auto& [typ, arr] : mArrs)
            arr->mDB = nullptr;
        for (auto& [typ, table] : mTables)
            table->Close();
        gNetzMngr = nullptr;
        mArrs.clear();
        mNetz.reset();
        mTables.clear();
        TablesFixture::TearDown();
    }

    void Make(uint16_t typ, const char* tag, uint16_t code, uint32_t flags = 0)
    {
        mDescs[typ] = std::make_unique<CElementDesc>(tag, flags, code, nullptr);
        auto arr = std::make_unique<CKyxObjArr>(mDescs[typ].get(), typ);
        arr->mObjSize = 64;
        if (code) {
            EXPECT_EQ(arr->Allocate(MakeElement(code, arr.get())), 0);
        }
        mArrs[typ] = std::move(arr);
    }

    CKyxObjArr& Arr(uint16_t typ) { return *mArrs[typ]; }
    CFldMap& Map(uint16_t typ) { return *Arr(typ).mFldMap; }

    // The table of typ over a new DBF; map entries are named by column and
    // resolved against it. One object per record for types with objects.
    CKyxDbObj* Table(uint16_t typ, const std::vector<FieldSpec>& fields,
                     const std::vector<std::vector<std::string>>& records, std::map<int, const char*> entries)
    {
        const std::string path = MakeTable(std::string(mDescs[typ]->IDTag()) + ".DBF", fields, records);
        auto table = std::make_unique<CKyxDbObj>();
        EXPECT_EQ(table->Open(path.c_str(), 0), 0);
        Arr(typ).mDB = table.get();
        for (auto [entry, column] : entries)
            Map(typ)[entry].Set(column, 0);
        Map(typ).Resolve(table.get());
        if (mDescs[typ]->HasObjects()) {
            for (size_t i = 0; i < records.size(); ++i)
                Arr(typ).AddObj(MakeElement(mDescs[typ]->TypeCode(), &Arr(typ)));
            Arr(typ).mInMem = 1;
        }
        mPaths[typ] = path;
        return (mTables[typ] = std::move(table)).get();
    }

    // Nodes K1 .. Kn, each with its ZOLVEX ID indexed.
    CKyxDbObj* Nodes(int n)
    {
        std::vector<std::vector<std::string>> records;
        for (int i = 1; i <= n; ++i)
            records.push_back({std::string("K").append(std::to_string(i)), std::string("N").append(std::to_string(i))});
        CKyxDbObj* table = Table(KNOMNGR, kNodeFields, records,
                                 {{CFldMap::kZolvexID, "ZOLVEXID"},
                                  {CFldMap::kClientID, "CLIENTID"},
                                  {CFldMap::kClientTyp, "CLIENTTYP"},
                                  {CFldMap::kClientNo, "CLIENTNO"},
                                  {CFldMap::kClient2ID, "CLIENT2ID"},
                                  {CFldMap::kClient2Typ, "CLIENT2TYP"},
                                  {CFldMap::kClient2No, "CLIENT2NO"}});
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
        return table;
    }

    CGraficObjwDB* Node(int32_t n) { return dynamic_cast<CGraficObjwDB*>(Arr(KNOMNGR).GetObj(n)); }

    std::string IDName(uint16_t typ, int32_t rec, int quiet = 1)
    {
        char out[IDNAME_BUFSIZE] = {};
        mTables[typ]->ReadRec(rec);
        const char* name = GetIDName(typ, mTables[typ].get(), &Map(typ), out, sizeof out, quiet);
        return name ? name : "(null)";
    }

    std::unique_ptr<CNetzManager> mNetz;
    std::map<uint16_t, std::unique_ptr<CElementDesc>> mDescs;
    std::map<uint16_t, std::unique_ptr<CKyxObjArr>> mArrs;
    std::map<uint16_t, std::unique_ptr<CKyxDbObj>> mTables;
    std::map<uint16_t, std::string> mPaths;
};

} // namespace zlxtest
