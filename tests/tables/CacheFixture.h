// Test fixture for the cached table layers: the table fixture with an
// element type table that holds only the DEFAULT definitions (type 0),
// helpers that build definition lists, and a table class over the whole
// stack up to the scene fields.
#pragma once

#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CDbScenario.h"
#include "tests/tables/TablesFixture.h"

#include <cstdio>
#include <initializer_list>
#include <memory>

namespace zlxtest {

class CacheFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        gElementMngr = mTypes.get();
    }

    void TearDown() override
    {
        gElementMngr = nullptr;
        gSceneList = nullptr;
        gNetzMngr = nullptr;
        gNoDefaultFldDefs = 0;
        TablesFixture::TearDown();
    }

    static CDefaultFldDef Def(const char* name, char typ, int len, int dec, int cacheTyp, uint16_t scn = 0,
                              const char* text = nullptr)
    {
        CDefaultFldDef d;
        d.Ref.Set(name, 0);
        d.DbTyp = typ;
        d.Len = uint8_t(len);
        d.Dec = int8_t(dec);
        d.CacheTyp = uint8_t(cacheTyp);
        d.ScnFlags = scn;
        d.Origin = FLDORIGIN_DEFS;
        std::snprintf(d.Text, sizeof d.Text, "%s", text ? text : name);
        return d;
    }

    // A definition list with its empty end entry.
    static CDefaultFldDefList Defs(std::initializer_list<CDefaultFldDef> defs)
    {
        CDefaultFldDefList list(defs);
        list.push_back(CDefaultFldDef{});
        return list;
    }

    void SetDefaults(CDefaultFldDefList list) { mTypes->Get(0)->SetDefaultFldDefs(std::move(list)); }

    // Reads every record of the file into the caches, as the element table
    // does when it reads a network.
    static void Fill(CVirtualDb& t)
    {
        for (int32_t i = 0; i < t.RecCount(); ++i) {
            t.ReadRec(i);
            t.RecToCaches(nullptr);
        }
    }

    std::unique_ptr<CElementMngr> mTypes;
};

} // namespace zlxtest
