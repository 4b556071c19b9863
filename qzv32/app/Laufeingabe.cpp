// The program's actions of the run input.
#include "qzv32/app/Laufeingabe.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "qzv32/app/Distanzschutz.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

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

std::string Menue(TMainForm& form, TDistanzschutz& schutz, std::string_view pfad)
{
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

std::string Knopf(TDistanzschutz& schutz, std::string_view name)
{
    TVantoril_Dialog* d = schutz.Aktiv();
    if (!d)
        return "no grading dialog is open";
    std::string grund;
    const TDialogBefehl* k = KnopfSuchen(name, grund);
    if (!k)
        return grund;
    k->Aktion(*d);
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

std::string Behalten(TDistanzschutz& schutz, std::string_view rest)
{
    const fs::path ziel(std::string(Wort(rest)));
    const std::string was = forms::TitelVergleich(rest);
    TVantoril_Dialog* d = schutz.Aktiv();
    if (ziel.empty() || (was != "staffelplan" && was != "einstellblatt"))
        return "expected a path and Staffelplan or Einstellblatt";
    if (!d)
        return "no grading dialog is open";
    if (was == "einstellblatt")
        return os::WriteFileAtomic(ziel, os::Cp1252ToUtf8(GitterAlsText(d->SGEinstellblatt))) == 0
                   ? std::string()
                   : "the file cannot be written";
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

void LaufeingabeEintragen(forms::TLaufeingabe& eingabe, TMainForm& form, TDistanzschutz& schutz)
{
    const auto danach = [&schutz](std::string grund) {
        schutz.Aufraeumen();
        return grund;
    };
    eingabe.Eintragen("menu", [&, danach](std::string_view pfad) { return danach(Menue(form, schutz, pfad)); });
    eingabe.Eintragen("button", [&, danach](std::string_view name) { return danach(Knopf(schutz, name)); });
    eingabe.Eintragen("open", [](std::string_view pfad) {
        forms::QueueOpenDialogAnswer(fs::path(std::string(pfad)));
        return std::string();
    });
    eingabe.Eintragen("save-as", [](std::string_view pfad) {
        forms::QueueSaveDialogAnswer(fs::path(std::string(pfad)));
        return std::string();
    });
    eingabe.Eintragen("answer", Antwort);
    eingabe.Eintragen("keep", [&schutz](std::string_view rest) { return Behalten(schutz, rest); });
}
