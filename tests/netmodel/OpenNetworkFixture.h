// Fixture for opening real networks: the built-in element types, the media
// list and an empty network manager installed as the program's globals;
// an open network is closed and everything is freed when the test ends.
#pragma once

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "tests/objects/ObjectsFixture.h"

#include <memory>

class OpenNetworkFixture : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        Build();
        mMedia = std::make_unique<CMediaList>(nullptr, nullptr);
        gMediaList = mMedia.get();
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
    }

    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        gApplState.InitFinished = 0;
        gNetzMngr = nullptr;
        mNetz.reset();
        gMediaList = nullptr;
        mMedia.reset();
        gMultiThreader.Stop();
        ObjectsFixture::TearDown();
    }

    std::unique_ptr<CMediaList> mMedia;
    std::unique_ptr<CNetzManager> mNetz;
};
