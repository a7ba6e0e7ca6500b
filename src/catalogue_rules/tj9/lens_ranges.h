#pragma once
// TJ9 lens ranges ("LR", a lens's list "LRL") and their refraction ranges
// ("RR", a range's list "RRL").
//
// A lens range states under which conditions a lens can be supplied: a
// diameter with its smallest diameters, decentration limits, refraction
// steps, a prism range, stock and ordering flags, the geometry that applies
// (id 0: the lens's standard geometry), the combination trees that apply
// (the lens's default references or its own) and a list of refraction
// ranges (sphere/cylinder/add-or-degression windows).
//
// A refraction range keeps its own add/deg limits and a flag that makes it
// use the preset limits of its lens range instead; while the flag is set its
// own limits cannot be changed. The effective record (RefractionRange) takes
// the add/deg usage and the preset limits from the lens range, so reading it
// needs the range to sit in a list of a lens range.
//
// Sphere/cylinder tests of the refraction-range list take their arguments in
// one order everywhere: sphere from, sphere to, cylinder from, cylinder to.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/katalog_format.h"
#include "catalogue_types/refraction_range.h"
#include "catalogue_types/tj9/tj9_complex_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <memory>

class TStringList;
class Tvyn6DataAdresse;
class Tvyn6DataGlas;
class Tvyn7CombinationTreeExtListe;
class Tvyn7DataCombinationTree;
class Tvyn7DataGlasGeometrie;
class Tvyn7DataLensRange;
class Tvyn7DataLensRangeList;
class TvynXDataRefractionRangeList;

class TvynXDataRefractionRange : public TCustomVynxObject {
public:
    TvynXDataRefractionRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("RR"); }
    // "MMF", "MMT", "CYF", "CYT", "CYPF", "CYPT" (0 omitted), "ADV" (always),
    // then without the preset "ADF", "ADT" (0 omitted).
    void xmlWriteFields(QIODevice& aStream) const override;
    // Through the setters (clamping; own add/deg limits ignored while the
    // preset is used).
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // All limits 0, the preset used.
    void ClearData(bool InitData) override;

    // Both raise EkvArgumentNilException ("Result") when missing.
    TvynXDataRefractionRangeList* ParentRefractionRangeList() const;
    Tvyn7DataLensRange* ParentLensRange() const;

    double maxMeridianFrom() const { return fRange.MaxMeridianFrom(); }
    void SetmaxMeridianFrom(double aValue) { fRange.SetMaxMeridianFrom(aValue); }
    double maxMeridianTo() const { return fRange.MaxMeridianTo(); }
    void SetmaxMeridianTo(double aValue) { fRange.SetMaxMeridianTo(aValue); }
    double cylinderFrom() const { return fRange.CylinderFrom(); }
    void SetcylinderFrom(double aValue) { fRange.SetCylinderFrom(aValue); }
    double cylinderTo() const { return fRange.CylinderTo(); }
    void SetcylinderTo(double aValue) { fRange.SetCylinderTo(aValue); }
    int cylinderPartFrom() const { return fRange.CylinderPartFrom(); }
    void SetcylinderPartFrom(int aValue) { fRange.SetCylinderPartFrom(aValue); }
    int cylinderPartTo() const { return fRange.CylinderPartTo(); }
    void SetcylinderPartTo(int aValue) { fRange.SetCylinderPartTo(aValue); }
    // The effective limits (the lens range's preset while the preset is used).
    double AddDegFrom() const;
    double AddDegTo() const;
    // Ignored while the preset is used.
    void SetAddDegFrom(double aValue) { fRange.SetAddDegFrom(aValue); }
    void SetAddDegTo(double aValue) { fRange.SetAddDegTo(aValue); }
    bool AddDegVorgabeVerwenden() const { return fRange.RefractionRangeAddDegVorgabeVerwenden(); }
    void SetAddDegVorgabeVerwenden(bool aValue) { fRange.SetRefractionRangeAddDegVorgabeVerwenden(aValue); }
    TVynXAddDegEnum AddDegParentVorgabeUsage() const;
    double AddDegParentVorgabeFrom() const;
    double AddDegParentVorgabeTo() const;

    // Reading: the stored record with the lens range's add/deg usage and
    // preset limits; writing stores the record unchanged.
    TVynxRefractionRange RefractionRange() const;
    void SetRefractionRange(const TVynxRefractionRange& aValue) { fRange = aValue; }
    // The record as stored.
    const TVynxRefractionRange& StoredRefractionRange() const { return fRange; }
    // Reading puts the effective add/deg limits into the degression range
    // for a degression lens range, else into the addition range. Writing
    // stores the limits; add/deg limits given turn the preset off first, the
    // degression winning over the addition.
    TB2BCatalogRefraction CatalogRefraction() const;
    void SetCatalogRefraction(const TB2BCatalogRefraction& aValue);

private:
    TVynxRefractionRange fRange;
};

// "RRL": the refraction ranges of a lens range.
class TvynXDataRefractionRangeList : public TVynxObjectListOf<TvynXDataRefractionRange> {
public:
    TvynXDataRefractionRangeList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("RRL"); }
    QString ItemTagName() const override { return QStringLiteral("RR"); }

    Tvyn7DataLensRange* ParentLensRange() const;
    Tvyn6DataGlas* ParentGlas() const;
    TvynXDataRefractionRange* AddRefractionRange();
    TvynXDataRefractionRange* RefractionRangeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int RefractionRangeIndexByObject(const TvynXDataRefractionRange* aObject) const { return IndexOf(aObject); }
    // Some effective range holds the pair (the cylinder as given or transposed).
    bool SphCylInRange(double aSph, double aCyl) const;
    // Some effective range holds some point of the rectangle (the ranges
    // overlap).
    bool SphCylRangeInRange(double aSphFrom, double aSphTo, double aCylFrom, double aCylTo) const;
    // The effective records in list order; writing replaces the list by one
    // range per record (stored unchanged).
    QList<TVynxRefractionRange> RefractionRangesAsArray() const;
    void SetRefractionRangesAsArray(const QList<TVynxRefractionRange>& aValue);
};

class Tvyn7DataLensRange : public TCustomVynxObject {
public:
    Tvyn7DataLensRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn7DataLensRange() override;

    QString xmlTagName() const override { return QStringLiteral("LR"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Flags false but KombinationsvorgabeVerwenden, empty diameter, numbers
    // 0, steps 0.25, addition, both owned lists cleared.
    void ClearData(bool InitData) override;

    // ---- place ----
    Tvyn7DataLensRangeList* ParentLensRangeListe() const;
    Tvyn6DataGlas* ParentGlas() const;
    // The lens's long designation of the number; empty without lens.
    QString GlasBezeichnung(int aBezeichnungsnummer) const;

    TvynXDataRefractionRangeList* RefractionRangeList() const { return fRefractionRangeList.get(); }
    Tvyn7CombinationTreeExtListe* CombinationTrees() const { return fCombinationTrees.get(); }
    // The own references, or with KombinationsvorgabeVerwenden the lens's
    // default ones (without lens EkvArgumentNilException).
    Tvyn7CombinationTreeExtListe* CombinationTreesOrVorgabe() const;

    // ---- forms ----
    QString DMStr() const { return DM.AsString(); }
    // An invalid text gives an empty diameter.
    void SetDMStr(const QString& aValue);
    TB2BCatalogDiameter DiameterTj9() const;
    void SetDiameterTj9(const TB2BCatalogDiameter& aValue);
    TB2BCatalogDiameterSteps minDiameter() const;
    void SetminDiameter(const TB2BCatalogDiameterSteps& aValue);
    // The max radius only when used; writing uses it when it is not zero.
    TB2BCatalogInUpRangeDecentration Decentration() const;
    void SetDecentration(const TB2BCatalogInUpRangeDecentration& aValue);
    TB2BCatalogRefractionSteps Steps() const;
    void SetSteps(const TB2BCatalogRefractionSteps& aValue);
    // Diameter, smallest diameters, decentration, prism, stock, discount,
    // ordering flags, steps and one refraction per refraction range (the
    // validity period stays empty). Writing replaces the refraction ranges.
    TB2BCatalogLensRange B2BCatalogLensRange() const;
    void SetB2BCatalogLensRange(const TB2BCatalogLensRange& aValue);
    QString SphStepStr() const;
    void SetSphStepStr(const QString& aValue);
    QString CylStepStr() const;
    void SetCylStepStr(const QString& aValue);
    QString AddDegStepStr() const;
    void SetAddDegStepStr(const QString& aValue);
    // "Add" or "Deg".
    QString UsedAddDegForStepStr() const;
    // "60", then " Katalog-Step:" n and " Special-Step:" n when above 0.
    QString KleinsterDurchmesserStr() const;
    // "Sph:" step "Cyl:" step "Add:"/"Deg:" step, without blanks.
    QString StepsStr() const;

    // ---- geometry ----
    // "Glasvorgabe" for id 0; the designation with focal type of the
    // geometry; empty when the id names none. Writing "Glasvorgabe" or an
    // empty text sets 0, another text the id of that geometry (0 when none).
    QString GlasgeometrieBezeichnung() const;
    void SetGlasgeometrieBezeichnung(const QString& aValue);
    Tvyn7DataGlasGeometrie* GlasGeometrie() const;
    void SetGlasGeometrie(const Tvyn7DataGlasGeometrie* aValue);
    // The own geometry, else the lens's standard geometry for the centration
    // of the diameter.
    Tvyn7DataGlasGeometrie* GlasGeometrieOrVorlageGeometrie() const;
    int GlasGeometrieOrVorlageGeometrieID() const;
    // Its designation, with " (" + its use at the lens + ")" when asked and
    // the range has no geometry of its own.
    QString GlasGeometrieOrVorlageGeometrieBezeichnung(bool aVorgabeInfo) const;

    // ---- data ----
    bool BestellungAufAnfrage = false;
    Tvyn6WirkAddStufe SphStep = as025;
    Tvyn6WirkAddStufe CylStep = as025;
    Tvyn6WirkAddStufe AddDegStep = as025;
    double DezenztrationInMax = 0;
    double DezenztrationInMin = 0;
    double DezenztrationUpMax = 0;
    double DezenztrationUpMin = 0;
    Tvyn6Durchmesser DM;
    int KleinsterDurchmesserPhysical = 0;
    int KleinsterDurchmesserSpecialDiameterStep = 0;
    int KleinsterDurchmesserCatalogStep = 0;
    bool Lagerglas = false;
    TDateTime LagerglasLieferzeit = 0;
    double MaxRadius = 0;
    bool MaxRadiusVerwendet = false;
    bool OfflinebestellungAufpreis = false;
    bool OnlinebestellungMoeglich = false;
    bool OnlinebestellungRabattiert = false;
    double PrismaBis = 0;
    double PrismaVon = 0;
    bool Rabattfaehig = false;
    TVynXAddDegEnum UsedAddDegForStep = adAdd;
    int GlasgeometrieId = 0;
    bool KombinationsvorgabeVerwenden = true;
    double AdditionsvorgabeBis = 0;
    double AdditionsvorgabeVon = 0;

protected:
    void ResetForXmlLoad() override;

private:
    std::unique_ptr<TvynXDataRefractionRangeList> fRefractionRangeList;
    std::unique_ptr<Tvyn7CombinationTreeExtListe> fCombinationTrees;
};

// "LRL": the TJ9 lens ranges of a lens.
class Tvyn7DataLensRangeList : public TVynxObjectListOf<Tvyn7DataLensRange> {
public:
    Tvyn7DataLensRangeList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("LRL"); }
    QString ItemTagName() const override { return QStringLiteral("LR"); }

    Tvyn6DataGlas* ParentGlas() const;
    Tvyn7DataLensRange* AddLensRange();
    Tvyn7DataLensRange* LensRangeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int LensRangeIndexByObject(const Tvyn7DataLensRange* aObject) const { return IndexOf(aObject); }
    QList<Tvyn7DataLensRange*> AsArray() const;
    // Without aKeepExisting the list is emptied first; then a copy of each
    // source range is appended.
    void Assign(const Tvyn7DataLensRangeList& aSource, bool aKeepExisting);
    void Assign(const QList<Tvyn7DataLensRange*>& aSource, bool aKeepExisting);

    // The diameter texts, sorted, each once, with an empty first entry when
    // asked. An address raises "aDataAdresse muss vererst NIL sein"; smaller
    // diameters raise "Funktioniert noch nicht mit KleinereDurchmesser" (the
    // lens asks for neither).
    void GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse, bool MitLeerZeile,
                                  bool aMitKleinereDurchmesser) const;
    // The diameters of those texts, in their order.
    Tvyn6DurchmesserArray GlasdurchmesserToArray() const;
    // Some range has the same diameter (dm1, dm2, elliptic flag).
    bool GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const;
    Tvyn7DataLensRange* LensRangeObjectByValues(const Tvyn6Durchmesser& aDurchmesser,
                                                const TB2BCatalogInUpRangeDecentration& aDecentration,
                                                const TB2BCatalogDiameterSteps& aMinDiameter) const;
    void RemoveGlasgeometrieIdFromAllRanges(int aId);
    // Some range's own references name the tree.
    bool ContainsCombinationTree(const Tvyn7DataCombinationTree* aTree) const;
};
