// Print jobs as PDF files, and the window system's printer and preview.
#include "platform/forms/Druckauftrag.h"

#include <cairo-pdf.h>

#include <memory>
#include <unistd.h>

namespace forms {
namespace {

struct Druckwege {
    Druckerweg drucker;
    Vorschauweg vorschau;
};

Druckwege& Wege()
{
    static Druckwege w;
    return w;
}

struct SurfaceLoescher {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoLoescher {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

} // namespace

bool PdfSchreiben(const Druckauftrag& auftrag, const std::filesystem::path& datei)
{
    const std::filesystem::path tmp = datei.string() + ".tmp" + std::to_string(::getpid());
    bool ok = false;
    {
        std::unique_ptr<cairo_surface_t, SurfaceLoescher> pdf(
            cairo_pdf_surface_create(tmp.c_str(), auftrag.Breite, auftrag.Hoehe));
        std::unique_ptr<cairo_t, CairoLoescher> cr(cairo_create(pdf.get()));
        for (int s = 0; s < auftrag.Seiten; ++s) {
            cairo_save(cr.get());
            auftrag.Seite(cr.get(), s);
            cairo_restore(cr.get());
            cairo_show_page(cr.get());
        }
        ok = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
        cr.reset();
        cairo_surface_finish(pdf.get());
        ok = ok && cairo_surface_status(pdf.get()) == CAIRO_STATUS_SUCCESS;
    }
    std::error_code ec;
    if (ok)
        std::filesystem::rename(tmp, datei, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

void DruckerSetzen(Druckerweg drucker)
{
    Wege().drucker = std::move(drucker);
}

void VorschauSetzen(Vorschauweg vorschau)
{
    Wege().vorschau = std::move(vorschau);
}

const Druckerweg& Drucker()
{
    return Wege().drucker;
}

const Vorschauweg& Vorschaufenster()
{
    return Wege().vorschau;
}

} // namespace forms
