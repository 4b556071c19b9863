// One element type inside a text file: opening it (header lines, a header
// line of its own, the separator before it or a file of its own), reading
// and writing its records in the network's line buffer.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace {

using namespace imextext;

constexpr int kTxtCommentLine = 3408;
constexpr int kLogCommentKind = 0x20000;

bool TxtTabBlank(std::string_view s)
{
    return s.find_first_not_of(" .\t\r\n") == std::string_view::npos;
}

std::string TxtTabLTrim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

bool TxtTabStartsNoCase(std::string_view Line, std::string_view Prefix)
{
    return Line.size() >= Prefix.size() && strncasecmp(Line.data(), Prefix.data(), Prefix.size()) == 0;
}

std::string TxtTabFirstLine(const std::string& Buff)
{
    return Buff.substr(0, std::min(Buff.find('\n'), Buff.size()));
}

} // namespace

CTEXTTable::CTEXTTable(const unsigned char* TableRec)
    : CIMEXTable(short(GetI16(TableRec, TAB_TYP_AT)), TypeCaption(GetI16(TableRec, TAB_TYP_AT)).c_str(),
                 GetI16(TableRec, TAB_TYP_AT) ? 0 : DummyTable)
{
    std::memcpy(mRec.data(), TableRec, mRec.size());
}

CTEXTTable::CTEXTTable(short Typ, const char* Name, uint32_t Attribs) : CIMEXTable(Typ, Name, Attribs) {}

CTEXTTable::CTEXTTable(std::string Tag) : CIMEXTable(0, Tag.c_str(), DummyTable), mTag(std::move(Tag)) {}

CTEXTNetWork* CTEXTTable::TextNet() const
{
    return dynamic_cast<CTEXTNetWork*>(Parent());
}

std::string CTEXTTable::StartTag() const
{
    return GetText(mRec.data(), TAB_TAG_AT, TAB_TAG_SIZE);
}

void CTEXTTable::SetStartTag(std::string_view Tag)
{
    imextext::PutText(mRec.data(), TAB_TAG_AT, TAB_TAG_SIZE, Tag);
}

// The end tag of keyword records: the title tag of the table record.
std::string CTEXTTable::EndTag() const
{
    return GetText(mRec.data(), TAB_TITLE_TAG_AT, TAB_TAG_SIZE);
}

int CTEXTTable::LinesPerRecord() const
{
    return GetI16(mRec.data(), TAB_LINES_AT);
}

unsigned char* CTEXTTable::TableOptns()
{
    return mRec.data() + TAB_OPTIONS_AT;
}

const unsigned char* CTEXTTable::CountFldDef() const
{
    return GetI16(mRec.data(), TAB_COUNT_FROM_FILE_AT) ? mRec.data() + TAB_COUNT_POS_AT : nullptr;
}

int CTEXTTable::Open(int ReadOnly, CIMEXTable* Partner)
{
    CTEXTNetWork* net = TextNet();
    if (!net)
        return -1;
    if (net->Attribs() & UseSeperateFiles)
        if (int rc = OpenOwnFile(ReadOnly, Partner))
            return rc;
    if (!net->File())
        return 0;
    const int layout = net->TextLayout();
    if (ReadOnly && layout == IMEXNET_FORMAT_COUNTED && !GetI16(mRec.data(), TAB_FOLLOWS_AT)) {
        net->Rewind();
        std::string line;
        for (int i = 0; i < GetI32(mRec.data(), TAB_HEADERLINES_AT); ++i) {
            const int rc = net->ReadLine(line);
            if (rc == IMEX_END_OF_DATA)
                return IMEX_HEADER_MISSING;
            if (rc)
                return rc;
        }
    }
    if (!ReadOnly)
        return WriteLayoutHeader(Partner);
    return 0;
}

// The header line of a block (layout 2) and the separator before every
// table but the first (layout 3).
int CTEXTTable::WriteLayoutHeader(CIMEXTable* Partner)
{
    CTEXTNetWork* net = TextNet();
    const int first = net->NoteTableWritten() == 0;
    std::string text;
    if (net->TextLayout() == IMEXNET_FORMAT_HEADED) {
        text = StartTag();
        for (size_t at; (at = text.find("$RecCount")) != std::string::npos;)
            text.replace(at, 9, std::to_string(Partner ? Partner->RecCountOf() : 0));
        for (size_t at; (at = text.find("\\n")) != std::string::npos;)
            text.replace(at, 2, "\n");
    } else if (net->TextLayout() == IMEXNET_FORMAT_SEPARATED && !first) {
        text = net->SeparatorLine();
    } else {
        return 0;
    }
    if (std::fprintf(net->File(), "%s\n", text.c_str()) < 0)
        return -1;
    return 0;
}

// The table's own file: beside the network's file, named after it and
// the element type, or the file of the table record.
int CTEXTTable::OpenOwnFile(int ReadOnly, CIMEXTable* /*Partner*/)
{
    CTEXTNetWork* net = TextNet();
    namespace fs = std::filesystem;
    fs::path path;
    if (net->Attribs() & UseNetWorkBaseName) {
        const fs::path base = fs::path(net->Dir()) / net->FileName();
        std::string ext = base.extension().string();
        const char* tag = gElementMngr && gElementMngr->HasDesc(Typ()) ? GetElementDesc(Typ())->IDTag() : "";
        path = base.parent_path() / (base.stem().string() + "_" + tag + (ext.empty() ? ".TXT" : ext));
    } else {
        const std::string file = GetText(mRec.data(), TAB_FILE_AT, TAB_FILE_SIZE);
        if (file.empty()) {
            TraceMsg(0, "CTEXTTable::Open: the table of type %d names no file\n", int(Typ()));
            return -1;
        }
        path = fs::path(file).is_absolute() ? fs::path(file) : fs::path(net->Dir()) / file;
    }
    std::error_code ec;
    if (ReadOnly && !fs::exists(path, ec))
        return -1;
    if (!ReadOnly && AskOverwriteFile(path.c_str(), &IMEXTransferOnce::OverwriteAll, 0) != 1)
        return -1;
    return net->OpenFile(path.string(), ReadOnly);
}

int CTEXTTable::Close()
{
    LogReplacedDelimiters();
    CTEXTNetWork* net = TextNet();
    if (net && (net->Attribs() & UseSeperateFiles))
        return net->CloseFile();
    return 0;
}

// A value that held the single-character delimiter was written with it
// replaced; the log counts such values per field.
void CTEXTTable::LogReplacedDelimiters()
{
    for (int i = 0; i < FldCount(); ++i) {
        auto* fld = dynamic_cast<CTEXTFld*>(Fld(i));
        if (fld && fld->ReplacedDelimiters() > 0)
            CurLogPrintf(LOG_BOTH, "%s: %ld values of the field \"%s\" held the column delimiter, which was written as \"_\"\n",
                         Name().c_str(), fld->ReplacedDelimiters(), fld->FldName());
    }
}

int CTEXTTable::ReadRecordLines()
{
    CTEXTNetWork* net = TextNet();
    const int layout = net->TextLayout();
    const int lines = (layout == IMEXNET_FORMAT_TAGGED || LinesPerRecord() <= 0) ? 1 : LinesPerRecord();
    const std::string prefix = TxtTabLTrim(net->CommentPrefix());
    std::string& buff = net->Buff();
    std::string line;
    for (int got = 0; got < lines;) {
        if (int rc = net->ReadLine(line))
            return rc;
        if (!prefix.empty() && TxtTabStartsNoCase(TxtTabLTrim(line), prefix)) {
            CurLogPrintf(kLogCommentKind, GetStr1(kTxtCommentLine), net->LineNo(), line.c_str());
            continue;
        }
        if (buff.size() + line.size() + 1 >= size_t(MAXDATALENGTH))
            return IMEX_RECORD_TOO_LONG;
        if (got++)
            buff += '\n';
        buff += line;
    }
    return 0;
}

int CTEXTTable::ReadRec(int* /*Pos*/)
{
    CTEXTNetWork* net = TextNet();
    if (!net || !net->File())
        return -1;
    if (int rc = net->TakeSearchError())
        return rc;
    net->Buff().clear();
    net->RememberPos();
    const int rc = ReadRecordLines();
    const std::string delim = net->RowDelimiter();
    net->SetDelimCount(delim.empty() ? 0 : CountOccurrences(TxtTabFirstLine(net->Buff()).c_str(), delim.c_str()));
    return rc;
}

int CTEXTTable::RereadRec()
{
    CTEXTNetWork* net = TextNet();
    return net ? net->ReturnToRememberedPos() : -1;
}

int CTEXTTable::WriteRec(int* /*Pos*/)
{
    CTEXTNetWork* net = TextNet();
    if (!net || !net->File())
        return -1;
    std::string out = net->Buff();
    OemUmlautsToAnsi(out.data());
    if (std::fputs(out.c_str(), net->File()) < 0 || std::fputc('\n', net->File()) == EOF) {
        TraceMsg(0, "CTEXTTable::WriteRec: the record of \"%s\" could not be written\n", Name().c_str());
        return -1;
    }
    return 0;
}

int CTEXTTable::AppendRec(int* /*Pos*/)
{
    CTEXTNetWork* net = TextNet();
    if (!net)
        return -1;
    std::string& buff = net->Buff();
    const int lines = LinesPerRecord();
    const std::string delim = net->RowDelimiter();
    if (!delim.empty()) {
        buff.assign(size_t(std::max(lines - 1, 0)), '\n');
    } else {
        int w = 0;
        for (int i = 0; i < FldCount(); ++i)
            if (auto* f = dynamic_cast<CTEXTFld*>(Fld(i)))
                w = std::max(w, f->EndPos());
        w = std::min(w, MAXDATALENGTH / std::max(lines, 1) - 2);
        buff.clear();
        for (int i = 0; i < std::max(lines, 1); ++i)
            buff += (i ? "\n" : "") + std::string(size_t(std::max(w, 0)), ' ');
    }
    if (net->Attribs() & TransferInRecordOrder) {
        const std::string tag = StartTag();
        std::string first = TxtTabFirstLine(buff);
        const size_t rest = first.size();
        PutLineFieldEx(first, tag.c_str(), 0, int(tag.size()), delim.c_str(), "");
        buff.replace(0, rest, first);
    }
    return 0;
}

int CTEXTTable::RecCount()
{
    CTEXTNetWork* net = TextNet();
    if (!net || net->TextLayout() != IMEXNET_FORMAT_COUNTED)
        return -1;
    return CountFldDef() ? mHeaderRecCount : GetI32(mRec.data(), TAB_RECCOUNT_AT);
}

CIMEXFld* CTEXTTable::NewCandidateFld(int i)
{
    auto* own = dynamic_cast<CTEXTFld*>(Fld(i));
    return own ? new CTEXTFld(*own) : nullptr;
}

CIMEXFld* CTEXTTable::CreateFldLike(CIMEXFld* PartnerFld)
{
    return PartnerFld ? new CTEXTFld(*PartnerFld) : nullptr;
}

int CTEXTTable::IsRecValid(int* /*Pos*/)
{
    CTEXTNetWork* net = TextNet();
    return net && !TxtTabBlank(net->Buff()) ? 1 : 0;
}

std::string CTEXTTable::RecText(int Size)
{
    CTEXTNetWork* net = TextNet();
    std::string text = net ? net->Buff().substr(0, size_t(std::max(Size, 0))) : std::string();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

int CTEXTTable::IsRecEmpty()
{
    const unsigned char* opt = TableOptns();
    if (!GetI16(opt, imexopt::TABOPT_REPEAT_AT))
        return 0;
    const int start = GetI16(opt, imexopt::TABOPT_REPEATSTART_AT);
    for (int i = 0; i < FldCount(); ++i) {
        auto* f = dynamic_cast<CTEXTFld*>(Fld(i));
        if (f && f->StartPos() > start && !f->LiesBeyondLineEnd())
            return 0;
    }
    return 1;
}

int CTEXTTable::AddFld(CIMEXFld* Fld)
{
    auto* text = dynamic_cast<CTEXTFld*>(Fld);
    if (text && (Attribs() & PlacesAddedFlds)) {
        CTEXTNetWork* net = TextNet();
        text->SetStartPos(mColumnCounter);
        if (net && !net->RowDelimiter().empty()) {
            ++mColumnCounter;
        } else {
            text->SetEndPos(mColumnCounter + std::max(text->Width(), 0));
            mColumnCounter += std::max(text->Width(), 0);
        }
    }
    return CIMEXTable::AddFld(Fld);
}
