// Reading the column block of a MapInfo MIF file's header.
#include "SOURCE/imex/MifColumns.h"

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
