// Reading the column block of a MapInfo MIF file's header.
#include "SOURCE/imex/MifColumns.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/imex/ImexFld.h"
#include "SOURCE/imex/ImexOptionRecords.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace {

// The first word of a line and the rest.
std::string FirstWord(const std::string& line, std::string* rest = nullptr)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (rest)
        std::getline(in, *rest);
    return word;
}

} // namespace

int ReadMIFColumns(const std::filesystem::path& Path, std::vector<std::string>& Names)
{
    Names.clear();
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return -1;
    std::string line;
    while (std::getline(in, line)) {
        std::string rest;
        const std::string word = FirstWord(line, &rest);
        if (strcasecmp(word.c_str(), "Data") == 0)
            return -1;
        if (strcasecmp(word.c_str(), "Columns") != 0)
            continue;
        const long count = std::strtol(rest.c_str(), nullptr, 10);
        for (long k = 0; k < count && std::getline(in, line); ++k) {
            std::string name = FirstWord(line);
            if (name.size() > 1 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            Names.push_back(name);
        }
        return long(Names.size()) == count && count > 0 ? 0 : -1;
    }
    return -1;
}

namespace {

std::string MifTrimmed(std::string Text)
{
    std::erase(Text, '\r');
    const size_t from = Text.find_first_not_of(" \t");
    const size_t to = Text.find_last_not_of(" \t");
    return from == std::string::npos ? std::string() : Text.substr(from, to - from + 1);
}

// The rest of a "Delimiter" clause without its quotes.
std::string MifDelimiterOf(const std::string& Rest)
{
    std::string text = Rest;
    std::erase(text, '"');
    return MifTrimmed(text);
}

int MifColumnTyp(const std::string& Type)
{
    return strcasecmp(Type.c_str(), "Integer") == 0 ? IMEXTYPENUM : IMEXTYPESTRING;
}

} // namespace

int ReadMIFColumns(const std::filesystem::path& Path, std::vector<MIFColumn>& Columns, std::string& Delimiter)
{
    Columns.clear();
    Delimiter = "\t";
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return -1;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string rest;
        const std::string word = FirstWord(line, &rest);
        if (strcasecmp(word.c_str(), "Data") == 0)
            return 0;
        if (strcasecmp(word.c_str(), "Delimiter") == 0)
            Delimiter = MifDelimiterOf(rest);
        if (strcasecmp(word.c_str(), "Columns") != 0)
            continue;
        const long count = std::strtol(rest.c_str(), nullptr, 10);
        for (long k = 0; k < count && std::getline(in, line); ++k) {
            ++number;
            const std::string text = MifTrimmed(line);
            const size_t blank = text.find(' ');
            // The file is outside input: a damaged column line is told to
            // the user with the file and the line.
            if (blank == std::string::npos) {
                TraceMsg(0, "%s: line %d: the column \"%s\" has no type\n", Path.c_str(), number, text.c_str());
                BaseMessage("%s: line %d: the column \"%s\" has no type", Path.c_str(), number, text.c_str());
                return -1;
            }
            std::string name = text.substr(0, blank);
            if (name.size() > 1 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            Columns.push_back({name, MifColumnTyp(MifTrimmed(text.substr(blank + 1))), int(k)});
        }
    }
    return -1;
}
