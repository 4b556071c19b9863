// The header of the solver's parameter file. The header is a fixed-column
// text line; byte offsets count from 0.
#include "SOURCE/calcctl/MgparHeader.h"

#include "platform/os/Files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace {

constexpr std::size_t kHeaderSize = 96;
// The flag at byte 89 is the last field the header must hold.
constexpr std::size_t kMinHeader = 90;

// Bytes from .. from + count - 1 of the header without trailing blanks.
std::string Field(const std::string& header, std::size_t from, std::size_t count)
{
    std::string text = header.substr(from, count);
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The number in the two bytes: digits with blanks around them; 0 for
// anything else.
int TwoDigitNumber(const std::string& bytes)
{
    int value = 0;
    bool digit = false;
    bool ended = false;
    for (char c : bytes) {
        if (c >= '0' && c <= '9' && !ended) {
            value = value * 10 + (c - '0');
            digit = true;
        } else if (c == ' ') {
            ended = digit;
        } else {
            return 0;
        }
    }
    return value;
}

} // namespace

int ReadMgparHeader(const std::filesystem::path& Folder, std::string& Name, std::string& Dir, char& Flag,
                    int& Number)
{
    const auto path = os::FindFileNoCase(Folder, "mgpar.txt");
    if (!path)
        return -1;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return -1;
    std::string header(kHeaderSize, ' ');
    in.read(header.data(), std::streamsize(header.size()));
    header.resize(std::size_t(in.gcount()));
    if (header.size() < kMinHeader)
        return -1;
    Name = Field(header, 0, 31);
    Dir = Field(header, 39, 40);
    std::replace(Dir.begin(), Dir.end(), '\\', '/');
    if (!Dir.empty() && Dir.back() != '/')
        Dir += '/';
    Flag = header[89];
    Number = TwoDigitNumber(header.substr(79, 2));
    return 0;
}

int ReadMgparHeader(std::string& Name, std::string& Dir, char& Flag, int& Number)
{
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec)
        return -1;
    return ReadMgparHeader(current, Name, Dir, Flag, Number);
}
