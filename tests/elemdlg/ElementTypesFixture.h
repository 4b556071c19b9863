// Fixture for the element type display dialog and the layer dialog: the
// layer-dialog user fixture with a network of 31 element types, of which
// nodes (1, five layers), pipes (2, three layers, under the nodes),
// consumers (5, one layer, on nodes), bends (10, under the pipes),
// pictures (22) and DXF objects (30) have objects and a table; which of
// them are load candidates each test says.
#pragma once

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/LayerUserFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

class ElementTypesFixture : public LayerUserFixture {
protected:
    static constexpr int kTypes = 31;

    void SetUp() override
    {
        LayerUserFixture::SetUp();
        mOwnTypes = std::make_unique<CElementMngr>();
        mOwnTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (int i = 1; i <= kTypes; ++i)
            mOwnTypes->Add(-1, MakeDesc(i));
        mOwnTypes->Get(LEIMNGR)->AddParent(KNOMNGR, 1);
        mOwnTypes->Get(ABNMNGR)->AddParent(KNOMNGR, 1);
        mOwnTypes->Get(KNIMNGR)->AddParent(LEIMNGR, 1);
        gElementMngr = mOwnTypes.get();
        for (int i = 1; i <= kTypes; ++i) {
            mOwnArrs[size_t(i)] = std::make_unique<CKyxObjArr>(mOwnTypes->Get(i), uint16_t(i));
            if (mOwnTypes->Get(i)->HasObjects()) {
                mOwnDbs[size_t(i)] = std::make_unique<CKyxDbObj>();
                mOwnArrs[size_t(i)]->mDB = mOwnDbs[size_t(i)].get();
            }
            mNetz->mObjects[size_t(i)] = mOwnArrs[size_t(i)].get();
        }
        mNetz->mMaxObj = kTypes;
    }
    void TearDown() override
    {
        gApplState.ReadingNetz = 0;
        for (int i = 1; i <= kTypes; ++i) {
            mNetz->mObjects[size_t(i)] = i <= 2 ? &Mngr(i) : nullptr;
            if (mOwnArrs[size_t(i)])
                mOwnArrs[size_t(i)]->mDB = nullptr;
        }
        mNetz->mMaxObj = 2;
        gElementMngr = mTypes.get();
        for (auto& a : mOwnArrs)
            a.reset();
        LayerUserFixture::TearDown();
    }

    static std::unique_ptr<CElementDesc> MakeDesc(int i)
    {
        struct Kind {
            int no;
            const char* name;
            uint16_t code;
            int layers;
        };
        static const Kind kinds[] = {{KNOMNGR, "Knoten", 1001, 5}, {LEIMNGR, "Leitung", 1002, 3},
                                     {ABNMNGR, "Verbraucher", 1005, 1}, {KNIMNGR, "Knick", 1010, 1},
                                     {PICMNGR, "Bild", 1022, 2}, {DXFMNGR, "DXF", 1030, 1}};
        for (const Kind& k : kinds)
            if (k.no == i) {
                ElementDescArgs args;
                args.IDTag = k.name;
                args.MngrNo = i;
                args.TypeCode = k.code;
                args.LayerCount = k.layers;
                auto desc = std::make_unique<CElementDesc>(std::move(args));
                desc->SetDefNames(k.name, nullptr, nullptr);
                desc->UpdateNames();
                return desc;
            }
        return std::make_unique<CElementDesc>("", 0, 0, nullptr);
    }

    // Makes the types load candidates with these display flags.
    void Candidates(std::vector<std::pair<int, uint16_t>> types)
    {
        for (const auto& [t, flags] : types) {
            mOwnArrs[size_t(t)]->mFlags |= OBJARR_NEEDED;
            *mOwnTypes->Get(t)->ViewFlagsRef() = flags;
        }
    }
    uint16_t ViewFlags(int t) { return mOwnTypes->Get(t)->ViewFlags(); }

    std::unique_ptr<CElementMngr> mOwnTypes;
    std::unique_ptr<CKyxObjArr> mOwnArrs[kTypes + 1];
    std::unique_ptr<CKyxDbObj> mOwnDbs[kTypes + 1];
};

} // namespace zlxtest
