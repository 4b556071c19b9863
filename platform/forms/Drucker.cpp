// The headless printer: dialog answers from a queue, pages through cairo.
#include "platform/forms/Drucker.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <deque>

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

cairo_status_t Anhaengen(void* ziel, const unsigned char* daten, unsigned int laenge)
{
    static_cast<std::string*>(ziel)->append(reinterpret_cast<const char*>(daten), laenge);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool ExecutePrintDialog()
{
    auto& z = Zustand();
    if (z.antworten.empty())
        return false;
    const bool bestaetigt = z.antworten.front();
    z.antworten.pop_front();
    return bestaetigt;
}

void QueuePrintDialogAnswer(bool bestaetigt)
{
    Zustand().antworten.push_back(bestaetigt);
}

bool TextDrucken(const std::vector<std::string>& zeilen, const Font& schrift,
                 const std::filesystem::path& datei)
{
    const double groesse = std::abs(schrift.height ? schrift.height : 12) * 72.0 / 96;
    const double abstand = groesse * 1.2;
    std::string bytes;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Anhaengen, &bytes, kBreite, kHoehe);
    cairo_t* cr = cairo_create(pdf);
    cairo_select_font_face(cr, schrift.name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, groesse);
    cairo_set_source_rgb(cr, (schrift.color & 0xFF) / 255.0, ((schrift.color >> 8) & 0xFF) / 255.0,
                         ((schrift.color >> 16) & 0xFF) / 255.0);
    double y = kRand + groesse;
    for (const std::string& zeile : zeilen) {
        if (y > kHoehe - kRand) {
            cairo_show_page(cr);
            y = kRand + groesse;
        }
        cairo_move_to(cr, kRand, y);
        cairo_show_text(cr, os::Cp1252ToUtf8(zeile).c_str());
        y += abstand;
    }
    cairo_show_page(cr);
    const bool gezeichnet = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    const bool fertig = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf);
    if (!gezeichnet || !fertig || os::WriteFileAtomic(datei, bytes) != 0)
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
