// The text file of an exchange: opening it (after an earlier file of the
// same name vanished in a watch-folder job), the comment block at the top
// of a written file, the lines read with their count, the count header of
// counted tables, and which table the current line belongs to.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "platform/os/Files.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

using namespace imextext;

constexpr int kTxtOpeningFile = 2472;
constexpr long kLineCountStep = 100000;

uint32_t TextNetAttribs(const unsigned char* Desc, uint32_t Attribs)
{
    const int layout = Desc ? imexdesc::TextLayout(Desc) : 0;
    if (layout == IMEXNET_FORMAT_FILES)
        Attribs |= UseSeperateFiles | CloseTablesAfterWrite;
    if (layout == IMEXNET_FORMAT_TAGGED)
        Attribs |= TransferInRecordOrder;
    return Attribs;
}

} // namespace

CTEXTNetWork::CTEXTNetWork(uint32_t Attribs) : CIMEXNetWork(Attribs)
{
    mBuff.reserve(MAXDATALENGTH);
}

CTEXTNetWork::CTEXTNetWork(const unsigned char* Desc, uint32_t Attribs)
    : CIMEXNetWork(Desc, TextNetAttribs(Desc, Attribs))
{
    mBuff.reserve(MAXDATALENGTH);
}

CTEXTNetWork::~CTEXTNetWork()
{
    // A file being written is dropped by mWritten.
    if (mFile && !mWriting)
        std::fclose(mFile);
}

std::string CTEXTNetWork::RowDelimiter() const
{
    return Desc() ? imexdesc::RowDelimiter(Desc()) : std::string();
}

std::string CTEXTNetWork::DecimalSeparator() const
{
    return Desc() ? imexdesc::DecimalSeparator(Desc()) : std::string(".");
}

std::string CTEXTNetWork::StringDelimiter() const
{
    return Desc() ? imexdesc::StringDelimiter(Desc()) : std::string();
}

std::string CTEXTNetWork::SeparatorLine() const
{
    return Desc() ? GetText(Desc(), IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT) : std::string();
}

std::string CTEXTNetWork::CommentPrefix() const
{
    return Desc() ? GetText(Desc(), IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT) : std::string();
}

int CTEXTNetWork::TextLayout() const
{
    return Desc() ? imexdesc::TextLayout(Desc()) : 0;
}

int CTEXTNetWork::CountHeaderLines() const
{
    return Desc() ? GetI16(Desc(), IMEXNET_HEADERLINES_AT) : 0;
}

int CTEXTNetWork::BlockStartsWithData()
{
    return Desc() ? GetI16(Desc(), IMEXNET_FORMAT2_OPTION_AT) : 0;
}

void CTEXTNetWork::SetRowDelimiter(std::string_view Text)
{
    PutText(DescBytes(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, Text);
}

void CTEXTNetWork::SetDecimalSeparator(std::string_view Text)
{
    PutText(DescBytes(), IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, Text);
}

void CTEXTNetWork::SetStringDelimiter(std::string_view Text)
{
    PutText(DescBytes(), IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, Text);
}

void CTEXTNetWork::SetTextLayout(int Layout)
{
    PutI16(DescBytes(), IMEXNET_TEXTFORMAT_AT, Layout);
}

int CTEXTNetWork::OpenFile(const std::string& Path, int ReadOnly)
{
    CloseFile();
    std::string path = Path;
    if (ReadOnly) {
        const std::filesystem::path p(Path);
        if (auto found = os::FindFileNoCase(p.parent_path(), p.filename().string()))
            path = found->string();
    } else if (gImExFromWatchFolder && !WaitFileDoesNotExist(path.c_str())) {
        return IMEX_FILE_STAYS;
    }
    BaseStatusProgress(1, 0, 0, 0, GetStr1(kTxtOpeningFile), path.c_str());
    if (!mWritten)
        mWritten = std::make_unique<os::ReplacingFile>();
    mFile = ReadOnly ? std::fopen(path.c_str(), "r") : mWritten->Open(path);
    if (!mFile) {
        TraceMsg(0, "CTEXTNetWork: \"%s\" cannot be opened\n", path.c_str());
        return IMEX_CANNOT_OPEN;
    }
    mWriting = !ReadOnly;
    mSearchError = 0;
    if (ReadOnly)
        WriteImportPath(path.c_str());
    mBuff.clear();
    mLineNo = 0;
    mSavedPos = -1;
    return 0;
}

int CTEXTNetWork::CloseFile()
{
    if (!mFile)
        return 0;
    if (!mWriting) {
        std::fclose(mFile);
        mFile = nullptr;
        return 0;
    }
    mFile = nullptr;
    if (mDropOutput) {
        // A write that failed on the way is told about with its file.
        const bool failed = std::ferror(mWritten->Stream()) != 0;
        const int err = errno;
        mWritten->Discard();
        if (failed) {
            errno = err;
            ReportExportWriteError(mWritten->Target().c_str());
        }
        return 0;
    }
    if (const int err = mWritten->Finish()) {
        TraceMsg(0, "CTEXTNetWork: the file \"%s\" was not written completely: %s\n", mWritten->Target().c_str(),
                 std::strerror(err));
        errno = err;
        ReportExportWriteError(mWritten->Target().c_str());
        return -1;
    }
    PlaceAtClose(std::move(mWritten));
    return (Attribs() & UseSeperateFiles) ? 0 : PlacePending();
}

void CTEXTNetWork::DropOutput()
{
    mDropOutput = true;
    mPending.clear();
}

// Puts every finished file in place; 0, or -1 after the message naming the
// first that could not be.
int CTEXTNetWork::PlacePending()
{
    int result = 0;
    for (auto& file : mPending) {
        if (result != 0)
            continue;
        if (const int err = file->Place()) {
            errno = err;
            ReportExportWriteError(file->Target().c_str());
            result = -1;
        }
    }
    mPending.clear();
    return result;
}

int CTEXTNetWork::Open(int ReadOnly)
{
    mTablesWritten = 0;
    mDropOutput = false;
    if (Attribs() & UseSeperateFiles)
        return 0;
    const std::string path = (std::filesystem::path(Dir()) / FileName()).string();
    if (int rc = OpenFile(path, ReadOnly))
        return rc;
    if (ReadOnly)
        return CountLines();
    WriteHeaderBlock();
    return 0;
}

int CTEXTNetWork::Close()
{
    const int closed = CloseFile();
    if (closed != 0 || mDropOutput) {
        mPending.clear();
        return closed;
    }
    return PlacePending();
}

int CTEXTNetWork::CountLines()
{
    long lines = 0;
    for (int c; (c = std::fgetc(mFile)) != EOF;)
        if (c == '\n' && ++lines % kLineCountStep == 0)
            BaseStatusProgress(1, 0, 0, 0, "Getting line count");
    long records = 0;
    for (int i = 0; i < TableCount(); ++i)
        if (CIMEXTable* t = Table(i))
            records += std::max(t->RecCount(), 0);
    BaseStatusProgress(1, 0, 0, std::max(lines, records), "%s", "");
    Rewind();
    return 0;
}

void CTEXTNetWork::WriteHeaderBlock()
{
    const std::string prefix = CommentPrefix();
    if (prefix.find_first_not_of(' ') == std::string::npos)
        return;
    char date[256] = {};
    char user[128] = {};
    char computer[128] = {};
    GetLocalDateStr(date);
    const std::time_t now = std::time(nullptr);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
    GetUserAndComputerName(user, computer);
    std::fprintf(mFile, "%s\n", prefix.c_str());
    std::fprintf(mFile, "%s    Created: %s %s\n", prefix.c_str(), date, clock);
    std::fprintf(mFile, "%s    User   : \"%s\" on \"%s\" \n", prefix.c_str(), user, computer);
    if (gNetzMngr && IsNetworkOpen())
        std::fprintf(mFile, "%s    Network: \"%s\"\n", prefix.c_str(), gNetzMngr->NetName());
    std::fprintf(mFile, "%s    ZOLVEX %s (%s)\n", prefix.c_str(), gVersionText, gBuildDateText);
    std::fprintf(mFile, "%s\n", prefix.c_str());
}

void CTEXTNetWork::SeekTo(long At, int LineNo)
{
    if (mFile)
        std::fseek(mFile, At, SEEK_SET);
    mLineNo = LineNo;
}

void CTEXTNetWork::RememberPos()
{
    mSavedPos = mFile ? std::ftell(mFile) : -1;
    mSavedLine = mLineNo;
}

int CTEXTNetWork::ReturnToRememberedPos()
{
    if (!mFile || mSavedPos < 0)
        return -1;
    SeekTo(mSavedPos, mSavedLine);
    return 0;
}

int CTEXTNetWork::ReadLine(std::string& Line)
{
    Line.clear();
    if (!mFile)
        return -1;
    int c = std::fgetc(mFile);
    if (c == EOF)
        return IMEX_END_OF_DATA;
    for (; c != EOF && c != '\n'; c = std::fgetc(mFile)) {
        if (Line.size() + 1 >= size_t(MAXDATALENGTH)) {
            TraceMsg(0, "CTEXTNetWork: line %d is longer than a record can hold\n", mLineNo + 1);
            return IMEX_RECORD_TOO_LONG;
        }
        Line += char(c);
    }
    mLineEndMissing = c == EOF;
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    ++mLineNo;
    return 0;
}

int CTEXTNetWork::BeginTable(int i)
{
    if (!mFile)
        return 0;
    auto* table = dynamic_cast<CTEXTTable*>(i >= 0 && i < TableCount() ? Table(i) : nullptr);
    if (!table) {
        TraceMsg(0, "Assertion failed: myTable = (CTEXTTable*)Table(NewTable)\n");
        return -1;
    }
    // A restarting table reads again from where the remembered position
    // stands; any other table remembers where it begins.
    if (GetI16(table->Rec(), TAB_NO_SECTION_AT) && RememberedPos() >= 0)
        return ReturnToRememberedPos();
    RememberPos();
    return 0;
}

// The counting field of each counted table, as a numeric field of the
// count header's record.
int CTEXTNetWork::CountHeaderTables(std::vector<std::pair<CTEXTTable*, CTEXTFld>>& Out)
{
    for (int i = 0; i < TableCount(); ++i) {
        auto* t = dynamic_cast<CTEXTTable*>(Table(i));
        if (!t || !t->CountFldDef())
            continue;
        std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> def{};
        std::memcpy(def.data(), t->CountFldDef(), 52);
        PutI16(def.data(), FLD_TYP_AT, IMEXTYPENUM);
        PutI16(def.data(), 0, i);
        Out.emplace_back(t, CTEXTFld(def.data(), RowDelimiter().empty() ? 1 : 0));
    }
    return int(Out.size());
}

int CTEXTNetWork::BeginRead()
{
    if ((Attribs() & UseSeperateFiles) || CountHeaderLines() <= 0 || TextLayout() != IMEXNET_FORMAT_COUNTED)
        return 0;
    std::vector<std::pair<CTEXTTable*, CTEXTFld>> counted;
    if (!CountHeaderTables(counted))
        return 0;
    CTEXTTable helper(0, "", DummyTable);
    helper.SetParent(this);
    std::string record;
    std::string line;
    for (int i = 0; i < CountHeaderLines(); ++i) {
        if (int rc = ReadLine(line))
            return rc;
        record += (i ? "\n" : "") + line;
    }
    mBuff = record;
    for (auto& [table, fld] : counted) {
        fld.SetOwnerTable(&helper);
        IMEXValueBlock block;
        if (int rc = fld.Get(nullptr, block, IMEXTYPENUM))
            return rc;
        table->SetHeaderRecCount(int(block.Number));
    }
    return 0;
}

int CTEXTNetWork::BeginWrite()
{
    if ((Attribs() & UseSeperateFiles) || CountHeaderLines() <= 0 || TextLayout() != IMEXNET_FORMAT_COUNTED)
        return 0;
    std::vector<std::pair<CTEXTTable*, CTEXTFld>> counted;
    if (!CountHeaderTables(counted))
        return 0;
    CTEXTTable helper(0, "", DummyTable);
    helper.SetParent(this);
    mBuff.assign(size_t(CountHeaderLines() - 1), '\n');
    for (auto& [table, fld] : counted) {
        CIMEXTable* partner = OtherNet() ? OtherNet()->GetTable(table->Typ()) : nullptr;
        int count = 0;
        if (partner && partner->Open(1, nullptr) == 0) {
            count = partner->RecCountOf();
            partner->Close();
        }
        fld.SetOwnerTable(&helper);
        IMEXValueBlock block;
        block.Flags = IMEXVAL_NUMBER;
        block.Number = count;
        if (int rc = fld.Put(nullptr, block))
            return rc;
    }
    if (std::fprintf(mFile, "%s\n", mBuff.c_str()) < 0)
        return -1;
    return 0;
}

int CTEXTNetWork::NextTableOfLine(CIMEXTable** Out, int* /*Line*/, CIMEXTable* After)
{
    const int layout = TextLayout();
    if (layout == IMEXNET_FORMAT_SEPARATED) {
        const std::string sep = SeparatorLine();
        const auto first = mBuff.find_first_not_of(' ');
        const bool starts = !sep.empty() && first != std::string::npos && mBuff.compare(first, sep.size(), sep) == 0;
        if (Out)
            *Out = nullptr;
        return starts ? 1 : 0;
    }
    if (layout != IMEXNET_FORMAT_TAGGED && layout != IMEXNET_FORMAT_HEADED) {
        if (Out)
            *Out = nullptr;
        return 0;
    }
    int from = 0;
    for (int i = 0; After && i < TableCount(); ++i)
        if (Table(i) == After)
            from = i + 1;
    for (int i = from; i < TableCount(); ++i) {
        auto* t = dynamic_cast<CTEXTTable*>(Table(i));
        const int rc = t ? t->OpensRecord(0, After != nullptr) : 0;
        if (rc < 0) {
            mSearchError = -rc;
            break;
        }
        if (rc == 1) {
            if (Out)
                *Out = t;
            return 1;
        }
    }
    if (Out)
        *Out = nullptr;
    return 0;
}
