#pragma once
// TJ9 lens geometries ("GG7", the root's list "GG7L"): where the reference
// points of a lens design lie and which fitting heights it needs: minimum and
// recommended fitting heights, offsets from the prism reference point to the
// other reference points (fixed values or min/max/step ranges), near-portion
// shape and size, diameter allowances.
//
// Lenses name a standard geometry for centred and one for decentred fitting;
// each TJ9 lens range may name its own geometry by id. Ids are above 0 and
// unique in the list (the next free id is the largest plus 1).
//
// The four fitting flags stay consistent: the recommended-top flag needs the
// recommended-bottom flag, every other flag the minimum-bottom flag; setting
// one sets those it needs, clearing the minimum-bottom flag clears all four.
//
// The office focal type cannot be given to a geometry: the setter refuses it
// (the value is not stored), and reading a file that holds it keeps the
// geometry's focal type and reports the element (ReadReports).

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/code_tables.h"

#include <QList>
#include <QString>
#include <QStringList>

class TStringList;
class Tvyn6DataAdresse;
class Tvyn6DataGlas;
class Tvyn6DataGlasSimpleList;
class Tvyn7DataGlasGeometrieListe;

class Tvyn7DataGlasGeometrie : public CatalogueIdItem {
public:
    Tvyn7DataGlasGeometrie(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("GG7"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // "Glasgeometrie" + "7 " + designation.
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Empty designation, single vision, main view direction, curved near
    // portion, every other value 0 or false; the id stays.
    void ClearData(bool InitData) override;
    // What reading refused.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    // ---- focal type ----
    Tvyn6Einmehrstaerken EinMehrstaerken() const { return fEinMehrstaerken; }
    // emOffice raises "emOffice darf nicht verwendet werden" and changes nothing.
    void SetEinMehrstaerken(Tvyn6Einmehrstaerken aValue);
    QString EinMehrstaerkenStr() const;
    void SetEinMehrstaerkenStr(const QString& aValue);
    QString BlickrichtungStr() const;
    void SetBlickrichtungStr(const QString& aValue);
    QString NearPortionTypeStr() const;
    void SetNearPortionTypeStr(const QString& aValue);
    // The file code 0..4.
    int NearPortionTypeIndex() const;

    // ---- fitting flags ----
    bool FittingMinimumBottomUsed() const { return fFittingMinimumBottomUsed; }
    void SetFittingMinimumBottomUsed(bool aValue);
    bool FittingMinimumTopUsed() const { return fFittingMinimumTopUsed; }
    void SetFittingMinimumTopUsed(bool aValue);
    bool FittingRecomendedBottomUsed() const { return fFittingRecomendedBottomUsed; }
    void SetFittingRecomendedBottomUsed(bool aValue);
    bool FittingRecomendedTopUsed() const { return fFittingRecomendedTopUsed; }
    void SetFittingRecomendedTopUsed(bool aValue);

    // The designation, with " (" + focal type + ")" when asked.
    QString BezeichnungExt(bool aMitEinMehrstaerken) const;
    // False only when BgcToPrpIn and BgcToPrpUp are both zero.
    bool IsDezentriert() const;
    // The TJ9 element of the focal type ("singlevision" ...); emOffice raises.
    QString ActiveFocalTypeElementStr() const;
    // "Glasvorgabe zentriert" / "Glasvorgabe dezentriert" when it is a
    // standard geometry of the lens, else the diameters of the lens's TJ9
    // lens ranges that use it; empty without lens.
    QString GlasverwendungStr(const Tvyn6DataGlas* aGlas) const;
    // The lenses of the root's lens list that use the geometry, in list order.
    void FillGlasSimpleListFromUsedLenses(Tvyn6DataGlasSimpleList& aList) const;
    Tvyn7DataGlasGeometrieListe* ParentGlasgeometrieListe() const;
    // Adds nothing.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
    const QStringList& ReadReports() const { return fReadReports; }

    // ---- values ----
    QString Bezeichnung;
    double BgcToPrpIn = 0;
    double BgcToPrpUp = 0;
    Tvyn6Blickrichtung Blickrichtung = brHauptblickrichtung;
    double DiameterDiff = 0;
    double DiameterDrc = 0;
    bool DiameterDrcUsed = false;
    double DiameterNrc = 0;
    double DiameterTolerance = 0;
    double FittingMinimumBottom = 0;
    double FittingMinimumTop = 0;
    double FittingRecomendedBottom = 0;
    double FittingRecomendedTop = 0;
    double IntermediatePortionHeight = 0;
    double NearPortionHeight = 0;
    double NearPortionRadiusBottom = 0;
    double NearPortionRadiusTop = 0;
    double NearPortionWidth = 0;
    TvynXNahteiltyp NearPortionType = ntCurved;
    double PrpToDrpInMax = 0;
    double PrpToDrpInMin = 0;
    double PrpToDrpInStep = 0;
    double PrpToDrpUpMax = 0;
    double PrpToDrpUpMin = 0;
    double PrpToDrpUpStep = 0;
    bool PrpToDrpMmsUsed = false;
    double PrpToLrpIn = 0;
    double PrpToLrpInMax = 0;
    double PrpToLrpInMin = 0;
    double PrpToLrpInStep = 0;
    double PrpToLrpUp = 0;
    double PrpToLrpUpMax = 0;
    double PrpToLrpUpMin = 0;
    double PrpToLrpUpStep = 0;
    bool PrpToLrpMmsUsed = false;
    double PrpToMeIn = 0;
    double PrpToMeUp = 0;
    bool PrpToMeUsed = false;
    double PrpToNrpIn = 0;
    double PrpToNrpInMax = 0;
    double PrpToNrpInMin = 0;
    double PrpToNrpInStep = 0;
    double PrpToNrpUp = 0;
    double PrpToNrpUpMax = 0;
    double PrpToNrpUpMin = 0;
    double PrpToNrpUpStep = 0;

private:
    Tvyn6Einmehrstaerken fEinMehrstaerken = emEinstaerken;
    bool fFittingMinimumBottomUsed = false;
    bool fFittingMinimumTopUsed = false;
    bool fFittingRecomendedBottomUsed = false;
    bool fFittingRecomendedTopUsed = false;
    QStringList fReadReports;
};

// A non-owning list of geometries.
class Tvyn7DataGlasGeometrieSimpleList : public VynxSimpleList<Tvyn7DataGlasGeometrie> {
public:
    // Keeps one entry per geometry, at the position of its last occurrence.
    void RemoveDuplicates();
};

// "GG7L": the root's owning list of geometries.
class Tvyn7DataGlasGeometrieListe : public CatalogueIdListOf<Tvyn7DataGlasGeometrie> {
public:
    Tvyn7DataGlasGeometrieListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    // A new geometry with the next free id.
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("GG7L"); }
    QString ItemTagName() const override { return QStringLiteral("GG7"); }

    Tvyn7DataGlasGeometrie* AddGlasGeometrie();
    Tvyn7DataGlasGeometrie* GlasGeometrieObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int GlasGeometrieIndexByObject(const Tvyn7DataGlasGeometrie* aObject) const { return IndexOf(aObject); }
    // nullptr for id 0 and for an id no geometry has.
    Tvyn7DataGlasGeometrie* GlasGeometrieObjectById(int aId) const;
    // By BezeichnungExt (with the focal type when asked), ignoring case.
    Tvyn7DataGlasGeometrie* GlasGeometrieObjectByBezeichnung(const QString& aBezeichnung,
                                                              bool aAddEinmehrstaerkenStr) const;
    int GlasGeometrieIdByBezeichnung(const QString& aBezeichnung, bool aAddEinmehrstaerkenStr) const;
    QString GlasGeometrieBezeichnungById(int aId, bool aAddEinmehrstaerkenStr) const;
    // An empty entry, "Glasvorgabe" when asked, then BezeichnungExt of every
    // geometry of the focal types (emOffice in the set stands for single
    // vision, extended single vision and progressive).
    void BezeichnungToStrings(TStringList& aStrings, const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken,
                              bool aMitGlasvorgabe, bool aMitLeerstring, bool aMitEinMehrstaerken) const;
    QStringList BezeichnungAsArray(const Tvyn6EinmehrstaerkenSet& aEinMehrstaerken, bool aMitGlasvorgabe,
                                   bool aMitLeerstring, bool aMitEinMehrstaerken) const;
    // The geometries the lenses of the address use, each once. Without root
    // EkvArgumentNilException.
    QList<Tvyn7DataGlasGeometrie*> UsedGlasgeometrieObjectsAsArray(Tvyn6DataAdresse* aAdresse) const;
    void FillTj9FehlerinfoToStrings(Tvyn6DataAdresse* aAdresse, TStringList& aFehlerInfo) const;
};
