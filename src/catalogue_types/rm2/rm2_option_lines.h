#pragma once
// The coating and combination members of an RM2 file: "Options.Dat",
// "OptionsColor.Dat", "OptionsPrice.Dat", "Combination.Dat" and
// "Information.Dat". Parsers and writers go through the record's layout table
// (rm2_line_layout.h).

#include "catalogue_types/rm2/rm2_line_layout.h"

// "Options.Dat": coatings and tints (138 characters in 6.9.6, 180 in 6.10.1,
// 182 from 6.10.2). The UV values have scale 10 here.
struct TRm2DataOptions {
    QString EDVCode;
    QString Bezeichnung;
    TDateTime LieferbarAb = 0;
    TDateTime LieferbarBis = 0;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    Tvyn6MaterialSet MaterialSet = {emegal};  // four flags; none set gives {emegal}
    Tvyn6Entspiegelung Entspiegelung = etkeine;
    Tvyn6Farbe Farbe = faKeine;
    bool Phototrop = false;
    TVyn6Hartschicht Hart = hasNein;
    TVyn6Cleanschicht Clean = clsNein;
    bool UV = false;
    bool Verspiegelung = false;
    Tvyn6Endrandung Endrandung = erNein;
    Tvyn6AbweichenderDurchmesser AbweichendeDurchmesser = aduNein;
    Tvyn6AbweichendeDicke AbweichendeDicke = adiNein;
    bool AbweichendeDurchbiegung = false;
    bool AbweichendeAddition = false;
    Tvyn6AbweichendeForm AbweichendeForm = afNein;
    bool WirkungAusserhalbLieferbereich = false;
    bool Dezentration = false;
    bool PrismatischerHoehenausgleich = false;
    bool Mattieren = false;
    bool BeschichtungEntfernen = false;
    bool BiTorischeGlaeser = false;
    bool AussenTorischeGlaeser = false;
    Tvyn6OptionBonusfaehig Bonusfaehig = bfNein;
    bool Versicherung = false;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    int Filterkategorie = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    double SphVon = 0;
    double SphBis = 0;
    int DMVon = 0;  // mm
    int DMBis = 0;
    int SortOrder = 0;
    QString KurzBezeichnung;
    int FilterkategorieBelichtet = 0;
    bool Onlinebestellung = false;
    bool Polarisierend = false;
    bool Kontraststeigernd = false;
    bool Wellenfrontoptimierung = false;  // written from 6.10.1
    QString Gruppenbezeichnung;           // written from 6.10.1
    Tvyn6EinzelglasbestellungOptions Einzelglasbestellung = ebonichtmoeglich;  // from 6.10.1
    bool Branding = false;                // written from 6.10.2
    bool Blaulichtfilter = false;         // written from 6.10.2

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataOptions>& Layout();
};
QString vynxRm2OptionsLine(TVyn6Rm2Version aVersion, const TRm2DataOptions& aValues);

// "OptionsColor.Dat": tint colours (93 characters). Colours are packed with
// red in the low byte (PackRGB).
struct TRm2DataoptionsColor {
    QString EDVCodeColor;
    QString EDVCodeSchicht;
    QString Bezeichnung;
    int AbsorptionOben = 0;  // percent
    int AbsorptionUnten = 0;
    int rgboben = 0;
    int RGBMitte = 0;
    int rgbunten = 0;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    int Filterkategorie = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataoptionsColor>& Layout();
};
QString vynxRm2OptionsColorLine(TVyn6Rm2Version aVersion, const TRm2DataoptionsColor& aValues);

// "OptionsPrice.Dat": coating prices.
struct TRm2DataoptionsPrice {
    QString EDVCodeSchicht;
    QString EDVCodeGlas;  // lens code of a lens-specific price, empty otherwise
    Tvyn6BeschichtungSphTor SphTor = bstEgal;
    Tvyn6BeschichtungEinMehr EinMehr = bemEgal;
    Tvyn6MaterialSet MaterialSet = {emegal};
    Rm2Preise Preis = {0, 0, 0, 0, 0};

    void SetFromLine(const QString& aLine, Tvyn6PricefieldDecimals aDecimals);
    void SetFromLine(QLatin1StringView aLine, Tvyn6PricefieldDecimals aDecimals);
    static const Rm2Layout<TRm2DataoptionsPrice>& Layout();
};
// A price field that is not in use is written as 7 blanks; the line loses
// its trailing blanks.
QString vynxRm2OptionsPriceLine(TVyn6Rm2Version aVersion, const TRm2DataoptionsPrice& aValues,
                                const Rm2PreisfelderInUse& aPreisInUse,
                                Tvyn6PricefieldDecimals aDecimals);

// "Combination.Dat": lens/coating/colour combination rules.
struct TRm2DataCombination {
    QString EDVCode;
    Tvyn6Lieferbarkeit Lieferbarkeit = koLieferbar;
    QString EdvCodeSchicht1;
    QString EdvCodeSchicht2;
    QString EdvCodeSchicht3;
    // A line that ends before column 26 gives "***" (every colour); blanks in
    // columns 26-28 give an empty code.
    QString EdvCodeFarbe;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    // Coating code 1, 2 or 3; another index raises the general exception.
    QString EDVCodeSchicht(int aIndex) const;
    static const Rm2Layout<TRm2DataCombination>& Layout();
};
// The colour code is always written (three blanks for an empty code), so
// that a rule for no colour is not read back as one for every colour.
QString vynxRm2CombinationLine(TVyn6Rm2Version aVersion, const TRm2DataCombination& aValues);

// "Information.Dat": information texts of lenses and coatings.
struct TRm2DataInformation {
    int ProduktTypGlasBesch = 0;  // 0 lens, 1 coating
    QString EDVCode;
    Tvyn6InformationFieldType InfotypNr = iftNichtDefiniert;
    int ZeilenNr = 0;
    QString InfoZeile;  // read untrimmed

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataInformation>& Layout();
};
// The text is cut to 250 characters, the line loses its trailing blanks.
QString vynxRm2InformationLine(TVyn6Rm2Version aVersion, const TRm2DataInformation& aValues);
