// Sub-tables of a text file: records of a dependent element type that
// follow the record of their parent type. Reading gathers them into the
// parent's record; when the parent's record has been transferred they are
// cut out of it again, each handed to the internal side and tied to the
// parent there.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <strings.h>

namespace {

using namespace imextext;

bool TxtSubBlank(std::string_view s)
{
    return s.find_first_not_of(" .\t\r\n") == std::string_view::npos;
}

std::string_view TxtSubLTrim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// The start of the line after the one that holds At, or npos.
size_t TxtSubNextLine(const std::string& Rec, size_t At)
{
    const size_t nl = Rec.find('\n', At);
    return nl == std::string::npos ? nl : nl + 1;
}

} // namespace

int CTEXTTable::IsSubTable() const
{
    return GetI16(mRec.data(), TAB_PARENT_AT) != 0;
}

std::vector<CTEXTTable*> CTEXTTable::SubTablesAfter() const
{
    std::vector<CTEXTTable*> subs;
    CTEXTNetWork* net = TextNet();
    if (!net || !gElementMngr || !gElementMngr->HasDesc(Typ()))
        return subs;
    const char* own = GetElementDesc(Typ())->IDTag();
    bool after = false;
    for (int i = 0; i < net->TableCount(); ++i) {
        auto* t = dynamic_cast<CTEXTTable*>(net->Table(i));
        if (t == this) {
            after = true;
        } else if (after && t && t->IsSubTable() &&
                   !strcasecmp(GetText(t->Rec(), TAB_PARENT_IDTAG_AT, TAB_IDTAG_SIZE).c_str(), own)) {
            subs.push_back(t);
        }
    }
    return subs;
}

// After a parent record has been completed: every following non-blank
// line that a sub-table claims completes that sub-table's record, which
// joins the parent's record. The first line none claims is left for the
// next record.
int CTEXTTable::CollectSubRecords()
{
    const std::vector<CTEXTTable*> subs = SubTablesAfter();
    if (subs.empty())
        return 0;
    CTEXTNetWork* net = TextNet();
    std::string combined = net->Buff();
    std::string line;
    for (;;) {
        const long at = std::ftell(net->File());
        const int lineNo = net->LineNo();
        int rc = 0;
        while ((rc = net->ReadLine(line)) == 0 && TxtSubBlank(line)) {
        }
        if (rc == IMEX_END_OF_DATA)
            break;
        if (rc) {
            net->Buff() = combined;
            return rc;
        }
        net->Buff() = line;
        CTEXTTable* claimed = nullptr;
        for (CTEXTTable* sub : subs) {
            const int got = sub->OpensRecord(1, 0);
            if (got < 0) {
                net->Buff() = combined;
                return -got;
            }
            if (got) {
                claimed = sub;
                break;
            }
        }
        if (!claimed) {
            net->SeekTo(at, lineNo);
            break;
        }
        if (combined.size() + 1 + net->Buff().size() >= size_t(MAXDATALENGTH)) {
            TraceMsg(0, "Assertion failed: strlen(realBuff) + strlen(Buff()) < MAXDATALENGTH\n");
            net->Buff() = combined;
            return IMEX_RECORD_TOO_LONG;
        }
        combined += '\n';
        combined += net->Buff();
    }
    net->Buff() = combined;
    return 0;
}

// The next record of this sub-table in Rec from From on, as the range
// [Begin, End) of the lines it takes; false when none is complete.
bool CTEXTTable::FindSubRecord(const std::string& Rec, size_t From, int WholeLine, size_t& Begin,
                               size_t& End) const
{
    const std::string tag = StartTag();
    const std::string end = EndTag();
    for (size_t at = From; at != std::string::npos && at < Rec.size(); at = TxtSubNextLine(Rec, at)) {
        const std::string_view line = TxtSubLTrim(std::string_view(Rec).substr(at, Rec.find('\n', at) - at));
        if (!(WholeLine ? line.starts_with(tag) : line.find(tag) != std::string_view::npos))
            continue;
        size_t stop = TxtSubNextLine(Rec, at);
        if (HasKeywordFlds()) {
            while (stop != std::string::npos && !(!end.empty() && TxtSubLTrim(std::string_view(Rec).substr(stop)).starts_with(end)))
                stop = TxtSubNextLine(Rec, stop);
            if (stop == std::string::npos)
                continue;
            // The end-tag line closes the record and leaves with it.
            stop = TxtSubNextLine(Rec, stop);
        } else {
            for (int n = 1; n < std::max(LinesPerRecord(), 1) && stop != std::string::npos; ++n)
                stop = TxtSubNextLine(Rec, stop);
        }
        Begin = at;
        End = stop == std::string::npos ? Rec.size() : stop;
        return true;
    }
    return false;
}

// Cuts the records of the sub-tables out of Rec (the parent's record with
// its sub-records): each one is transferred to the internal side and tied
// to its parent there; its own sub-records go first. Rec keeps the
// parent's own lines.
int CTEXTTable::SplitSubRecords(std::string& Rec, CIMEXTable* Receiver)
{
    CTEXTNetWork* net = TextNet();
    CIMEXNetWork* internal = Receiver ? Receiver->Parent() : nullptr;
    if (!net || !internal)
        return 0;
    for (CTEXTTable* sub : SubTablesAfter()) {
        size_t begin = 0;
        size_t end = 0;
        while (sub->FindSubRecord(Rec, 0, WholeLineTag(), begin, end)) {
            std::string part = Rec.substr(begin, end - begin);
            Rec.erase(begin, end - begin);
            if (!part.empty() && part.back() == '\n')
                part.pop_back();
            if (!Rec.empty() && Rec.back() == '\n' && begin == Rec.size())
                Rec.pop_back();
            if (int rc = sub->SplitSubRecords(part, Receiver))
                return rc;
            if (int rc = sub->TransferSubRecord(part, internal, Typ()))
                return rc;
        }
    }
    return 0;
}

int CTEXTTable::TransferSubRecord(const std::string& Part, CIMEXNetWork* Internal, short ParentTyp)
{
    CTEXTNetWork* net = TextNet();
    if (Part.size() >= size_t(MAXDATALENGTH)) {
        TraceMsg(0, "Assertion failed: strlen(Buff()) < MAXDATALENGTH\n");
        return -1;
    }
    net->Buff() = Part;
    const std::string delim = net->RowDelimiter();
    const std::string first = Part.substr(0, Part.find('\n'));
    net->SetDelimCount(delim.empty() ? 0 : CountOccurrences(first.c_str(), delim.c_str()));
    int line = net->LineNo();
    if (int rc = Internal->TransferTable(this, &line))
        return rc;
    if (Internal->IsRecSkippedFlag())
        return 0;
    CIMEXTable* own = Internal->GetTable(Typ());
    if (!own)
        return 0;
    if (!dynamic_cast<CZLIMEXTable*>(own)) {
        TraceMsg(0, "Assertion failed: zlim\n");
        return -1;
    }
    return own->SetParentRef(ParentTyp, 0);
}

int CTEXTTable::SenderRecDone(int* /*Pos*/, CIMEXTable* Receiver, int* RecvPos)
{
    CTEXTNetWork* net = TextNet();
    if (!Receiver || !net || !HasKeywordFlds())
        return 0;
    std::string own = net->Buff();
    int rc = SplitSubRecords(own, Receiver);
    net->Buff() = own;
    if (!rc && RecvPos)
        rc = TakeCoordinateLines(own, Receiver, RecvPos);
    return rc;
}
