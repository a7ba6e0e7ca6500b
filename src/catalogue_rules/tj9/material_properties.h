#pragma once
// Material properties of the TJ9 catalogue: one lens material variant each
// (material class, optical index, Abbe number, specific weight) with a name
// and an id unique in the root's list. Lenses refer to a property by id; the
// RM2 import finds or creates the property that matches a lens's RM2 data.
// A list cleared with InitData holds one default property per material class.
//
// Numbers compare equal within 1e-12 times the smaller magnitude, at least
// 1e-12 (SameValue).

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/tj9/tj9_complex_types.h"

#include "catalogue_types/data_access_records.h"

#include <QList>
#include <QString>
#include <QStringList>

class TStringList;
class TvynxDataMaterialEigenschaftliste;

// The four material classes of the catalogue (emSilikat .. emTrivex).
Tvyn6MaterialSet vynxAllMaterialClasses();

// "MAEI".
class TvynxDataMaterialEigenschaft : public CatalogueIdItem {
public:
    TvynxDataMaterialEigenschaft(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                 bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("MAEI"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Empty name, emSilikat, all numbers 0, id 0.
    void ClearData(bool InitData) override;

    Tvyn6Material Material() const { return fMaterial; }
    // A lens's material comes from here: changing it counts a lookup change.
    void SetMaterial(Tvyn6Material aValue);
    double opticalIndex() const { return fopticalIndex; }
    void SetopticalIndex(double aValue) { fopticalIndex = aValue; }
    double abbe() const { return fabbe; }
    void Setabbe(double aValue) { fabbe = aValue; }
    double specificWeight() const { return fspecificWeight; }
    void SetspecificWeight(double aValue) { fspecificWeight = aValue; }
    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue) { fBezeichnung = aValue; }

    // The material's display name; a name that names no material gives
    // emSilikat.
    QString MaterialStr() const;
    void SetMaterialStr(const QString& aValue);
    // 4 decimals (the index) or 2 (the others) with "."; written back with
    // either separator.
    QString opticalIndexStr() const;
    void SetopticalIndexStr(const QString& aValue);
    QString abbeStr() const;
    void SetabbeStr(const QString& aValue);
    QString specificWeightStr() const;
    void SetspecificWeightStr(const QString& aValue);

    // As the TJ9 record; emegal cannot be converted and raises "Ungültiger Type".
    TB2BCatalogLensMaterialProperty MaterialEigenschaftTj9() const;
    void SetMaterialEigenschaftTj9(const TB2BCatalogLensMaterialProperty& aValue);

    TvynxDataMaterialEigenschaftliste* ParentMaterialEigenschaftliste() const;
    // Equal material and the three numbers equal within the tolerance.
    bool MatchMaterialEigenschaften(Tvyn6Material aMaterial, double aSpecificWeight, double aAbbe,
                                    double aOpticalIndex) const;
    TvynxDataAccessMaterialProperty asDataAccessMaterialProperty() const;

private:
    Tvyn6Material fMaterial = emSilikat;
    double fopticalIndex = 0.0;
    double fabbe = 0.0;
    QString fBezeichnung;
    double fspecificWeight = 0.0;
};

// A non-owning list of material properties.
class TvynxDataMaterialEigenschaftSimpleList : public VynxSimpleList<TvynxDataMaterialEigenschaft> {
public:
    // Ascending by material code, then optical index, then specific weight
    // (numbers equal within the tolerance compare equal).
    void SortByMaterialOpticalIndex();
};

// "MAEIL": the root's owning list.
class TvynxDataMaterialEigenschaftliste : public CatalogueIdListOf<TvynxDataMaterialEigenschaft> {
public:
    TvynxDataMaterialEigenschaftliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("MAEIL"); }
    QString ItemTagName() const override { return QStringLiteral("MAEI"); }
    // Empties the list; with InitData one property per material class
    // (emSilikat, emKunststoff, emPolycarbonat, emTrivex) with all numbers 0,
    // the proposed name and valid ids.
    void ClearData(bool InitData) override;

    // ---- lookups (first match in list order) ----
    TvynxDataMaterialEigenschaft* MaterialEigenschaftObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int MaterialEigenschaftIndexByObject(const TvynxDataMaterialEigenschaft* aObject) const { return IndexOf(aObject); }
    TvynxDataMaterialEigenschaft* MaterialEigenschaftObjectById(int aId) const { return ItemById(aId); }
    // Names ignoring case; nil for an empty name.
    TvynxDataMaterialEigenschaft* MaterialEigenschaftObjectByName(const QString& aName) const;
    int MaterialEigenschaftIdByName(const QString& aName) const;
    QString MaterialEigenschaftNameById(int aId) const;
    TvynxDataMaterialEigenschaft* FirstMaterialEigenschaftFromVyn6Material(Tvyn6Material aMaterial) const;
    // The first matching property; when none matches and aCreate is set, a
    // new one from the values (AddMaterialEigenschaft), else nil.
    TvynxDataMaterialEigenschaft* MaterialEigenschaftObjectByData(Tvyn6Material aMaterial, bool aCreate,
                                                                  double aSpecificWeight, double aAbbe,
                                                                  double aOpticalIndex);

    // ---- sets and arrays ----
    // Empties the list, then every property whose material is in the set.
    void MaterialEigenschaftObjectsByMaterialSet(const Tvyn6MaterialSet& aMaterialSet,
                                                 TvynxDataMaterialEigenschaftSimpleList& aList) const;
    QList<TvynxDataMaterialEigenschaft*> AllMaterialEigenschaftToObjectArray() const;
    QList<TvynxDataMaterialEigenschaft*> AllMaterialEigenschaftToObjectArray(Tvyn6Material aMaterial) const;
    // Every property whose name is in the list (ignoring case), in list order.
    QList<TvynxDataMaterialEigenschaft*> MaterialEigenschaftObjectArrayByNames(const QStringList& aNames) const;
    void MaterialEigenschaftObjectsByNames(const QStringList& aNames,
                                           TvynxDataMaterialEigenschaftSimpleList& aList) const;
    // In the order of the ids; missing ids are skipped.
    QList<TvynxDataMaterialEigenschaft*> MaterialEigenschaftObjectArrayByIds(const QList<int>& aIds) const
    {
        return ItemsByIds(aIds);
    }
    QList<int> MaterialEigenschaftIdsByNames(const QStringList& aNames) const;
    QStringList MaterialEigenschaftNamesByIds(const QList<int>& aIds) const;
    QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet) const;
    // Also the optical index must be equal; an index of 0 accepts every index.
    QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet,
                                                   double aOpticalIndex) const;
    Tvyn6MaterialSet UsedMaterialByIds(const QList<int>& aIds) const;
    Tvyn6MaterialSet AllMaterialInList() const;
    // Display names of AllMaterialInList, in the order of the materials.
    void AllMaterialInListToStrings(TStringList& aStrings) const;
    // The optical-index texts, sorted, duplicates dropped.
    void AllOpticalIndexesToStrings(TStringList& aStrings) const;

    // Empties the strings, adds an empty entry when asked, then the names of
    // the properties of the materials, sorted by SortByMaterialOpticalIndex.
    void MaterialEigenschaftNamenToStrings(TStringList& aStrings, bool aAddEmpty,
                                           const Tvyn6MaterialSet& aMaterialSet = vynxAllMaterialClasses()) const;
    QStringList MaterialEigenschaftNamenAsArray(bool aAddEmpty,
                                                const Tvyn6MaterialSet& aMaterialSet = vynxAllMaterialClasses()) const;
    TvynxDataAccessMaterialProperties asDataAccessMaterialProperties(
        const Tvyn6MaterialSet& aMaterialSet = vynxAllMaterialClasses()) const;

    // ---- adding ----
    // An empty property (id 0).
    TvynxDataMaterialEigenschaft* AddMaterialEigenschaft();
    // An empty name takes the proposal (made unique); aRename makes any name
    // unique; a name still taken raises "Bezeichnung schon vorhanden". The new
    // property gets the next free id.
    TvynxDataMaterialEigenschaft* AddMaterialEigenschaft(const QString& aName, bool aRename,
                                                         double aSpecificWeight, double aAbbe,
                                                         double aOpticalIndex, Tvyn6Material aMaterial);
    TvynxDataMaterialEigenschaft* AddMaterialEigenschaft(Tvyn6Material aMaterial, double aSpecificWeight,
                                                         double aAbbe, double aOpticalIndex);
    // Display name + " I:" index + " A:" Abbe number + " G:" weight, unique.
    QString MaterialEigenschaftBezeichnungVorschlag(Tvyn6Material aMaterial, double aSpecificWeight,
                                                    double aAbbe, double aOpticalIndex) const;
    // The name when free, else the first free of name + " (1)", " (2)", ...
    QString MaterialEigenschaftBezeichnungGetValidName(const QString& aName) const;
};
