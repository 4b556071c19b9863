// The search patterns of exchange fields as regular expressions: compiled
// once, matched ignoring case, replaced everywhere in a value. PCRE2 does
// the work: its matching keeps no state on the machine stack and stops at
// a match limit, so a long value or a pattern that backtracks wildly can
// neither overflow the stack nor hang the transfer.
#pragma once

#include <string>

struct pcre2_real_code_8;

class CImexRegex {
public:
    CImexRegex() = default;
    ~CImexRegex();
    CImexRegex(const CImexRegex& Other);
    CImexRegex& operator=(const CImexRegex&) = delete;

    // Compiles Pattern ignoring case; false when it does not compile.
    bool Compile(const std::string& Pattern);
    bool IsCompiled() const { return mCode != nullptr; }
    void Clear();
    // Every match of the pattern in Text replaced by Replacement ("$1" and
    // "${name}" name groups); false when matching fails (Out is then left).
    bool ReplaceAll(const std::string& Text, const std::string& Replacement, std::string& Out) const;

private:
    pcre2_real_code_8* mCode = nullptr;
    std::string mPattern;
};
