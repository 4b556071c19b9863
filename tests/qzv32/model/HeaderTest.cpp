// Numbered messages, free protocol lines and the protocol file's rounds.
#include "qzv32/model/Header.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/MessageTable.h"
#include "qzv32/model/Protocol.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

namespace Btn = forms::Btn;
namespace Res = forms::Res;

// A fresh settings record and an empty protocol file for each test.
class Protokoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.ProtokollDatei = dir.write("Pro_abcdef", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    std::string Inhalt() const { return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei); }
    // The lines of the protocol without their CR LF ends.
    std::vector<std::string> Zeilen(const std::filesystem::path& file) const
    {
        std::vector<std::string> lines;
        std::string text = zlxtest::ScratchDir::read(file);
        for (size_t at = 0; at < text.size();) {
            const auto end = text.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "line without CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    std::vector<std::string> Zeilen() const { return Zeilen(GlobalDaten.ProtokollDatei); }

    zlxtest::ScratchDir dir;
};

// The message part of a line, without its date and time.
std::string OhneZeit(const std::string& line)
{
    static const std::regex stamp("  \\S+ [0-9]{2}:[0-9]{2}:[0-9]{2}$");
    EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    return std::regex_replace(line, stamp, "");
}

TEST_F(Protokoll, MessagesGiveTheirLinesBoxesAndResults)
{
    struct Case {
        const char* what;
        uint8_t deutsch, batch, zeigen;
        const char* text;
        uint8_t kind;
        uint16_t buttons;
        int32_t nr;
        const char* detail;
        int answer;
        const char* line;
        int result;
        size_t boxes;
    };
    const Case cases[] = {
        {"trace", 1, 0, 0, "X", 2, 0, 1, "", 0, "Info Begin: X", 0, 0},
        {"free text with detail", 1, 0, 0, "T", 2, 0, 0, "D", 0, "Info T > D", 0, 0},
        {"missing file", 1, 0, 0, "", 1, Btn::OK, 5, "C:\\a.txt", Res::OK,
         "Fehler Datei existiert nicht:  > C:\\a.txt", Res::OK, 1},
        {"confirmation in English", 0, 0, 0, "", 3, Btn::Yes | Btn::No, 55, "", Res::Yes,
         "ConfirmationFile already exists, overwrite ? ", Res::Yes, 1},
        {"batch hides the box", 1, 1, 0, "", 3, Btn::Yes | Btn::No, 55, "", Res::Yes,
         "Best\xE4tigung Diese Datei existiert bereits, \xFC" "berschreiben ? ", 0, 0},
        {"batch showing errors", 1, 2, 1, "", 1, Btn::OK, 8, "", Res::OK,
         "Fehler Bibliothek nicht geladen  ", Res::OK, 1},
        {"66 has no English text", 0, 0, 0, "mine", 1, Btn::OK, 66, "", Res::OK, "Error mine",
         Res::OK, 1},
        {"unlisted number and kind", 0, 0, 0, "own", 7, 0, 63, "", 0, "own", 0, 0},
        {"warning in English", 0, 0, 0, "x", 0, 0, 26, "", 0,
         "Warning  Diagonal element (zero sequence system) = 0, calculation possiblex", 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        GlobalDaten.QZVinDeutsch = c.deutsch;
        GlobalDaten.BatchModus = c.batch;
        GlobalDaten.FehlerZeigen = c.zeigen;
        if (c.answer)
            forms::QueueAnswer(c.answer);
        EXPECT_EQ(MeldungAusgeben(c.text, c.kind, c.buttons, 0, c.nr, c.detail), c.result) << c.what;
        EXPECT_EQ(forms::ShownBoxes().size(), c.boxes) << c.what;
        const auto lines = Zeilen();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(OhneZeit(lines[0]), c.line) << c.what;
        EXPECT_EQ(GlobalDaten.ProtokollZaehler, 1) << c.what;
        TearDown();
    }
}

TEST_F(Protokoll, TheBoxShowsTheMessageWithoutTheKindWord)
{
    MeldungAusgeben("Netz A", 1, Btn::OK, 12, 6, "B");
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Kein Netz gefunden Netz A > B");
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
    EXPECT_EQ(forms::ShownBoxes()[0].helpCtx, 12);
}

TEST_F(Protokoll, LongTextsAndDetailsAreCutTo255)
{
    const std::string longText(300, 'a');
    MeldungAusgeben(longText, 2, 0, 0, 0, "detail");
    InfoAusgeben(longText);
    const auto lines = Zeilen();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(OhneZeit(lines[0]), "Info " + std::string(255, 'a'));
    EXPECT_EQ(lines[1], "Info " + std::string(250, 'a'));
}

TEST_F(Protokoll, TheHundredFirstLineBeginsANewRoundAndNothingIsLost)
{
    MeldungAusgeben("kaputt", 1, 0, 0, 0, "");
    for (int i = 2; i <= 100; ++i)
        InfoAusgeben("Zeile " + std::to_string(i));
    EXPECT_EQ(Zeilen().size(), 100u);
    InfoAusgeben("Zeile 101");
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"Info Zeile 101"});
    EXPECT_EQ(GlobalDaten.ProtokollZaehler, 1);
    const auto vorher = Zeilen(ProtokollVorgaenger(GlobalDaten.ProtokollDatei));
    ASSERT_EQ(vorher.size(), 100u);
    EXPECT_EQ(OhneZeit(vorher[0]), "Fehler kaputt");
    EXPECT_EQ(vorher[99], "Info Zeile 100");

    // The next round keeps the earlier round's error line and its own lines.
    InfoAusgeben("Warnung Spalte fehlt");
    for (int i = 103; i <= 201; ++i)
        InfoAusgeben("Zeile " + std::to_string(i));
    const auto zweite = Zeilen(ProtokollVorgaenger(GlobalDaten.ProtokollDatei));
    ASSERT_EQ(zweite.size(), 101u);
    EXPECT_EQ(OhneZeit(zweite[0]), "Fehler kaputt");
    EXPECT_EQ(zweite[1], "Info Zeile 101");
    EXPECT_EQ(zweite[2], "Info Warnung Spalte fehlt");
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"Info Zeile 201"});
}

TEST_F(Protokoll, NoLineWithoutAnActiveOrExistingFile)
{
    GlobalDaten.ProtokollAktiv = 0;
    InfoAusgeben("a");
    EXPECT_EQ(Inhalt(), "");
    EXPECT_EQ(GlobalDaten.ProtokollZaehler, 0);
    GlobalDaten.ProtokollAktiv = 1;
    std::filesystem::remove(GlobalDaten.ProtokollDatei);
    MeldungAusgeben("b", 2, 0, 0, 1, "");
    EXPECT_FALSE(std::filesystem::exists(GlobalDaten.ProtokollDatei));
    EXPECT_EQ(GlobalDaten.ProtokollZaehler, 0);
}

TEST_F(Protokoll, ErrorAndWarningTextsAreShownUpToTheLimit)
{
    struct Case {
        const char* text;
        int32_t counted;
    };
    const Case cases[] = {
        {"Fehler Gen (diese Spalte fehlt): x", 1},
        {"  Warnung   zwei Worte", 2},
        {"Fehler: x", 2},
        {"Fehler", 2},
        {"fehler klein", 2},
        {"Warnungen x", 2},
    };
    for (const auto& c : cases) {
        InfoAusgeben(c.text);
        EXPECT_EQ(GlobalDaten.FehlerZaehler, c.counted) << c.text;
    }
    ASSERT_EQ(forms::ShownBoxes().size(), 2u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Fehler Gen (diese Spalte fehlt): x");
    EXPECT_EQ(forms::ShownBoxes()[0].buttons, Btn::OK);
    for (int i = 3; i <= 26; ++i)
        InfoAusgeben("Fehler Nummer " + std::to_string(i));
    const auto& boxes = forms::ShownBoxes();
    ASSERT_EQ(boxes.size(), 25u);
    EXPECT_EQ(boxes[23].text, "Fehler Nummer 24");
    EXPECT_EQ(boxes[24].text, "25. Fehler/Warnung weitere Fehler/Warnungen werden nur noch in "
                              "das Protokoll geschrieben");
    EXPECT_EQ(Zeilen().size(), 6u + 24u);
    EXPECT_EQ(Zeilen().back(), "Info Fehler Nummer 26");
}

TEST_F(Protokoll, ABatchRunNeverWaitsForAnErrorBox)
{
    GlobalDaten.BatchModus = 1;
    GlobalDaten.FehlerZeigen = 1;
    InfoAusgeben("Fehler im Netz");
    EXPECT_TRUE(forms::ShownBoxes().empty());
    EXPECT_EQ(GlobalDaten.FehlerZaehler, 1);
    EXPECT_EQ(Zeilen(), std::vector<std::string>{"Info Fehler im Netz"});
}

TEST(WoerterZerlegen, SplitsAtRunsOfBlanks)
{
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"  a   b  ", {"a", "b"}},
        {"   ", {}},
        {" ", {}},
        {"", {}},
        {"x", {"x"}},
        {"Fehler Gen (diese", {"Fehler", "Gen", "(diese"}},
    };
    for (const auto& c : cases) {
        std::array<std::string, 40> words;
        int32_t count = -1;
        WoerterZerlegen(c.text, words, count);
        ASSERT_EQ(count, int32_t(c.words.size())) << '"' << c.text << '"';
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(words[i], c.words[i]) << c.text;
    }
    // More than 40 words never write past the table.
    std::string many;
    for (int i = 0; i < 45; ++i)
        many += "w ";
    std::array<std::string, 40> words;
    int32_t count = 0;
    WoerterZerlegen(many, words, count);
    EXPECT_EQ(count, 40);
    EXPECT_EQ(words[0], "w");
}

TEST(MeldungsText, TableTextsAreWindows1252AndGapsAreEmpty)
{
    EXPECT_EQ(MeldungsText(10, true), "Mehr als ein Slack nicht m\xF6glich");
    EXPECT_EQ(MeldungsText(64, true).substr(0, 29), "VDE-Korrekturfaktor au\xDF" "erhalb");
    EXPECT_EQ(MeldungsText(2, false), "Stop : ");
    for (int32_t gap : {0, 56, 57, 63, 68, -1})
        EXPECT_EQ(MeldungsText(gap, true), "") << gap;
    EXPECT_EQ(MeldungsText(66, false), "");
    EXPECT_FALSE(MeldungsText(32, false).empty());
}

} // namespace

TEST(ErgebnisKlasseErmitteln, TheFirstThresholdThatReachesTheValue)
{
    const std::array<long double, 8> grenzen{0, 0.85L, 0.9L, 0.95L, 1.0L, 1.04L, 1.1L, 1.15L};
    struct Fall {
        float x;
        uint8_t klasse;
    };
    // The value is single precision: 0.85f and 1.1f lie just above the
    // extended thresholds 0.85 and 1.1, 1.04f just below 1.04.
    for (const Fall& f : {Fall{0.0f, 1}, Fall{0.84f, 1}, Fall{0.85f, 2}, Fall{1.0f, 4},
                          Fall{1.04f, 5}, Fall{1.05f, 6}, Fall{1.09f, 6}, Fall{1.1f, 7},
                          Fall{5.0f, 7}})
        EXPECT_EQ(ErgebnisKlasseErmitteln(grenzen, f.x), f.klasse) << f.x;
}
