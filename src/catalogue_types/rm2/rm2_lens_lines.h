#pragma once
// The lens members of an RM2 file: "LensType.Dat", "LensGeo.Dat",
// "LensPrice.Dat", "LensRange.Dat" and "BaseCurve.Dat". Each record parses one
// line (SetFromLine) and has a writer that formats one line for a version;
// both go through the record's layout table (rm2_line_layout.h).

#include "catalogue_types/rm2/rm2_line_layout.h"

// "LensType.Dat": one line per lens type (141 characters in 6.9.6, 142 in
// 6.10.1, 143 from 6.10.2).
struct TRm2DataLensType {
    QString EDVCode;
    QString Bezeichnung;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    Tvyn6Einmehrstaerken EinMehrstaerken = emEinstaerken;
    bool Ausgleich = false;
    int AusgleichKonditionGlas = 0;
    int AusgleichKonditionBesch = 0;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    Tvyn6Material Material = emSilikat;
    double Brechungsindex = 0;
    double dichte = 0;
    double abbe = 0;
    TVyn6Asphaerisch asphaerisch = aspSphaerisch;
    bool LentiGlas = false;
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Farbe Farbe = faKeine;
    bool Phototrop = false;
    TVyn6Hartschicht Hart = hasNein;
    TVyn6Cleanschicht Clean = clsNein;
    bool UV = false;
    bool Verspiegelt = false;
    bool MDM = false;
    Tvyn6AbweichendeDM AbweichendeDM = admNein;
    bool AbweichendeDicke = false;
    bool Versicherung = false;
    bool PrismaInkl = false;
    int Filterkategorie = 0;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    bool ErweiterteGarantie = false;
    Tvyn6Einzelglasbestellung Einzelglasbestellung = ebnichtmoeglich;
    bool TravelerService = false;
    int SortOrder = 0;
    QString KurzBezeichnung;
    int FilterkategorieBelichtet = 0;
    Tvyn6OfficeGlasAddDeg OfficeGlasAddDeg = gadKeineAngabeNotwendig;
    bool Polarisierend = false;
    bool Kontraststeigernd = false;
    bool HauptschnittInklAdd = false;
    bool WellenfrontOptimierungInkl = false;  // written from 6.10.1
    bool BlaulichtfilterInkl = false;         // written from 6.10.2

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataLensType>& Layout();
};
// The hard coat goes through vyn6HartschichtRm2Index, the tint through
// vyn6FarbeRm2Index.
QString vynxRm2LensTypeLine(TVyn6Rm2Version aVersion, const TRm2DataLensType& aValues);

// "LensGeo.Dat": geometry of a lens per diameter (107 characters, every version).
struct TRm2DataLensGeo {
    QString EDVCode;
    Tvyn6GeoDurchmesser DurchmesserEigenschaft = gdAngegebenerDurchmesser;
    Tvyn6Durchmesser dm;
    double DmVerikaleHalbachse = 0;
    double DmHorizontaleHalbachse = 0;
    bool WirkungKomplett = false;  // columns 12-21 blank: every power
    double WirkungSHvon = 0;
    double WirkungSHBis = 0;
    double VertAbstFernbezugspunkt = 0;
    double HoriAbstFernbezugspunkt = 0;
    TvynXNahteiltyp Nahteiltyp = ntCurved;
    double VertAbstTrennkante = 0;
    double HoriAbstTrennkante = 0;
    double VertAbstMittelpunktNahteil = 0;
    double UntererRadiusNahteil = 0;
    double ObererRadiusNahteil = 0;
    double BreiteNahteil = 0;
    double HoeheNahteil = 0;
    double HoeheZwischenteil = 0;
    double VertAbstZentrierKreuzFerne = 0;
    Tvyn6Blickrichtung Blickrichtung = brNullBlickRichtung;
    double MinVertAbstNahbezugspunkt = 0;
    double MaxVertAbstNahbezugspunkt = 0;
    double MinHoriAbstNahbezugspunkt = 0;
    double MaxHoriAbstNahbezugspunkt = 0;
    int KleinsteDezentration = 0;
    double MinHoriAbstFernbezugspunkt = 0;
    double MinVertAbstZentrierKreuzFerne = 0;

    // Columns 7-10 "00" give all centred, "0000" all decentred diameters
    // (elliptic when column 11 holds "E"); for these the diameter is cleared
    // and the half-axes are 0.
    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataLensGeo>& Layout();
};
// Writes the values that belong to the lens's focal type and 0 for the
// others; ten blanks for the power columns when WirkungKomplett, eight blanks
// for the half-axes unless a single diameter is given.
QString vynxRm2LensGeoLine(TVyn6Rm2Version aVersion, Tvyn6Einmehrstaerken aEinMehr,
                           const TRm2DataLensGeo& aValues);

// "LensPrice.Dat": prices per diameter, sphere group and cylinder group.
struct TRm2DataLensPrice {
    QString EDVCode;
    Tvyn6Durchmesser dm;
    int SphGruppe = 0;
    int CylGruppe = 0;
    int LieferbereichIndex = 0;
    Rm2Preise Preis = {0, 0, 0, 0, 0};

    // aFileVersionNumber from the head (Rm2FileVersionNumber): up to 6008999
    // the earlier layout with a 4-character diameter applies. A sphere group
    // of 50 or more becomes 49, a cylinder group above 9 becomes 9.
    void SetFromLine(const QString& aLine, Tvyn6PricefieldDecimals aDecimals,
                     int aFileVersionNumber);
    static const Rm2Layout<TRm2DataLensPrice>& Layout();
    static const Rm2Layout<TRm2DataLensPrice>& LayoutBefore690();
};

// A price line of the current layout (from 6.9.0) read from its 8-bit text
// without a copy: the code stays a view of the line (trailing blanks
// removed), the diameter comes as its parts.
struct Rm2PlainLensPrice {
    QLatin1StringView EDVCode;
    int Dm1 = 0;
    int Dm2 = 0;
    bool Elliptisch = false;
    int SphGruppe = 0;
    int CylGruppe = 0;
    int LieferbereichIndex = 0;
    Rm2Preise Preis = {0, 0, 0, 0, 0};
};
// The usual form of such a line: a code, a diameter of digits (with "E" or a
// blank), groups and delivery range of digits, each price digits or blank
// (or cut off at the line's end). Gives the values SetFromLine gives; false
// for any other form (SetFromLine then reads it). aPriceScale is the
// decimal multiplier of the head's price decimals.
bool Rm2ReadPlainLensPrice(QLatin1StringView aLine, double aPriceScale, Rm2PlainLensPrice& aValues);
// A price field that is not in use is written as 7 blanks; the line loses
// its trailing blanks. (The two date fields of 6.10.1 are always empty.)
QString vynxRm2LensPriceLine(TVyn6Rm2Version aVersion, const TRm2DataLensPrice& aValues,
                             const Rm2PreisfelderInUse& aPreisInUse,
                             Tvyn6PricefieldDecimals aDecimals);

// "LensRange.Dat": power ranges and what comes with them (114 characters in
// 6.9.6, 116 from 6.10.1).
struct TRm2DataLensRange {
    QString EDVCode;
    Tvyn6Durchmesser dm;
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    int CylWirkVon = 0;  // cylinder-part percentages
    int CylWirkBis = 0;
    double PrismaBis = 0;
    double AddVon = 0;
    double AddBis = 0;
    Tvyn6WirkAddStufe AddStufe = as100;
    QString SchichtCode1;
    QString SchichtCode2;
    QString SchichtCode3;
    QString SchichtCode4;
    QString SchichtCode5;
    bool SchichtImPreis = false;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    bool Lagerglas = false;
    int Lieferzeit = 0;
    bool Bonusfaehig = false;
    bool DFUERabatt = false;
    bool Onlinebestellung = false;
    int LieferbereichIndex = 0;
    Tvyn6Durchmesser KleinsterDM;
    int AbstufungZumKleinstenDM = 0;
    Tvyn6WirkAddStufe SphStufe = as100;
    Tvyn6WirkAddStufe CylStufe = as100;
    int KleinsteDezentration = 0;  // written from 6.10.1

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataLensRange>& Layout();
};
QString vynxRm2LensRangeLine(TVyn6Rm2Version aVersion, const TRm2DataLensRange& aValues);

// "BaseCurve.Dat": base curves per power range (39 characters before 6.10.2,
// 45 from 6.10.2).
struct TRm2DataBaseCurve {
    QString EDVCode;
    Tvyn6Durchmesser dm;
    double SphVon = 0;
    double SphBis = 0;
    double CylVon = 0;
    double CylBis = 0;
    int CylWirkVon = 0;
    int CylWirkBis = 0;
    double Basiskurve = 0;
    Tvyn6Durchmesser KleinsterDM;     // written from 6.10.2
    int AbstufungZumKleinstenDM = 0;  // written from 6.10.2

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataBaseCurve>& Layout();
};
QString vynxRm2BaseCurveLine(TVyn6Rm2Version aVersion, const TRm2DataBaseCurve& aValues);
