// Dialog templates of the language bundles: the shipped ones, and every
// error of dialogs.txt named with its file and line.
#include "res/Bundle.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {
namespace fs = std::filesystem;
using zlxtest::ScratchDir;

const char* kTexts = "@stem ZLXRESDE\n@version 8.4.41\n@language de\n190 = \"Unbekannt\"\n";
const std::string kHead = "@stem ZLXRESDE\n@version 8.4.41\n";

// The dialog numbers and, per dialog, its control ids and kinds (a radio
// button that is a Tab stop of its own marked "+").
std::set<std::pair<int, std::string>> Shape(const res::Bundle& b)
{
    std::set<std::pair<int, std::string>> out;
    for (const auto& [no, t] : b.Dialogs())
        for (const res::DialogControl& c : t.Controls)
            out.insert({no, std::to_string(c.Id) + c.Kind + (c.OwnTabStop ? "+" : "")});
    return out;
}

TEST(DialogTemplates, ShippedBundlesHoldTheSameDialogs)
{
    res::Bundle de;
    res::Bundle us;
    std::string error;
    ASSERT_EQ(res::kLoadOk, de.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
    ASSERT_EQ(res::kLoadOk, us.Load(res::BundleRoot() / "ZLXRESUS", error)) << error;
    EXPECT_EQ(Shape(de), Shape(us)) << "both languages must hold the same dialogs and controls";
    const res::DialogTemplate* parts = de.Dialog(148);
    ASSERT_NE(nullptr, parts);
    EXPECT_EQ("Konfiguration laden", parts->Title);
    EXPECT_EQ("Load configuration", us.Dialog(148)->Title);
    int radios = 0;
    for (const res::DialogControl& c : parts->Controls)
        radios += c.Kind == "radio" && c.Id >= 101 && c.Id <= 127;
    EXPECT_EQ(27, radios);
    // Texts are Windows-1252 in memory.
    bool umlaut = false;
    for (const res::DialogControl& c : parts->Controls)
        umlaut = umlaut || c.Title == "Hinzuf\xfcgen";
    EXPECT_TRUE(umlaut);
    EXPECT_EQ(nullptr, de.Dialog(4));
}

TEST(DialogTemplates, ErrorsNameFileAndLine)
{
    const std::string ok = "dialog 5 100 50 \"T\"\nbutton 1 10 10 30 40 \"OK\"\nend\n";
    const struct {
        std::string dialogs;
        const char* message;
    } cases[] = {
        {kHead + "button 1 10 10 30 40 \"OK\"\n", "dialogs.txt:3: a control must stand inside a dialog"},
        {kHead + "dialog 5 100 50 \"T\"\nknob 1 10 10 30 40 \"x\"\nend\n", "dialogs.txt:4: unknown control kind knob"},
        {kHead + "dialog 5 100 50 \"T\"\nbutton 1 10 10 30 40 \"a\"\ncheck 1 40 10 45 40 \"b\"\nend\n",
         "dialogs.txt:5: control 1 must be positive and given once"},
        {kHead + "dialog 5 100 50 \"T\"\nbutton 1 10 10 60 40 \"a\"\nend\n",
         "dialogs.txt:4: control 1 does not lie inside its dialog"},
        {kHead + "dialog 5 100 50 \"T\"\nbutton 2 30 10 20 40 \"a\"\nend\n",
         "dialogs.txt:4: control 2 does not lie inside"},
        {kHead + ok + ok, "dialogs.txt:6: dialog 5 is given twice"},
        {kHead + "dialog 5 100 50 \"T\"\n", "dialog 5 has no \"end\""},
        {kHead + "dialog 5 100 50 \"T\"\ndialog 6 100 50 \"U\"\n", "dialogs.txt:4: dialog 5 is not closed"},
        {kHead + "dialog 5 100 \"T\"\nend\n", "dialogs.txt:3: expected: dialog <number>"},
        {kHead + "dialog 5 100 50 \"T\nend\n", "dialogs.txt:3: a text lacks its closing quote"},
        {kHead + "dialog 5 100 50 \"T\" x\nend\n", "dialogs.txt:3: nothing may follow the text"},
        {kHead + "dialog 5 100 50 \"\xE6\x9D\xB1\"\nend\n", "dialogs.txt:3: the text holds invalid UTF-8"},
        {kHead + "end\n", "dialogs.txt:3: \"end\" closes a dialog"},
        {kHead + "dialog 5 100 50 \"T\"\ncheck 1 10 10 30 40 tabstop \"a\"\nend\n",
         "dialogs.txt:4: only a radio button takes \"tabstop\""},
        {kHead + "dialog 5 100 50 \"T\"\nradio 1 10 10 30 40 stop \"a\"\nend\n",
         "dialogs.txt:4: expected: <kind> <id> <top> <left> <bottom> <right> [tabstop]"},
        {"@stem ZLXRESDE\n@version 8.4.40\n" + ok, "@version 8.4.40 must be ZLXRESDE and 8.4.41"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.write("ZLXRESDE/texts.txt", kTexts);
        dir.write("ZLXRESDE/dialogs.txt", c.dialogs);
        res::Bundle b;
        std::string error;
        EXPECT_EQ(res::kLoadSyntax, b.Load(dir / "ZLXRESDE", error)) << c.dialogs;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.dialogs << "got: " << error;
    }
    // The same file without the fault loads, and a bundle without
    // dialogs.txt has no templates.
    ScratchDir dir;
    dir.write("ZLXRESDE/texts.txt", kTexts);
    res::Bundle b;
    std::string error;
    ASSERT_EQ(res::kLoadOk, b.Load(dir / "ZLXRESDE", error)) << error;
    EXPECT_TRUE(b.Dialogs().empty());
    dir.write("ZLXRESDE/dialogs.txt", kHead + ok);
    ASSERT_EQ(res::kLoadOk, b.Load(dir / "ZLXRESDE", error)) << error;
    ASSERT_NE(nullptr, b.Dialog(5));
    EXPECT_EQ(1u, b.Dialog(5)->Controls.size());
    // The mark makes a radio button its own Tab stop; without it a radio
    // button is not.
    dir.write("ZLXRESDE/dialogs.txt", kHead + "dialog 5 100 50 \"T\"\nradio 3 10 10 20 40 tabstop \"a\"\n"
                                              "radio 4 20 10 30 40 \"b\"\nend\n");
    ASSERT_EQ(res::kLoadOk, b.Load(dir / "ZLXRESDE", error)) << error;
    ASSERT_EQ(2u, b.Dialog(5)->Controls.size());
    EXPECT_TRUE(b.Dialog(5)->Controls[0].OwnTabStop);
    EXPECT_EQ("a", b.Dialog(5)->Controls[0].Title);
    EXPECT_FALSE(b.Dialog(5)->Controls[1].OwnTabStop);
}

} // namespace
