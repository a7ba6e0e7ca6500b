#pragma once
// The key of one coating price line: a TJ9 matching (by GUID) or an RM2
// line (coating code, sph/tor kind, single/multi kind, material and the lens
// of a special price), with the names the price tables show for it.

#include "catalogue_types/code_tables.h"

#include <QList>
#include <QString>

struct Tvyn6DataBeschichtungspreisKombinationenRecord {
    QString TJ9MatchingGuid;            // empty for RM2 lines
    QString RM2EdvCode;                 // code 1 of the coating
    QString RM2Bezeichnung;             // long designation 1 of the coating
    Tvyn6BeschichtungSphTor Rm2SphaerischTorisch = bstEgal;
    Tvyn6BeschichtungEinMehr RM2EinstMehrst = bemEgal;
    Tvyn6Material Rm2Material = emegal;
    QString RM2GlasSonderpreisEDVCode;  // lens of a special price
    QString RM2GlasName;                // long designation 1 of that lens
    QString ZeilenName;                 // display name of the row

    // Texts empty, the three kinds "egal".
    void Clear() { *this = Tvyn6DataBeschichtungspreisKombinationenRecord(); }
    void Assign(const Tvyn6DataBeschichtungspreisKombinationenRecord& aSource) { *this = aSource; }
    // With a GUID: the other has the same GUID (without regard to case).
    // Otherwise the same coating code and lens code (without regard to case)
    // and the same three kinds.
    bool SameValue(const Tvyn6DataBeschichtungspreisKombinationenRecord& aOther) const;
    // The GUID; without one the coating code, sph/tor, single/multi and
    // material codes and the lens code joined by TABs.
    QString UniqueString() const;
    // True for an empty text when aEmptyStringReturnsTrue; else whether the
    // row name, the coating code or the coating name contains the text
    // (without regard to case).
    bool ContainsSearchtext(const QString& aSearchtext, bool aEmptyStringReturnsTrue) const;
    // Material, sph/tor, single/multi and lens code: the key of the RM2 price cell.
    TvynxBeschichtungsPreisRm2Prop Rm2PreisRm2Prop() const;
};

using Tvyn6DataBeschichtungspreisKombinationen = QList<Tvyn6DataBeschichtungspreisKombinationenRecord>;
