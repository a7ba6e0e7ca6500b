#pragma once
// One entry of a lens comparison list: the codes of a lens and its coatings
// with the names looked up, the diameter used per side and the lens and
// surcharge prices for the right and the left eye under three price
// designations, computed for a prescription (CalcItem).
//
//   TGlaeservergleichslisteListenDataObject e;
//   e.BasisData = {key, "MG150", "AR1", "", "", "", ""};
//   e.CalcItem(LensCatalogue(doc), PriceQuery(doc), params);
//   e.GetGlasPreis(RlRechtsUndLinks, gvlpaPreisTypEk);

#include "catalogue_types/code_tables.h"
#include "base/xml/xml_procs.h"
#include "catalogue_types/price_field_types.h"
#include "settings/comparison_entry.h"

#include <QString>
#include <array>

class LensCatalogue;
class PriceQuery;

enum TGlaeservergleichslistePreisAnzeigeTyp {
    gvlpaPreisTypEk,
    gvlpaPreisTypVk,
    gvlpaPreisTypHwl,
    gvlpaPreisTypVKHwl,
    gvlpaPreisTypDifferenz
};
// The sides (TRechtsLinks: RlRechts, RLLinks, RlRechtsUndLinks) are the base library's.

// The prescription and price fields a comparison list is computed for.
struct TGlaeservergleichsListeCalcParams {
    Tvyn6PreisFeldTyp PftEk = pftNichtGefuellt;
    Tvyn6PreisFeldTyp PftVK = pftNichtGefuellt;
    Tvyn6PreisFeldTyp PftHwl = pftNichtGefuellt;
    bool GlasRechtsVorhanden = true;
    bool GlasLinksVorhanden = true;
    qint32 MinDmR = 0;
    qint32 MinDmL = 0;
    double SphR = 0;
    double SphL = 0;
    double CylR = 0;
    double CylL = 0;
    double AddR = 0;
    double AddL = 0;
    double PrismaR = 0;
    double PrismaL = 0;

    Tvyn6BeschichtungSphTor SphTorR() const { return CylR == 0 ? bstSphaerisch : bstTorisch; }
    Tvyn6BeschichtungSphTor SphTorL() const { return CylL == 0 ? bstSphaerisch : bstTorisch; }
    bool operator==(const TGlaeservergleichsListeCalcParams&) const = default;
};

class TGlaeservergleichslisteListenDataObject {
public:
    // Stores a price of a side (RlRechts or RLLinks) and a stored type (Ek,
    // Vk, Hwl); anything else raises EkvException.
    void SetGlasPreis(TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp, double aValue);
    void SetZuschlagPreis(TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp, double aValue);
    // RlRechtsUndLinks sums both sides; VKHwl is Vk + Hwl, Differenz VKHwl - Ek.
    double GetGlasPreis(TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp) const;
    double GetZuschlagPreis(TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp) const;
    double GlasUndZuschlagPreis(TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp) const;
    void ClearPreise();
    // Codes, names, material, focal kind, errors, diameters and parameters
    // (not the prices).
    void Assign(const TGlaeservergleichslisteListenDataObject& aSource);

    // Looks the names up and computes diameters and prices for the
    // parameters (stored in the entry).
    void CalcItem(const LensCatalogue& aCatalogue, const PriceQuery& aPrices,
                  const TGlaeservergleichsListeCalcParams& aCalcParams);

    // The number of the row's text lines that are not empty (manufacturer
    // line only when shown).
    int TextLineCount(bool aShowHersteller) const;

    QString Kommission;
    TGlaeservergleichslisteBasisData BasisData;
    QString Herstellername;
    QString GlasName;
    QString VergName;
    QString FarbName;
    QString FarbGruppeEdv;
    QString Option1Name;
    QString Option2Name;
    QString Option3Name;
    Tvyn6Material Material = emegal;
    Tvyn6Einmehrstaerken EinMehrstaerken = emEinstaerken;
    QString FehlerBezeichnung;
    bool RFehler = false;
    bool LFehler = false;
    QString RDurchmesser;
    QString LDurchmesser;
    TGlaeservergleichsListeCalcParams CalcParams;

private:
    double GetPreis(int aKind, TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp) const;
    void SetPreis(int aKind, TRechtsLinks aSide, TGlaeservergleichslistePreisAnzeigeTyp aTyp, double aValue);

    // [surcharge 0 / lens 1][side][type]: only Ek, Vk, Hwl of both sides are stored.
    std::array<std::array<std::array<double, 5>, 3>, 2> fPreisData{};
};
