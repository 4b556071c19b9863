// The element classes of the kinds and the factory that makes the element of
// a record's kind. Each class holds its kind's record; the operations it
// overrides are added with its drawing, labels and library data.
#pragma once

#include "qzv32/model/Bm_class.h"

#include <memory>

// Branch elements.
class TTra : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TLtg : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TDro : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class Tkup : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TDTr : public TBetriebsmittel {
public:
    // EbeneC starts as the colour value of drawing colour 0.
    explicit TDTr(const BMRecord& rec);
    int32_t EbeneC = 0;
};

// Busbars, connections, infeeds and machines.
class TKtn : public TBetriebsmittel {
public:
    // A busbar's KB is always a copy of its node name KA.
    explicit TKtn(const BMRecord& rec);
};
class TVER : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TNtz : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TGen : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TDAM : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};

// Notes and legends.
class TNotiz : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};
class TLegende : public TBetriebsmittel {
public:
    using TBetriebsmittel::TBetriebsmittel;
};

// The element of the record's kind (kind 16 a busbar that keeps its code);
// nullptr for the kinds without a class (7, 9, 12, 17 and above), whose
// records the readers skip.
std::unique_ptr<TBetriebsmittel> NeuesBetriebsmittel(const BMRecord& rec);
