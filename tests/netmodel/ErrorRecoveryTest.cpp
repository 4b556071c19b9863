// The program's answer to "save the network" after an internal error: the
// recovery copy of the open network is never written over its own files.
#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"

#include <cstdio>

namespace {

class ErrorRecovery : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gNetzMngr = nullptr;
        BaseFixture::TearDown();
    }
};

TEST_F(ErrorRecovery, SaveNetworkWritesNoCopyOverTheOriginals)
{
    OpenTraceFile();
    CKyxObjArr nodes;
    CNetzManager mngr;
    mngr.mMaxObj = 1;
    mngr.mObjects[1] = &nodes;
    mngr.mIsOpen = 1;
    std::snprintf(mngr.mNetName, sizeof mngr.mNetName, "NETZ1");
    gNetzMngr = &mngr;
    gBatchMode = 0;
    kit::PushScriptedAnswer(0); // the error message
    kit::PushScriptedAnswer(2); // save the network
    kit::PushScriptedAnswer(0); // do not end the program
    EXPECT_EQ(InternalError("state", 1, __FILE__, __LINE__), 0);
    std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Recovery copy of network \"NETZ1\" NOT written"), std::string::npos) << trace;
    EXPECT_NE(trace.find("*** Saving the network after the error failed (-1)"), std::string::npos);
}

} // namespace
