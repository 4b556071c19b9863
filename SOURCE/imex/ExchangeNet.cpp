// The text network's field lists and the export-column query, and the
// identifiers written with "$" for blanks and commas.
#include "SOURCE/imex/ExchangeNet.h"


#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

bool SameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// The fields of a line split at the delimiter (field 1 is the record tag).
std::vector<std::string> SplitFields(const std::string& line, char delimiter)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, delimiter);)
        fields.push_back(Trimmed(f));
    return fields;
}

} // namespace

void CTEXTTable::AddListedFld(std::string_view Name)
{
    if (!ExportsFld(std::string(Name).c_str()))
        mListedFlds.emplace_back(Name);
}

int CTEXTTable::ExportsFld(const char* Name) const
{
    if (!Name)
        return 0;
    return std::any_of(mListedFlds.begin(), mListedFlds.end(),
                       [&](const std::string& f) { return SameNoCase(f, Name); })
               ? 1
               : 0;
}

CTEXTTable& CTEXTNetWork::ListTableFor(std::string_view Tag)
{
    for (auto& t : mListTables)
        if (SameNoCase(t->Tag(), Tag))
            return *t;
    return *mListTables.emplace_back(std::make_unique<CTEXTTable>(std::string(Tag)));
}

const CTEXTTable* CTEXTNetWork::FindTable(std::string_view Tag) const
{
    for (const auto& t : mListTables)
        if (SameNoCase(t->Tag(), Tag))
            return t.get();
    return nullptr;
}

void CTEXTNetWork::ReadFieldLine(const std::string& Line)
{
    const std::string line = Line.substr(std::min(Line.find_first_not_of(" \t"), Line.size()));
    if (line.size() < 3)
        return;
    const std::string tag = line.substr(0, 3);
    if (SameNoCase(tag, "TTR")) {
        std::string rest = line.substr(3);
        rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   rest.end());
        mListDelimiter = rest.empty() ? 0 : rest[0];
        return;
    }
    if (!SameNoCase(tag, "FEL"))
        return;
    std::string table;
    std::string name;
    if (mListDelimiter) {
        // Counted from the record tag as the SDF header counts them: the
        // tag block, the table's tag, the column name.
        const std::vector<std::string> f = SplitFields(line, mListDelimiter);
        if (f.size() < 4)
            return;
        table = f[2];
        name = f[3];
    } else {
        if (line.size() < 13)
            return;
        table = Trimmed(line.substr(10, 3));
        name = Trimmed(line.substr(13, 10));
    }
    if (table.empty() || name.empty() || name[0] == '!' || name.rfind("SCN ", 0) == 0)
        return;
    ListTableFor(table).AddListedFld(name);
}

int CTEXTNetWork::ReadFieldList(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    if (!in)
        return -1;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ReadFieldLine(line);
    }
    return 0;
}

void ReplaceBlanksInID(std::string& Text)
{
    std::replace_if(Text.begin(), Text.end(), [](char c) { return c == ' ' || c == ','; }, '$');
}

void RestoreBlanksInID(std::string& Text)
{
    std::replace(Text.begin(), Text.end(), '$', ' ');
}
