#pragma once
// The RM2 ZIP of the document's price data that an export or a print order
// writes: the RM2 files of the whole data model with the document's first
// address as the maker, five price columns and, on request, a "head.dat"
// declaring other price field types than the writer's, then the further
// members the caller adds (the order file).
//
// The archive is written through a temporary file and a rename, so a
// failure or a cancel leaves no half-written ZIP and the old file as it was.
// Raises what the RM2 writer and the ZIP layer raise (EInOutError and kin).
//
//   OrderZipContent c;
//   c.DesignationIds = {1, 2, 0, 0, 0};
//   c.SoftwareId = "kvvyn6viewer-1.2.3.4";
//   WriteOrderZip(doc, "/data/export.zip", c);

#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_version.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class PriceListDocument;

struct OrderZipMember {
    QString Name;
    QByteArray Bytes;
};

struct OrderZipContent {
    // The price designations of the five exported price columns (0: none).
    std::array<int, 5> DesignationIds{};
    // With RewriteHead, "head.dat" declares Head as the five price field
    // types.
    std::array<Tvyn6PreisFeldTyp, 5> Head{pftNichtGefuellt, pftNichtGefuellt, pftNichtGefuellt,
                                          pftNichtGefuellt, pftNichtGefuellt};
    bool RewriteHead = false;
    QString SoftwareId;
    // The data version "head.dat" names; empty: the ZIP's file name.
    QString Uid;
    TVyn6Rm2Version Rm2Version = rm2_6_10_3;
    // Written after the RM2 files.
    std::vector<OrderZipMember> Extra;
};

// Told the part of the export done (0..1); returns false to cancel it: the
// export then ends at the next step with false and leaves the file as it
// was (no file when there was none).
using OrderZipProgress = std::function<bool(double aDone)>;

bool WriteOrderZip(PriceListDocument& aDocument, const QString& aZipPath,
                   const OrderZipContent& aContent,
                   const OrderZipProgress& aProgress = OrderZipProgress());
