// The exchange network's tables, description and the frame of a transfer:
// opening both sides, choosing and running the pass, the optional second
// pass, and closing everything again on every way out.
#include "SOURCE/imex/ImexNetWork.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/shell/OptionVars.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace {

constexpr int kTxtOpening = 2472;
constexpr int kTxtClosing = 2473;
constexpr int kTxtSecondPass = 3534;

// Restores the zero-as-empty option of the editor on every way out.
class CConv0Off {
public:
    CConv0Off() : mSaved(gOptnEdi.Conv0ToSpace) { gOptnEdi.Conv0ToSpace = 0; }
    ~CConv0Off() { gOptnEdi.Conv0ToSpace = mSaved; }
    CConv0Off(const CConv0Off&) = delete;
    CConv0Off& operator=(const CConv0Off&) = delete;

private:
    int32_t mSaved;
};

} // namespace

int IMEXTransferOnce::OverwriteAll = 0;
int IMEXTransferOnce::NotNumberWarned = 0;

CIMEXNetWork::CIMEXNetWork(uint32_t Attribs)
    : mDesc(std::make_unique<std::array<unsigned char, IMEXCONF_REC_SIZE>>()), mAttribs(Attribs)
{
    mDesc->fill(0);
}

CIMEXNetWork::CIMEXNetWork(const unsigned char* Desc, uint32_t Attribs)
{
    ZLX_ASSERT(Desc);
    if (!Desc)
        return;
    mDesc = std::make_unique<std::array<unsigned char, IMEXCONF_REC_SIZE>>();
    std::copy(Desc, Desc + IMEXCONF_REC_SIZE, mDesc->begin());
    mAttribs = Attribs;
    if (imexrec::GetI16(Desc, IMEXNET_SYNCBYNAME_AT) != 0)
        mAttribs |= SyncFldsByName;
    if (imexrec::GetI16(Desc, IMEXNET_WITHOUTIDS_AT) != 0)
        mAttribs |= SyncWithoutIdFlds;
}

// The tables go first (their destructors may still ask their parent), then
// the description.
CIMEXNetWork::~CIMEXNetWork()
{
    mTables.clear();
    mDesc.reset();
}

int CIMEXNetWork::NextTableOfLine(CIMEXTable** /*Out*/, int* /*Line*/, CIMEXTable* /*After*/)
{
    return 0;
}

CIMEXTable* CIMEXNetWork::GetTable(short Typ, int* Index)
{
    for (int i = 0; i < mTableCount; ++i) {
        if (mTables[size_t(i)]->Typ() == Typ) {
            if (Index)
                *Index = i;
            return mTables[size_t(i)].get();
        }
    }
    return nullptr;
}

CIMEXTable* CIMEXNetWork::Table(int i)
{
    ZLX_ASSERT(i >= 0);
    ZLX_ASSERT(i < mTableCount);
    if (i < 0 || i >= mTableCount)
        return nullptr;
    return mTables[size_t(i)].get();
}

// The table list holds at most 1024 tables; a further one is refused as an
// internal error and deleted, so that nothing leaks.
int CIMEXNetWork::AddTable(CIMEXTable* Table)
{
    std::unique_ptr<CIMEXTable> owned(Table);
    ZLX_ASSERT(Table);
    if (!Table)
        return -1;
    ZLX_ASSERT(mTableCount < IMEXNET_MAXTABLES);
    if (mTableCount >= IMEXNET_MAXTABLES)
        return -1;
    Table->SetParent(this);
    mTables.push_back(std::move(owned));
    ++mTableCount;
    return 0;
}

void CIMEXNetWork::RemoveTable(int i)
{
    if (i < 0 || i >= mTableCount)
        return;
    mTables.erase(mTables.begin() + i);
    --mTableCount;
}

int CIMEXNetWork::CloseTables()
{
    for (auto& table : mTables) {
        if (table->IsOpen()) {
            table->Close();
            table->SetOpen(0);
        }
    }
    return mTableCount;
}

int CIMEXNetWork::CloseTablesChecked()
{
    int result = 0;
    for (auto& table : mTables) {
        if (table->IsOpen()) {
            const int rc = table->Close();
            table->SetOpen(0);
            if (result == 0)
                result = rc;
        }
    }
    return result;
}

int CIMEXNetWork::OpenForTransfer(int ReadOnly)
{
    BaseStatusProgress(1, 0, 0, 0, GetStr1(kTxtOpening), FileName());
    if (int rc = Open(ReadOnly))
        return rc;
    if (int rc = CheckAfterOpen())
        return rc;
    return ReadOnly ? BeginRead() : BeginWrite();
}

int CIMEXNetWork::Reopen(int ReadOnly)
{
    ZLX_ASSERT(ReadOnly);
    if (!ReadOnly)
        return -1;
    CloseTables();
    Close();
    mNewRecCount = 0;
    mChangedRecCount = 0;
    return OpenForTransfer(ReadOnly);
}

int (CIMEXNetWork::*CIMEXNetWork::ChoosePass() const)()
{
    if (mOther->Attribs() & TransferInRecordOrder)
        return &CIMEXNetWork::TransferByRecordOrder;
    const unsigned char* desc = mOther->Desc();
    if (desc && imexdesc::TextLayout(desc) == IMEXNET_FORMAT_HEADED)
        return &CIMEXNetWork::TransferByLineBlocks;
    return &CIMEXNetWork::TransferByTables;
}

// The receiving network may ask for a second pass once the first one ended,
// whatever its result; there are never more than two.
int CIMEXNetWork::RunSecondPass(int (CIMEXNetWork::*Pass)())
{
    BaseStatusProgress(1, 0, 0, 0, "%s", GetStr1(kTxtSecondPass));
    if (int rc = Reopen(0))
        return rc;
    if (int rc = mOther->Reopen(1))
        return rc;
    BaseStatusResetPos();
    return (this->*Pass)();
}

int CIMEXNetWork::RunPass(int (CIMEXNetWork::*Pass)())
{
    int result = (this->*Pass)();
    if (WantsSecondPass())
        result = RunSecondPass(Pass);
    return result;
}

int CIMEXNetWork::Transfer(CIMEXNetWork* Sender)
{
    CUndoLock undoLock;
    CConv0Off conv0Off;
    IMEXTransferOnce::Clear();
    mUnpaired.clear();
    mOther = Sender;
    Sender->mOther = this;
    if (int rc = Sender->OpenForTransfer(1)) {
        Sender->Close();
        return rc;
    }
    if (int rc = OpenForTransfer(0)) {
        Close();
        Sender->Close();
        return rc;
    }
    int result = RunPass(ChoosePass());
    LogUnpaired();
    BaseStatusProgress(1, 0, 0, 0, "%s", GetStr1(kTxtClosing));
    if (result != 0)
        DropOutput();
    // What the receiving side writes at its close (closing blocks, the
    // file itself) decides the result as much as the records do.
    const int tablesClosed = CloseTablesChecked();
    if (result == 0 && tablesClosed != 0)
        DropOutput();
    Sender->CloseTables();
    const int netClosed = Close();
    Sender->Close();
    if (result == 0)
        result = tablesClosed ? tablesClosed : netClosed;
    return result;
}

void CIMEXNetWork::NoteUnpaired(short Typ)
{
    ++mUnpaired[Typ];
}

// Sending records without a receiving table are passed over; the log names
// how many of each type were left out, so that nothing goes missing unseen.
void CIMEXNetWork::LogUnpaired()
{
    for (const auto& [typ, count] : mUnpaired)
        LogNote("%ld records of type %d have no receiving table and were passed over", count, int(typ));
}

// A sending table outside the network file set that cannot be opened is left
// out and the transfer goes on; the log says so.
void CIMEXNetWork::LogSkippedTable(const CIMEXTable* Table, int Code)
{
    LogNote("the sending table \"%s\" of type %d cannot be opened (%d) and is left out", Table->Name().c_str(),
            int(Table->Typ()), Code);
}

// A note of the transfer into the trace file and the run's protocol.
void CIMEXNetWork::LogNote(const char* Format, ...)
{
    char text[768];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(text, sizeof text, Format, args);
    va_end(args);
    TraceMsg(0, "Transfer: %s\n", text);
    if (gRunProtocol)
        gRunProtocol->Printf(LOG_MAIN, "%s\n", text);
}

void WriteImportPath(const char* Path)
{
    char file[1024];
    BuildPath("IMPORTPATH.TXT", gApplSetup.TEMPDir, file, sizeof file);
    FILE* out = std::fopen(file, "wb");
    if (!out)
        return;
    std::fputs(Path ? Path : "", out);
    std::fclose(out);
}
