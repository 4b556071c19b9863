// Profile files: look-up without case, first occurrence wins, lines kept.
#include "platform/os/IniFile.h"

#include "platform/os/Files.h"

#include <fstream>
#include <sstream>

namespace os {
namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The name of a "[name]" line, or false when the line is no section head.
bool SectionName(std::string_view line, std::string_view& name)
{
    const auto text = Trim(line);
    if (text.size() < 2 || text.front() != '[')
        return false;
    const auto close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(text.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line; comment lines have none.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value)
{
    const auto text = Trim(line);
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return false;
    const auto eq = text.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(text.substr(0, eq));
    value = Trim(text.substr(eq + 1));
    return true;
}

} // namespace

bool IniFile::Load(const std::filesystem::path& file)
{
    mLines.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Parse(bytes.str());
    return true;
}

void IniFile::Parse(std::string_view text)
{
    mLines.clear();
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        mLines.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

long IniFile::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < mLines.size(); ++i) {
        std::string_view name;
        if (SectionName(mLines[i], name) && EqualNoCase(name, section))
            return long(i);
    }
    return -1;
}

size_t IniFile::SectionEnd(long head) const
{
    size_t i = size_t(head) + 1;
    std::string_view name;
    while (i < mLines.size() && !SectionName(mLines[i], name))
        ++i;
    return i;
}

long IniFile::FindKey(long head, std::string_view key) const
{
    const size_t end = SectionEnd(head);
    for (size_t i = size_t(head) + 1; i < end; ++i) {
        std::string_view name, value;
        if (KeyValue(mLines[i], name, value) && EqualNoCase(name, key))
            return long(i);
    }
    return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    const long head = FindSection(section);
    const long line = head < 0 ? -1 : FindKey(head, key);
    if (line < 0)
        return std::string(fallback);
    std::string_view name, value;
    KeyValue(mLines[size_t(line)], name, value);
    return std::string(value);
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const
{
    const long head = FindSection(section);
    return head >= 0 && FindKey(head, key) >= 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string line = std::string(key) + "=" + std::string(value);
    long head = FindSection(section);
    if (head < 0) {
        std::string bracketed = "[";
        bracketed.append(section).append("]");
        mLines.push_back(std::move(bracketed));
        mLines.push_back(line);
        return;
    }
    const long found = FindKey(head, key);
    if (found >= 0) {
        mLines[size_t(found)] = line;
        return;
    }
    // After the section's last non-empty line, so a blank line that
    // separates it from the next section stays in place.
    size_t at = SectionEnd(head);
    while (at > size_t(head) + 1 && Trim(mLines[at - 1]).empty())
        --at;
    mLines.insert(mLines.begin() + long(at), line);
}

std::string IniFile::Text() const
{
    std::string text;
    for (const auto& line : mLines)
        text += line + "\r\n";
    return text;
}

int IniFile::Save(const std::filesystem::path& file) const
{
    return WriteFileAtomic(file, Text());
}

} // namespace os
