// Element arrays built by hand over an open network manager of the test's
// own: one descriptor and one plain object array per type, with room for 64
// bytes per object. The fixture that holds them sets the network up with
// OpenNet and takes it down with ReleaseArrays.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

namespace zlxtest {

class HandMadeArrays {
protected:
    // An open network manager for up to 60 types, made the global one.
    void OpenNet()
    {
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mMaxObj = 60;
        mNetz->mIsOpen = 1;
        gNetzMngr = mNetz.get();
    }

    // Type typ with its descriptor (tag, type flags, class code) and array.
    void Make(uint16_t typ, const char* tag, uint16_t code, uint32_t flags = 0)
    {
        mDescs[typ] = std::make_unique<CElementDesc>(tag, flags, code, nullptr);
        auto arr = std::make_unique<CKyxObjArr>(mDescs[typ].get(), typ);
        arr->mObjSize = 64;
        EXPECT_EQ(arr->Allocate(MakeElement(code, arr.get())), 0);
        mNetz->mObjects[typ] = arr.get();
        mArrs[typ] = std::move(arr);
    }

    CKyxObjArr& Arr(uint16_t typ) { return *mArrs[typ]; }

    // Figures of manager clients run through the point servers of points.
    void Link(uint16_t clients, uint16_t points)
    {
        Arr(clients).mSrvrArr = &Arr(points);
        Arr(points).mClientArr = &Arr(clients);
    }

    // Drops the arrays and the network; the tables the arrays used belong
    // to the fixture and are left to it.
    void ReleaseArrays()
    {
        for (auto& [typ, arr] : mArrs)
            arr->mDB = nullptr;
        gNetzMngr = nullptr;
        mArrs.clear();
        mNetz.reset();
    }

    std::unique_ptr<CNetzManager> mNetz;
    std::map<uint16_t, std::unique_ptr<CElementDesc>> mDescs;
    std::map<uint16_t, std::unique_ptr<CKyxObjArr>> mArrs;
};

} // namespace zlxtest
