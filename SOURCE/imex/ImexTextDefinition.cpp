// The printed definition of a text configuration: its file-wide settings
// and, before each table's fields, the table's settings.
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexDefLines.h"
#include "SOURCE/imex/ImexTextRecords.h"

#include <cstdio>
#include <optional>
#include <string>

using namespace imextext;

namespace {

constexpr int kConfIndent = 0;
constexpr int kConfWidth = 26;
constexpr int kTableIndent = 4;
constexpr int kTableWidth = 28;

constexpr int kTxtNone = 100;
constexpr int kTxtEmpty = 105;
constexpr int kTxtHeaderLines = 1101;
constexpr int kTxtRowDelim = 1102;
constexpr int kTxtDecimal = 1103;
constexpr int kTxtStringDelim = 1104;
constexpr int kTxtComment = 1105;
constexpr int kTxtFormatNames = 1110;
constexpr int kTxtLinesPerRecord = 1120;
constexpr int kTxtTableHeader = 1121;
constexpr int kTxtRecordCount = 1122;
constexpr int kTxtTag = 1123;
constexpr int kTxtFollows = 1124;
constexpr int kTxtCountFromFile = 1125;
constexpr int kTxtStrictTag = 1126;
constexpr int kTxtNoSection = 1127;
constexpr int kTxtByTitle = 1129;
constexpr int kTxtTitleTag = 1130;
constexpr int kTxtParent = 1131;
constexpr int kTxtFormat = 1134;
constexpr int kTxtSeparator = 1135;
constexpr int kTxtBlank = 1137;
constexpr int kTxtTab = 1138;

std::string SingleQuoted(const std::string& Text, int EmptyText)
{
    return Text.empty() ? GetStr1(EmptyText) : "'" + Text + "'";
}

std::string DelimShown(const std::string& Delim)
{
    if (Delim == "\t")
        return GetStr1(kTxtTab);
    if (Delim == " ")
        return GetStr1(kTxtBlank);
    return SingleQuoted(Delim, kTxtEmpty);
}

} // namespace

int CIMEXTEXTConfig::WriteHeader(std::FILE* File)
{
    const unsigned char* net = NetDesc();
    if (!net)
        return -1;
    const int format = GetI16(net, IMEXNET_TEXTFORMAT_AT);
    const auto line = [File](int label, const std::string& value, bool quoted = false) {
        return ImexWriteDefLine(File, kConfIndent, kConfWidth, label, value, quoted);
    };
    int r = CIMEXConfig::WriteHeader(File);
    r |= line(kTxtFormat, GetStr1(kTxtFormatNames + format), true);
    if (format == IMEXNET_FORMAT_SEPARATED)
        r |= line(kTxtSeparator, GetText(net, IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT), true);
    r |= line(kTxtHeaderLines, std::to_string(GetI16(net, IMEXNET_HEADERLINES_AT)));
    r |= line(kTxtRowDelim, DelimShown(GetText(net, IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT)));
    r |= line(kTxtDecimal, GetText(net, IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT), true);
    r |= line(kTxtStringDelim, SingleQuoted(GetText(net, IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT), kTxtEmpty));
    r |= line(kTxtComment, SingleQuoted(GetText(net, IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT), kTxtNone));
    return r != 0 ? -1 : 0;
}

int CIMEXTEXTTableFlds::WriteFieldsHeader(std::FILE* File)
{
    const unsigned char* rec = TableRec();
    if (!rec)
        return -1;
    const int format = Format();
    const auto line = [File](int label, const std::optional<std::string>& value = std::nullopt, bool quoted = false) {
        return ImexWriteDefLine(File, kTableIndent, kTableWidth, label, value, quoted);
    };
    int r = 0;
    if (format == IMEXNET_FORMAT_TAGGED || format == IMEXNET_FORMAT_HEADED)
        r |= line(kTxtTag, GetText(rec, TAB_TAG_AT, TAB_TAG_SIZE), true);
    if (GetI16(rec, TAB_NO_SECTION_AT))
        r |= line(kTxtNoSection);
    if (GetI16(rec, TAB_FOLLOWS_AT))
        r |= line(kTxtFollows);
    if (GetI16(rec, TAB_COUNT_FROM_FILE_AT)) {
        const unsigned char* pos = rec + TAB_COUNT_POS_AT;
        char at[64];
        std::snprintf(at, sizeof at, "Ln %d: %d-%d", GetI16(pos, FLD_LINE_AT), GetI16(pos, FLD_START_AT),
                      GetI16(pos, FLD_END_AT));
        r |= line(kTxtCountFromFile, at);
    }
    r |= line(kTxtTableHeader, std::to_string(GetI32(rec, TAB_HEADERLINES_AT)));
    r |= line(kTxtLinesPerRecord, std::to_string(GetI16(rec, TAB_LINES_AT)));
    if (format == IMEXNET_FORMAT_COUNTED)
        r |= line(kTxtRecordCount, std::to_string(GetI32(rec, TAB_RECCOUNT_AT)));
    if (rec[TAB_STRICT_TAG_AT])
        r |= line(kTxtStrictTag);
    if (GetI16(rec, TAB_BY_TITLE_AT)) {
        r |= line(kTxtByTitle);
        r |= line(kTxtTitleTag, GetText(rec, TAB_TITLE_TAG_AT, TAB_TAG_SIZE), true);
        if (const int parent = GetI16(rec, TAB_PARENT_AT))
            r |= line(kTxtParent, TypeCaption(parent));
    }
    return r != 0 ? -1 : 0;
}
