// Loading language bundles: the shipped bundles, the file format, and the
// refusal of a wrong version or of a format text with the wrong conversions.
#include "res/Bundle.h"

#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {
namespace fs = std::filesystem;
using zlxtest::ScratchDir;

const char* kHeader = "@stem ZLXRESDE\n@version 8.4.41\n@language de\n";

// Writes <scratch>/ZLXRESDE/texts.txt and returns the bundle directory.
fs::path WriteBundle(const ScratchDir& dir, const std::string& texts)
{
    dir.write("ZLXRESDE/texts.txt", texts);
    return dir / "ZLXRESDE";
}

std::set<int> Numbers(const res::Bundle& b)
{
    std::set<int> ids;
    for (const auto& [id, text] : b.Texts())
        ids.insert(id);
    return ids;
}

TEST(Bundle, ShippedBundlesLoadAndHoldTheSameTexts)
{
    res::Bundle de;
    res::Bundle us;
    std::string error;
    ASSERT_EQ(de.Load(res::BundleRoot() / "ZLXRESDE", error), res::kLoadOk) << error;
    ASSERT_EQ(us.Load(res::BundleRoot() / "ZLXRESUS", error), res::kLoadOk) << error;
    EXPECT_EQ(de.Stem(), "ZLXRESDE");
    EXPECT_EQ(us.Stem(), "ZLXRESUS");
    EXPECT_EQ(de.Version(), res::kProgramVersion);
    EXPECT_EQ(de.Language(), "de");
    EXPECT_EQ(us.Language(), "en");
    ASSERT_NE(de.Text(190), nullptr);
    EXPECT_EQ(*de.Text(190), "Unbekannt");
    EXPECT_EQ(*us.Text(190), "Unknown");
    EXPECT_EQ(Numbers(de), Numbers(us)) << "both languages must hold the same text numbers";
    for (const res::FormatUse& use : res::FormatUses()) {
        EXPECT_NE(de.Text(use.id), nullptr) << "format text " << use.id << " missing in ZLXRESDE";
        EXPECT_NE(us.Text(use.id), nullptr) << "format text " << use.id << " missing in ZLXRESUS";
    }
    // In memory the texts are Windows-1252: "vollständig" holds the byte 0xE4.
    ASSERT_NE(de.Text(3247), nullptr);
    EXPECT_NE(de.Text(3247)->find("vollst\xE4ndig"), std::string::npos);
    EXPECT_EQ(de.Text(4), nullptr);
}

TEST(Bundle, ReadsEscapesContinuationsAndComments)
{
    ScratchDir dir;
    const std::string texts = std::string("\xEF\xBB\xBF") + kHeader +
                              "# comment\n"
                              "\n"
                              "  10 = \"Zeile 1\\nZeile 2\\t\\\"x\\\" \\\\\"  # note\r\n"
                              "11=\"  leading and trailing  \"\n"
                              "12 = \"Stra\xC3\x9F" "e \" \"und \"\n"
                              "     \"Pl\xC3\xA4tze\"\n"
                              "13 = \"\"\n";
    const auto bundle = WriteBundle(dir, texts);
    res::Bundle b;
    std::string error;
    ASSERT_EQ(b.Load(bundle, error), res::kLoadOk) << error;
    EXPECT_EQ(b.TextCount(), 4u);
    EXPECT_EQ(*b.Text(10), "Zeile 1\nZeile 2\t\"x\" \\");
    EXPECT_EQ(*b.Text(11), "  leading and trailing  ");
    EXPECT_EQ(*b.Text(12), "Stra\xDF" "e und Pl\xE4tze");
    EXPECT_EQ(*b.Text(13), "");
}

TEST(Bundle, RefusesAWrongVersionNamingBothVersions)
{
    ScratchDir dir;
    const auto bundle =
        WriteBundle(dir, "@stem ZLXRESDE\n@version 8.4.40\n@language de\n190 = \"Unbekannt\"\n");
    res::Bundle b;
    std::string error;
    EXPECT_EQ(b.Load(bundle, error), res::kLoadVersion);
    EXPECT_NE(error.find("\"8.4.40\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"8.4.41\""), std::string::npos) << error;
    EXPECT_NE(error.find("ZLXRESDE"), std::string::npos) << error;
    EXPECT_EQ(b.TextCount(), 0u);
}

TEST(Bundle, RefusesFormatTextsWhoseConversionsDoNotMatchTheirUse)
{
    ScratchDir dir;
    const res::FormatUse& use = res::FormatUses().front();
    const std::string id = std::to_string(use.id);
    const auto bundle = WriteBundle(dir, std::string(kHeader) + id + " = \"Wert %d von %s\"\n");
    res::Bundle b;
    std::string error;
    EXPECT_EQ(b.Load(bundle, error), res::kLoadFormat);
    EXPECT_NE(error.find("text " + id), std::string::npos) << error;
    EXPECT_NE(error.find("expected conversions \"" + std::string(use.conversions) + "\""),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("found \"%d%s\""), std::string::npos) << error;

    // Flags, width and precision do not matter; "%%" is not a conversion.
    std::string same = std::string(use.conversions);
    for (size_t p = same.find('%'); p != std::string::npos; p = same.find('%', p + 3))
        same.insert(p + 1, "-12");
    WriteBundle(dir, std::string(kHeader) + id + " = \"100%% " + same + "\"\n");
    EXPECT_EQ(b.Load(bundle, error), res::kLoadOk) << error;
}

TEST(Bundle, ReportsSyntaxErrorsWithFileAndLine)
{
    const struct {
        std::string texts;
        const char* message;
    } cases[] = {
        {std::string(kHeader) + "1 = \"a\\qb\"\n", "texts.txt:4: unknown escape \\q"},
        {std::string(kHeader) + "1 = \"open\n", "texts.txt:4: the text has no closing quote"},
        {std::string(kHeader) + "1 = \"a\"\n2 = \"b\"\n1 = \"c\"\n",
         "texts.txt:6: text 1 is given twice (first on line 4)"},
        {std::string(kHeader) + "1 \"a\"\n", "texts.txt:4: expected '=' after text number 1"},
        {std::string(kHeader) + "1 = a\n", "texts.txt:4: text 1 must be given in double quotes"},
        {std::string(kHeader) + "1 = \"a\" b\n", "texts.txt:4: unexpected characters"},
        {std::string(kHeader) + "-1 = \"a\"\n", "texts.txt:4: expected a text number"},
        {std::string(kHeader) + "\n\"stray\"\n", "texts.txt:5: a continued text must follow"},
        {std::string(kHeader) + "@author me\n", "texts.txt:4: unknown header line @author"},
        {std::string(kHeader) + "@version 8.4.41\n", "texts.txt:4: @version is given twice"},
        {"@stem ZLXRESDE\n@language de\n", "the header line @version is missing"},
        {"@stem ZLXRESUS\n@version 8.4.41\n@language de\n", "@stem ZLXRESUS does not match"},
        {std::string(kHeader) + "\n1 = \"\xE6\x9D\xB1\"\n",
         "texts.txt:5: text 1 holds invalid UTF-8"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        res::Bundle b;
        std::string error;
        EXPECT_NE(b.Load(WriteBundle(dir, c.texts), error), res::kLoadOk) << c.texts;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(Bundle, AFailedLoadKeepsWhatWasLoaded)
{
    ScratchDir dir;
    res::Bundle b;
    std::string error;
    ASSERT_EQ(b.Load(WriteBundle(dir, std::string(kHeader) + "190 = \"Unbekannt\"\n"), error),
              res::kLoadOk);
    EXPECT_EQ(b.Load(dir / "ZLXRESUS", error), res::kLoadNoBundle);
    EXPECT_NE(error.find("texts.txt"), std::string::npos) << error;
    EXPECT_EQ(b.Stem(), "ZLXRESDE");
    EXPECT_EQ(*b.Text(190), "Unbekannt");
}

TEST(Bundle, RootFollowsTheEnvironment)
{
    const char* set = std::getenv("ZLX_RES_DIR");
    const std::string old = set ? set : "";
    ::unsetenv("ZLX_RES_DIR");
    const fs::path built = res::BundleRoot();
    EXPECT_TRUE(fs::is_directory(built / "ZLXRESDE")) << built;
    ::setenv("ZLX_RES_DIR", "/opt/zolvex/res", 1);
    EXPECT_EQ(res::BundleRoot(), "/opt/zolvex/res");
    set ? ::setenv("ZLX_RES_DIR", old.c_str(), 1) : ::unsetenv("ZLX_RES_DIR");
}

} // namespace
