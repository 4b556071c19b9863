// A received result set taken apart: its message lines into the
// calculation log table, the tables it replaces, and the worker jobs that
// read its rows.
#include "SOURCE/calcctl/ReceivedSets.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "platform/os/Files.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr ReplacedTable kReplaced[] = {{47, "EVT"}, {70, "RPN"}, {13, "LAY"}};

// Copies text into the column of that name when the table has it.
void PutColumn(CDbObj& db, const char* column, const std::string& text)
{
    if (const int16_t f = db.FldNo(column))
        db.PutText(f, text.c_str());
}

std::string NormalisedTime(const std::string& text)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s", text.c_str());
    char error[256] = {};
    NormalizeTimeText(buf, sizeof buf, 0, 1, error);
    return buf;
}

// CLIENTTYP and CLIENTNO of the object the ID name names, when it exists.
void CompleteClientRef(CDbObj& db, const std::string& idName)
{
    if (idName.empty())
        return;
    CGraficObjwDB* obj = FindObjByZOLVEXID(idName.c_str());
    if (!obj)
        return;
    if (const int16_t f = db.FldNo("CLIENTTYP"))
        db.PutDouble(f, obj->MngrIndex());
    if (const int16_t f = db.FldNo("CLIENTNO"))
        db.PutDouble(f, obj->ArrNo());
}

struct FldShape {
    char Typ;
    int Len;
    int Dec;
};

bool SameShape(CDbObj& a, int16_t i, CDbObj& b, int16_t j)
{
    const FldShape x{a.FldTyp(i), a.FldLen(i, 0), a.FldDec(i)};
    const FldShape y{b.FldTyp(j), b.FldLen(j, 0), b.FldDec(j)};
    return x.Typ == y.Typ && x.Len == y.Len && x.Dec == y.Dec;
}

bool SameColumns(CDbObj& current, CDbObj& replacement)
{
    if (current.FldCount() != replacement.FldCount())
        return false;
    for (int16_t i = 1; i <= current.FldCount(); ++i) {
        const int16_t j = replacement.FldNo(current.FldName(i));
        if (j == 0 || !SameShape(current, i, replacement, j))
            return false;
    }
    return true;
}

int RefuseReplacement(const fs::path& received, const fs::path& target, const char* why)
{
    TraceMsg(0, "ReadVOSKResultFilesBG: \"%s\" does not replace \"%s\": %s\n", received.c_str(), target.c_str(),
             why);
    return -3;
}

// Opens the table at path read-only: 1 when it opens.
bool OpensAsTable(const fs::path& path)
{
    CDbObj db;
    if (db.Open(path.c_str(), 1) != 0)
        return false;
    db.Close();
    return true;
}

bool IsFlagText(const char* text)
{
    while (*text == ' ')
        ++text;
    const char c = char(std::toupper(static_cast<unsigned char>(*text)));
    return c != 0 && c != 'N' && c != '0';
}

// The record count in the header of the table at path, -1 when it does
// not open.
int32_t StoredRecCount(const std::string& path)
{
    CDbObj db;
    if (db.Open(path.c_str(), 1) != 0)
        return -1;
    const int32_t n = db.RecCount();
    db.Close();
    return n;
}

// The first failure of a reader job since the last reset; the jobs run on
// the pool's threads, the interface thread reads it after the merge.
std::atomic<int> sgReceivedSetResult{0};

} // namespace

void ResetReceivedSetResult()
{
    sgReceivedSetResult.store(0, std::memory_order_release);
}

void NoteReceivedSetFailure(int result)
{
    int expected = 0;
    if (result != 0)
        (void)sgReceivedSetResult.compare_exchange_strong(expected, result, std::memory_order_acq_rel);
}

int ReceivedSetResult()
{
    return sgReceivedSetResult.load(std::memory_order_acquire);
}

std::span<const ReplacedTable> ReplacedTables()
{
    return kReplaced;
}

bool ReadMessageLine(std::FILE* f, std::string& line, size_t maxLen, bool* cut)
{
    line.clear();
    *cut = false;
    int c = std::fgetc(f);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(f)) {
        if (line.size() < maxLen)
            line.push_back(char(c));
        else
            *cut = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return !std::ferror(f);
}

std::array<std::string, 8> SplitMessageLine(std::string_view line)
{
    std::array<std::string, 8> fields;
    size_t i = 0;
    for (size_t at = 0; i < fields.size(); ++i) {
        const size_t semi = line.find(';', at);
        fields[i] = std::string(line.substr(at, semi == std::string_view::npos ? std::string_view::npos : semi - at));
        if (semi == std::string_view::npos)
            break;
        at = semi + 1;
    }
    return fields;
}

int AppendMessageRecord(CDbObj& db, std::string_view line)
{
    std::array<std::string, 8> fields = SplitMessageLine(line);
    for (size_t i = 0; i < 3; ++i)
        fields[i] = NormalisedTime(fields[i]);
    if (db.Append(0, 1) != 0) {
        AssertFailed("! mDB->Append(0, 1)", __FILE__, __LINE__);
        return -5;
    }
    for (size_t i = 0; i < fields.size(); ++i)
        PutColumn(db, kMessageColumns[i], fields[i]);
    CompleteClientRef(db, fields[5]);
    if (db.WriteNewRec() != 0) {
        AssertFailed("! mDB->WriteNewRec()", __FILE__, __LINE__);
        return -6;
    }
    return 0;
}

int ReadMessageFile(const fs::path& path, CDbObj& db)
{
    std::FILE* f = std::fopen(path.c_str(), "rt");
    if (!f)
        return -1;
    int count = 0;
    std::string line;
    bool cut = false;
    while (ReadMessageLine(f, line, kMaxMessageLine, &cut)) {
        if (cut)
            TraceMsg(0, "ReadVOSKResultFilesBG: a message line of \"%s\" was cut to %d bytes\n", path.c_str(),
                     int(kMaxMessageLine));
        if (const int r = AppendMessageRecord(db, line); r != 0) {
            std::fclose(f);
            return r;
        }
        ++count;
    }
    std::fclose(f);
    return count;
}

int ReplacementFits(const fs::path& current, const fs::path& replacement)
{
    CDbObj next;
    if (next.Open(replacement.c_str(), 1) != 0)
        return 0;
    std::error_code ec;
    if (!fs::exists(current, ec)) {
        next.Close();
        return 1;
    }
    CDbObj old;
    if (old.Open(current.c_str(), 1) != 0) {
        next.Close();
        return 1; // a damaged network file is better replaced than kept
    }
    const bool fits = SameColumns(old, next);
    old.Close();
    next.Close();
    return fits ? 1 : 0;
}

int ReplaceTableFile(const fs::path& received, const fs::path& target)
{
    if (!ReplacementFits(target, received))
        return RefuseReplacement(received, target, "its columns do not match or it does not open");
    fs::path staged = target;
    staged += ".NEW";
    if (CopyFileWithProgress(staged.c_str(), received.c_str()) != 0)
        return RefuseReplacement(received, target, "the copy failed");
    std::error_code ec;
    if (!OpensAsTable(staged)) {
        fs::remove(staged, ec);
        return RefuseReplacement(received, target, "the copy does not open");
    }
    fs::rename(staged, target, ec);
    if (ec) {
        fs::remove(staged, ec);
        return RefuseReplacement(received, target, "the rename failed");
    }
    return 0;
}

void KeepProjectActiveBits(const CProjectMap& before, CProjectMap& now)
{
    for (auto& [id, rec] : now.Projects()) {
        const CProjectRec* old = before.FindID(id);
        if (!old)
            continue;
        rec.mFlags = (rec.mFlags & ~PRJ_ACTIVE) | (old->mFlags & PRJ_ACTIVE);
    }
}

std::vector<char> FlaggedObjects(uint16_t ownerType)
{
    std::vector<char> flagged;
    if (!gNetzMngr || ownerType < 1 || ownerType > gNetzMngr->mMaxObj)
        return flagged;
    CKyxObjArr* mngr = gNetzMngr->Obj(ownerType);
    if (!mngr || !mngr->HasOwnTableFile())
        return flagged;
    CDbObj* db = mngr->DB();
    const int16_t f = db->FldNo("SWMMPRINT");
    if (!f)
        return flagged;
    flagged.assign(size_t(mngr->Count()) + 1, 0);
    char text[256];
    for (int32_t i = 1; i <= mngr->Count(); ++i) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(i));
        if (obj && db->ReadRec(obj->RecNo()) >= 0 && IsFlagText(db->GetText(f, text)))
            flagged[size_t(i)] = 1;
    }
    return flagged;
}

CNetworkDBCloneThread::CNetworkDBCloneThread(uint16_t mngr, int copyFlag) : mMngr(mngr), mCopyFlag(copyFlag)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return;
    CKyxObjArr* arr = gNetzMngr->Obj(mngr);
    if (!arr)
        return;
    mName = arr->Name();
    if (arr->HasOwnTableFile()) {
        mTablePath = arr->DB()->Path();
        CopyPrivateTable(arr->DB());
    }
}

CNetworkDBCloneThread::CNetworkDBCloneThread(const CNetworkDBCloneThread& other)
    : CZOLVEXThread(other), mMngr(other.mMngr), mCopyFlag(other.mCopyFlag), mTablePath(other.mTablePath),
      mName(other.mName)
{
    CopyPrivateTable(other.mDB.get());
}

CNetworkDBCloneThread::~CNetworkDBCloneThread() = default;

void CNetworkDBCloneThread::CopyPrivateTable(CVirtualDb* from)
{
    mDB.reset();
    if (!from || !from->HasFile())
        return;
    auto db = std::make_unique<CVirtualDb>(*from);
    if (db->CopyDb(from, mCopyFlag) != 0 || db->ShareWriter(from) != 0) {
        TraceMsg(0, "%s: the table \"%s\" could not be copied for a worker\n", ClassName().c_str(),
                 mTablePath.c_str());
        return;
    }
    mDB = std::move(db);
}

int CNetworkDBCloneThread::CanRun()
{
    return mDB && mDB->HasFile() ? 1 : 0;
}

int CNetworkDBCloneThread::WorkCount()
{
    return mDB && mDB->HasFile() ? int(mDB->RecCount()) : 0;
}

CVOSKResultReaderThread::CVOSKResultReaderThread(uint16_t t, const fs::path& folder, const std::string& prefix)
    : CNetworkDBCloneThread(uint16_t(ArchiveOwnerType(t)), 0), mType(t),
      mPath(os::ResolvePathNoCase(folder / (prefix + ArchiveStem(t) + ".dbf")))
{
    std::error_code ec;
    if (gNetzMngr && t != kArchiveGenType && fs::exists(gNetzMngr->NetFilePath(t), ec))
        mResultPath = gNetzMngr->NetFilePath(t).string();
    if (t != kArchiveGenType)
        mFlagged = FlaggedObjects(uint16_t(ArchiveOwnerType(t)));
}

void CVOSKResultReaderThread::Run()
{
    std::error_code ec;
    if (!fs::exists(mPath, ec))
        return;
    // A network without this table takes no rows of the type; with the
    // table, rows that could not be applied stay in the folder.
    if (!mTablePath.empty()) {
        mResult = ApplyReceivedRows();
        if (mResult != 0) {
            TraceMsg(0, "ReadVOSKResultFilesBG: the rows of \"%s\" were not applied (%d); the file is kept\n",
                     mPath.c_str(), mResult);
            NoteReceivedSetFailure(mResult);
            return;
        }
    }
    TraceMsg(1, "ReadVOSKResultFilesBG: Deleting \"%s\"\n", mPath.c_str());
    fs::remove(mPath, ec);
}

int CVOSKResultReaderThread::ApplyReceivedRows()
{
    if (!mDB || !mDB->HasFile())
        return -4;
    CDbObj arc;
    if (arc.Open(mPath.c_str(), 1) != 0) {
        AssertFailed("! arcDB.Open(Path)", __FILE__, __LINE__);
        return -4;
    }
    CDbObj result;
    const bool hasResult = !mResultPath.empty();
    if (hasResult && result.Open(mResultPath.c_str(), 0) != 0) {
        TraceMsg(0, "ReadVOSKResultFilesBG: the result table \"%s\" does not open\n", mResultPath.c_str());
        return -4;
    }
    int r = ApplyResultRows(mType, mDB.get(), &arc, nullptr, &mFlagged, hasResult ? &result : nullptr);
    if (hasResult && r == 0 && result.Flush() < 0)
        r = -6;
    if (hasResult)
        result.Close();
    arc.Close();
    if (mDB->Flush() < 0 && r == 0)
        r = -7;
    return r;
}

CVOSKMessageReaderThread::CVOSKMessageReaderThread(const fs::path& folder)
    : CNetworkDBCloneThread(kBerLogType, 1), mPath(os::ResolvePathNoCase(folder / kVOSKMessagesFile))
{
}

void CVOSKMessageReaderThread::Run()
{
    std::error_code ec;
    if (!fs::exists(mPath, ec))
        return;
    if (!mDB || !mDB->HasFile()) {
        AssertFailed("mDB->HasFile()", __FILE__, __LINE__);
        mResult = -4;
        NoteReceivedSetFailure(mResult);
        return;
    }
    // A file that did not open, or whose lines could not all be written,
    // stays for the next set rather than losing its messages.
    int n = ReadMessageFile(mPath, *mDB);
    // Closing writes the header that counts the appended records; the
    // interface thread re-opens the table from it, so it is read back.
    const int32_t expected = mDB->RecCount();
    mDB->Close();
    if (n >= 0 && StoredRecCount(mTablePath) != expected)
        n = -6;
    mResult = n < 0 ? n : 0;
    if (n < 0) {
        NoteReceivedSetFailure(n);
        TraceMsg(0, "ReadVOSKResultFilesBG: \"%s\" was not read completely (%d) and is kept\n", mPath.c_str(), n);
        return;
    }
    TraceMsg(1, "ReadVOSKResultFilesBG: Deleting \"%s\"\n", mPath.c_str());
    fs::remove(mPath, ec);
}
