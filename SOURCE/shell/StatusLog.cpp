// Status.log: written whole through a temporary file, read back line by
// line with its fields split at '$'.
#include "SOURCE/shell/StatusLog.h"

#include "SOURCE/base/Trace.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

constexpr const char* kFirstLine = "OVERALL RESULT:";

bool ParseLong(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// The fields of a message line: four '$'-closed fields and the rest.
bool ParseEntry(const std::string& line, CExtStatusEntry& entry)
{
    std::string fields[4];
    size_t start = 0;
    for (std::string& field : fields) {
        const size_t end = line.find('$', start);
        if (end == std::string::npos)
            return false;
        field = line.substr(start, end - start);
        start = end + 1;
    }
    long cls = 0, type = 0, pos = 0;
    if (!ParseLong(fields[0], cls) || !ParseLong(fields[1], type) || !ParseLong(fields[2], pos))
        return false;
    entry = {int(cls), int(type), pos, UnescapeStatusField(fields[3])};
    return true;
}

void StripCr(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

} // namespace

std::string EscapeStatusField(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '$': out += "\\d"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string UnescapeStatusField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char next = i + 1 < field.size() ? field[i + 1] : '\0';
        const char* plain = nullptr;
        if (field[i] == '\\') {
            switch (next) {
            case '\\': plain = "\\"; break;
            case 'd': plain = "$"; break;
            case 'r': plain = "\r"; break;
            case 'n': plain = "\n"; break;
            default: break;
            }
        }
        if (plain) {
            out += plain;
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

int WriteStatusLogFile(const std::filesystem::path& path, int maxClass, const std::vector<CExtStatusEntry>& entries)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            TraceMsg(0, "Status log: cannot create \"%s\"\n", temp.string().c_str());
            return -1;
        }
        out << kFirstLine << '\n' << maxClass << '\n';
        for (const CExtStatusEntry& e : entries)
            out << e.Class << '$' << e.LogType << '$' << e.LogPos << '$' << EscapeStatusField(e.Text) << "$\n";
        out.flush();
        if (!out) {
            TraceMsg(0, "Status log: writing \"%s\" failed\n", temp.string().c_str());
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return -1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        TraceMsg(0, "Status log: cannot replace \"%s\": %s\n", path.string().c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return -1;
    }
    return 0;
}

int ReadStatusLogFile(const std::filesystem::path& path, int& maxClass, std::vector<CExtStatusEntry>& entries)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    std::string line;
    long cls = 0;
    if (!std::getline(in, line) || !std::getline(in, line))
        return -1;
    StripCr(line);
    if (!ParseLong(line, cls)) {
        TraceMsg(0, "Status log: \"%s\" has no result class\n", path.string().c_str());
        return -1;
    }
    std::vector<CExtStatusEntry> read;
    while (std::getline(in, line)) {
        StripCr(line);
        if (line.empty())
            continue;
        CExtStatusEntry entry;
        if (ParseEntry(line, entry))
            read.push_back(std::move(entry));
        else
            TraceMsg(0, "Status log: line \"%s\" passed over\n", line.c_str());
    }
    maxClass = int(cls);
    entries = std::move(read);
    return 0;
}
