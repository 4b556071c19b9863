// Records flowing from a sending into a receiving exchange table: found,
// created or passed over under the sending table's options, fields paired
// by reference, written and logged, and the record loop of a whole table.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/base/BaseFixture.h"
#include "tests/imex/MemTables.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using zlxtest::MemNet;
using zlxtest::MemTable;

class ExchangeRecords : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSend = mSendNet.Add(5, "send");
        mRecv = mRecvNet.Add(5, "recv");
        mRecvNet.Transfer(&mSendNet);
        InitLogTypes();
        mLog = std::make_unique<CLogFile>(kImportLog, kImportErr, 0);
    }
    void TearDown() override
    {
        mLog.reset();
        FreeLogTypes();
        BaseFixture::TearDown();
    }
    // The import log and its second file.
    static constexpr int kImportLog = 9;
    static constexpr int kImportErr = 10;
    std::string Log()
    {
        const std::string path = mLog->MainPath();
        mLog->Close();
        return zlxtest::ScratchDir::read(path);
    }
    int Take(int Rec)
    {
        int pos[2] = {Rec, 0};
        return mRecv->TransferRecord(mSend, pos);
    }

    MemNet mSendNet;
    MemNet mRecvNet;
    MemTable* mSend = nullptr;
    MemTable* mRecv = nullptr;
    std::unique_ptr<CLogFile> mLog;
};

// Without a match the sending record is not created only when "DONT
// CREATE NEW RECORDS" comes with "APPEND"; the options are the sending
// table's, not the receiving one's.
TEST_F(ExchangeRecords, RecordsMeetingNoneAreCreatedUnlessForbidden)
{
    struct Case {
        int dontCreate, append;
        bool onReceiver;
        size_t records;
    };
    const Case cases[] = {{1, 1, false, 1}, {1, 0, false, 2}, {0, 1, false, 2}, {1, 1, true, 2}};
    for (const Case& c : cases) {
        mRecv->mRecs = {{{"KEY", "A"}}};
        mSend->mRecs = {{{"KEY", "B"}}};
        mRecv->mKey = "KEY";
        mSend->mHasOpts = mRecv->mHasOpts = false;
        mSend->mOpts = {};
        mRecv->mOpts = {};
        MemTable* options = c.onReceiver ? mRecv : mSend;
        options->Opt(imexopt::TABOPT_SEARCH_AT, 1);
        options->Opt(imexopt::TABOPT_DONTCREATE_AT, c.dontCreate);
        options->Opt(imexopt::TABOPT_APPEND_AT, c.append);
        mSend->Opt(imexopt::TABOPT_SEARCH_AT, 1);
        EXPECT_EQ(Take(0), 0);
        EXPECT_EQ(mRecv->mRecs.size(), c.records) << c.dontCreate << c.append << c.onReceiver;
        EXPECT_EQ(mRecvNet.IsRecSkippedFlag(), c.records == 1 ? 1 : 0);
    }
    const std::string log = Log();
    EXPECT_NE(log.find(GetStr1(3229)), std::string::npos) << log;
}

// Under "SEARCH EXISTING" every record found is overwritten from the same
// sending record and counted as changed.
TEST_F(ExchangeRecords, SearchExistingOverwritesEveryMatch)
{
    mRecv->mRecs = {{{"KEY", "A"}}, {{"KEY", "B"}}, {{"KEY", "A"}}};
    mRecv->mKey = "KEY";
    mSend->mRecs = {{{"KEY", "A"}, {"V", "9"}}};
    mSend->Opt(imexopt::TABOPT_SEARCH_AT, 1);
    mSend->Add("VAL", "V");
    mRecv->Add("VAL", "V");
    EXPECT_EQ(Take(0), 0);
    EXPECT_EQ(mRecv->mRecs[0]["V"], "9");
    EXPECT_EQ(mRecv->mRecs[1]["V"], "");
    EXPECT_EQ(mRecv->mRecs[2]["V"], "9");
    EXPECT_EQ(mRecvNet.ChangedRecCount(), 2);
    EXPECT_EQ(mRecvNet.NewRecCount(), 0);
    EXPECT_EQ(mRecv->mWritten, (std::vector<int>{0, 2}));
}

// A record the table declines to write is counted but neither written nor
// logged.
TEST_F(ExchangeRecords, DeclinedRecordsAreCountedButNotWritten)
{
    mSend->mRecs = {{{"V", "1"}}};
    mRecv->mDeclineWrites = 1;
    EXPECT_EQ(Take(0), 0);
    EXPECT_EQ(mRecvNet.NewRecCount(), 1);
    EXPECT_EQ(mRecv->mWrites, 0);
    EXPECT_EQ(Log().find(GetStr2(3182)), std::string::npos);
}

TEST_F(ExchangeRecords, WrittenRecordsAreLoggedAsNewOrChanged)
{
    mSend->mRecs = {{{"V", "1"}}};
    EXPECT_EQ(Take(0), 0);
    EXPECT_EQ(mRecv->mWrites, 1);
    const std::string log = Log();
    EXPECT_NE(log.find(GetStr1(3182)), std::string::npos) << log;
}

// A receiving field without reference is filled once per record from its
// options; two receiving fields of one reference both take the sending
// value; two sending fields of one reference apply in order.
TEST_F(ExchangeRecords, FieldsArePairedByReference)
{
    zlxtest::FldOpts fixed;
    fixed.Prefix("X");
    mSend->mRecs = {{{"A", "1"}, {"B", "2"}}};
    mSend->Add("REF", "A");
    mSend->Add("REF", "B");
    zlxtest::MemFld* first = mRecv->Add("REF", "R1");
    zlxtest::MemFld* second = mRecv->Add("REF", "R2");
    zlxtest::MemFld* constant = mRecv->Add("", "C", IMEXTYPESTRING, fixed.data());
    EXPECT_EQ(Take(0), 0);
    EXPECT_EQ(mRecv->mRecs[0]["R1"], "2");
    EXPECT_EQ(mRecv->mRecs[0]["R2"], "2");
    EXPECT_EQ(first->mPuts, 2);
    EXPECT_EQ(second->mPuts, 2);
    EXPECT_EQ(constant->mPuts, 1);
    EXPECT_EQ(mRecv->mRecs[0]["C"], "X");
}

TEST_F(ExchangeRecords, TheRecordLoopEndsOnlyAtTheEndOfTheData)
{
    struct Case {
        int count, errorAt, errorCode, result;
        size_t taken;
    };
    const Case cases[] = {
        {-1, -1, 0, 0, 3}, {-1, 1, 23, 23, 1}, {2, -1, 0, 0, 2}, {5, -1, 0, IMEX_END_OF_DATA, 3},
    };
    for (const Case& c : cases) {
        mSend->mRecs = {{{"V", "1"}}, {{"V", "2"}}, {{"V", "3"}}};
        mRecv->mRecs.clear();
        mSend->mRecCount = c.count;
        mSend->mErrorAt = c.errorAt;
        mSend->mErrorCode = c.errorCode;
        EXPECT_EQ(mRecv->TransferAllRecords(mSend), c.result) << c.count << " " << c.errorAt;
        EXPECT_EQ(mRecv->mRecs.size(), c.taken) << c.count << " " << c.errorAt;
    }
}

TEST_F(ExchangeRecords, AnUnusableTableGives17AndStaysOpen)
{
    mRecv->mUsable = 0;
    mRecv->SetOpen(0);
    EXPECT_EQ(mRecv->PrepareTable(mSend, 1, 1), IMEX_TABLE_UNUSABLE);
    EXPECT_EQ(mRecv->IsOpen(), 1);
}

TEST_F(ExchangeRecords, ATableHoldsAtMost4096Fields)
{
    for (int i = 0; i < IMEXTABLE_MAXFLDS; ++i)
        ASSERT_NE(mRecv->Add("R", "F"), nullptr);
    EXPECT_EQ(mRecv->AddFld(new zlxtest::MemFld("R", "G", IMEXTYPESTRING, nullptr)), -1);
    EXPECT_EQ(mRecv->FldCount(), IMEXTABLE_MAXFLDS);
    for (int i = 0; i < IMEXTABLE_MAXFLDS; ++i)
        ASSERT_EQ(mRecv->AddIgnoreFld(new zlxtest::MemFld("R", "I", IMEXTYPESTRING, nullptr)), 0);
    EXPECT_EQ(mRecv->AddIgnoreFld(new zlxtest::MemFld("R", "I", IMEXTYPESTRING, nullptr)), -1);
    EXPECT_EQ(mRecv->Fld(IMEXTABLE_MAXFLDS), nullptr);
}

TEST_F(ExchangeRecords, FieldsAreFoundByReferenceAndByName)
{
    zlxtest::MemFld* a = mRecv->Add("KNAM", "Name");
    zlxtest::MemFld* b = mRecv->Add("KNAM", "Other");
    mRecv->Add("DN", "Dn");
    EXPECT_EQ(mRecv->GetFldByZOLVEXID(CFldRef("KNAM"), nullptr, 0), a);
    EXPECT_EQ(mRecv->GetFldByZOLVEXID(CFldRef("KNAM"), a, 0), b);
    EXPECT_EQ(mRecv->GetFldByZOLVEXID(CFldRef("KNAM"), b, 0), nullptr);
    EXPECT_EQ(mRecv->GetFldByZOLVEXID(CFldRef("knam"), nullptr, 0), nullptr);
    zlxtest::MemFld probe("X", "NAME", IMEXTYPESTRING, nullptr);
    EXPECT_EQ(mRecv->FldByName(&probe), a);
    mRecv->AddIgnoreFld(new zlxtest::MemFld("", "name", IMEXTYPESTRING, nullptr));
    EXPECT_EQ(mRecv->IsIgnoredFld(&probe), 1);
    zlxtest::MemFld recNo("!RECNO", "Nr", IMEXTYPESTRING, nullptr);
    EXPECT_EQ(mRecv->IsIgnoredFld(&recNo), 1);
    // The sending table takes the references of the receiving fields of
    // its fields' names.
    zlxtest::MemFld* named = mSend->Add("", "dn");
    EXPECT_EQ(mSend->TakeFldRefsByName(mRecv), 0);
    EXPECT_STREQ(named->FldRef().Name(), "DN");
}

} // namespace
