// Regular expressions of the field options through PCRE2.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "SOURCE/imex/ImexRegex.h"

#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Steps of one match before it gives up; far above what a sensible
// pattern on a long text needs.
constexpr uint32_t kMatchLimit = 10000000;
// The longest result a replacement may give.
constexpr size_t kMaxResult = 32767;

struct MatchContextFree {
    void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};

struct MatchDataFree {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

} // namespace

CImexRegex::~CImexRegex()
{
    pcre2_code_free(mCode);
}

CImexRegex::CImexRegex(const CImexRegex& Other)
{
    if (Other.mCode)
        Compile(Other.mPattern);
}

void CImexRegex::Clear()
{
    pcre2_code_free(mCode);
    mCode = nullptr;
    mPattern.clear();
}

bool CImexRegex::Compile(const std::string& Pattern)
{
    Clear();
    mPattern = Pattern;
    int error = 0;
    PCRE2_SIZE offset = 0;
    mCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(Pattern.data()), Pattern.size(), PCRE2_CASELESS, &error,
                          &offset, nullptr);
    return mCode != nullptr;
}

bool CImexRegex::ReplaceAll(const std::string& Text, const std::string& Replacement, std::string& Out) const
{
    if (!mCode)
        return false;
    std::unique_ptr<pcre2_match_context, MatchContextFree> context(pcre2_match_context_create(nullptr));
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(pcre2_match_data_create_from_pattern(mCode, nullptr));
    if (!context || !data)
        return false;
    pcre2_set_match_limit(context.get(), kMatchLimit);
    std::vector<PCRE2_UCHAR> result(Text.size() + Replacement.size() + 256);
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = result.size();
        const int rc = pcre2_substitute(mCode, reinterpret_cast<PCRE2_SPTR>(Text.data()), Text.size(), 0,
                                        PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, data.get(),
                                        context.get(), reinterpret_cast<PCRE2_SPTR>(Replacement.data()),
                                        Replacement.size(), result.data(), &length);
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            result.resize(length + 1);
            continue;
        }
        if (rc < 0)
            return false;
        Out.assign(reinterpret_cast<const char*>(result.data()), std::min<size_t>(length, kMaxResult));
        return true;
    }
    return false;
}
