// The texts of the support-report tool: its wizard, the kinds of error a
// user can report and the ways the failing function was invoked. The texts
// are Windows-1252 bytes, kept exactly as the tool shows them; the tool
// fetches them by number through the five lookups, the library's only
// exported symbols.
#include <array>

#ifndef ZLX_TREBUX_SUPPORT_ADDRESS
#define ZLX_TREBUX_SUPPORT_ADDRESS ""
#endif

#define TREBUX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// "I do not know": the last error kind and the last way of invocation.
constexpr const char* kDontKnow = "wei\337 nicht";

// Entry 0 is the address reports are mailed to, set when the library is
// built for a deployment (empty otherwise).
constexpr std::array<const char*, 33> kWizardTexts = {
    ZLX_TREBUX_SUPPORT_ADDRESS,
    "Trebux - Bericht erstellen...",
    "&Weiter>>",
    "<<&Zur\374ck",
    "&Abbruch",
    "&fertig",
    "&e-mail",
    "Trebux packt Ihre Beschreibung, Ihre ZOLVEX-Konfiguration, die Log-Dateien und auf Wunsch das zuletzt bearbeitete Netz in eine Datei um sie zur Fehlersuche an den Hersteller zu schicken",
    "Anlass/Art des Fehlers",
    "Bitte w\344hlen Sie die Art des aufgetretenen Fehlers aus der Liste.",
    "Welche Funktion wurde ausgef\374hrt? (Name des Men\374punkts)",
    "Bitte geben Sie an, in welcher Funktion der Fehler aufgetreten ist. z.B.:\r\nOptionen->Rohrtypen->Bearbeiten",
    "Wie wurde die Funktion ausgef\374hrt?",
    "Bitte geben Sie an, ob die Funktion mit der Maus, der Tastatur...",
    "Problembeschreibung/Grund",
    "Bitte beschreiben Sie das Problem/den Fehler bzw. den Grund f\374r diesen Statusbericht (z.B. Netzversand).",
    "Kontaktdaten",
    "Bitte geben Sie uns Ihre Kontaktdaten (Name, Telefonnummer ...)",
    "Kommentar/Beschreibung",
    "Bitte teilen Sie uns die Gr\374nde und n\344heren Umst\344nde f\374hr diese Trebux-Meldung mit.",
    "Zuletzt benutztes Netz einschlie\337en?",
    "Alle bekannten Config-Verzeichnisse einschlie\337en?",
    "Trebux kann das zuletzt benutzte Netz in den Statusbericht mit einschlie\337en. Dies ist zur Fehlerermittlung dringend zu empfehlen. Nur in wenigen F\344llen, z.B. wenn die Netzdateien zusammen gr\366\337er als ca. 20 MByte sind oder Sie explizit zum Auslassen des Netzes aufgefordert wurden ist es sinnvoll, das Netz nicht mit einzuschlie\337en.\r\nZus\344tzliche Config-Verzeichnisse und Ergebnisdateien sollten Sie nur mit einschlie\337en, wenn Sie dazu aufgefordert wurden.\r\n\r\nAlte Log-Dateien sollten bei Problemen mit dem Import eingeschlossen werden!\r\n",
    "Trebux hat den Statusbericht unter dem Namen %1 auf Ihrem Desktop gespeichert. Wenn Trebux jetzt versuchen soll, diese Datei an %2 zu mailen klicken sie bitte auf '%3' anderenfalls auf '%4'.",
    "Trebux hat den Statusbericht unter dem Namen '%1' im Verzeichnis '%2' gespeichert. Wenn Trebux jetzt versuchen soll, diese Datei an %3 zu mailen klicken sie bitte auf '%4' anderenfalls auf '%5'.",
    "Der versuch den Statusbericht zu mailen ist fehlgeschlagen. Bitte senden Sie die Datei %1 an %2.",
    "Sind Sie sicher, da\337 sie Trebux abbrechen wollen?",
    "Ergebnisdateien mit einschlie\337en?",
    "Alte-Logdateien mit einschlie\337en? (Wichtig bei Problemen mit dem Import)",
    "Zus\344tzliche Informationen",
    "Achtung!",
    "Alte Log-Dateien sollten bei Importproblemen mit eingeschlossen werden.\n\r\n\rConfig-Verzeichnisse und Ergebnisdateien sollten nur auf explizite Aufforderung durch den Hersteller eingeschlossen werden!\r\n\r\nSind Sie sicher?",
    "Das Verzeichnis ist schreibgesch\374tzt. Bitte w\344hlen Sie ein anderes.",
};

constexpr std::array<const char*, 13> kErrorKinds = {
    "Netzversand",
    "Anderer Anlass",
    "Beriebssystemmeldungen: ACCESS-Violation, FP invalid etc.",
    "\"Interner Fehler\"",
    "Programm reagiert nicht mehr",
    "Unvorhergesehenes Programmende",
    "Falsches Programmergebnis",
    "Falsches Programmverhalten",
    "Unerw\374nschtes Programmergebnis",
    "Sch\366nheitsfehler",
    "Wunsch: Neue Funktion / Funktionserweiterung",
    "Wunsch: Funktions\344nderung",
    kDontKnow,
};

constexpr std::array<const char*, 4> kInvocations = {
    "Maus",
    "Men\374",
    "Tastaturbefehl",
    kDontKnow,
};

// The entry at index, or null outside the table (a caller's wrong number
// gives no text rather than a read beyond the table).
template <std::size_t N>
const char* TrebuxEntry(const std::array<const char*, N>& table, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

TREBUX_EXPORT const char* TBGetString(int index)
{
    return TrebuxEntry(kWizardTexts, index);
}

TREBUX_EXPORT const char* TBGetErrorType(int index)
{
    return TrebuxEntry(kErrorKinds, index);
}

TREBUX_EXPORT const char* TBGetInvocation(int index)
{
    return TrebuxEntry(kInvocations, index);
}

TREBUX_EXPORT int TBGetErrorCount()
{
    return static_cast<int>(kErrorKinds.size());
}

TREBUX_EXPORT int TBGetInvocationCount()
{
    return static_cast<int>(kInvocations.size());
}
