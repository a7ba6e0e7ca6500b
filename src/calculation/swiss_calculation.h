#pragma once
// The Swiss level calculation without its widgets: the inputs of the
// settings section [CalcCh], the derived factors, the formula groups they
// give in the data model and the worked example.
//
// An ordinary lens of level L costs round((EK x F_NO + P(L, K)) x A), a net
// (eco) lens round(((EK + logistics surcharge) x F_NE + P(L, K)) x A).
//
// Lenses go to the groups by their focal kind: single vision is
// "Einstärken" alone; every other kind, "Einstärken erweitert" too, counts
// as multifocal for the explicit assignments of net and promotion lenses,
// and no group takes "Einstärken erweitert" automatically.
//
// The worked example computes what the groups compute: for a net lens the
// risk surcharge applies to the purchase price with the logistics surcharge.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"
#include "document/app/calculation_catalogue.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TVyn6ViewerIni;

struct SwissCalcSettings {
    double Bonus = 0;
    double Index = 0;
    double Risiko = 0;
    double KkKommission = 0;
    double MwSt = 0;
    double LogZuschlagBis15 = 0;
    double LogZuschlagAb15 = 0;
    std::array<int, 3> ZeitSvBeratung{};
    std::array<int, 3> ZeitSvMontage{};
    std::array<int, 3> ZeitMfBeratung{};
    std::array<int, 3> ZeitMfMontage{};
    std::array<double, 3> Psk{};
    std::array<double, 3> Aufschlag{};
    int Runden = 0; // 3 "1,00", 2 "0,50", 1 "0,10", else none
    double AktionsglasAbzueglichProzent = 0;

    // Every key of [CalcCh] reads 0 when missing.
    static SwissCalcSettings Load(const TVyn6ViewerIni& aIni);
    void Save(TVyn6ViewerIni& aIni) const;
    // The standard values with the given bonus; the promotion percentage stays.
    void SetStandardValues(double aBonus);

    // Material factor of ordinary lenses and of net lenses and coatings, fee
    // factor, risk factor.
    double FNO() const;
    double FNE() const;
    double FS() const;
    double FR() const;
    int Beratung(int aLevel, bool aMf) const;
    int Montage(int aLevel, bool aMf) const;
    // Service amount S(L, K) and plus value P(L, K) = Aufschlag(L) + S(L, K).
    double Service(int aLevel, bool aMf) const;
    double Plus(int aLevel, bool aMf) const;
    // (100 - promotion percentage) / 100.
    double Aktionsfaktor() const;

    bool operator==(const SwissCalcSettings&) const = default;
};

// The 24 lens groups, three coating groups and the bonus group, with the
// explicit assignments of net and promotion lenses. aAktionsEdvCodes: the
// EDV codes of the promotion lenses.
void ApplySwissCalculation(CalculationCatalogue aCatalogue, const SwissCalcSettings& aSettings,
                           const QStringList& aAktionsEdvCodes);

// One row of the worked example: the caption names the percentage or
// amount the step used; the value is the running amount after the step.
struct SwissExampleRow {
    QString Caption;
    double Value = 0;
    bool Total = false;  // a subtotal or a price
};

// The worked example of one purchase price.
struct SwissExample {
    double Logistikzuschlag = 0; // 0 for an ordinary lens
    double Materialkosten = 0;
    double Montagekosten = 0;
    double Beratungskosten = 0;
    double Aufschlag = 0;
    double Summe = 0;          // before rounding
    double Verkaufspreis = 0;  // rounded
    double VerkaufspreisAktion = 0;
    // Every step, in order: the material part, fitting, consulting, the
    // surcharge and the two prices.
    std::vector<SwissExampleRow> Rows;
};
SwissExample SwissWorkedExample(const SwissCalcSettings& aSettings, double aEk, int aLevel, bool aMf,
                                bool aNettoglas);
