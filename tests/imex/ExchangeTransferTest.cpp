// The transfer between two exchange networks: partner networks made here
// play a line-oriented sending file (lines of typed records, block headers)
// and receiving tables that write down what reaches them.
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shared diary of what the networks and tables did, in order.
using Journal = std::vector<std::string>;

// One line of the sending file: a header names the types of the block that
// follows it; any other line holds a record of the types it lists.
struct Line {
    std::vector<short> types;
    bool header = false;
};

class SendingNet;

// The storage of the tables of these tests: none; they write down what the
// passes ask of them.
class ScriptTable : public CIMEXTable {
public:
    using CIMEXTable::CIMEXTable;
    int CandidateFldCount() override { return 0; }
    int WriteRec(int*) override { return 0; }
    int AppendRec(int*) override { return 0; }
    int RecCount() override { return 0; }
    CIMEXFld* NewCandidateFld(int) override { return nullptr; }
    CIMEXFld* CreateFldLike(CIMEXFld*) override { return nullptr; }
};

// A table of the sending side; table 0 (DummyTable) reads the lines.
class SendTable : public ScriptTable {
public:
    SendTable(short Typ, uint32_t Attribs, SendingNet& Net, Journal& J)
        : ScriptTable(Typ, ("send" + std::to_string(Typ)).c_str(), Attribs), mNet(Net), mJ(J)
    {
    }
    int Open(int, CIMEXTable*) override { return 0; }
    int Close() override
    {
        mJ.push_back("close " + Name());
        return 0;
    }
    int ReadRec(int* Pos) override;
    int RereadRec() override { return 0; }
    int PrepareTable(CIMEXTable*, int, int) override
    {
        if (mOpenError)
            return mOpenError;
        SetOpen(1);
        return 0;
    }
    int TransferAllRecords(CIMEXTable*) override { return 0; }
    int TransferRecord(CIMEXTable*, int*) override { return 0; }
    int TakeFldRefsByName(CIMEXTable*) override { return 0; }

    int mOpenError = 0;

private:
    SendingNet& mNet;
    Journal& mJ;
};

class SendingNet : public CIMEXNetWork {
public:
    // TextLayout goes into the description; WithReader adds the reader of
    // the lines as table 0.
    SendingNet(uint32_t Attribs, std::vector<Line> Lines, Journal& J, int TextLayout = 0, bool WithReader = true)
        : CIMEXNetWork(LayoutDesc(TextLayout).data(), Attribs), mLines(std::move(Lines)), mJ(J)
    {
        if (WithReader)
            AddTable(new SendTable(0, DummyTable, *this, J));
    }
    static std::array<unsigned char, 3674> LayoutDesc(int TextLayout)
    {
        std::array<unsigned char, 3674> desc{};
        desc[104] = uint8_t(TextLayout);
        return desc;
    }
    SendTable* Add(short Typ)
    {
        auto* table = new SendTable(Typ, 0, *this, mJ);
        AddTable(table);
        return table;
    }
    int Open(int ReadOnly) override
    {
        mJ.push_back(ReadOnly ? "open sender" : "open sender for writing");
        mCur = -1;
        return mOpenError;
    }
    int Close() override
    {
        mJ.push_back("close sender");
        return 0;
    }
    // The reader: the next line, 11 after the last, mErrorCode at mErrorAt.
    int Next()
    {
        if (mCur + 1 == mErrorAt)
            return mErrorCode;
        if (mCur + 1 >= int(mLines.size()))
            return IMEX_END_OF_DATA;
        ++mCur;
        return 0;
    }
    int NextTableOfLine(CIMEXTable** Out, int*, CIMEXTable* After) override
    {
        const bool onLine = mCur >= 0 && mCur < int(mLines.size());
        if (!Out)
            return onLine && mLines[size_t(mCur)].header;
        *Out = nullptr;
        if (!onLine)
            return 0;
        const std::vector<short>& types = mLines[size_t(mCur)].types;
        size_t k = 0;
        if (After) {
            while (k < types.size() && types[k] != After->Typ())
                ++k;
            ++k;
        }
        if (k >= types.size())
            return 0;
        *Out = GetTable(types[k]);
        return *Out != nullptr;
    }
    int BlockStartsWithData() override { return mBlockStartsWithData; }

    std::vector<Line> mLines;
    int mCur = -1;
    int mErrorAt = -1;
    int mErrorCode = 0;
    int mOpenError = 0;
    int mBlockStartsWithData = 0;

private:
    Journal& mJ;
};

int SendTable::ReadRec(int*)
{
    if (Attribs() & DummyTable)
        return mNet.Next();
    return 0;
}

// A receiving table: writes "<name> <- <sending type>@<line>" per record.
class RecvTable : public ScriptTable {
public:
    RecvTable(short Typ, Journal& J) : ScriptTable(Typ, ("recv" + std::to_string(Typ)).c_str(), 0), mJ(J) {}
    int Open(int, CIMEXTable*) override { return 0; }
    int Close() override
    {
        mJ.push_back("close " + Name());
        return 0;
    }
    int ReadRec(int*) override { return IMEX_END_OF_DATA; }
    int PrepareTable(CIMEXTable*, int, int) override
    {
        mJ.push_back("prepare " + Name());
        SetOpen(1);
        return 0;
    }
    int TransferAllRecords(CIMEXTable* Sender) override
    {
        mJ.push_back(Name() + " <- all of " + std::to_string(Sender->Typ()));
        return 0;
    }
    int TransferRecord(CIMEXTable* Sender, int* Pos) override
    {
        mJ.push_back(Name() + " <- " + std::to_string(Sender->Typ()) + "@" + std::to_string(*Pos));
        return ++mTaken == mRefuseAt ? mRefuseCode : 0;
    }
    int TakeFldRefsByName(CIMEXTable*) override { return 0; }
    int SetParentRef(short ParentTyp, int ById) override
    {
        mJ.push_back(Name() + " parent " + std::to_string(ParentTyp) + "/" + std::to_string(ById));
        return mParentError;
    }

    int mTaken = 0;
    int mRefuseAt = -1;
    int mRefuseCode = 0;
    int mParentError = 0;

private:
    Journal& mJ;
};

class ReceivingNet : public CIMEXNetWork {
public:
    ReceivingNet(uint32_t Attribs, Journal& J) : CIMEXNetWork(Attribs), mJ(J) {}
    RecvTable* Add(short Typ)
    {
        auto* table = new RecvTable(Typ, mJ);
        AddTable(table);
        return table;
    }
    int Open(int ReadOnly) override
    {
        mJ.push_back(ReadOnly ? "open receiver for reading" : "open receiver");
        mConv0Seen = gOptnEdi.Conv0ToSpace;
        mUndoLocked = IsUndoLocked();
        mOnceSeen = IMEXTransferOnce::OverwriteAll + IMEXTransferOnce::NotNumberWarned;
        return mOpenError;
    }
    int Close() override
    {
        mJ.push_back("close receiver");
        return 0;
    }
    int WantsSecondPass() override { return mSecondPass; }
    int Reopen(int ReadOnly) override
    {
        mJ.push_back("reopen receiver");
        if (mReopenError)
            return mReopenError;
        CloseTables();
        Close();
        return Open(ReadOnly);
    }

    int mOpenError = 0;
    int mSecondPass = 0;
    int mReopenError = 0;
    int mConv0Seen = -1;
    int mUndoLocked = 0;
    int mOnceSeen = -1;

private:
    Journal& mJ;
};

int Count(const Journal& J, const std::string& Entry)
{
    return int(std::count(J.begin(), J.end(), Entry));
}

// The entries that contain Part, in order.
Journal Entries(const Journal& J, const std::string& Part)
{
    Journal out;
    for (const std::string& e : J)
        if (e.find(Part) != std::string::npos)
            out.push_back(e);
    return out;
}

Journal Received(const Journal& J)
{
    return Entries(J, " <- ");
}

Line L(std::vector<short> Types)
{
    return Line{std::move(Types), false};
}

Line H(std::vector<short> Types)
{
    return Line{std::move(Types), true};
}

class ExchangeTransfer : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gOptnEdi.Conv0ToSpace = 1;
    }
    void TearDown() override
    {
        SetStatusHooks(mSavedHooks);
        gOptnEdi.Conv0ToSpace = 0;
        BaseFixture::TearDown();
    }
    // Every progress call answers Cancel.
    void CancelInProgress()
    {
        StatusHooks hooks = CurStatusHooks();
        hooks.Progress = [](long, int, long, long, const char*) { return 1; };
        mSavedHooks = SetStatusHooks(hooks);
    }

    Journal mJ;
    StatusHooks mSavedHooks = CurStatusHooks();
};

TEST_F(ExchangeTransfer, RecordOrderServesEveryTableOfALineInTheSendersOrder)
{
    SendingNet sender(TransferInRecordOrder, {L({5, 6}), L({}), L({6})}, mJ);
    sender.Add(6);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    receiver.Add(6);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), (Journal{"recv5 <- 5@0", "recv6 <- 6@0", "recv6 <- 6@2"}));
    EXPECT_EQ(receiver.OtherNet(), &sender);
    EXPECT_EQ(sender.OtherNet(), &receiver);
}

TEST_F(ExchangeTransfer, EmptySenderEndsEveryPassWithSuccess)
{
    for (uint32_t attribs : {TransferInRecordOrder, uint32_t(0)}) {
        SendingNet sender(attribs, {}, mJ);
        ReceivingNet receiver(0, mJ);
        receiver.Add(5);
        EXPECT_EQ(receiver.Transfer(&sender), 0) << attribs;
        EXPECT_TRUE(Received(mJ).empty());
    }
}

// Only the end of the data ends the pass well: a reader error in the middle
// of the file fails the transfer instead of importing the first half.
TEST_F(ExchangeTransfer, ReaderErrorInTheMiddleFailsTheRecordOrderPass)
{
    SendingNet sender(TransferInRecordOrder, {L({5}), L({5}), L({5})}, mJ);
    sender.Add(5);
    sender.mErrorAt = 1;
    sender.mErrorCode = 23;
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    EXPECT_EQ(receiver.Transfer(&sender), 23);
    EXPECT_EQ(Received(mJ), Journal{"recv5 <- 5@0"});
    EXPECT_EQ(Count(mJ, "close receiver"), 1);
    EXPECT_EQ(Count(mJ, "close sender"), 1);
}

TEST_F(ExchangeTransfer, RecordsWithoutReceivingTableAreCountedInTheLog)
{
    OpenTraceFile();
    SendingNet sender(TransferInRecordOrder, {L({9}), L({5}), L({9})}, mJ);
    sender.Add(5);
    sender.Add(9);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), Journal{"recv5 <- 5@1"});
    CloseTraceFile();
    EXPECT_NE(TraceText().find("2 records of type 9 have no receiving table"), std::string::npos);
}

TEST_F(ExchangeTransfer, CancelClosesEverythingAndRestoresTheOptions)
{
    CancelInProgress();
    SendingNet sender(TransferInRecordOrder, {L({5}), L({5})}, mJ);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    EXPECT_EQ(receiver.Transfer(&sender), 1);
    EXPECT_TRUE(Received(mJ).empty());
    EXPECT_EQ(receiver.mConv0Seen, 0);
    EXPECT_EQ(receiver.mUndoLocked, 1);
    EXPECT_EQ(gOptnEdi.Conv0ToSpace, 1);
    EXPECT_EQ(IsUndoLocked(), 0);
    EXPECT_EQ(Count(mJ, "close recv5"), 1);
    EXPECT_EQ(Count(mJ, "close receiver"), 1);
    EXPECT_EQ(Count(mJ, "close sender"), 1);
}

TEST_F(ExchangeTransfer, OpenFailuresCloseWhatWasOpened)
{
    {
        SendingNet sender(TransferInRecordOrder, {L({5})}, mJ);
        sender.mOpenError = 7;
        ReceivingNet receiver(0, mJ);
        EXPECT_EQ(receiver.Transfer(&sender), 7);
        EXPECT_EQ(mJ, (Journal{"open sender", "close sender"}));
    }
    mJ.clear();
    {
        SendingNet sender(TransferInRecordOrder, {L({5})}, mJ);
        ReceivingNet receiver(0, mJ);
        receiver.mOpenError = 8;
        EXPECT_EQ(receiver.Transfer(&sender), 8);
        EXPECT_EQ(mJ, (Journal{"open sender", "open receiver", "close receiver", "close sender"}));
    }
    EXPECT_EQ(gOptnEdi.Conv0ToSpace, 1);
    EXPECT_EQ(IsUndoLocked(), 0);
}

TEST_F(ExchangeTransfer, TableListHoldsAtMost1024Tables)
{
    ReceivingNet receiver(0, mJ);
    for (int i = 0; i < IMEXNET_MAXTABLES; ++i)
        ASSERT_EQ(receiver.AddTable(new RecvTable(short(i + 1), mJ)), 0);
    EXPECT_EQ(receiver.AddTable(new RecvTable(2000, mJ)), -1);
    EXPECT_EQ(receiver.TableCount(), IMEXNET_MAXTABLES);
    EXPECT_EQ(receiver.AddTable(nullptr), -1);
    EXPECT_EQ(receiver.Table(IMEXNET_MAXTABLES), nullptr);
    EXPECT_EQ(receiver.Table(0)->Parent(), &receiver);
}

TEST_F(ExchangeTransfer, DescriptionFlagsAddTheByNameAttributes)
{
    std::array<unsigned char, 3674> desc{};
    desc[2956] = 1;
    desc[2949] = 1; // the high byte of the identifying-fields flag
    CIMEXNetWork net(desc.data(), 0x1000000);
    EXPECT_EQ(net.Attribs(), 0x1000000u | SyncFldsByName | SyncWithoutIdFlds);
    CIMEXNetWork none(nullptr, KeepTableOrder);
    EXPECT_EQ(none.Attribs(), 0u);
    EXPECT_EQ(none.Desc(), nullptr);
    EXPECT_NE(CIMEXNetWork(0).Desc(), nullptr);
}

TEST_F(ExchangeTransfer, BothNetworksKeepingTheirOrderIsRefused)
{
    SendingNet sender(KeepTableOrder, {}, mJ);
    ReceivingNet receiver(KeepTableOrder, mJ);
    EXPECT_EQ(receiver.Transfer(&sender), -1);
    EXPECT_EQ(Count(mJ, "close sender"), 1);
}

TEST_F(ExchangeTransfer, BlockPassTakesTheLinesAfterEachHeader)
{
    SendingNet sender(0, {H({5}), L({}), L({}), H({6}), L({})}, mJ, 2);
    sender.Add(5);
    sender.Add(6);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    receiver.Add(6);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), (Journal{"recv5 <- 5@0", "recv5 <- 5@1", "recv6 <- 6@0"}));
}

TEST_F(ExchangeTransfer, BlockPassHeaderFollowedByHeader)
{
    struct Case {
        int startsWithData;
        Journal received;
    };
    const Case cases[] = {
        {0, {"recv6 <- 6@0"}},
        {1, {"recv5 <- 5@0", "recv5 <- 5@1"}},
    };
    for (const Case& c : cases) {
        mJ.clear();
        SendingNet sender(0, {H({5}), H({6}), L({})}, mJ, 2);
        sender.mBlockStartsWithData = c.startsWithData;
        sender.Add(5);
        sender.Add(6);
        ReceivingNet receiver(0, mJ);
        receiver.Add(5);
        receiver.Add(6);
        EXPECT_EQ(receiver.Transfer(&sender), 0);
        EXPECT_EQ(Received(mJ), c.received) << c.startsWithData;
    }
}

TEST_F(ExchangeTransfer, BlockPassPassesOverCommentHeaders)
{
    SendingNet sender(0, {H({0}), L({}), H({5}), L({})}, mJ, 2);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), Journal{"recv5 <- 5@0"});
}

TEST_F(ExchangeTransfer, BlockPassEndsWithTheCodeOfARefusedRecord)
{
    SendingNet sender(0, {H({5}), L({}), L({}), L({})}, mJ, 2);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    RecvTable* table = receiver.Add(5);
    table->mRefuseAt = 2;
    table->mRefuseCode = 31;
    EXPECT_EQ(receiver.Transfer(&sender), 31);
    EXPECT_EQ(Received(mJ).size(), 2u);
    EXPECT_EQ(Count(mJ, "close recv5"), 1);
}

TEST_F(ExchangeTransfer, BlockPassReaderErrorAndMissingTable)
{
    {
        SendingNet sender(0, {H({5}), L({}), L({})}, mJ, 2);
        sender.mErrorAt = 2;
        sender.mErrorCode = 23;
        sender.Add(5);
        ReceivingNet receiver(0, mJ);
        receiver.Add(5);
        EXPECT_EQ(receiver.Transfer(&sender), 23);
    }
    {
        SendingNet sender(0, {H({9}), L({})}, mJ, 2);
        sender.Add(9);
        ReceivingNet receiver(0, mJ);
        receiver.Add(5);
        EXPECT_EQ(receiver.Transfer(&sender), -1);
    }
}

// Table by table: a sending table outside the network file set that cannot
// open is left out (and logged); the next one still flows.
TEST_F(ExchangeTransfer, TablePassSkipsAnUnopenableTableAndGoesOn)
{
    OpenTraceFile();
    SendingNet sender(KeepTableOrder, {}, mJ, 0, false);
    sender.Add(5)->mOpenError = 7;
    sender.Add(6);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    receiver.Add(6);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), Journal{"recv6 <- all of 6"});
    CloseTraceFile();
    EXPECT_NE(TraceText().find("\"send5\" of type 5 cannot be opened (7)"), std::string::npos);
}

TEST_F(ExchangeTransfer, TablePassPreparesAClosedTableAgain)
{
    struct Case {
        uint32_t receiverAttribs;
        int prepares;
    };
    for (const Case c : {Case{CloseTablesAfterWrite, 2}, Case{0, 1}}) {
        mJ.clear();
        SendingNet sender(KeepTableOrder, {}, mJ, 0, false);
        sender.Add(6);
        sender.Add(6);
        ReceivingNet receiver(c.receiverAttribs, mJ);
        receiver.Add(6);
        EXPECT_EQ(receiver.Transfer(&sender), 0);
        EXPECT_EQ(Count(mJ, "prepare recv6"), c.prepares) << c.receiverAttribs;
        EXPECT_EQ(Count(mJ, "recv6 <- all of 6"), 2);
    }
}

TEST_F(ExchangeTransfer, TablePassInReceiverOrder)
{
    SendingNet sender(0, {}, mJ, 0, false);
    sender.Add(6);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    receiver.Add(7);
    receiver.Add(6);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(Received(mJ), (Journal{"recv5 <- all of 5", "recv6 <- all of 6"}));
}

// A second pass runs after the first whatever it gave, only when the
// receiver asks, and never more than once.
TEST_F(ExchangeTransfer, SecondPassOnRequestOnly)
{
    struct Case {
        int wants;
        int reopenError;
        int errorAt;
        int result;
        int received;
    };
    const Case cases[] = {
        {0, 0, -1, 0, 2},
        {1, 0, -1, 0, 4},
        {1, 0, 1, 23, 2},
        {1, 9, -1, 9, 2},
    };
    for (const Case& c : cases) {
        mJ.clear();
        SendingNet sender(TransferInRecordOrder, {L({5}), L({5})}, mJ);
        sender.Add(5);
        sender.mErrorAt = c.errorAt;
        sender.mErrorCode = 23;
        ReceivingNet receiver(0, mJ);
        receiver.Add(5);
        receiver.mSecondPass = c.wants;
        receiver.mReopenError = c.reopenError;
        EXPECT_EQ(receiver.Transfer(&sender), c.result) << c.wants << c.reopenError << c.errorAt;
        EXPECT_EQ(int(Received(mJ).size()), c.received) << c.wants << c.reopenError << c.errorAt;
        EXPECT_EQ(Count(mJ, "reopen receiver"), c.wants);
        EXPECT_EQ(Count(mJ, "close receiver"), c.wants && !c.reopenError ? 2 : 1);
    }
}

// The overwrite-all answer and the warn-once flag of an earlier transfer
// are cleared before the partners open.
TEST_F(ExchangeTransfer, TransferStartsWithTheOnceAnswersCleared)
{
    IMEXTransferOnce::OverwriteAll = 1;
    IMEXTransferOnce::NotNumberWarned = 1;
    SendingNet sender(TransferInRecordOrder, {L({5})}, mJ);
    sender.Add(5);
    ReceivingNet receiver(0, mJ);
    receiver.Add(5);
    EXPECT_EQ(receiver.Transfer(&sender), 0);
    EXPECT_EQ(receiver.mOnceSeen, 0);
}

// A record of a dependent type in a block of its parent type takes its
// parent from the block's record: parents by the element types (7 under 6,
// 8 under 7), bends in a block of pipes, type 39 in a block of 38.
class BlockParents : public ExchangeTransfer {
protected:
    void SetUp() override
    {
        ExchangeTransfer::SetUp();
        mSavedMngr = gElementMngr;
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        for (int i = 1; i <= 40; ++i)
            mTypes.Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, uint16_t(1000 + i),
                                                          nullptr));
        mTypes.Get(7)->AddParent(6, 1);
        mTypes.Get(8)->AddParent(7, 1);
        gElementMngr = &mTypes;
    }
    void TearDown() override
    {
        gElementMngr = mSavedMngr;
        ExchangeTransfer::TearDown();
    }
    // One block of the given types with two record lines.
    Journal Parents(std::vector<short> Types, int ParentError = 0)
    {
        mJ.clear();
        SendingNet sender(0, {H(Types), L({}), L({})}, mJ, 2);
        ReceivingNet receiver(0, mJ);
        for (short t : Types) {
            sender.Add(t);
            receiver.Add(t)->mParentError = ParentError;
        }
        mResult = receiver.Transfer(&sender);
        return Entries(mJ, " parent ");
    }

    CElementMngr mTypes;
    CElementMngr* mSavedMngr = nullptr;
    int mResult = 0;
};

TEST_F(BlockParents, DependentRecordsTakeTheBlocksRecordAsParent)
{
    struct Case {
        std::vector<short> types;
        Journal parents;
    };
    const Case cases[] = {
        {{6, 8}, {"recv8 parent 6/0", "recv8 parent 6/0"}},
        {{7, 5}, {}},
        {{2, 10}, {"recv10 parent 2/0", "recv10 parent 2/0"}},
        {{38, 39}, {"recv39 parent 38/0", "recv39 parent 38/0"}},
        {{10, 2}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parents(c.types), c.parents) << c.types.front() << "," << c.types.back();
        EXPECT_EQ(mResult, 0);
    }
}

TEST_F(BlockParents, AParentThatCannotBeFilledEndsThePass)
{
    EXPECT_EQ(Parents({2, 10}, 17), Journal{"recv10 parent 2/0"});
    EXPECT_EQ(mResult, 17);
    EXPECT_EQ(Count(mJ, "close receiver"), 1);
}

TEST_F(ExchangeTransfer, ImportPathFileHoldsThePathAlone)
{
    WriteImportPath("/data/in/net.csv");
    EXPECT_EQ(zlxtest::ScratchDir::read(Temp("IMPORTPATH.TXT")), "/data/in/net.csv");
}

} // namespace
