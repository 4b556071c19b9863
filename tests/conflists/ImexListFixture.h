// The import/export configurations of a test: a list of its own standing
// in for the program's, and the list block as a configuration file of a
// version stores it.
#pragma once

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zlxtest {

class ImexListFixture : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        TablesFixture::TearDown();
    }

    // The list block as stored by a file of Version.
    std::string Stored(RawStructArr list, int32_t version)
    {
        const auto path = mScratch.path() / "stored.bin";
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(0, ReadWriteRawStructArr(1, file, version, 2, IMEXCONF_REC_SIZE, list, "test"));
        EXPECT_EQ(0, file.Close());
        return ScratchDir::read(path);
    }

    CIMEXConfList mList;
};

} // namespace zlxtest
