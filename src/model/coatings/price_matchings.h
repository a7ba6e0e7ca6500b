#pragma once
// Option price-group matchings ("PGM" in the list "PGML"): which lenses a
// coating's price applies to (lens codes, lens groups, material properties
// or materials), optionally further option codes and power ranges. A
// coating's price rows refer to a matching by its GUID. The list also bridges
// to RM2 keys: which matching can stand for an RM2 key, the best matching of
// an RM2 key, and the RM2 view of the whole list.

#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/katalog_format.h"
#include "catalogue_types/tj9/tj9_complex_types.h"
#include "model/coatings/packed_guid.h"
#include "model/core/deferred_parts.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class Tvyn6DataAdresse;
class Tvyn6DataBeschichtung;
class Tvyn6DataIdList;
class Tvyn6DataStringDictionary;
class TvynXDataOptionPriceGroupMatchingListe;
class TvynXDataPowerRangeListe;

class TvynXDataOptionPriceGroupMatching : public TCustomVynxObject {
public:
    TvynXDataOptionPriceGroupMatching(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                      bool CreateObjectId = true);
    ~TvynXDataOptionPriceGroupMatching() override;

    QString xmlTagName() const override { return QStringLiteral("PGM"); }
    // "GUID", "BEZ" (omitted when empty), "GFKF", one "MAT" per material,
    // then material-property ids, lens codes, lens-group ids, option codes
    // and power ranges.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Keeps the GUID (a new one when empty); everything else cleared.
    void ClearData(bool InitData) override;

    // Raises when empty (never expected).
    QString MatchingGuid() const;
    // MatchingGuid() compared with aGuid without regard to case (raises as
    // it does); aPacked is aGuid packed in any case, when it can be.
    bool HasMatchingGuid(const QString& aGuid, const PackedGuid* aPacked) const;
    // The fields are written only through their setters, which count a
    // lookup change; so do the code and id sets and the power ranges.
    void SetMatchingGuid(const QString& aValue);
    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue);
    // Without emegal.
    Tvyn6MaterialSet Material() const { return Tvyn6MaterialSet::FromBits(fMaterial); }
    void SetMaterial(const Tvyn6MaterialSet& aValue);
    TvynxKatalogFormatVerwendung GueltigFuerKatalogFormat() const { return fGueltigFuerKatalogFormat; }
    void SetGueltigFuerKatalogFormat(TvynxKatalogFormatVerwendungEnum aValue);

    // The owned sets and power ranges. Most matchings never fill most of
    // them: each is made when first asked for (the sets under ids taken in
    // reserve with the matching, so every id is what it would be with the
    // set made at once); until then the matching reads it as empty and
    // writes the element of an empty one.
    Tvyn6DataIdList* MaterialPropertyIds() const;
    Tvyn6DataIdList* LensGroupIds() const;
    Tvyn6DataStringDictionary* Lenscodes() const;
    Tvyn6DataStringDictionary* Optioncodes() const;
    TvynXDataPowerRangeListe* PowerRanges() const;
    // The ids of the sets not made yet.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;
    int OptionCodeCount() const;
    // Only a code of a lens the lens list knows.
    void AddLensCode(const QString& aLensCode);

    // ---- array views (writing keeps only what the model knows) ----
    QStringList MaterialAsStringArray() const;
    void SetMaterialAsStringArray(const QStringList& aNames);
    QList<int> MaterialPropertyIdsAsArray() const;
    void SetMaterialPropertyIdsAsArray(const QList<int>& aIds);
    QStringList MaterialPropertyNamesAsArray() const;
    void SetMaterialPropertyNamesAsArray(const QStringList& aNames);
    QList<int> LensGroupIdsAsArray() const;
    void SetLensGroupIdsAsArray(const QList<int>& aIds);
    QStringList LensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz) const;
    void SetLensGroupNamesAsArray(int aIndex, TBezeichnungLangKurz aLangKurz, const QStringList& aNames);
    QStringList LenscodesAsArray() const;
    void SetLenscodesAsArray(const QStringList& aCodes);
    QStringList OptioncodesAsArray() const;
    void SetOptioncodesAsArray(const QStringList& aCodes);

    // ---- TJ9 and RM2 views ----
    bool TJ9UsesLenses() const;
    bool TJ9UsesMaterialPropertyIds() const;
    // The codes of the lenses of the lens groups and the explicit codes,
    // sorted, once each; with an address only those deliverable there.
    QStringList Tj9LenscodesAsArray(const Tvyn6DataAdresse* aAdresse) const;
    QList<int> Tj9MaterialPropertyIdsAsArray() const;
    Tvyn6MaterialSet UsedMaterialFromTj9MaterialPropertyIds() const;
    Tvyn6MaterialSet UsedMaterialFromLenses(const Tvyn6DataAdresse* aAdresse) const;
    Tvyn6MaterialSet Rm2Material() const;
    bool CanUseAsRm2Match() const;
    bool ContainsLensCode(const QString& aLensCode) const;
    // Whether Tj9LenscodesAsArray(nullptr) holds the code (ignoring case),
    // without building the list.
    bool Tj9HoldsLensCode(const QString& aLensCode) const;
    // False when empty; true for its own designation; else no other
    // matching of the list has it (outside a list raises).
    bool IsValidNewBezeichnung(const QString& aBezeichnung) const;
    QString MaterialKurzInfo() const;
    QString LensKurzInfo() const;
    QString BezeichnungFromData(const Tvyn6DataAdresse* aAdresse) const;
    // "TJ9 -" directly followed by the designation.
    QString PreiskombinationZeilenName() const;
    void DeleteNotExistingLensCodes();
    TB2BCatalogOptionPriceSet GetAsB2BCatalogOptionPriceSet(const Tvyn6DataAdresse* aAdresse,
                                                            const QList<int>& aPreisbezeichnungsIds) const;
    // Outside a coating raises.
    void SetasB2BCatalogOptionPriceSet(const TB2BCatalogOptionPriceSet& Value);

    TvynXDataOptionPriceGroupMatchingListe* ParentOptionPriceGroupMatchingListe() const;
    Tvyn6DataBeschichtung* ParentBeschichtung() const;

private:
    friend class TvynXDataOptionPriceGroupMatchingListe;
    // The sets in the order they take their ids.
    enum ReservedSet {
        kMaterialPropertyIdsSet,
        kLenscodesSet,
        kLensGroupIdsSet,
        kOptioncodesSet,
        kReservedSetCount
    };
    bool HasGuid() const;
    // The GUID as stored (no guard).
    QString StoredGuid() const;
    // Stores the GUID (without counting a lookup change).
    void SetGuid(const QString& aValue);
    // What few matchings have: a GUID in another form than the packed one,
    // and the reserved ids once they stand apart with their edit date.
    struct Rare;
    Rare& MadeRare();
    void ReleaseEmptyRare();
    // The ids (0 for none) and the edit date the sets take when made.
    std::array<qint64, kReservedSetCount> ReservedIds() const;
    TDateTime ReservedEditDate() const;
    // Moves the reserved ids and their edit date into the rare block.
    void HoldReservedIdsApart();
    // The power ranges as read: an empty list while they are not made.
    const TvynXDataPowerRangeListe& Ranges() const;
    // The entries of a set; none while it is not made.
    QList<int> Ids(const DeferredPart<Tvyn6DataIdList>& aSet) const;
    QStringList Codes(const DeferredPart<Tvyn6DataStringDictionary>& aSet) const;

    // The GUID when it has the form new GUIDs take; any other text stays in
    // the rare block.
    PackedGuid fMatchingGuid;
    QString fBezeichnung;
    mutable DeferredPart<Tvyn6DataIdList> fMaterialPropertyIds;
    mutable DeferredPart<Tvyn6DataStringDictionary> fLenscodes;
    mutable DeferredPart<Tvyn6DataIdList> fLensGroupIds;
    mutable DeferredPart<Tvyn6DataStringDictionary> fOptioncodes;
    mutable std::unique_ptr<TvynXDataPowerRangeListe> fPowerRanges;
    // The sets take their ids in reserve as one run from this one (0 for
    // none), with the matching's edit date, unless the rare block holds
    // them.
    qint64 fReservedIdBase = 0;
    std::unique_ptr<Rare> fRare;
    // The materials as bits and the format in the last word, so that a
    // matching takes 152 bytes.
    Tvyn6MaterialSet::BitMask fMaterial = 0;
    TvynxKatalogFormatVerwendung fGueltigFuerKatalogFormat;
};

class TvynXDataOptionPriceGroupMatchingListe : public TVynxObjectListOf<TvynXDataOptionPriceGroupMatching> {
public:
    TvynXDataOptionPriceGroupMatchingListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("PGML"); }
    QString ItemTagName() const override { return QStringLiteral("PGM"); }
    // Notes that the list was read from XML.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    bool xmlScanlineUsed() const { return fxmlScanlineUsed; }
    TvynXDataOptionPriceGroupMatching* AddMatching() { return static_cast<TvynXDataOptionPriceGroupMatching*>(AddItem()); }
    // Named after the material (+ "/Sph", "/Tor", "/Einst", "/Mehrst"), with
    // one power range for the kinds that are not indifferent.
    TvynXDataOptionPriceGroupMatching* AddMatching(Tvyn6Material aMaterial, Tvyn6BeschichtungSphTor aSphTor,
                                                   Tvyn6BeschichtungEinMehr aEinMehr);
    TvynXDataOptionPriceGroupMatching* MatchingObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int MatchingIndexByObject(const TvynXDataOptionPriceGroupMatching* aObject) const { return IndexOf(aObject); }
    TvynXDataOptionPriceGroupMatching* MatchingObjectByGuid(const QString& aGuid) const;
    TvynXDataOptionPriceGroupMatching* MatchingObjectByName(const QString& aname) const;
    QString MatchingNameByGuid(const QString& aGuid) const;
    QString MatchingGuidByName(const QString& aname) const;
    void MatchingNamesToStrings(TStringList& aStrings) const;
    // The matching that best stands for an RM2 key: with a special-price
    // lens the first usable matching holding the lens; otherwise (or when
    // none) the first usable matching covering material and both kinds.
    TvynXDataOptionPriceGroupMatching* OptimalTj9MatchingObjectForRm2Data(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                                         Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                                         Tvyn6Material aMaterial,
                                                                         const QString& aSonderPreisGlasEDV) const;
    QString OptimalTj9MatchingGuidForRm2Data(Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                             Tvyn6BeschichtungEinMehr aMehrstaerken, Tvyn6Material aMaterial,
                                             const QString& aSonderPreisGlasEDV) const;
    bool Rm2SpHTorEgal() const;
    bool Rm2EinMehrEgal() const;
    Tvyn6MaterialSet Rm2MaterialSet() const;
    QStringList GetRm2SonderPreisGlasEDVCodes(const Tvyn6DataAdresse* aAdresse) const;
    // Whether GetRm2SonderPreisGlasEDVCodes(nullptr) holds the code
    // (ignoring case), without building the list.
    bool HasRm2SonderPreisGlas(const QString& aGlasEdv) const;
    // Rm2SpHTorEgal and Rm2EinMehrEgal in one pass.
    void Rm2EgalKinds(bool& aSphTorEgal, bool& aEinMehrEgal) const;
    void DeleteNotExistingLensCodes();
    Tvyn6DataBeschichtung* ParentBeschichtung() const;

private:
    bool fxmlScanlineUsed = false;
};

// The line name of an RM2 coating price key: "RM2 - (" + lens code + ") " +
// lens name for a special price, else "RM2 - " + material / sph-tor /
// single-multi (indifferent kinds left out).
QString Rm2PreiskombinationZeilenName(const Tvyn6Dataobject* aRoot, const TvynxBeschichtungsPreisRm2Prop& aKey);
