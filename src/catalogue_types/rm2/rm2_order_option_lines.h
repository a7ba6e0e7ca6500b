#pragma once
// The order-option, product-group and code-substitution members of an RM2
// file: "OrderOptions.Dat", "OrderOptionsNames.Dat", "OrderOptionsRange.Dat",
// "Productgroup.Dat" and "CodeSubstitution.Dat" (the last two read only).

#include "catalogue_types/rm2/order_option_field_types.h"
#include "catalogue_types/rm2/rm2_line_layout.h"

// "OrderOptions.Dat": one line per field type and kind of requirement.
struct TRm2DataOrderOptions {
    int ProduktTypGlasBesch = 0;  // 0 lens, 1 coating
    QString EDVCode;
    TvynxOrderOptionsFeldTypEnum FeldTyp = ooftNichtgefuellt;
    int Prioritaet = 0;  // 1, 5, 6, 8 (vynxOrderOptionsRm2PrioFromCode)

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataOrderOptions>& Layout();
};
// False for ooftPupillendurchmesser, ooftBeleuchtungsstaerke and ooftnvb
// before version 6.10.3.
bool vynxRm2OrderOptionWritable(TVyn6Rm2Version aVersion, TvynxOrderOptionsFeldTypEnum aFeldTyp);
// The empty line when the version cannot carry the field type.
QString vynxRm2OrderOptionsLine(TVyn6Rm2Version aVersion, const TRm2DataOrderOptions& aValues);

// "OrderOptionsNames.Dat": the manufacturer's names of a field type.
struct TRm2DataOrderOptionsNames {
    TvynxOrderOptionsFeldTypEnum FeldTyp = ooftNichtgefuellt;
    QString HerstellerBezeichnungKurz;
    QString HerstellerBezeichnungLang;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataOrderOptionsNames>& Layout();
};
QString vynxRm2OrderOptionsNamesLine(TVyn6Rm2Version aVersion,
                                     const TRm2DataOrderOptionsNames& aValues);

// "OrderOptionsRange.Dat": value ranges of a field type for a lens or coating.
struct TRm2DataOrderOptionsRange {
    int ProduktTypGlasBesch = 0;
    QString EDVCode;
    TvynxOrderOptionsFeldTypEnum FeldTyp = ooftNichtgefuellt;
    double Min = 0;
    double Max = 0;
    double Stufe = 0;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataOrderOptionsRange>& Layout();
};
QString vynxRm2OrderOptionsRangeLine(TVyn6Rm2Version aVersion,
                                     const TRm2DataOrderOptionsRange& aValues);

// "Productgroup.Dat" (read only).
struct TRm2DataProductgroup {
    int ProduktTypGlasBesch = 0;
    QString EDVCode;
    QString ProduktgruppenName;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataProductgroup>& Layout();
};

// "CodeSubstitution.Dat" (read only).
struct TRm2DataCodeSubst {
    int ProduktTypGlasBesch = 0;  // 0 lens, 1 coating, 2 colour
    QString EdvAlt;
    TVyn6CodeSubstAction Aktion = csaCodeErsetzen;
    QString EdvNeu1;
    QString EdvNeu2;
    QString EdvNeu3;

    void SetFromLine(const QString& aLine);
    void SetFromLine(QLatin1StringView aLine);  // the same for an 8-bit line
    static const Rm2Layout<TRm2DataCodeSubst>& Layout();
};
