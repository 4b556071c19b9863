// The support-report text library loaded at run time as the tool loads
// it: the counts, every text checked against its UTF-8 form through iconv
// (so each umlaut and the sharp s must be its single Windows-1252 byte),
// the shared "do not know" text, the line breaks as stored, and no text
// for a number outside a table.
#include <dlfcn.h>
#include <iconv.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

const std::vector<std::string> kWizardUtf8 = {
    "",
    "Trebux - Bericht erstellen...",
    "&Weiter>>",
    "<<&Zurück",
    "&Abbruch",
    "&fertig",
    "&e-mail",
    "Trebux packt Ihre Beschreibung, Ihre ZOLVEX-Konfiguration, die Log-Dateien und auf Wunsch das zuletzt bearbeitete Netz in eine Datei um sie zur Fehlersuche an den Hersteller zu schicken",
    "Anlass/Art des Fehlers",
    "Bitte wählen Sie die Art des aufgetretenen Fehlers aus der Liste.",
    "Welche Funktion wurde ausgeführt? (Name des Menüpunkts)",
    "Bitte geben Sie an, in welcher Funktion der Fehler aufgetreten ist. z.B.:\r\nOptionen->Rohrtypen->Bearbeiten",
    "Wie wurde die Funktion ausgeführt?",
    "Bitte geben Sie an, ob die Funktion mit der Maus, der Tastatur...",
    "Problembeschreibung/Grund",
    "Bitte beschreiben Sie das Problem/den Fehler bzw. den Grund für diesen Statusbericht (z.B. Netzversand).",
    "Kontaktdaten",
    "Bitte geben Sie uns Ihre Kontaktdaten (Name, Telefonnummer ...)",
    "Kommentar/Beschreibung",
    "Bitte teilen Sie uns die Gründe und näheren Umstände führ diese Trebux-Meldung mit.",
    "Zuletzt benutztes Netz einschließen?",
    "Alle bekannten Config-Verzeichnisse einschließen?",
    "Trebux kann das zuletzt benutzte Netz in den Statusbericht mit einschließen. Dies ist zur Fehlerermittlung dringend zu empfehlen. Nur in wenigen Fällen, z.B. wenn die Netzdateien zusammen größer als ca. 20 MByte sind oder Sie explizit zum Auslassen des Netzes aufgefordert wurden ist es sinnvoll, das Netz nicht mit einzuschließen.\r\nZusätzliche Config-Verzeichnisse und Ergebnisdateien sollten Sie nur mit einschließen, wenn Sie dazu aufgefordert wurden.\r\n\r\nAlte Log-Dateien sollten bei Problemen mit dem Import eingeschlossen werden!\r\n",
    "Trebux hat den Statusbericht unter dem Namen %1 auf Ihrem Desktop gespeichert. Wenn Trebux jetzt versuchen soll, diese Datei an %2 zu mailen klicken sie bitte auf '%3' anderenfalls auf '%4'.",
    "Trebux hat den Statusbericht unter dem Namen '%1' im Verzeichnis '%2' gespeichert. Wenn Trebux jetzt versuchen soll, diese Datei an %3 zu mailen klicken sie bitte auf '%4' anderenfalls auf '%5'.",
    "Der versuch den Statusbericht zu mailen ist fehlgeschlagen. Bitte senden Sie die Datei %1 an %2.",
    "Sind Sie sicher, daß sie Trebux abbrechen wollen?",
    "Ergebnisdateien mit einschließen?",
    "Alte-Logdateien mit einschließen? (Wichtig bei Problemen mit dem Import)",
    "Zusätzliche Informationen",
    "Achtung!",
    "Alte Log-Dateien sollten bei Importproblemen mit eingeschlossen werden.\n\r\n\rConfig-Verzeichnisse und Ergebnisdateien sollten nur auf explizite Aufforderung durch den Hersteller eingeschlossen werden!\r\n\r\nSind Sie sicher?",
    "Das Verzeichnis ist schreibgeschützt. Bitte wählen Sie ein anderes.",
};

const std::vector<std::string> kErrorKindsUtf8 = {
    "Netzversand",
    "Anderer Anlass",
    "Beriebssystemmeldungen: ACCESS-Violation, FP invalid etc.",
    "\"Interner Fehler\"",
    "Programm reagiert nicht mehr",
    "Unvorhergesehenes Programmende",
    "Falsches Programmergebnis",
    "Falsches Programmverhalten",
    "Unerwünschtes Programmergebnis",
    "Schönheitsfehler",
    "Wunsch: Neue Funktion / Funktionserweiterung",
    "Wunsch: Funktionsänderung",
    "weiß nicht",
};

const std::vector<std::string> kInvocationsUtf8 = {
    "Maus",
    "Menü",
    "Tastaturbefehl",
    "weiß nicht",
};

std::string Cp1252ToUtf8(const char* text)
{
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in(text);
    std::string out(in.size() * 3 + 1, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size();
    size_t room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<size_t>(-1)) << text;
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

class TrebuxtexteTest : public ::testing::Test {
protected:
    using TextLookup = const char* (*)(int);
    using CountLookup = int (*)();

    void SetUp() override
    {
        mLib = dlopen(ZLX_TREBUX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mLib, nullptr) << dlerror();
        String = Lookup<TextLookup>("TBGetString");
        ErrorType = Lookup<TextLookup>("TBGetErrorType");
        Invocation = Lookup<TextLookup>("TBGetInvocation");
        ErrorCount = Lookup<CountLookup>("TBGetErrorCount");
        InvocationCount = Lookup<CountLookup>("TBGetInvocationCount");
        ASSERT_TRUE(String && ErrorType && Invocation && ErrorCount && InvocationCount);
    }
    void TearDown() override
    {
        if (mLib)
            dlclose(mLib);
    }
    template <typename Fn>
    Fn Lookup(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(mLib, name));
    }

    void* mLib = nullptr;
    TextLookup String = nullptr;
    TextLookup ErrorType = nullptr;
    TextLookup Invocation = nullptr;
    CountLookup ErrorCount = nullptr;
    CountLookup InvocationCount = nullptr;
};

TEST_F(TrebuxtexteTest, CountsAndEveryTextAsWindows1252)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ErrorCount(), 13);
        EXPECT_EQ(InvocationCount(), 4);
    }
    struct Table {
        TextLookup lookup;
        const std::vector<std::string>* texts;
        const char* name;
    };
    for (const Table& t : {Table{String, &kWizardUtf8, "wizard"}, Table{ErrorType, &kErrorKindsUtf8, "errors"},
                           Table{Invocation, &kInvocationsUtf8, "invocations"}}) {
        for (size_t i = 0; i < t.texts->size(); ++i) {
            const char* text = t.lookup(static_cast<int>(i));
            ASSERT_NE(text, nullptr) << t.name << " " << i;
            EXPECT_EQ(Cp1252ToUtf8(text), (*t.texts)[i]) << t.name << " " << i;
        }
    }
    EXPECT_EQ(kWizardUtf8.size(), 33u);
    EXPECT_STREQ(String(1), "Trebux - Bericht erstellen...");
}

TEST_F(TrebuxtexteTest, SharedTextLineBreaksAndTheEmptyAddress)
{
    EXPECT_EQ(ErrorType(12), Invocation(3)) << "one text, not two copies";
    EXPECT_STREQ(Invocation(3), "wei\xDF nicht");
    EXPECT_EQ(std::strlen(Invocation(3)), 10u) << "the sharp s is one byte";
    const std::string last = String(31);
    EXPECT_EQ(last.find("werden.\n\r\n\rConfig"), last.find("werden.")) << "line feed before carriage return";
    EXPECT_NE(last.find("eingeschlossen werden!\r\n\r\nSind"), std::string::npos);
    EXPECT_STREQ(String(0), "") << "the support address is a value of the deployment";
    EXPECT_STREQ(ErrorType(3), "\"Interner Fehler\"");
}

TEST_F(TrebuxtexteTest, NumbersOutsideATableGiveNoText)
{
    struct Case {
        TextLookup lookup;
        int index;
    };
    for (const Case& c : {Case{String, -1}, Case{String, 33}, Case{String, 1 << 30}, Case{ErrorType, -1},
                          Case{ErrorType, 13}, Case{Invocation, 4}, Case{Invocation, -2147483647 - 1}})
        EXPECT_EQ(c.lookup(c.index), nullptr) << c.index;
    EXPECT_NE(String(32), nullptr);
    EXPECT_NE(ErrorType(0), nullptr);
}

} // namespace
} // namespace zlxtest
