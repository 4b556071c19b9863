// Settings files in the form of Windows profiles: "[Section]" lines and
// "Key=Value" lines. Sections and keys are found without regard to ASCII
// case and the first occurrence wins; writing a value changes only its own
// line (or adds one), so the order of the file and its comment lines stay as
// they were. Texts are kept as the file holds them (bytes, usually
// Windows-1252); lines are written with CR LF.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

class IniFile {
public:
    // Reads `file`; false when it cannot be read (the object is then empty).
    bool Load(const std::filesystem::path& file);
    // Takes the lines of `text` (LF or CR LF ends).
    void Parse(std::string_view text);

    // The value of the first `key` in the first `section` of that name,
    // blanks at both ends removed; `fallback` when there is none.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // Sets the first `key` of `section`, adding the key at the end of the
    // section or a new section at the end of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text with CR LF line ends.
    std::string Text() const;
    // Writes Text() to `file` through a temporary file in its directory.
    // Returns 0 or an errno value (the old file is then left as it was).
    [[nodiscard]] int Save(const std::filesystem::path& file) const;

private:
    // Index of the "[section]" line, or -1.
    long FindSection(std::string_view section) const;
    // Index of the key's line within the section that starts at `head`, or -1.
    long FindKey(long head, std::string_view key) const;
    // Index one past the last line of the section that starts at `head`.
    size_t SectionEnd(long head) const;

    std::vector<std::string> mLines;
};

} // namespace os
