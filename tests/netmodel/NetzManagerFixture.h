// Fixture for the network manager: a registry of element types made from a
// short table (class code, draw level, flags, table, parents; every other
// number up to the count a type without objects), the network manager
// built over it, and a stackable test object that is hit at its own point.
#pragma once

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/TablesFixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace zlxtest {

struct TypeSpec {
    int Typ;
    uint16_t Code;
    int Level = 0;
    uint32_t Flags = 0;
    bool Table = false;
    std::vector<int> Parents = {};
};

// An object hit only at its own point.
class CStackObj : public CKyxDrawObj {
public:
    CStackObj(CKyxObjArr* mngr, int x, int y) : CKyxDrawObj(mngr), mX(x), mY(y) { mState |= OBJSTATE_SHOWN; }
    int16_t Typ() override { return int16_t(Manager()->Desc()->TypeCode()); }
    int HitTest(const CWorldPoint* p) override { return p && p->IntX() == mX && p->IntY() == mY ? 1 : 0; }
    float* CalcRect(float* out) override
    {
        out[0] = out[2] = float(mX);
        out[1] = out[3] = float(mY);
        return out;
    }
    int DrawShape(int /*erase*/) override { return 0; }

    int mX;
    int mY;
};

class NetzManagerFixture : public TablesFixture {
protected:
    void TearDown() override
    {
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // Registers types 0 .. Count (0 the main file) and builds the manager.
    CNetzManager& Build(int Count, const std::vector<TypeSpec>& Specs)
    {
        mTypes = std::make_unique<CElementMngr>();
        for (int i = 0; i <= Count; ++i) {
            char tag[16];
            std::snprintf(tag, sizeof tag, "T%d", i);
            const TypeSpec* spec = nullptr;
            for (const TypeSpec& s : Specs)
                if (s.Typ == i)
                    spec = &s;
            if (!spec) {
                mTypes->Add(-1, std::make_unique<CElementDesc>(i ? tag : "", 0, 0, nullptr));
                continue;
            }
            ElementDescArgs args;
            args.IDTag = tag;
            args.TypeCode = spec->Code;
            args.SearchLevel = spec->Level;
            args.Flags = spec->Flags;
            args.FileDesc = std::make_unique<CFileDesc>('A' + char(i % 26), "DBF", "", 0);
            if (spec->Table)
                args.DB = std::make_unique<CKyxDbObj>();
            auto desc = std::make_unique<CElementDesc>(std::move(args));
            for (int p : spec->Parents)
                desc->AddParent(p, 0);
            mTypes->Add(-1, std::move(desc));
        }
        gElementMngr = mTypes.get();
        gNetzMngr = nullptr;
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
        return *mNetz;
    }

    // Gives manager Typ its dummy and one object per point.
    void Fill(int Typ, const std::vector<std::pair<int, int>>& Points)
    {
        CKyxObjArr* mngr = mNetz->Obj(uint16_t(Typ));
        mngr->Allocate(std::make_unique<CStackObj>(mngr, -1000, -1000));
        for (auto [x, y] : Points)
            mngr->AddObj(std::make_unique<CStackObj>(mngr, x, y));
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

} // namespace zlxtest
