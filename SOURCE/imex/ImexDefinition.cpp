// The printed definition of an import/export configuration: its head, and
// per table a framed head with the table's number, element type and
// options, the table's own lines and its fields, each with its options.
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexDefLines.h"
#include "SOURCE/imex/ImexSummaries.h"
#include "SOURCE/imex/ImexTableTypes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtConfiguration = 1100;
constexpr int kTxtElementType = 1128;
constexpr int kTxtTableNo = 1132;
constexpr int kTxtFields = 1133;
constexpr int kTxtTableOptions = 1136;

constexpr int kLineWidth = 78;
constexpr int kTableIndent = 4;
constexpr int kFieldIndent = 8;
constexpr int kLabelWidth = 28;
constexpr size_t kConfNameSize = 32;
constexpr size_t kHeadMax = 512;

} // namespace

int CIMEXConfig::WriteHeader(std::FILE* File)
{
    const unsigned char* conf = Parent() ? static_cast<const unsigned char*>(ParentData()) : nullptr;
    if (!conf)
        return -1;
    std::string name(reinterpret_cast<const char*>(conf), strnlen(reinterpret_cast<const char*>(conf), kConfNameSize));
    OemUmlautsToAnsi(name.data());
    const std::string head = DescribeConfHeader(conf, OwnerKind(), kHeadMax);
    int r = ImexWriteDefRule(File, 0, kLineWidth);
    r |= std::fprintf(File, "== %s \"%s\"\n", GetStr1(kTxtConfiguration), name.c_str()) < 0 ? -1 : 0;
    r |= ImexWriteDefRule(File, 0, kLineWidth);
    r |= std::fprintf(File, "%s\n", head.c_str()) < 0 ? -1 : 0;
    r |= ImexWriteDefRule(File, 0, kLineWidth);
    return r != 0 ? -1 : 0;
}

int CIMEXConfig::WriteDefinition(std::FILE* File)
{
    int r = WriteHeader(File);
    for (int i = 0; i < Count() && r == 0; ++i)
        r = WriteTableDefinition(File, i);
    return r != 0 ? -1 : 0;
}

int CIMEXConfig::WriteTableDefinition(std::FILE* File, int No)
{
    const auto line = [File](int label, const std::string& value) {
        return ImexWriteDefLine(File, kTableIndent, kLabelWidth, label, value);
    };
    const int typ = TableTyp(No);
    int r = ImexWriteDefRule(File, kTableIndent, kLineWidth - kTableIndent);
    r |= line(kTxtTableNo, std::to_string(No + 1));
    r |= line(kTxtElementType, ImexTypeName(typ));
    r |= ImexWriteDefRule(File, kTableIndent, kLineWidth - kTableIndent);
    const std::string options = DescribeSelection(TableOptions(No), typ, true);
    if (options.find_first_not_of(' ') != std::string::npos)
        r |= line(kTxtTableOptions, options);
    auto* fields = dynamic_cast<CIMEXTableDef*>(StructArr(No));
    if (!fields)
        return -1;
    fields->SetParent(this, No);
    r |= fields->WriteFieldsHeader(File);
    r |= ImexWriteDefRule(File, kFieldIndent, kLineWidth - kFieldIndent);
    r |= ImexWriteDefLine(File, kFieldIndent, kLabelWidth, kTxtFields);
    r |= ImexWriteDefRule(File, kFieldIndent, kLineWidth - kFieldIndent);
    for (int x = 0; x < fields->Count() && r == 0; ++x)
        r = fields->WriteField(File, x);
    return r != 0 ? -1 : 0;
}

int CIMEXTableDef::WriteFieldsHeader(std::FILE*)
{
    return 0;
}

int CIMEXTableDef::WriteField(std::FILE* File, int No)
{
    char text[512] = {};
    LineText(text, No);
    int r = std::fprintf(File, "%*s   %2d: %s\n", kFieldIndent, "", No + 1, text) < 0 ? -1 : 0;
    const std::string options = DescribeFldOptions(FldOptions(No), true);
    if (options.find_first_not_of(' ') != std::string::npos)
        r |= std::fprintf(File, "%*s   %s\n", kFieldIndent + 4, "", options.c_str()) < 0 ? -1 : 0;
    return r;
}
