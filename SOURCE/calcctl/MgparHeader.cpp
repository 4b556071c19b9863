// The header of the solver's parameter file. The header is a fixed-column
// text line; columns are counted from 1.
#include "SOURCE/calcctl/MgparHeader.h"

#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr std::size_t kHeaderSize = 96;

// Columns From..To (1-based, inclusive) of the header without trailing blanks.
std::string Columns(const std::string& header, std::size_t from, std::size_t to)
{
    if (header.size() < from)
        return {};
    std::string text = header.substr(from - 1, std::min(to, header.size()) - from + 1);
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

} // namespace

int ReadMgparHeader(std::string& Name, std::string& Dir, char& Flag, int& Number)
{
    std::error_code ec;
    const auto path = os::FindFileNoCase(std::filesystem::current_path(ec), "mgpar.txt");
    if (ec || !path)
        return -1;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return -1;
    std::string header(kHeaderSize, ' ');
    in.read(header.data(), std::streamsize(header.size()));
    header.resize(std::size_t(in.gcount()));
    Name = Columns(header, 1, 31);
    Dir = Columns(header, 40, 79);
    std::replace(Dir.begin(), Dir.end(), '\\', '/');
    if (!Dir.empty() && Dir.back() != '/')
        Dir += '/';
    Flag = header.size() >= 90 ? header[89] : ' ';
    const std::string digits = Columns(header, 80, 81);
    Number = digits.size() == 2 && std::isdigit((unsigned char)digits[0]) && std::isdigit((unsigned char)digits[1])
                 ? (digits[0] - '0') * 10 + (digits[1] - '0')
                 : 0;
    return 0;
}
