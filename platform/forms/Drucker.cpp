// The printer: the window system's when the program has one, else the
// headless one with dialog answers from a queue and PDF pages.
#include "platform/forms/Drucker.h"

#include "platform/forms/CairoBild.h"
#include "platform/os/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

namespace forms {
namespace {

constexpr double kBreite = 595.276, kHoehe = 841.89, kRand = 20 * 72 / 25.4; // points

struct Druckerzustand {
    std::deque<bool> antworten;
    std::vector<std::filesystem::path> gedruckt;
};

Druckerzustand& Zustand()
{
    static Druckerzustand z;
    return z;
}

} // namespace

bool ExecutePrintDialog()
{
    auto& z = Zustand();
    // A window system's printer asks in its own dialog.
    if (z.antworten.empty())
        return bool(Drucker());
    const bool bestaetigt = z.antworten.front();
    z.antworten.pop_front();
    return bestaetigt;
}

void QueuePrintDialogAnswer(bool bestaetigt)
{
    Zustand().antworten.push_back(bestaetigt);
}

Druckauftrag TextAuftrag(const std::vector<std::string>& zeilen, const Font& schrift)
{
    const double groesse = std::abs(schrift.height ? schrift.height : 12) * 72.0 / 96;
    const double abstand = groesse * 1.2;
    auto seiten = std::make_shared<std::vector<std::vector<std::string>>>(1);
    double y = kRand + groesse;
    for (const std::string& zeile : zeilen) {
        if (y > kHoehe - kRand) {
            seiten->emplace_back();
            y = kRand + groesse;
        }
        seiten->back().push_back(os::Cp1252ToUtf8(zeile));
        y += abstand;
    }
    Druckauftrag a;
    a.Breite = kBreite;
    a.Hoehe = kHoehe;
    a.Seiten = int(seiten->size());
    a.Seite = [seiten, schrift, groesse, abstand](cairo_t* cr, int seite) {
        cairo_select_font_face(cr, schrift.name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, groesse);
        cairo_set_source_rgb(cr, (schrift.color & 0xFF) / 255.0,
                             ((schrift.color >> 8) & 0xFF) / 255.0,
                             ((schrift.color >> 16) & 0xFF) / 255.0);
        double y = kRand + groesse;
        for (const std::string& zeile : (*seiten)[size_t(seite)]) {
            cairo_move_to(cr, kRand, y);
            cairo_show_text(cr, zeile.c_str());
            y += abstand;
        }
    };
    return a;
}

Druckauftrag BildAuftrag(std::shared_ptr<const TCanvas> bild, int breite, int hoehe)
{
    constexpr double kPunkteJePixel = 72.0 / 96;
    Druckauftrag a;
    a.Breite = kBreite;
    a.Hoehe = kHoehe;
    a.Seiten = 1;
    const double w = std::max(breite, 1) * kPunkteJePixel, h = std::max(hoehe, 1) * kPunkteJePixel;
    const double massstab =
        std::min({1.0, (kBreite - 2 * kRand) / w, (kHoehe - 2 * kRand) / h}) * kPunkteJePixel;
    a.Seite = [bild = std::move(bild), massstab, breite, hoehe](cairo_t* cr, int) {
        cairo_translate(cr, kRand, kRand);
        cairo_scale(cr, massstab, massstab);
        cairo_rectangle(cr, 0, 0, breite, hoehe);
        cairo_clip(cr);
        CanvasAbspielen(cr, *bild);
    };
    return a;
}

bool TextDrucken(const std::vector<std::string>& zeilen, const Font& schrift,
                 const std::filesystem::path& datei)
{
    Druckauftrag auftrag = TextAuftrag(zeilen, schrift);
    auftrag.Titel = datei.filename().string();
    return AuftragDrucken(auftrag, datei);
}

bool AuftragDrucken(const Druckauftrag& auftrag, const std::filesystem::path& datei)
{
    if (Drucker())
        return Drucker()(auftrag) != Druckergebnis::Fehler;
    if (!PdfSchreiben(auftrag, datei))
        return false;
    Zustand().gedruckt.push_back(datei);
    return true;
}

std::vector<std::filesystem::path> PrintedFiles()
{
    return Zustand().gedruckt;
}

void ResetPrinter()
{
    Zustand() = {};
}

} // namespace forms
