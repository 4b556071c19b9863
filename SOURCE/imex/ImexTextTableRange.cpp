// How a text table lies in its sample file, as the definition window needs
// it: the settings of the configuration and the table, the tags of the
// other tables, and for counted formats the lines of the tables before it;
// and the record counts read from the file at their count positions.
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "platform/kit/Controls.h"

#include <algorithm>
#include <vector>

using namespace imextext;

namespace {

constexpr int kRecordCount = 208;

// A table of a counted format as its record gives it; the count read from
// the file when the table takes it from there.
ImexCountedTable Counted(const unsigned char* rec)
{
    ImexCountedTable t;
    t.HeaderLines = GetI32(rec, TAB_HEADERLINES_AT);
    t.FollowsPrevious = GetI16(rec, TAB_FOLLOWS_AT) != 0;
    t.RecordCount = GetI32(rec, TAB_RECCOUNT_AT);
    t.LinesPerRecord = std::max(1, GetI16(rec, TAB_LINES_AT));
    return t;
}

} // namespace

ImexDefTable CIMEXTEXTTableFlds::DefTable(int LineCount)
{
    ImexDefTable t;
    CIMEXTEXTConfig* conf = Config();
    const unsigned char* net = conf ? conf->NetDesc() : nullptr;
    const unsigned char* rec = TableRec();
    if (!net || !rec)
        return t;
    t.Format = GetI16(net, IMEXNET_TEXTFORMAT_AT);
    t.RowDelim = GetText(net, IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT);
    t.HeaderLines = std::max(0, int(GetI16(net, IMEXNET_HEADERLINES_AT)));
    t.Tag = GetText(rec, TAB_TAG_AT, TAB_TAG_SIZE);
    t.StrictTag = rec[TAB_STRICT_TAG_AT] != 0;
    t.TableSeparator = GetText(net, IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT);
    t.LinesPerRecord = LinesPerRecord();
    const int own = ParentEntry();
    std::vector<ImexCountedTable> before;
    for (int k = 0; k < conf->Count(); ++k) {
        const auto* other = static_cast<const unsigned char*>(conf->Data(k));
        t.AllTags.push_back(GetText(other, TAB_TAG_AT, TAB_TAG_SIZE));
        if (k < own) {
            before.push_back(Counted(other));
            if (GetI16(other, TAB_NO_SECTION_AT) == 0)
                ++t.SectionsBefore;
        }
    }
    if (t.Format == IMEXNET_FORMAT_COUNTED || t.Format == IMEXNET_FORMAT_FILES) {
        ImexCountedTable self = Counted(rec);
        self.LinesPerRecord = t.LinesPerRecord;
        if (t.Format == IMEXNET_FORMAT_FILES)
            before.clear();
        const auto [first, last] = ImexCountedRange(before, self, t.HeaderLines, LineCount);
        t.CountedFirst = first;
        t.CountedLast = last;
    }
    return t;
}

void CIMEXTEXTTableFlds::ReadCountsFromFile()
{
    CIMEXTEXTConfig* conf = Config();
    if (!conf || !mDefWin)
        return;
    const std::vector<std::string> lines = mDefWin->Lines();
    const std::string delim = conf->Delimited() ? GetText(conf->NetDesc(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT) : "";
    for (int k = 0; k < conf->Count(); ++k) {
        auto* rec = static_cast<unsigned char*>(conf->Data(k));
        if (GetI16(rec, TAB_COUNT_FROM_FILE_AT) == 0)
            continue;
        const unsigned char* pos = rec + TAB_COUNT_POS_AT;
        const long count = ImexReadCount(lines, delim, GetI16(pos, FLD_START_AT), GetI16(pos, FLD_END_AT),
                                         GetI16(pos, FLD_LINE_AT));
        PutI32(rec, TAB_RECCOUNT_AT, int32_t(count));
        if (k == ParentEntry() && mWin != NULL_WIN)
            if (const WINDOW c = xvt_win_get_ctl(mWin, kRecordCount); c != NULL_WIN)
                SetCtlLong(c, count);
    }
}
