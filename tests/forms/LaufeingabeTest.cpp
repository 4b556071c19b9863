// The run input: each line reaches the action its first word names, with
// the rest of the line in Windows-1252; every played line is reported, a
// failed one with its reason; comments and empty lines are skipped.
#include "platform/forms/Laufeingabe.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

TEST(Laufeingabe, LinesReachTheirActionsAndAreReported)
{
    forms::TLaufeingabe eingabe;
    std::vector<std::string> erhalten;
    eingabe.Eintragen("menu", [&](std::string_view rest) {
        erhalten.emplace_back(rest);
        return std::string();
    });
    eingabe.Eintragen("button", [](std::string_view rest) {
        return rest == "Entf" ? std::string("several buttons have this title") : std::string();
    });
    eingabe.Eintragen("keep", [](std::string_view) -> std::string { throw std::runtime_error("disk full"); });
    std::istringstream zeilen("# a comment\n"
                              "\n"
                              "menu   Datei/\xC3\x9C" "bergabedatei \xC3\xB6" "ffnen  \r\n"
                              "button Entf\n"
                              "button Staffelplan\n"
                              "keep x.pdf Staffelplan\n"
                              "frobnicate now\n"
                              "   menu\n");
    zlxtest::ScratchDir dir;
    const auto bericht = dir / "bericht.txt";
    std::FILE* aus = std::fopen(bericht.c_str(), "w");
    ASSERT_NE(aus, nullptr);
    EXPECT_EQ(eingabe.Abspielen(zeilen, aus), 3);
    std::fclose(aus);
    EXPECT_EQ(zlxtest::ScratchDir::read(bericht),
              "forms input: menu   Datei/\xC3\x9C" "bergabedatei \xC3\xB6" "ffnen\n"
              "forms input: button Entf: several buttons have this title\n"
              "forms input: button Staffelplan\n"
              "forms input: keep x.pdf Staffelplan: the action failed: disk full\n"
              "forms input: frobnicate now: no such action\n"
              "forms input: menu\n");
    // The action gets the rest without the blanks around it, in Windows-1252.
    ASSERT_EQ(erhalten.size(), 2u);
    EXPECT_EQ(erhalten[0], "Datei/\xDC" "bergabedatei \xF6" "ffnen");
    EXPECT_EQ(erhalten[1], "");
}

// A line that opens a window waiting for the user is reported when the
// window opens; the lines after it are played while it waits, and the
// input ending first is told to the waiting action.
TEST(Laufeingabe, AWaitingWindowPlaysTheLinesThatFollowIt)
{
    forms::TLaufeingabe eingabe;
    std::vector<std::string> gespielt;
    int offen = 0;
    eingabe.Eintragen("dialog", [&](std::string_view rest) {
        ++offen;
        const int ebene = offen;
        const bool zu = eingabe.Weiterspielen([&] { return offen < ebene; });
        gespielt.push_back(std::string(rest) + (zu ? " closed" : " left open"));
        offen = ebene - 1;
        return zu ? std::string() : std::string("the input ended with the dialog open");
    });
    eingabe.Eintragen("set", [&](std::string_view rest) {
        gespielt.emplace_back(rest);
        return std::string();
    });
    eingabe.Eintragen("ok", [&](std::string_view) {
        --offen;
        return std::string();
    });
    std::istringstream zeilen("dialog A\nset x\ndialog B\n# inner\nok\nset y\nok\nset z\ndialog C\nset w\n");
    zlxtest::ScratchDir dir;
    const auto bericht = dir / "bericht.txt";
    std::FILE* aus = std::fopen(bericht.c_str(), "w");
    ASSERT_NE(aus, nullptr);
    EXPECT_EQ(eingabe.Abspielen(zeilen, aus), 1);
    std::fclose(aus);
    EXPECT_EQ(gespielt, (std::vector<std::string>{"x", "B closed", "y", "A closed", "z", "w", "C left open"}));
    EXPECT_EQ(zlxtest::ScratchDir::read(bericht), "forms input: dialog A\n"
                                                  "forms input: set x\n"
                                                  "forms input: dialog B\n"
                                                  "forms input: ok\n"
                                                  "forms input: set y\n"
                                                  "forms input: ok\n"
                                                  "forms input: set z\n"
                                                  "forms input: dialog C\n"
                                                  "forms input: set w\n"
                                                  "forms input: dialog C: the input ended with the dialog open\n");
    // Outside a played stream nothing follows.
    EXPECT_FALSE(eingabe.Weiterspielen([] { return false; }));
}

TEST(Laufeingabe, TitlesAreComparedWithoutAccessKeysCaseAndOuterBlanks)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"&Datei", "datei"},
        {"  Ver&gr\xF6\xDF" "ern ", "vergr\xF6\xDF" "ern"},
        {"Namen && Daten in Plan", "namen & daten in plan"},
        {"Z -", "z -"},
        {"&", ""},
        {"", ""},
    };
    for (const auto& [titel, erwartet] : faelle)
        EXPECT_EQ(forms::TitelVergleich(titel), erwartet) << titel;
}

TEST(Laufeingabe, TheSourceIsNamedByTheEnvironment)
{
    ::unsetenv("ZLX_FORMS_INPUT");
    EXPECT_FALSE(forms::LaufeingabeQuelle());
    ::setenv("ZLX_FORMS_INPUT", "", 1);
    EXPECT_FALSE(forms::LaufeingabeQuelle());
    ::setenv("ZLX_FORMS_INPUT", "-", 1);
    EXPECT_EQ(forms::LaufeingabeQuelle(), "-");
    ::unsetenv("ZLX_FORMS_INPUT");
}

} // namespace
