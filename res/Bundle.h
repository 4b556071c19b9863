// Language bundles: the texts and dialog templates (later also menus) of the
// language libraries ZLXRESDE (German) and ZLXRESUS (English), by number.
//
// On disk a bundle is a directory res/<STEM>/ of UTF-8 text files in our own
// plain format; in memory every text is Windows-1252 bytes, as the program
// uses them. A bundle whose version text differs from the program's is
// refused, and texts that the code uses as printf formats are checked for
// their conversions when the bundle is loaded.
#pragma once

#include "res/DialogTemplates.h"

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace res {

// The version text every bundle must carry.
inline constexpr std::string_view kProgramVersion = "8.4.41";

class Bundle {
public:
    // Loads the bundle in `dir` (for example <root>/res/ZLXRESDE).
    // Returns 0 on success; otherwise a non-zero code and a clear message in
    // `error` (missing directory, syntax error with file and line, version
    // mismatch, a format text whose conversions do not match its use).
    int Load(const std::filesystem::path& dir, std::string& error);

    const std::string& Stem() const { return mStem; }
    const std::string& Version() const { return mVersion; }
    const std::string& Language() const { return mLanguage; }
    // The version text the last Load read, also when it refused the bundle.
    const std::string& VersionRead() const { return mVersionRead; }

    // The text of that number (Windows-1252), or null when the bundle has none.
    const std::string* Text(int id) const;
    size_t TextCount() const { return mTexts.size(); }
    const std::map<int, std::string>& Texts() const { return mTexts; }
    // The template of dialog `id` from dialogs.txt, or null when the bundle
    // has none (a bundle without dialogs.txt has no templates).
    const DialogTemplate* Dialog(int id) const;
    const std::map<int, DialogTemplate>& Dialogs() const { return mDialogs; }

private:
    std::string mStem;
    std::string mVersion;
    std::string mLanguage;
    std::string mVersionRead;
    std::map<int, std::string> mTexts;
    std::map<int, DialogTemplate> mDialogs;
};

// The printf conversions the code expects of a text used as a format,
// for example {2350, "%s"} or {1679, "%s%d"}: only the conversion letters
// with their length modifiers, in order ("%%" does not count).
struct FormatUse {
    int id;
    std::string_view conversions;
};

// The table of every text the code uses as a format. Each subsystem adds
// its entries here as it starts using a text as a format.
std::span<const FormatUse> FormatUses();

// The printf conversions of `text` in the form FormatUse keeps them: each
// conversion as "%", its length modifier and its letter, in order; flags,
// width and precision dropped, except that a "*" (which takes an int
// argument) is kept ("%-*.*s" gives "%**s"). "%%" is skipped. A "%" that
// does not begin a valid conversion gives "%?" followed by the offending
// character, so it never matches an expected use.
std::string FormatConversions(std::string_view text);

// Codes Bundle::Load returns.
enum LoadStatus : int {
    kLoadOk = 0,
    kLoadNoBundle = 1, // directory or texts.txt missing or unreadable
    kLoadSyntax = 2,   // a line the format does not allow (file and line named), also in dialogs.txt
    kLoadVersion = 3,  // the version text differs from kProgramVersion
    kLoadFormat = 4,   // a text used as a format holds other conversions
};

// Where the bundles of this build lie: $ZLX_RES_DIR when set, otherwise
// the directory the build recorded (the source tree's res/).
std::filesystem::path BundleRoot();

} // namespace res
