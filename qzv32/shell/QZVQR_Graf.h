// The plan as a picture report: one band whose picture fills the page
// between the page header and the company footer, on A4 or A3, portrait or
// landscape.
#pragma once

#include "qzv32/shell/QZVQR_Standard.h"

#include <memory>
#include <string>
#include <string_view>

class TQRGrafBasis : public TQuickReportQZV32 {
public:
    // The plan's picture (`breite` x `hoehe` pixels), stretched to the
    // frame or at its size, centred.
    void BildSetzen(std::shared_ptr<const forms::TCanvas> bild, int breite, int hoehe, bool anpassen);
    const forms::TQRImage& aImage() const { return Detail.Images.front(); }

protected:
    TQRGrafBasis(std::string code, forms::Papier papier, bool quer, double oben, double unten,
                 double links, double rechts);
    // Base step; the band fills the page between header and footer, the
    // picture it less 6 mm at (1, 1); no short-circuit title.
    void QuickRepBeforePrint() override;
    bool QuickRepNeedData() override;

private:
    std::string mCode;
    bool mGedruckt = false;
};

struct TQR_Graf01 : TQRGrafBasis {
    TQR_Graf01() : TQRGrafBasis("Graf_01", forms::Papier::A4, false, 10, 10, 20, 10) {}
};
struct TQR_Graf02 : TQRGrafBasis {
    TQR_Graf02() : TQRGrafBasis("Graf_02", forms::Papier::A4, true, 20, 10, 10, 10) {}
};
struct TQZVQRGrafA3p : TQRGrafBasis {
    TQZVQRGrafA3p() : TQRGrafBasis("Graf_A3p", forms::Papier::A3, false, 10, 10, 10, 10) {}
};
struct TQRQZV_A3q : TQRGrafBasis {
    TQRQZV_A3q() : TQRGrafBasis("GrafA3q", forms::Papier::A3, true, 15, 10, 10, 10) {}
};

// The picture report of a plan output target (0 A4 portrait, 1 A3
// portrait, 2 A4 landscape, 3 A3 landscape); none for other targets.
std::unique_ptr<TQRGrafBasis> GrafBericht(int32_t ziel);
