// Fixture for the object model: the base fixture (German texts, batch
// mode, scratch directories) with the catalogue list, an empty list of
// object definitions, an empty master directory and trace level 1, and a
// helper that builds the element manager with every object type.
#pragma once

#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "tests/base/BaseFixture.h"

#include <memory>

class ObjectsFixture : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        gApplSetup.ZOLVEXDir = mScratch.path();
        BuildTypeTableList();
        gObjectDefList.clear();
    }

    void TearDown() override
    {
        mMngr.reset();
        gElementMngr = nullptr;
        gObjectDefList.clear();
        DeleteTypeTableList();
        BaseFixture::TearDown();
    }

    CElementMngr& Build()
    {
        mMngr = std::make_unique<CElementMngr>(AllElementTypes{});
        gElementMngr = mMngr.get();
        return *mMngr;
    }

    std::unique_ptr<CElementMngr> mMngr;
};
