// Test fixture for element tables: a small network of four element types
// over the table fixture. NODE (1) refers to itself through OTHERNODE
// (prefix "B"), PIPE (2) to its start and end nodes (prefixes "A" and "B"),
// CONSUMER (3) to its pipe through SNUM and CLIENTTYP (prefix "S"), and
// HOUSEPIPE (4) is a second pipe type without a length column. Each type's
// table is a CKyxDbObj over a DBF file built through the engine.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/TablesFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

inline constexpr int kNode = 1;
inline constexpr int kPipe = 2;
inline constexpr int kConsumer = 3;
inline constexpr int kHousePipe = 4;

class ElementTablesFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (const char* tag : {"NODE", "PIPE", "CONSUMER", "HOUSEPIPE"})
            mTypes->Add(-1, std::make_unique<CElementDesc>(tag, 0, 0, nullptr));
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 4;
        mNetz->mIsOpen = 1;
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
        std::snprintf(gApplSetup.CurrentUserName, sizeof gApplSetup.CurrentUserName, "%s", "tester");
    }

    void TearDown() override
    {
        while (!mTables.empty())
            mTables.pop_back();
        mMngrs.clear();
        gNetzMngr = nullptr;
        gElementMngr = nullptr;
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }

    // The definition of a numeric field kept in a cache array of cacheTyp.
    static CDefaultFldDef CachedNumDef(const char* name, int len, int dec, int cacheTyp)
    {
        CDefaultFldDef d;
        d.Ref.Set(name, 0);
        d.DbTyp = 'N';
        d.Len = uint8_t(len);
        d.Dec = int8_t(dec);
        d.CacheTyp = uint8_t(cacheTyp);
        d.Origin = FLDORIGIN_DEFS;
        std::snprintf(d.Text, sizeof d.Text, "%s", name);
        return d;
    }

    // The node and pipe fields; records are given per test.
    static std::vector<FieldSpec> NodeFields()
    {
        return {{"KNAM", 'C', 10, 0}, {"GEOH", 'N', 8, 2}, {"OTHERNODE", 'N', 6, 0}};
    }
    static std::vector<FieldSpec> PipeFields()
    {
        return {{"ANFNR", 'N', 6, 0},    {"ENDNR", 'N', 6, 0},      {"LAENGE", 'N', 10, 3},
                {"LASTMODI", 'C', 14, 0}, {"USERNAME", 'C', 20, 0}, {"IMEXSTATE", 'C', 1, 0}};
    }

    // Makes the table of a type over a new DBF and registers its manager;
    // the table stays closed.
    CKyxDbObj* AddTable(int Typ, const std::vector<FieldSpec>& Fields, const std::vector<std::vector<std::string>>& Recs,
                        const xRefDef* XRefs, CDefaultFldDef* Defs = nullptr, const ExtractDef* Calcs = nullptr)
    {
        mPaths[Typ] = MakeTable(std::string("T").append(std::to_string(Typ)) + ".DBF", Fields, Recs);
        static const CFldRef Stamp("LASTMODI");
        static const CFldRef User("USERNAME");
        auto table = std::make_unique<CKyxDbObj>(Defs, nullptr, XRefs, Calcs, &Stamp, &User);
        auto mngr = std::make_unique<CKyxObjArr>();
        mngr->mDB = table.get();
        mNetz->mObjects[size_t(Typ)] = mngr.get();
        CKyxDbObj* result = table.get();
        mTables.push_back(std::move(table));
        mMngrs.push_back(std::move(mngr));
        return result;
    }

    // Finds the managers again and opens the table.
    static void SetupAndOpen(CKyxDbObj* t, const std::string& path)
    {
        EXPECT_EQ(t->ReSetup(nullptr, 0, 0, nullptr, 0), 0);
        EXPECT_EQ(t->Open(path.c_str(), 0), 0);
    }

    // A node table of three nodes and a pipe table whose pipes refer to them.
    void MakeNodesAndPipes(const std::vector<std::vector<std::string>>& Pipes)
    {
        mNodes = AddTable(kNode, NodeFields(), {{"N1", "10.5", "0"}, {"N2", "20.25", "1"}, {"N3", "30", "0"}},
                          nullptr);
        CFldMap map(2);
        mPipes = AddTable(kPipe, PipeFields(), Pipes, MakeNodeXRefs(map, 0, 0));
        SetupAndOpen(mNodes, mPaths[kNode]);
        SetupAndOpen(mPipes, mPaths[kPipe]);
    }

    static std::string Text(CKyxDbObj* t, const char* name)
    {
        char buf[256] = {};
        const int16_t no = t->FldNo(name);
        EXPECT_GT(no, 0) << name;
        return t->GetText(no, buf);
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
    std::vector<std::unique_ptr<CKyxDbObj>> mTables;
    std::vector<std::unique_ptr<CKyxObjArr>> mMngrs;
    std::string mPaths[8];
    CKyxDbObj* mNodes = nullptr;
    CKyxDbObj* mPipes = nullptr;
};

} // namespace zlxtest
