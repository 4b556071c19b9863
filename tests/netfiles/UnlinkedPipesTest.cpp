// A pipe table that names its end nodes only by name: opening the network
// tells how many pipes stayed without their nodes and names the first ones;
// a table with the node numbers opens linked and without that message.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UnlinkedPipesTest : public NetFilesFixture {
protected:
    std::string OpenAndTrace()
    {
        const size_t mark = TraceText().size();
        EXPECT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        return TraceText().substr(mark);
    }

    int LinkedPipes()
    {
        CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
        int linked = 0;
        for (int32_t i = 1; pipes && i <= pipes->Count(); ++i)
            if (auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i)); pipe && pipe->mStart.IsLinked() && pipe->mEnd.IsLinked())
                ++linked;
        return linked;
    }
};

TEST_F(UnlinkedPipesTest, NamesOnlyTableTellsTheCountAndTheFirstPipes)
{
    MakeNetwork(mDir);
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 7; ++i)
        rows.push_back({"K1", "K" + std::to_string(i + 1)});
    MakeTable(mDir, "STEST.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, rows);
    const std::string trace = OpenAndTrace();
    EXPECT_EQ(0, LinkedPipes());
    const size_t at = trace.find("7 Leitungen sind mit keinem Knoten verbunden");
    ASSERT_NE(std::string::npos, at) << trace;
    const std::string message = trace.substr(at, trace.find('\n', at) - at);
    EXPECT_NE(std::string::npos, message.find("STEST.DBF")) << message;
    EXPECT_NE(std::string::npos, message.find("ohne die Knotennummern ANFNR/ENDNR")) << message;
    EXPECT_NE(std::string::npos, message.find("Die ersten: Nr. 1 (K1 - K2), Nr. 2 (K1 - K3)")) << message;
    EXPECT_NE(std::string::npos, message.find("Nr. 5 (K1 - K6), ...")) << message;
    EXPECT_EQ(std::string::npos, message.find("Nr. 6")) << message;
    mNetz->CloseNetwork();
}

TEST_F(UnlinkedPipesTest, TableWithNodeNumbersOpensLinkedWithoutTheMessage)
{
    MakeNetwork(mDir);
    MakeTable(mDir, "STEST.DBF", {"ANFNAM:C:20", "ANFNR:N:10:0", "ENDNAM:C:20", "ENDNR:N:10:0"},
              {{"K1", "1", "K2", "2"}});
    const std::string trace = OpenAndTrace();
    EXPECT_EQ(1, LinkedPipes());
    EXPECT_EQ(std::string::npos, trace.find("mit keinem Knoten verbunden")) << trace;
    mNetz->CloseNetwork();
}

} // namespace
