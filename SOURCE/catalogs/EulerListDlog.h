// The catalogue dialog of the design rains (Euler types, "Euler.DBF").
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

// Catalogue table index of the design rains.
inline constexpr int EULERRAIN_TABLE = 8;

class CEulerListDlog : public CDbfDlog {
public:
    // The dialog over the design-rain catalogue, with its chart.
    CEulerListDlog();
    ~CEulerListDlog() override;
};
