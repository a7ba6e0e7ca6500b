#pragma once
// The simple formula model that the formula tool edits: named lens and
// coating formulas, the per-lens and per-coating settings, the simple
// cost-based settings (home of the rounding, its two surcharges and the VAT
// rate outside Swiss mode), the Swiss settings and the deactivated lenses.
// It is stored as one XML document with the root "Vyn6FormelSimple" in
// Windows-1252: the formula-tool store and the ".cft" formula files.
// CopyToVyn6Dataobject writes it into the data model as designations,
// formula groups, assignments and fixed prices.
//
// Content of "Vyn6FormelSimple", in this order: "Rundung"; in Swiss mode the
// Swiss settings, otherwise the simple cost-based settings and one
// "HkkbSimpleAwValue" per work position (attribute "PosNr"); "FsGlFoEList",
// "FSMulKonstGlasList", "FsZuFoEList", "FSMulKonstBeschList"; one
// "GlasCodeDeaktiv" per deactivated lens.
//
// A formula file comes from elsewhere: it is read by the base library's XML
// reader (no entities, bounded nesting), files above MaxFormelDateiBytes are
// refused, and nothing in it is ever taken as a path.

#include "base/string_list.h"
#include "base/xml/xml_objects.h"
#include "pricing/formel_simple_formulas.h"
#include "pricing/formel_simple_settings.h"
#include "pricing/hkkb_simple.h"

#include <QStringList>
#include <memory>

class Tvyn6Dataobject;
class Tvyn6DataFormelGruppeListe;
class LensListServices;
class CoatingListServices;
class PricingLookupServices;

class TVyn6FormelSimple : public TkvXmlBaseObjectItem {
public:
    // The largest formula file that is read.
    static constexpr qint64 MaxFormelDateiBytes = 64 * 1024 * 1024;

    TVyn6FormelSimple();
    ~TVyn6FormelSimple() override;
    // A model after its Clear: the two standard formulas, nothing else.
    static std::unique_ptr<TVyn6FormelSimple> Create();

    QString TagName() const override { return QStringLiteral("Vyn6FormelSimple"); }
    void WriteContent(QIODevice& aStream) const override;
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    void SetElementValueWithAttrib(const QString& aElement, const QString& aAttribName,
                                   const QString& aAttribValue, const QString& aValue) override;
    TkvXmlBaseObject* ChildObjectFromTag(const QString& aElement) override;
    // Both formula lists hold their standard formula only, both settings
    // lists and the deactivated lenses are emptied, the simple cost-based
    // settings cleared; the Swiss settings keep their values.
    void Clear() override;
    // Repairs after every load: duplicate formulas, code substitutions,
    // duplicate and moved fixed prices, duplicate keys, coating names, one
    // formula per coating. Raises without data model. Notes what the caller
    // should tell the user in LadeHinweise.
    void AfterLoad() override;
    // The XML copy of the other model, in its Swiss mode.
    void Assign(const TkvXmlBaseObject& aSource) override;

    // Reads a formula file (see the class comment); raises for a file that
    // cannot be read, is too large or is no formula document, and then
    // leaves the model unchanged.
    void LoadFromFile(const QString& aFilename);

    // ---- members ----
    Tvyn6Dataobject* Vyn6Dataobject() const { return fVyn6Dataobject; }
    void SetVyn6Dataobject(Tvyn6Dataobject* aValue) { fVyn6Dataobject = aValue; }
    TVyn6FormelSimpleMulKonstGlasListe* GlasFormeln() const { return fGlasFormeln.get(); }
    TVyn6FormelSimpleMulKonstBeschListe* BeschichtungsFormeln() const { return fBeschichtungsFormeln.get(); }
    TVyn6FormelSimpleGlasformelEingeschaftenliste* GlasFormelEingeschaftenliste() const
    {
        return fGlasFormelEingeschaftenliste.get();
    }
    TVyn6FormelSimpleZuschlagsformelEingeschaftenliste* ZuschlagsformelEingeschaftenliste() const
    {
        return fZuschlagsformelEingeschaftenliste.get();
    }
    Tvyn6DataHkkbSimple& HkkbSimple() { return fHkkbSimple; }
    const Tvyn6DataHkkbSimple& HkkbSimple() const { return fHkkbSimple; }
    TVyn6FormelSimpleBasisdatenCH* FormelSimpleBasisdatenCH() const { return fFormelSimpleBasisdatenCH.get(); }
    bool LandCh() const { return fLandCh; }
    void SetLandCh(bool aValue) { fLandCh = aValue; }
    const QString& Waehrungskuerzel() const { return fWaehrungskuerzel; }
    void SetWaehrungskuerzel(const QString& aValue) { fWaehrungskuerzel = aValue; }

    // ---- derived values ----
    Tvyn6FormelRundenTyp Rundung() const;
    double AufschlagVorRundung() const;
    double AufschlagNachRundung() const;
    double MwStSatz() const;

    // ---- deactivated lenses (sorted, each once, without regard to case) ----
    bool GetGlasIsDeaktiviert(const QString& aGlasCode) const;
    // An empty code is ignored.
    void SetGlasIsDeaktiviert(const QString& aGlasCode, bool Value);
    void DeaktiveGlascodesToStrings(TStringList& aStrings) const;

    // ---- repairs after loading ----
    void EdvCodesErsetzenFromVyn6Dataobject();
    void LoadZuschlagBezeichnungenFromVyn6Dataobject();
    // Every key of a coating takes the formula of the coating's first key.
    void SetSameFormelToZuschlag();

    // What the last load found worth telling the user (a fixed price whose
    // diameter could not be read, a file of the other country variant).
    const QStringList& LadeHinweise() const { return fLadeHinweise; }
    void AddLadeHinweis(const QString& aText) { fLadeHinweise.append(aText); }

    // ---- into the data model ----
    // Writes designations, formula groups, assignments, fixed prices, the
    // cost-based and Swiss settings and the deactivated lenses into the
    // data model; raises without data model. Running it again gives the
    // same result.
    void CopyToVyn6Dataobject(bool aUseKV3Bezeichnungen);
    // Appends the formula group of one formula. With aEk0GleichVk0 a
    // purchase price of 0 gives a selling price of 0.
    void AddVyn6FormelSimpleMulKonstToVyn6DataFormelGruppeListe(const TVyn6FormelSimpleMulKonst& aVyn6FormelSimpleMulKonst,
                                                                Tvyn6DataFormelGruppeListe& aFormelGruppeListe,
                                                                bool aEk0GleichVk0) const;

    // ---- the data model's lenses and coatings, as the model reads them ----
    // nullptr without data model.
    PricingLookupServices* Lookup() const;
    LensListServices* LensList() const;
    CoatingListServices* CoatingList() const;
    // Code 1 of every lens / coating of the data model (empty without one).
    void AlleGlasEdvCodesToStrings(TStringList& aStrings) const;
    void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings) const;
    // The materials of the data model's lenses.
    Tvyn6MaterialSet GlasMaterialSetAlleVerwendeten() const;

private:
    // Raises "<aRoutine> -> fVyn6Dataobject = NIL" without data model.
    void CheckVyn6Dataobject(const QString& aRoutine) const;
    void WriteHkkbSimple(QIODevice& aStream) const;

    Tvyn6Dataobject* fVyn6Dataobject = nullptr;
    std::unique_ptr<TVyn6FormelSimpleMulKonstGlasListe> fGlasFormeln;
    std::unique_ptr<TVyn6FormelSimpleMulKonstBeschListe> fBeschichtungsFormeln;
    std::unique_ptr<TVyn6FormelSimpleGlasformelEingeschaftenliste> fGlasFormelEingeschaftenliste;
    std::unique_ptr<TVyn6FormelSimpleZuschlagsformelEingeschaftenliste> fZuschlagsformelEingeschaftenliste;
    Tvyn6DataHkkbSimple fHkkbSimple;
    std::unique_ptr<TVyn6FormelSimpleBasisdatenCH> fFormelSimpleBasisdatenCH;
    bool fLandCh = false;
    QString fWaehrungskuerzel = QStringLiteral("EUR");
    TStringList fDeaktivierteGlaeser{true, dupIgnore, false};
    QStringList fLadeHinweise;
    // What the running load met: the Swiss element, cost-based elements.
    bool fGelesenSchweiz = false;
    bool fGelesenKostenkalkulation = false;
};
