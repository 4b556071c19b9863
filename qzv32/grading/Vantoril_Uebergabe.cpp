// The transfer file for the outside protection-data system: created once
// with its header, then one line of 26 fields per calculated relay
// appended after each calculation; shown in the editor window.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/TextEditor.h"
#include "qzv32/grading/Vantoril_Saetze.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace vantoril;

namespace {

constexpr const char* kKopf = "TYP;Station;Name;Variante;Muster;"
                              "Berechnet_am;Stromwandler;Spannungswandler; RLichtbogen;"
                              "R1;X1;R1sek;X1sek;t1;R2;R2sek;X2;X2sek;t2;R3;R3sek;X3;X3sek;t3;t4;Richtt4;t5;Richtt5";

struct Datei {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using DateiZeiger = std::unique_ptr<std::FILE, Datei>;

bool Vorhanden(const std::string& datei)
{
    std::error_code ec;
    return !datei.empty() && fs::is_regular_file(datei, ec);
}

// The moment of writing as the short date and long time.
std::string Jetzt()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &tm);
    return text;
}

} // namespace

std::string UeZahl(long double Wert, int Praezision, int Stellen)
{
    char text[64];
    const long double betrag = std::fabs(Wert);
    if (std::isfinite(double(Wert)) && (betrag < 1 || std::floor(std::log10(betrag)) + 1 <= Praezision)) {
        std::snprintf(text, sizeof text, "%.*Lf", Stellen, Wert);
        return text;
    }
    // More integer digits than the precision: scientific, with the
    // precision's significant digits and no trailing zeros.
    std::snprintf(text, sizeof text, "%.*LE", Praezision - 1, Wert);
    std::string s = text;
    const size_t e = s.find('E');
    std::string mantisse = s.substr(0, e);
    if (mantisse.find('.') != std::string::npos) {
        mantisse.erase(mantisse.find_last_not_of('0') + 1);
        if (mantisse.back() == '.')
            mantisse.pop_back();
    }
    const int exponent = std::stoi(s.substr(e + 1));
    return mantisse + "E" + std::to_string(exponent);
}

std::string TVantoril_Dialog::UeZeile(std::string_view Station, std::string_view Name,
                                      const TStaffelRelais& Relais, std::string_view Zeit)
{
    const auto z = [](long double v) { return UeZahl(v, 7, 4); };
    const auto t = [](long double v) { return UeZahl(v, 5, 2); };
    const auto sek = [&](long double r) { return z((r + Relais.RLi) / Relais.Ue); };
    char richtung4[8], richtung5[8];
    std::snprintf(richtung4, sizeof richtung4, "%3d", Relais.RiT4);
    std::snprintf(richtung5, sizeof richtung5, "%3d", Relais.RiT5);
    const std::string felder[] = {
        "DSR", std::string(Station.substr(0, 16)), std::string(Name.substr(0, 16)),
        std::to_string(Relais.Variante), Strang.MusterName, std::string(Zeit), UeZahl(Relais.RLi, 6, 2),
        z(Relais.R1), z(Relais.X1), sek(Relais.R1), z(Relais.X1 / Relais.Ue), t(Relais.T1),
        z(Relais.R2), z(Relais.X2), sek(Relais.R2), z(Relais.X2 / Relais.Ue), t(Relais.T2),
        z(Relais.R3), z(Relais.X3), sek(Relais.R3), z(Relais.X3 / Relais.Ue), t(Relais.T3),
        UeZahl(Relais.T4, 6, 2), richtung4, UeZahl(Relais.T5, 7, 4), richtung5};
    std::string zeile;
    for (const std::string& f : felder)
        zeile += (zeile.empty() ? "" : ";") + f;
    return zeile + "\r\n";
}

void TVantoril_Dialog::UeDateiAnlegen()
{
    const auto wahl = forms::ExecuteSaveDialog("Textfile|*.txt", 1,
                                               Optionen.Arbeitsverzeichnis / fs::path(UebergabeDatei).filename());
    if (!wahl || wahl->FileName.empty())
        return;
    UebergabeDatei = wahl->FileName.string();
    try {
        const bool neu = !Vorhanden(UebergabeDatei);
        DateiZeiger f(std::fopen(UebergabeDatei.c_str(), "ab"));
        if (!f)
            throw std::runtime_error("open");
        if (neu) {
            const std::string kopf = std::string(kKopf) + "\r\n";
            if (std::fwrite(kopf.data(), 1, kopf.size(), f.get()) != kopf.size() || std::fflush(f.get()) != 0)
                throw std::runtime_error("write");
        }
        if (std::fclose(f.release()) != 0)
            throw std::runtime_error("close");
        Box(forms::BoxKind::Information, neu ? "\xDC" "bergabedatei wurde neu initialisiert!" : "\xDC" "bergabedatei ge\xF6" "ffnet!");
    } catch (const std::exception&) {
        InfoAusgeben("Fehler beim Anlegen der \xDC" "bergabedatei");
    }
}

void TVantoril_Dialog::Anbergabedateianfgen1Click()
{
    if (!Vorhanden(UebergabeDatei)) {
        Box(forms::BoxKind::Information, "\xDC" "bergabedatei ex. nicht!");
        return;
    }
    // The lines of all calculated relays, built first: a name with the
    // field separator would shift every later field, so it stops the
    // command before anything is written.
    const std::string zeit = Jetzt();
    std::string zeilen;
    for (int r = 0; r < 6; ++r) {
        const TStaffelLeitung& l = RelaisLeitung(r);
        if (!(r < 3 ? l.BerechnenA : l.BerechnenB))
            continue;
        const std::string& station = r < 3 ? l.KPA : l.KPB;
        for (const std::string_view name : {std::string_view(station), std::string_view(l.NameLTG),
                                            std::string_view(Strang.MusterName)})
            if (name.find_first_of(";\r\n") != std::string_view::npos) {
                Box(forms::BoxKind::Information,
                    "Name mit \";\" oder Zeilenende kann nicht in die \xDC" "bergabedatei: " + std::string(name));
                return;
            }
        zeilen += UeZeile(station, l.NameLTG, Relais(r), zeit);
    }
    // One write; after a failure the file is cut back to its old length,
    // so that no part of a relay line is left.
    std::error_code ec;
    const auto alt = fs::file_size(UebergabeDatei, ec);
    bool ok = !ec;
    if (ok) {
        DateiZeiger f(std::fopen(UebergabeDatei.c_str(), "ab"));
        ok = f && std::fwrite(zeilen.data(), 1, zeilen.size(), f.get()) == zeilen.size()
             && std::fflush(f.get()) == 0;
        ok = (f && std::fclose(f.release()) == 0) && ok;
        if (!ok)
            fs::resize_file(UebergabeDatei, alt, ec);
    }
    if (!ok)
        Box(forms::BoxKind::Information, "Fehler beim Anf\xFCgen an \xDC" "bergabedatei ");
}

void TVantoril_Dialog::bergabedateianzeigen1Click()
{
    if (Vorhanden(UebergabeDatei) && EditorZeigen)
        EditorZeigen(UebergabeDatei);
}
