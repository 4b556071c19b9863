// The program's actions of the run input.
#include "qzv32/app/Laufeingabe.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/forms/FarbDialog.h"
#include "qzv32/app/Distanzschutz.h"
#include "qzv32/app/ShellDialoge.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <variant>

namespace fs = std::filesystem;

struct TLaufDialoge::Zustand {
    forms::TLaufeingabe& eingabe;
    TMainForm& form;
    TDistanzschutz& schutz;
    // A modal dialog being worked, and whether its close box was pressed.
    struct Modal {
        TDialogAufbau* aufbau;
        bool zu = false;
    };
    std::vector<Modal*> modal; // the one shown last at the end
    using Fenster = std::variant<TVantoril_Dialog*, TFNetztest*, TLTG_Zusammen*>;
    std::vector<Fenster> vorne; // the open windows, the one in front last
    // The title of a dialog that the input's end cancelled.
    std::string offenGeblieben;
    std::unique_ptr<TModalHaken> haken;
};

namespace {

using Zustand = TLaufDialoge::Zustand;

template <class... F>
struct Je : F... {
    using F::operator()...;
};
template <class... F>
Je(F...) -> Je<F...>;

bool Offen(const Zustand& z, const Zustand::Fenster& f)
{
    const auto& formen = z.form.LeitungenZusammen;
    return std::visit(Je{[&](TVantoril_Dialog* d) {
                             const auto dialoge = z.schutz.Dialoge();
                             return std::find(dialoge.begin(), dialoge.end(), d) != dialoge.end() && d->Offen;
                         },
                         [](TFNetztest* n) { return n->Visible; },
                         [&](TLTG_Zusammen* l) {
                             return std::any_of(formen.begin(), formen.end(), [l](const auto& p) { return p.get() == l; })
                                    && l->Visible;
                         }},
                      f);
}

// The closed windows out, the newly opened ones in front.
void Aktualisieren(Zustand& z)
{
    std::erase_if(z.vorne, [&](const Zustand::Fenster& f) { return !Offen(z, f); });
    std::vector<Zustand::Fenster> offen;
    for (TVantoril_Dialog* d : z.schutz.Dialoge())
        offen.emplace_back(d);
    offen.emplace_back(&z.form.Netztest);
    for (const auto& l : z.form.LeitungenZusammen)
        offen.emplace_back(l.get());
    for (const Zustand::Fenster& f : offen)
        if (Offen(z, f) && std::find(z.vorne.begin(), z.vorne.end(), f) == z.vorne.end())
            z.vorne.push_back(f);
}

// The modal dialog worked by the lines that follow.
void ModalSpielen(Zustand& z, TDialogAufbau& aufbau, const std::function<bool()>& beendet)
{
    Zustand::Modal m{&aufbau};
    z.modal.push_back(&m);
    const bool geschlossen = z.eingabe.Weiterspielen([&] { return m.zu || beendet(); });
    z.modal.pop_back();
    if (!geschlossen)
        z.offenGeblieben = aufbau.Titel;
}

std::string_view Wort(std::string_view& rest)
{
    const size_t ende = rest.find(' ');
    const std::string_view wort = rest.substr(0, ende);
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(rest.find_first_not_of(' ', ende));
    return wort;
}

// The main window's entry "<Menü>|<Eintrag>" of that path, or empty.
std::string HauptBefehl(std::string_view pfad)
{
    const size_t strich = pfad.find('/');
    if (strich == std::string_view::npos)
        return {};
    const std::string menue = forms::TitelVergleich(pfad.substr(0, strich));
    const std::string eintrag = forms::TitelVergleich(pfad.substr(strich + 1));
    for (const forms::gtk::Menue& m : HauptMenues())
        if (forms::TitelVergleich(m.Titel) == menue)
            for (const std::string& b : m.Befehle)
                if (forms::TitelVergleich(b) == eintrag)
                    return m.Titel + "|" + b;
    return {};
}

const TDialogBefehl* DialogMenue(std::string_view pfad)
{
    std::string befehl(pfad);
    std::replace(befehl.begin(), befehl.end(), '/', '|');
    const std::string gesucht = forms::TitelVergleich(befehl);
    for (const TDialogBefehl& m : DistanzschutzMenues())
        if (forms::TitelVergleich(m.Titel) == gesucht)
            return &m;
    return nullptr;
}

std::string Menue(Zustand& z, std::string_view pfad)
{
    if (!z.modal.empty())
        return "a modal dialog is open";
    TMainForm& form = z.form;
    TDistanzschutz& schutz = z.schutz;
    if (TVantoril_Dialog* d = schutz.Aktiv()) {
        TStaffelplanForm* plan = d->Staffelplan();
        if (plan && plan->Visible && pfad.find('/') == std::string_view::npos && plan->Menue(pfad))
            return {};
        if (const TDialogBefehl* m = DialogMenue(pfad)) {
            m->Aktion(*d);
            return {};
        }
    }
    const std::string befehl = HauptBefehl(pfad);
    if (befehl.empty())
        return "no window in front has such a menu entry";
    BefehlAusfuehren(form, befehl);
    return {};
}

std::string DialogKnopf(TVantoril_Dialog& d, std::string_view name)
{
    std::string grund;
    const TDialogBefehl* k = KnopfSuchen(name, grund);
    if (!k)
        return grund;
    k->Aktion(d);
    return {};
}

std::string Knopf(Zustand& z, std::string_view name)
{
    if (!z.modal.empty())
        return AufbauDruecken(*z.modal.back()->aufbau, name);
    Aktualisieren(z);
    if (z.vorne.empty())
        return "no dialog is open";
    return std::visit(Je{[&](TVantoril_Dialog* d) { return DialogKnopf(*d, name); },
                         [&](auto* w) {
                             TDialogAufbau aufbau = Aufbau(*w);
                             return AufbauDruecken(aufbau, name);
                         }},
                      z.vorne.back());
}

std::string Setzen(Zustand& z, std::string_view rest)
{
    const std::string_view name = Wort(rest);
    if (!z.modal.empty())
        return AufbauSetzen(*z.modal.back()->aufbau, name, rest);
    Aktualisieren(z);
    if (z.vorne.empty())
        return "no dialog is open";
    return std::visit(Je{[](TVantoril_Dialog*) { return std::string("the grading dialog's controls have no names here"); },
                         [&](auto* w) {
                             TDialogAufbau aufbau = Aufbau(*w);
                             return AufbauSetzen(aufbau, name, rest);
                         }},
                      z.vorne.back());
}

std::string Schliessen(Zustand& z)
{
    if (!z.modal.empty()) {
        z.modal.back()->zu = true;
        return {};
    }
    Aktualisieren(z);
    if (z.vorne.empty())
        return "no dialog is open";
    std::visit(Je{[](TVantoril_Dialog* d) { d->Button2Click(); }, [](TFNetztest* n) { n->Visible = false; },
                  [](TLTG_Zusammen* l) { l->FormClose(); }},
               z.vorne.back());
    return {};
}

std::string Farbe(std::string_view wert)
{
    int32_t farbe = 0;
    const auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), farbe);
    if (fehler != std::errc() || ende != wert.data() + wert.size() || farbe < 0 || farbe > 0xFFFFFF)
        return "expected a colour 0x00BBGGRR as a decimal number";
    forms::QueueColorDialogAnswer(farbe);
    return {};
}

std::string Antwort(std::string_view knopf)
{
    static const std::pair<std::string_view, int> kAntworten[] = {
        {"ok", forms::Res::OK}, {"cancel", forms::Res::Cancel}, {"yes", forms::Res::Yes}, {"no", forms::Res::No}};
    for (const auto& [name, wert] : kAntworten)
        if (forms::TitelVergleich(knopf) == name) {
            forms::QueueAnswer(wert);
            return {};
        }
    return "expected OK, Cancel, Yes or No";
}

std::string Schreiben(const fs::path& ziel, const std::string& text)
{
    return os::WriteFileAtomic(ziel, os::Cp1252ToUtf8(text)) == 0 ? std::string() : "the file cannot be written";
}

std::string Behalten(Zustand& z, std::string_view rest)
{
    const fs::path ziel(std::string(Wort(rest)));
    const std::string was = forms::TitelVergleich(rest);
    TVantoril_Dialog* d = z.schutz.Aktiv();
    if (ziel.empty() || (was != "staffelplan" && was != "einstellblatt" && was != "netztest"))
        return "expected a path and Staffelplan, Einstellblatt or Netztest";
    if (was == "netztest") {
        std::string text;
        for (const std::string& zeile : z.form.Netztest.RichEdit)
            text += zeile + '\n';
        return Schreiben(ziel, text);
    }
    if (!d)
        return "no grading dialog is open";
    if (was == "einstellblatt")
        return Schreiben(ziel, GitterAlsText(d->SGEinstellblatt));
    const TStaffelplanForm* plan = d->Staffelplan();
    if (!plan || plan->BerichtDatei.empty())
        return "no grading report was shown";
    std::error_code ec;
    fs::copy_file(plan->BerichtDatei, ziel, fs::copy_options::overwrite_existing, ec);
    return ec ? "the report cannot be copied: " + ec.message() : std::string();
}

} // namespace

std::string GitterAlsText(const forms::TStringGrid& g)
{
    std::string text;
    for (int z = 0; z < g.RowCount; ++z) {
        for (int s = 0; s < g.ColCount; ++s)
            text += (s ? "\t" : "") + g.Cell(s, z);
        text += '\n';
    }
    return text;
}

TLaufDialoge::TLaufDialoge(std::unique_ptr<Zustand> z) : mZustand(std::move(z)) {}

TLaufDialoge::~TLaufDialoge() = default;

std::unique_ptr<TLaufDialoge> LaufeingabeEintragen(forms::TLaufeingabe& eingabe, TMainForm& form,
                                                   TDistanzschutz& schutz)
{
    auto zustand = std::make_unique<Zustand>(Zustand{eingabe, form, schutz, {}, {}, {}, nullptr});
    Zustand& z = *zustand;
    z.haken = std::make_unique<TModalHaken>(
        [&z](TDialogAufbau& aufbau, const std::function<bool()>& beendet) { ModalSpielen(z, aufbau, beendet); });
    // After a line: ended dialogs go, new windows come to the front, and a
    // dialog that the input's end left open fails the line that opened it.
    const auto danach = [&z](std::string grund) {
        z.schutz.Aufraeumen();
        Aktualisieren(z);
        if (!z.offenGeblieben.empty() && grund.empty())
            grund = "the input ended with the dialog \"" + z.offenGeblieben + "\" open; it was cancelled";
        z.offenGeblieben.clear();
        return grund;
    };
    eingabe.Eintragen("menu", [&z, danach](std::string_view pfad) { return danach(Menue(z, pfad)); });
    eingabe.Eintragen("button", [&z, danach](std::string_view name) { return danach(Knopf(z, name)); });
    eingabe.Eintragen("set", [&z, danach](std::string_view rest) { return danach(Setzen(z, rest)); });
    eingabe.Eintragen("close", [&z, danach](std::string_view) { return danach(Schliessen(z)); });
    eingabe.Eintragen("open", [](std::string_view pfad) {
        forms::QueueOpenDialogAnswer(fs::path(std::string(pfad)));
        return std::string();
    });
    eingabe.Eintragen("save-as", [](std::string_view pfad) {
        forms::QueueSaveDialogAnswer(fs::path(std::string(pfad)));
        return std::string();
    });
    eingabe.Eintragen("colour", Farbe);
    eingabe.Eintragen("answer", Antwort);
    eingabe.Eintragen("keep", [&z](std::string_view rest) { return Behalten(z, rest); });
    return std::make_unique<TLaufDialoge>(std::move(zustand));
}
