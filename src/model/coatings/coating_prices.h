#pragma once
// The price rows of a coating ("BP" in the list "BPL"). A row holds one
// price of the coating for one price designation and one key: either a TJ9
// option price-group matching (its GUID) or the RM2 properties material,
// spherical/toric kind, single/multifocal kind and, for special prices, the
// EDV code of one lens. Its price comes from the formula group that applies
// (the default), the stored price or its local formula; the root's recursion
// list stops cycles.
//
// Lookup: the list keeps a cache from key text to row index that is never
// trusted without checking the row; of several rows with one key the first
// in list order answers. A lookup with creation appends a missing row when
// the designation exists.
//
// The price combinations of a coating (one table row per key under which it
// can have prices) are enumerated in the order TJ9, RM2, special price.

#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/katalog_format.h"
#include "catalogue_types/tj9/tj9_enums.h"
#include "model/coatings/coating.h"
#include "model/coatings/packed_guid.h"
#include "model/core/counted_cache.h"
#include "model/core/vynx_object.h"
#include "pricing/coating_price_key.h"
#include "pricing/local_formulas.h"
#include "pricing/price_cell_view.h"

#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <vector>


class Tvyn6DataBeschichtungspreisListe;
class Tvyn6DataGlas;
class TvynXDataOptionPriceGroupMatching;
struct Tvyn6DataHkkbSimpleZuschlagDatarec;

// The GUID by which a local coating formula names the best TJ9 matching of
// its own row's RM2 data; a marker that no price row ever holds.
QString MatchingGuidTJ9Auto();

class Tvyn6DataBeschichtungspreis : public TCustomVynxObject, public CoatingPriceCellView {
public:
    Tvyn6DataBeschichtungspreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                bool CreateObjectId = true);
    ~Tvyn6DataBeschichtungspreis() override;
    // A row of the list with these keys that the list does not hold and that
    // takes no id: the stand-in of a read-only lookup (read_only_lookup.h).
    static std::unique_ptr<Tvyn6DataBeschichtungspreis> StandIn(Tvyn6DataBeschichtungspreisListe* aList,
                                                                const QString& aTJ9MatchingGuid,
                                                                const TvynxBeschichtungsPreisRm2Prop& aKey,
                                                                int aPreisbezeichnungsId);

    QString xmlTagName() const override { return QStringLiteral("BP"); }
    // "MGUID" and "Edv" (omitted when empty), "ST", "MAT" (effective
    // material), "EM" (effective kind), "PBID", "PQ", "PR", the local formula.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Resets key, designation, source, price and local formula; keeps the
    // GUID.
    void ClearData(bool InitData) override;
    // The ids of the local formula and its calculation while they are not made.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;

    // ---- the cell as the calculation sees it ----
    Tvyn6Dataobject* CellRoot() const override { return Rootvyn6Dataobject(); }
    int PreisBezeichnungsID() const override { return fPreisBezeichnungsID; }
    TVyn6PreisquelleTyp Preisquelle() const override { return FPreisquelle; }
    double StoredPrice() const override { return fPreis; }
    // Guarded: a stored automatic-match GUID raises.
    QString TJ9MatchingGuid() const override;
    TvynxBeschichtungsPreisRm2Prop Rm2PreisRm2Prop() const override;
    Tvyn6MaterialSet MaterialSet() const override;
    // Whether the row's special-price lens has a bonus-capable effect range;
    // true for a row without special-price lens (or whose lens the lens list
    // does not know). A row priced for a lens takes that lens's capability
    // as an argument instead (PriceWithLensBonus).
    bool GlasBonusfaehig() const override;
    QString OptimalTj9MatchingGuidForRm2Data() const override;
    QString OptimalTj9MatchingNameForRm2Data() const override;
    Tvyn6DataBeschichtung* ParentBeschichtung() const override;
    // Made under its reserved ids when first asked for; a row set to follow
    // the automatic TJ9 match before makes it in that state then.
    Tvyn6DataFormelLokalBeschichtung* LokaleFormel() const override;
    bool LokaleFormelMade() const { return fLokaleFormel.Made(); }
    void SetPreisquelle(TVyn6PreisquelleTyp aValue) override { FPreisquelle = aValue; }
    void FillHkkbSimpleZuschlagEigenschaftenRec(Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec& aRec) const override;

    // ---- properties ----
    // The automatic-match GUID raises (exact comparison).
    void SetTJ9MatchingGuid(const QString& aValue);
    QString Tj9MatchingName() const;
    void SetTj9MatchingName(const QString& aValue);
    // The key fields (GUID, kinds, material, special-price lens,
    // designation) are written only through their setters, which count a
    // lookup change.
    Tvyn6BeschichtungSphTor StoredRm2SphaerischTorisch() const { return fRm2SphaerischTorisch; }
    void SetRm2SphaerischTorisch(Tvyn6BeschichtungSphTor aValue);
    // With a special-price lens the lens's material when the lens list knows
    // it, else the stored one.
    Tvyn6Material EffectiveRm2Material() const;
    void SetRm2Material(Tvyn6Material aValue);
    // bemEgal with a special-price lens, else the stored kind.
    Tvyn6BeschichtungEinMehr EffectiveRm2Mehrstaerken() const;
    void SetRm2Mehrstaerken(Tvyn6BeschichtungEinMehr aValue);
    const QString& Rm2SonderpreisGlasEDV() const;
    void SetRm2SonderpreisGlasEDV(const QString& aValue);
    void SetPreisBezeichnungsID(int aValue);
    // Stores the price and sets the source pqtLokalerPreis.
    void SetPreis(double aPreis) override;
    // Formula group: the source and its price and the group's explanation;
    // local formula: the formula's source and hint; stored price: empty.
    QString Hint() const;

    // ---- the row in the model ----
    Tvyn6DataBeschichtungspreisListe* ParentBeschichtungsPreisliste() const;
    // Raises without owning coating.
    QString ParentBeschichtungEdvCode() const;
    QString PreisbezeichnungsName() const;
    TvynXDataOptionPriceGroupMatching* Tj9MatchingObject() const;
    TvynXDataOptionPriceGroupMatching* OptimalTj9MatchingObjectForRm2Data() const;
    QString GetRm2SonderPreisGlasName(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    void SetRm2SonderPreisGlasName(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz, const QString& Value);
    double GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn);
    bool GetHkkbSimplePreisAlt(Tvyn6DataHkkbSimpleZuschlagDatarec& ldata);
    // The cache key: designation id, then "A" + GUID, or "B" + the RM2 key.
    static QString DictString(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aProp, int aId);
    QString DictString() const;
    // Whether the row answers the key (GUIDs and lens codes without regard
    // to case; the RM2 kinds exactly).
    bool IsMatch(const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                 int aPreisbezeichnungsId) const;
    // A row without GUID follows the best TJ9 matching of its own RM2 data
    // through its local formula; rows with a GUID stay as they are. A
    // formula not made yet stays so: the row notes the state, prices and
    // writes it as the formula would, and makes the formula in that state
    // when it is asked for.
    void SetToLokaleFormelTj9Auto();

protected:
    TvynxGetPreisResultEnum PriceFromLocalFormula(double& aPreis) override;

private:
    // A row that takes no ids (StandIn).
    struct NoIds {};
    Tvyn6DataBeschichtungspreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, NoIds);
    QString HintGlobaleFormel() const;
    QString HintLokaleFormel() const;

    // What few rows have: the special-price lens code, a GUID in another
    // form than the packed one, and the reserved ids of the local formula
    // once they stand apart. Made when first needed, freed when empty.
    struct Rare;
    Rare& MadeRare();
    void ReleaseEmptyRare();
    // The GUID as stored (no guard); empty for an RM2 row.
    QString StoredGuid() const;
    // The GUID when the list's table holds it; nullptr otherwise.
    const PackedGuid* PackedMatchingGuid() const;
    bool HasGuid() const;
    // The ids and edit date the local formula takes when it is made.
    LocalFormulaIds ReservedFormelIds() const;

    // The local formula once made; before, the first of the two ids it
    // takes (its calculation takes the next) with the row's edit date,
    // unless the rare block holds them (0 here then).
    mutable DeferredPart<Tvyn6DataFormelLokalBeschichtung> fLokaleFormel;
    double fPreis = 0;
    std::unique_ptr<Rare> fRare;
    int fPreisBezeichnungsID = 0;
    // The matching's GUID, when it has the form new GUIDs take, as its
    // number in the list's table (0: none there; any other text, and any
    // GUID of a row outside a list, stays in the rare block).
    quint16 fTJ9MatchingGuid = 0;
    // The kinds, the source and the flags in two bytes, so that a row takes
    // 88 bytes (a catalogue has thousands of rows; coating_prices.cpp
    // asserts it).
    Tvyn6BeschichtungSphTor fRm2SphaerischTorisch : 2 = bstEgal;
    Tvyn6Material fRm2Material : 3 = emegal;
    Tvyn6BeschichtungEinMehr fRm2Mehrstaerken : 2 = bemEgal;
    TVyn6PreisquelleTyp FPreisquelle : 2 = pqtGlobaleFormel;
    // The local formula is not made and follows the automatic TJ9 match
    // with this row's designation as its source designation.
    mutable bool fLokaleFormelTj9Auto : 1 = false;
};

// The matching of the formula's owner coating with the formula's stored
// GUID; nullptr without owner or matching.
TvynXDataOptionPriceGroupMatching* QuelleTj9MatchingObject(const Tvyn6DataFormelLokalBeschichtung& aFormel);

// The TJ9 material of a price key's RM2 material; raises for emegal.
TB2BCatalogMaterialsEnum CatalogMaterialTj9(const Tvyn6DataBeschichtungspreisKombinationenRecord& aRecord);

class Tvyn6DataBeschichtungspreisListe : public TVynxObjectListOf<Tvyn6DataBeschichtungspreis> {
public:
    Tvyn6DataBeschichtungspreisListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("BPL"); }
    QString ItemTagName() const override { return QStringLiteral("BP"); }
    // The rows that the coating's current keys still reach; the others are
    // left out of what is written and stay in the list.
    void xmlWriteItems(QIODevice& aStream) const override;

    Tvyn6DataBeschichtungspreis* AddBeschichtungspreis()
    {
        return static_cast<Tvyn6DataBeschichtungspreis*>(AddItem());
    }
    Tvyn6DataBeschichtungspreis* BeschichtungspreisByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    Tvyn6DataBeschichtung* ParentBeschichtung() const;

    // ---- maintenance ----
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Copies each source row into the row of the same key (made when missing).
    bool AddPreiseFromBeschichtungspreisliste(const Tvyn6DataBeschichtungspreisListe& SourceBeschichtungspreisListe);
    // Of several rows with one key, keeps the one the lookup answers with
    // (the first) and removes the others.
    void CheckDoppelteBeschichtungspreise();
    bool GetHkkbSimplePreisAlt(Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken,
                               Tvyn6Material aMaterial, const QString& aSonderPreisGlasEDV,
                               Tvyn6DataHkkbSimpleZuschlagDatarec& ldata);
    double GetHkkbSimplePreisAlt(bool aMatPreis, bool aHwlPreis, bool aMitGewinn,
                                 Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken,
                                 Tvyn6Material aMaterial, const QString& aSonderPreisGlasEDV);

    // ---- lookups ----
    // nullptr for designation 0 and for an RM2 key without material and lens.
    Tvyn6DataBeschichtungspreis* GetBeschichtungspreis(const QString& aTJ9MatchingGuid,
                                                       const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                                       int aPreisbezeichnungsId, bool NeuAnlegen);
    // The coating's indifferent kinds applied, the lens code kept only for
    // a special-price lens; always creates. The row's price for the key's
    // lens is PriceEgalVerwenden's (the row is not changed for the lens).
    Tvyn6DataBeschichtungspreis* GetBeschichtungspreisEgalVerwenden(
        const QString& aTJ9MatchingGuid, const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
        int aPreisbezeichnungsId, bool NeuAnlegen);
    double GetBeschichtungspreisValue(const QString& aTJ9MatchingGuid,
                                      const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                      int aPreisbezeichnungsId, bool NeuAnlegen);
    double GetBeschichtungspreisValueEgalVerwenden(const QString& aTJ9MatchingGuid,
                                                   const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                                   int aPreisbezeichnungsId, bool NeuAnlegen);
    // The price of GetBeschichtungspreisEgalVerwenden's row for the key's
    // lens: where the coating's bonus depends on the lens, with the bonus
    // capability of the key's lens (true without lens code or for a lens the
    // lens list does not know). Nothing when no row answers.
    std::optional<double> PriceEgalVerwenden(const QString& aTJ9MatchingGuid,
                                             const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                             int aPreisbezeichnungsId);
    // The price of the coating for one lens (its material and kind). The
    // row that answers is kept per material, focal kind, sph/tor kind and
    // designation (and per lens when the coating has special-price lenses)
    // until the root's lookup change count moves; its price is asked anew
    // each time.
    double GetBeschichtungspreisMitGlasEdvValue(Tvyn6BeschichtungSphTor aSphaerischTorisch, int aPreisbezeichnungsId,
                                                const QString& aGlasEdv);
    // The same; nothing when no row prices.
    std::optional<double> PriceForLens(Tvyn6BeschichtungSphTor aSphaerischTorisch, int aPreisbezeichnungsId,
                                       const QString& aGlasEdv);
    Tvyn6DataBeschichtungspreis* GetRm2BeschichtungsSonderpreis(const QString& aSonderPreisGlasEDV,
                                                                int aPreisbezeichnungsId, bool NeuAnlegen);

    // ---- price combinations ----
    void FillPreiskombinationen(Tvyn6DataBeschichtungspreisKombinationen& aPreisKombinationen,
                                TvynxKatalogFormatVerwendungEnum aFormatVerwendung, bool aClear) const;
    void FillPreiskombinationenUniqueStringToStrings(TStringList& slUniqueString,
                                                     TvynxKatalogFormatVerwendungEnum aFormatVerwendung,
                                                     bool aClear) const;
    void PreisKombinamenToStrings(TStringList& aStrings, TvynxKatalogFormatVerwendungEnum aFormatVerwendung) const;
    Tvyn6DataBeschichtungspreisKombinationenRecord PreisKombiFromName(const QString& aname) const;
    QString Tj9MatchingGuidFromPreisKombiName(const QString& aname) const;
    TvynXDataOptionPriceGroupMatching* OptionPriceGroupMatchingFromKombiname(const QString& aname) const;
    // One text per key over the designations: the price x 100 in 7 places,
    // "nilXnil" without row, "res<code>res" for a failed price.
    QString UniquePreisZeile(const QString& aTJ9MatchingGuid,
                             const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop);
    QString UniquePreisZeile(const QString& aTJ9MatchingGuid,
                             const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                             const QList<int>& aPreisBezeichnungIds);
    void UniqueRm2PreisZeilenToStrings(TStringList& aStrings, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                       Tvyn6BeschichtungEinMehr aMehrstaerken, const QList<int>& aPreisBezeichnungIds);
    int UniqueRm2PreisZeilenCount(Tvyn6BeschichtungSphTor aSphaerischTorisch, Tvyn6BeschichtungEinMehr aMehrstaerken,
                                  const QList<int>& aPreisBezeichnungIds);
    Tvyn6MaterialSet UniqueRm2PreisZeilenAvailableMaterial(int aIndex, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                                           Tvyn6BeschichtungEinMehr aMehrstaerken,
                                                           const QList<int>& aPreisBezeichnungIds);
    double UniqueRm2PreisZeilenValue(int aIndex, Tvyn6BeschichtungSphTor aSphaerischTorisch,
                                     Tvyn6BeschichtungEinMehr aMehrstaerken, const QList<int>& aPreisBezeichnungIds,
                                     int aPreisbezeichnungsId);

    // ---- reorganisation ----
    // Moves the rows of an RM2 key onto the matching's rows (every
    // designation), then lets the RM2 rows follow the automatic match.
    void MoveBeschichtungspreisRm2ToTj9(const QString& aMatchingGuid,
                                        const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop);
    void SetAllRm2PriceToTj9Auto(const QList<int>& aPreisbezeichnungsIds);
    void SetAllRm2PriceToTj9Auto();

private:
    // The hash of a lookup key: the designation and either the matching
    // GUID, the special-price lens code (both without regard to case, as
    // the rows compare them) or the three RM2 kinds.
    static quint32 RowKeyHash(const QString& aGuid, const TvynxBeschichtungsPreisRm2Prop& aProp, int aId);
    // Notes row aRow as the answer to keys of that hash.
    void RememberRow(quint32 aHash, int aRow) const;
    // The designation ids of the root in list order.
    QList<int> AllPreisbezeichnungIds() const;
    // GetBeschichtungspreisEgalVerwenden with the key's lens already looked up.
    // The lens's bonus capability goes into aGlasBonusfaehig when asked for.
    Tvyn6DataBeschichtungspreis* EgalVerwendenForLens(const QString& aTJ9MatchingGuid,
                                                      const TvynxBeschichtungsPreisRm2Prop& aBeschichtungsPreisRm2Prop,
                                                      int aPreisbezeichnungsId, const Tvyn6DataGlas* aLens,
                                                      bool* aGlasBonusfaehig = nullptr);

    // The rows found by key: an open-addressing table (linear probing, at
    // most half full) of row numbers, each with the top bits of its key's
    // hash, sized to the rows. An entry is a hint only: its row answers when
    // it still matches the key, else the rows are searched again (the first
    // matching row answers). A table that grows enters each row anew under
    // its own key. Rows from kFree on are never entered.
    struct RowSlot {
        static constexpr int kRowBits = 20;
        static constexpr quint32 kFree = (1u << kRowBits) - 1;
        quint32 Packed = kFree;
        bool Free() const { return (Packed & kFree) == kFree; }
        int Row() const { return int(Packed & kFree); }
        quint32 Tag() const { return Packed >> kRowBits; }
    };
    static quint32 TagOf(quint32 aHash) { return aHash >> RowSlot::kRowBits; }
    // The hash of the row's own key.
    static quint32 RowKeyHash(const Tvyn6DataBeschichtungspreis& aRow);
    void EnterRow(quint32 aHash, int aRow) const;
    mutable std::vector<RowSlot> fRowSlots;
    mutable int fRowSlotsUsed = 0;
    quint16 fGuidCount = 0;
    // Some matching usable for RM2 data names lenses (special prices).
    mutable bool fLensRowsBySonderpreis = false;

    // The GUIDs the rows hold packed, each once, in the order first held
    // (room for a power of two of them, at least four): a row keeps the
    // number of its GUID (from 1).
    std::unique_ptr<PackedGuid[]> fGuids;
    // The numbers by GUID once the table holds more than a few (a list read
    // from a file may hold any number of GUIDs).
    std::unique_ptr<QHash<PackedGuid, quint16>> fGuidNumbers;
    // The number of the GUID, entered when new; 0 when the table is full.
    quint16 GuidNumber(const PackedGuid& aGuid);
    const PackedGuid& GuidByNumber(quint16 aNumber) const { return fGuids[aNumber - 1]; }

    // The rows found for lenses (GetBeschichtungspreisMitGlasEdvValue).
    struct LensRowKey {
        int Material = 0;
        int EinMehr = 0;
        int SphTor = 0;
        int Id = 0;
        QString GlasEdv;  // only for a coating with special-price lenses
        bool operator==(const LensRowKey&) const = default;
    };
    friend size_t qHash(const LensRowKey& aKey, size_t aSeed) noexcept
    {
        return qHashMulti(aSeed, aKey.Material, aKey.EinMehr, aKey.SphTor, aKey.Id, aKey.GlasEdv);
    }
    // Notes the change count the rows found for lenses hold at and whether
    // they are kept per lens.
    void CheckLensRows(quint64 aChangeCount) const;
    mutable CountedCache<LensRowKey, Tvyn6DataBeschichtungspreis*> fLensRows;
    mutable quint64 fLensRowsAt = 0;

    // The source rows of rows that follow the automatic TJ9 match without a
    // formula made, as a made formula keeps its source: until the root's
    // lookup change count moves.
    friend class Tvyn6DataBeschichtungspreis;
    CoatingPriceCellView* AutomaticTj9Source(const Tvyn6DataBeschichtungspreis& aRow) const;
    mutable CountedCache<const Tvyn6DataBeschichtungspreis*, CoatingPriceCellView*> fAutomaticTj9Sources;
};
