#pragma once
// The prices of one lens: its price rows ("GP", in the list "VYN"), each one
// price for a sphere group, a cylinder group, a diameter, a delivery range
// and a price designation, and the lookups that answer what the lens costs
// for a prescription.
//
// A row's price comes from its source: the formula group that applies
// (pqtGlobaleFormel, the default), the stored value (pqtLokalerPreis) or its
// local formula (pqtLokaleFormel). The root's recursion list stops cycles
// between rows (LensPriceCellView::GetPreis).
//
// Lookups: of several rows with one key the LAST in list order wins. The list
// keeps an index from key to that row (an open-addressing table of row
// numbers), rebuilt when rows were removed or re-keyed since it was built
// and extended when a lookup appends a row, so a lookup costs one hash
// access.
// A lookup with creation appends a missing row when the lens flags both
// groups and the delivery range and the designation exist; rows of
// calculated designations come into being that way and stay.
//
// Storage: a lens has hundreds of rows and a catalogue a hundred thousand,
// and almost none of them is ever looked at as an object. The list keeps
// each row as a compact record (LensPriceRecord, 16 bytes: keys packed,
// price in thousandths, source, edit date as an index into the list's table
// of distinct dates) and makes the row's
// Tvyn6DataGlasPreis object only when a caller needs one (Items,
// GetGlaspreis, a row looked up by id in the registry...). A made object stays until its row is removed (callers keep
// the pointer) and from then on holds the row's values; the record only
// points at it. Reading paths (prices for lookups, XML, the maintenance
// operations) work on the records and make no object.
// Ids: a record takes three consecutive ids from the registry (the row's,
// its local formula's and the formula's calculation's, see
// RecordIdOwner in object_dictionary.h); renumbering keeps them together.
// While the rows' ids run on in steps of three from the first row (as rows
// appended one after the other take them) a row's id follows from its place;
// once a removal, a move or a renumbering breaks that run, the list keeps each
// row's id as an offset from its base id in a table beside the records, until
// the run holds again.
// The registry asks the list for the object of a record's id. Rows are made
// as objects at once where they are read from XML while the root loads,
// where the list has no root, and where a row's values do not fit a record
// (edit date beyond the date table, designation or delivery range beyond 16
// bits, a price not a whole number of thousandths within 32 bits, id more
// than 2^32 above the list's base id).

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "model/core/object_dictionary.h"
#include "model/core/vynx_object.h"
#include "pricing/local_formulas.h"
#include "pricing/price_cell_view.h"

#include <QList>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class PrescriptionIndex;
class ReadOnlyLookup;
class Tvyn6DataGlas;
class Tvyn6DataGlasPreisListe;
struct LensPriceRecord;
struct LensPriceValues;

// What a read-only lens price lookup found
// (Tvyn6DataGlasPreisListe::PriceForPrescription).
struct LensPriceAnswer {
    // The lens price with the surcharges, as GetGlaspreisByRefra answers.
    double Price = 0;
    // The price of the row and the surcharges in it.
    double LensPrice = 0;
    double CylinderSurcharge = 0;
    double PrismSurcharge = 0;
    // The diameter whose row priced (a smaller diameter's main diameter) and
    // the row's groups (those of the cylinder limit when the cylinder lies
    // beyond the groups).
    Tvyn6Durchmesser Diameter;
    int SphGroup = -1;
    int CylGroup = -1;
    // False: the list has no such row yet, and the price is the one the row
    // that the lookup with creation appends would have.
    bool RowStored = false;
};

class Tvyn6DataGlasPreis : public TCustomVynxObject, public LensPriceCellView {
public:
    Tvyn6DataGlasPreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId = true);
    // The object of a record: not registered (the list enters it under the
    // record's id), its local formula's ids held in reserve, the edit date
    // theirs.
    Tvyn6DataGlasPreis(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                       const LocalFormulaIds& aFormulaIds);
    ~Tvyn6DataGlasPreis() override;

    QString xmlTagName() const override { return QStringLiteral("GP"); }
    // "GSph", "GCyl", "GDM", "LBI" (omitted when 0), "PBID" (omitted when 0),
    // "PR", "PQ", then the local formula.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Price 0, groups 0, designation 0, local formula cleared, delivery range
    // 0, diameter empty, source pqtGlobaleFormel.
    void ClearData(bool InitData) override;
    // The ids of the local formula and its calculation while they are not made.
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) override;

    // ---- the cell as the calculation sees it ----
    Tvyn6Dataobject* CellRoot() const override { return Rootvyn6Dataobject(); }
    int PreisBezeichnungsID() const override { return fPreisBezeichnungsID; }
    TVyn6PreisquelleTyp Preisquelle() const override { return FPreisquelle; }
    double StoredPrice() const override { return fPreis; }
    int SphGruppe() const override { return fSphGruppe; }
    int CylGruppe() const override { return fCylGruppe; }
    Tvyn6Durchmesser Durchmesser() const override;
    int Lieferbereichsindex() const override { return FLieferbereichsindex; }
    // The owning lens as the calculation sees it; nullptr without lens.
    LensPricingView* ParentGlas() const override;
    // Made under its reserved ids when first asked for.
    Tvyn6DataFormelLokalGlas* LokaleFormel() const override;
    // Whether the local formula has been made (it is made when asked for).
    bool LokaleFormelMade() const { return fLokaleFormel.Made(); }
    // Formula group: empty for a designation that exists (its rows have no
    // hint), "Formel: Fehler" when the designation is missing; local
    // formula: "lokale Formel: Preisquelle fehlerhaft" without source row,
    // else "lokale Formel:" and the formula's hint when the source prices;
    // stored price: empty.
    QString Hint() const override;

    // ---- keys (a change re-keys the row in its list's index) ----
    // Groups are kept in 16 bits: a value beyond that range is brought to its
    // nearest end (price groups run from 0 to 50).
    void SetSphGruppe(int aValue);
    void SetCylGruppe(int aValue);
    void SetDurchmesser(const Tvyn6Durchmesser& aValue);
    void SetPreisBezeichnungsID(int aValue);
    void SetLieferbereichsindex(int aValue);
    // All five keys at once (one re-keying).
    void SetKeys(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser, int aPreisBezeichnungsID,
                 int aLieferbereichsindex);
    // Stores the price and sets the source pqtLokalerPreis.
    void SetPreis(double aPreis) override;
    void SetPreisquelle(TVyn6PreisquelleTyp aValue) { FPreisquelle = aValue; }

    // ---- the row in the model ----
    Tvyn6DataGlas* OwnerLens() const;
    Tvyn6DataGlasPreisListe* ParentGlasPreisListe() const;
    // EDV code 1 of the lens; empty without lens.
    QString ParentGlasEdvCode() const;
    QString Lieferbereichsname() const;
    QString PreisbezeichnungsName() const;
    // 0 when the row's cell lies in a deliverable range of the lens (an
    // effect range of the row's diameter and delivery range holding the band
    // on either sphere side), 2 when not or without lens.
    int PreisGruppeImWirkungsbereich() const;

    // The row's values (not marked as made; date index 0).
    LensPriceValues AsValues() const;
    // "GSph" .. "PQ" of a row's values.
    static void WriteRowFields(QIODevice& aStream, const LensPriceValues& aRow);

private:
    friend struct LensPriceKey;
    friend class Tvyn6DataGlasPreisListe;
    void KeysChanged();
    void StoreDurchmesser(const Tvyn6Durchmesser& aValue);

    double fPreis = 0;
    DeferredLocalFormula<Tvyn6DataFormelLokalGlas> fLokaleFormel;
    int fPreisBezeichnungsID = 0;
    int FLieferbereichsindex = 0;
    qint16 fSphGruppe = 0;
    qint16 fCylGruppe = 0;
    // The diameter (0..99 each) and its elliptic flag.
    quint8 fDm1 = 0;
    quint8 fDm2 = 0;
    bool fElliptisch = false;
    TVyn6PreisquelleTyp FPreisquelle = pqtGlobaleFormel;
};

// The key of a row: groups, diameter, designation, delivery range; the
// groups and the diameter packed into one word.
struct LensPriceKey {
    quint64 Cell = 0;
    qint32 PreisBezeichnungsID = 0;
    qint32 Lieferbereichsindex = 0;

    // False for groups no row can hold (beyond 16 bits).
    static bool Of(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                   int aLieferbereichsindex, LensPriceKey& aKey);
    static LensPriceKey Of(const Tvyn6DataGlasPreis& aRow);
    static LensPriceKey Of(const LensPriceRecord& aRow);
    static LensPriceKey Of(const LensPriceValues& aRow);
    bool operator==(const LensPriceKey&) const = default;
    size_t Hash() const;
};

// The cell, source and edit date of a row, packed: what a row's values and
// its stored record share.
struct LensPriceBits {
    // Bits 0..48 the cell (LensPriceKey::Cell), 49..50 the source, 51 made,
    // 52..63 the index of the edit date in the list's date table.
    quint64 Bits = 0;

    static constexpr int kSourceShift = 49;
    static constexpr quint64 kCellMask = (quint64(1) << kSourceShift) - 1;
    static constexpr quint64 kMade = quint64(1) << 51;
    static constexpr int kDateShift = 52;
    static constexpr int kDateCount = 1 << (64 - kDateShift);

    quint64 Cell() const { return Bits & kCellMask; }
    int SphGruppe() const { return qint16(quint16(Bits)); }
    int CylGruppe() const { return qint16(quint16(Bits >> 16)); }
    Tvyn6Durchmesser Durchmesser() const;
    TVyn6PreisquelleTyp Preisquelle() const { return TVyn6PreisquelleTyp((Bits >> kSourceShift) & 3); }
    void SetPreisquelle(TVyn6PreisquelleTyp aValue)
    {
        Bits = (Bits & ~(quint64(3) << kSourceShift)) | (quint64(aValue & 3) << kSourceShift);
    }
    bool Made() const { return (Bits & kMade) != 0; }
    int DateIndex() const { return int(Bits >> kDateShift); }
};

// The values of one row at full width: what RowValues answers and
// SetGlaspreise takes (never made).
struct LensPriceValues : LensPriceBits {
    double PriceValue = 0;
    // The row's id; its formula and calculation hold the next two.
    qint64 Id = 0;
    qint32 PreisBezeichnungsID = 0;
    qint32 Lieferbereichsindex = 0;

    double Preis() const { return PriceValue; }
    void SetPreis(double aPreis) { PriceValue = aPreis; }
};

// One row of a lens price list as the list keeps it: the price in
// thousandths (32 bits), designation and delivery range in 16 bits each,
// packed into one word that a made row gives to its object's address. The
// row's id is the list's (Tvyn6DataGlasPreisListe::IdOffsetAt). A row whose
// values do not fit is made as its object at once.
struct LensPriceRecord : LensPriceBits {
    // Not made: bits 0..31 the price in thousandths (signed), 32..47 the
    // designation, 48..63 the delivery range. Made: the row's object.
    quint64 Payload = 0;

    static constexpr double kPriceScale = 1000.0;

    static bool FitsKey(qint32 aValue)
    {
        return aValue >= std::numeric_limits<qint16>::min() && aValue <= std::numeric_limits<qint16>::max();
    }
    // The thousandths that give back exactly this price (every bit of the
    // double); false when there are none (more decimals, -0, NaN, infinite
    // or beyond 32 bits).
    static bool PriceCodeOf(double aPreis, qint32& aCode);
    double Preis() const { return double(qint32(quint32(Payload))) / kPriceScale; }
    // False (the record unchanged) when the price has no code.
    bool SetPreis(double aPreis);
    int PreisBezeichnungsID() const { return qint16(quint16(Payload >> 32)); }
    int Lieferbereichsindex() const { return qint16(quint16(Payload >> 48)); }
    Tvyn6DataGlasPreis* Object() const { return reinterpret_cast<Tvyn6DataGlasPreis*>(quintptr(Payload)); }
};
static_assert(sizeof(LensPriceRecord) == 16);

class Tvyn6DataGlasPreisListe : public TCustomVynxObjectList, public RecordIdOwner {
public:
    Tvyn6DataGlasPreisListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~Tvyn6DataGlasPreisListe() override;

    // A new row, made as an object (with a record like every row).
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("VYN"); }
    QString ItemTagName() const override { return QStringLiteral("GP"); }
    // The rows whose diameter the lens still has (a main diameter of its
    // effect ranges or TJ9 lens ranges); the others are left out of what is
    // written and stay in the list.
    void xmlWriteItems(QIODevice& aStream) const override;
    void ClearData(bool InitData) override;
    int Remove(TCustomVynxObject* aObject) override;
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    // ---- rows (the list's own; the generic item functions of the base
    // class see no items) ----
    int Count() const { return static_cast<int>(fRows.size()); }
    // The row's object, made when needed; an index outside the list raises.
    Tvyn6DataGlasPreis* Items(int aIndex) const;
    // nullptr outside the list.
    Tvyn6DataGlasPreis* ItemByIndex(int aIndex) const;
    Tvyn6DataGlasPreis* ObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // The index of a made row, -1 when it is none of this list.
    int IndexOf(const Tvyn6DataGlasPreis* aRow) const;
    // Whether the row's object has been made.
    bool RowMade(int aIndex) const { return fRows.at(size_t(aIndex)).Made(); }
    // The row's values (from its object once made).
    LensPriceValues RowValues(int aIndex) const;
    // Removes (frees) the row at the index; raises outside the list.
    void Delete(int aIndex);
    // Removes every row after the first aCount.
    void Truncate(int aCount);
    void Clear() { Truncate(0); }
    void Move(int aCurIndex, int aNewIndex);
    // Gives back the room kept for more rows and the index, which the next
    // lookup builds again (after a load).
    void ShrinkToFit();
    Tvyn6DataGlasPreis* AddGlaspreis() { return static_cast<Tvyn6DataGlasPreis*>(AddItem()); }
    Tvyn6DataGlas* ParentGlas() const;

    // ---- ids (RecordIdOwner) ----
    TCustomVynxObject* MakeObjectForRecordId(qint64 aId) override;
    // The ids are visited in a table of their own, taken back by
    // RecordIdsVisited.
    void ForEachRecordId(const std::function<void(qint64&)>& aVisit) override;
    void RecordIdsVisited() override;
    int RecordIdSpan() const override { return kIdSpan; }

    // ---- maintenance ----
    // Rows of the designation with a stored price go back to the formula
    // group (the value stays in the row).
    void ClearFixPreise(int aPreisbezeichnungsId);
    // Removes every row of the designation.
    void DeletePreisBezeichnung(int aPreisbezeichnungsId);
    // Removes every row whose diameter the lens no longer has; without
    // parent lens EkvArgumentNilException.
    void DeleteInvalidPreise();
    // Copies the rows of one diameter to another (a target row that exists
    // is overwritten only with aOverrideIfExists).
    void CopyPreise(const Tvyn6Durchmesser& aFromDiameter, const Tvyn6Durchmesser& aToDiameter,
                    bool aOverrideIfExists);
    // Gives the other lens rows that follow this lens's rows through local
    // formulas, for every delivery range, flagged group pair and diameter of
    // the destination. With aGenauePreiszuweisung only cells this lens has
    // are assigned; without, the nearest group and diameter of this lens.
    void GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest, int aPreisbezeichnungsId,
                                       bool aGenauePreiszuweisung);
    void GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest, const QList<int>& aPreisbezeichnungsIds,
                                       bool aGenauePreiszuweisung);
    void GlaspreiseAnderenGlaesernZuweisen(const QList<Tvyn6DataGlas*>& aGlasDestArray,
                                           const QList<int>& aPreisbezeichnungsIds, bool aGenauePreiszuweisung);
    // The price does not depend on the sphere group (on the cylinder group):
    // false without groups, true with a single one, otherwise every group
    // priced like the first at each group of the other axis.
    bool LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser, const QList<int>& aPreisbezeichnungsIds,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                  int aLieferbereichsindex);
    bool LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser, const QList<int>& aPreisbezeichnungsIds,
                                  int aLieferbereichsindex);

    // ---- lookups ----
    // The last row of the key; with NeuAnlegen a missing row is appended
    // when the lens flags both groups and the delivery range and the
    // designation exist. nullptr otherwise.
    Tvyn6DataGlasPreis* GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                     int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen);
    // The index of that row (made as GetGlaspreis makes it, but as a
    // record); -1 when none.
    int IndexOfGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                         int aLieferbereichsindex, bool NeuAnlegen);
    // Stores the price in that row (made when missing, as with NeuAnlegen)
    // and sets its source pqtLokalerPreis; false when there is no row.
    bool SetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                      int aLieferbereichsindex, double aPreis);
    // The stored prices of a read, as SetGlaspreis would store them one
    // after the other: each row of aRows (key and price; the rest is
    // ignored) goes to the last row of its key, or is appended as a new
    // row when the list has none (so of equal keys the first row keeps its
    // place and the last price wins). The caller has made sure the rows may
    // be made (groups flagged, delivery range and designation exist). The
    // list's room is made to fit its rows; no index is built.
    void SetGlaspreise(std::span<const LensPriceValues> aRows);
    // The row's price (Tvyn6DataGlasPreis::GetPreis()); a stored price is
    // read from the record, any other source prices the row's object.
    double PriceOfRow(int aIndex);
    // The price of that row (a smaller diameter first mapped to its main
    // diameter); 0 without row or diameter.
    double GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                             int aLieferbereichsindex, bool NeuAnlegen);
    // The row of a refraction (made when missing): nullptr when the diameter
    // is not deliverable for it or its groups are not flagged.
    Tvyn6DataGlasPreis* GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                  const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                                  int aLieferbereichsindex);
    // The price for a prescription with the cylinder and prism surcharges:
    // a smaller diameter priced by its main diameter, a cylinder beyond the
    // groups priced at the limit ZB plus "Z1".."Z3", a prism adding
    // "P1".."P6" unless the lens includes the prism. 0 when there is no row.
    // Appends the rows it looks up when they are missing (as the price
    // calculation does for its source rows): the application asks
    // PriceForPrescription instead.
    double GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                               const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                               int aLieferbereichsindex);
    // The same price looked up read-only (read_only_lookup.h): nothing is
    // added to the model and no id taken; a missing
    // row is priced as the one the lookup above would append. Nothing when
    // no row prices (GetGlaspreisByRefra answers 0 then).
    std::optional<LensPriceAnswer> PriceForPrescription(double aSph, double aCyl, double aAdd, double aPrism,
                                                        const Tvyn6Durchmesser& aDurchmesser,
                                                        int aPreisbezeichnungsId, int aLieferbereichsindex) const;
    // The price of the row of whole-dioptre groups, diameter and delivery
    // range 0, looked up read-only as above (a price-list page asks so): a
    // row of the list priced from its record, else the row the lookup with
    // creation answers for these keys, else the row of a lens priced by a
    // single sph group (spherical for cyl group 0). Nothing when no row
    // answers.
    std::optional<double> PriceForGroups(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                         int aPreisbezeichnungsId) const;
    // With aNaechstMoeglichenDurchmesserVerwenden first the next deliverable
    // diameter from the requested dm1 on (written back; empty when none).
    double GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                               Tvyn6Durchmesser& aDurchmesser, bool aNaechstMoeglichenDurchmesserVerwenden,
                               int aPreisbezeichnungsId, int aLieferbereichsindex);
    // Without addition: the first of the additions 0.00, 0.25 .. 9.75 for
    // which the diameter is deliverable (with the next diameter when asked);
    // the diameter used is written back, cleared when none.
    double GetGlaspreisByRefra(double aSph, double aCyl, Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                               int aLieferbereichsindex, bool aNaechstMoeglichenDurchmesserVerwenden);
    // The row of a lens priced by a single sphere group.
    Tvyn6DataGlasPreis* GetGlasPreisMitEinzelPreisgruppe(Tvyn6SphTorType aSphTor,
                                                         const Tvyn6Durchmesser& aDurchmesser,
                                                         int aPreisbezeichnungsId, int aLieferbereichsindex);
    // Representative prices at the lens's first diameter.
    double GetGlaspreisSphaerisch(int aPreisbezeichnungsId, int aLieferbereichsindex);
    double GetGlaspreisTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex);
    double GetGlaspreisSphaerischTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex,
                                         bool aTorischVorziehen);

    // Called by the rows when a key changes.
    void KeysChanged()
    {
        fIndexValid = false;
        fDesignations = ~quint64(0);
    }

private:
    // The row's object, made now when it is a record.
    Tvyn6DataGlasPreis* MakeObject(int aIndex);
    // The record's object under the given id (its record's id), made now.
    Tvyn6DataGlasPreis* MakeObjectAt(int aIndex, qint64 aId);
    // The object of a row with these values under the record id aId (its
    // formula's ids the next two), entered into the registry.
    Tvyn6DataGlasPreis* NewRowObject(const LensPriceValues& aValues, qint64 aId, TDateTime aDate);
    // Appends a row under a record's ids (the list has a root that does not
    // load), with the edit date of the date index: a record when its values
    // and id fit one, else made as its object.
    int AppendRecord(const LensPriceValues& aValues, int aDateIndex);
    // Appends the row of the values (their date index set) under new record
    // ids, written to aValues.Id; as AppendRecord, without noting the change.
    void PushRecord(LensPriceValues& aValues);
    // Whether a row is kept as a record (not made).
    bool HasRecords() const;
    // The record of the values (the date index theirs); false when
    // designation, delivery range or price do not fit.
    static bool PackRecord(const LensPriceValues& aValues, LensPriceRecord& aRecord);
    // The offset of an id from the base id; false when it has none.
    bool IdOffsetOf(qint64 aId, quint32& aOffset) const;
    // The values of the row at the index, a record not made (its id from the
    // base id).
    LensPriceValues ValuesOf(size_t aIndex) const;

    // ---- the rows' ids ----
    static constexpr int kIdSpan = 3;
    // Whether row i's id is the base id + kIdSpan * i for every record (no
    // table of offsets).
    bool IdsImplied() const { return !fIdOffsetTable; }
    // The row's id less the base id; a made row's only keeps the records'
    // order (see FindRecordById).
    quint32 IdOffsetAt(size_t aIndex) const
    {
        return IdsImplied() ? quint32(kIdSpan * aIndex) : IdOffsets()[aIndex];
    }
    // The id offset a made row appended now carries.
    quint32 LastIdOffset() const
    {
        return IdsImplied() ? quint32(kIdSpan * fRows.size()) : (IdOffsets().empty() ? 0 : IdOffsets().back());
    }
    // Whether a record at row aIndex could have an implied id.
    static bool ImpliedOffsetFits(size_t aIndex)
    {
        return aIndex <= std::numeric_limits<quint32>::max() / kIdSpan;
    }
    // Writes the implied offsets out into the table (the rows are about to
    // leave their places).
    void WriteOutIdOffsets() const;
    // Drops the table when the records' ids run on in steps of kIdSpan from
    // the first row again (after rows were removed or moved).
    void ImplyIdsWhereTheyRun();
    // Appends a row made as an object at once (with its record).
    Tvyn6DataGlasPreis* AppendObject();
    // Whether rows are kept as records (a root that does not load).
    bool KeepsRecords() const;
    // The index of the date in the date table, -1 when the table is full.
    int DateIndexOf(TDateTime aDate);
    // Frees the row's object or counts its record out of the registry.
    void ReleaseRow(const LensPriceRecord& aRow);
    // Removes every row for which the predicate holds, in one pass.
    template <class TPredicate>
    void RemoveRowsIf(TPredicate aPredicate);
    // A row a lookup found: its index, or, while a read-only lookup runs, the
    // stand-in of the row it would have appended; with the groups of a
    // refraction (RowForRefraction).
    struct FoundRow {
        int Index = -1;
        Tvyn6DataGlasPreis* StandIn = nullptr;
        int SphGroup = -1;
        int CylGroup = -1;
        bool Found() const { return Index >= 0 || StandIn != nullptr; }
    };
    // The row of the key, appended as a record when missing and allowed.
    FoundRow FindRow(const LensPriceKey& aKey, int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                     bool NeuAnlegen);
    FoundRow FindRowOfKeys(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                           int aLieferbereichsindex, bool NeuAnlegen);
    // The stand-in of the key's row in the read-only lookup.
    Tvyn6DataGlasPreis* StandInRow(ReadOnlyLookup& aLookup, const LensPriceKey& aKey);
    // The row's object (made when a record) and its price; nullptr and 0
    // when none was found.
    Tvyn6DataGlasPreis* ObjectOf(const FoundRow& aRow);
    double PriceOf(const FoundRow& aRow);
    // The row of a refraction (see GetGlaspreisObjectByRefra).
    FoundRow RowForRefraction(double aSph, double aCyl, double aAdd, const Tvyn6Durchmesser& aDurchmesser,
                          int aPreisbezeichnungsId, int aLieferbereichsindex);
    // GetGlaspreisByRefra's main form with what it found; nothing when no
    // row prices.
    std::optional<LensPriceAnswer> PriceForRefraction(double aSph, double aCyl, double aAdd, double aprisma,
                                                const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                                int aLieferbereichsindex);
    // Its two halves: the row of a prescription (the diameter priced; the
    // row at the cylinder limit when the cylinder lies beyond the groups),
    // and the price of that row with the surcharges.
    struct RefractionRow {
        Tvyn6Durchmesser Diameter;
        FoundRow Row;
        bool BeyondCylinder = false;
    };
    RefractionRow FindRefractionRow(double aSph, double aCyl, double aAdd, const Tvyn6Durchmesser& aDurchmesser,
                                    int aPreisbezeichnungsId, int aLieferbereichsindex);
    std::optional<LensPriceAnswer> PriceOfRefractionRow(const RefractionRow& aRow, double aCyl, double aprisma,
                                                        int aPreisbezeichnungsId);
    // The read-only lookup's rows by prescription (prescription_index.h),
    // made when first needed; nullptr while the row index is out of date.
    PrescriptionIndex* Prescriptions() const;
    // The record (not made) with this own id, -1 when none.
    int FindRecordById(qint64 aId) const;
    // Rows were removed or moved (no key changed).
    void IndexChanged() { fIndexValid = false; }
    static quint64 DesignationBit(int aPreisbezeichnungsId) { return quint64(1) << (quint32(aPreisbezeichnungsId) % 64); }
    // True when the designation bits say no row has the designation (the
    // cache-check build looks at the rows and must agree); false when some
    // row may have it.
    bool HasNoRowOf(int aPreisbezeichnungsId) const;
    // A bit (DesignationBit) for each designation a row may have (at least
    // those the rows have).
    quint64 fDesignations = 0;
    // The handle the registry gave this list, -1 before the first record.
    qint32 fOwnerHandle = -1;
    // The records have an edit date: fFirstDate is the first of their
    // distinct dates.
    bool fHasFirstDate = false;
    // The id the records' offsets count from (fIdBaseSet). While the ids
    // are implied, row 0's place in the run (the first record's id less
    // kIdSpan for each row before it); with a table, the first record's,
    // moved to the lowest by a renumbering and to a new record's that would
    // not fit while the list holds no record.
    qint64 fIdBase = 0;
    std::vector<LensPriceRecord> fRows;
    // Each row's id offset from fIdBase; none while they are implied
    // (IdsImplied), else as long as fRows.
    mutable std::unique_ptr<std::vector<quint32>> fIdOffsetTable;
    std::vector<quint32>& IdOffsets() const { return *fIdOffsetTable; }
    // The ids of the records not made while a renumbering visits them
    // (ForEachRecordId .. RecordIdsVisited), in row order.
    std::unique_ptr<qint64[]> fVisitedIds;
    TDateTime fFirstDate = 0;
    // What few lists need, made when first needed: the distinct edit dates
    // after the first (a read gives a list's records one date) and the
    // lookup index (built by the first lookup, given back after a read).
    struct Rare;
    mutable std::unique_ptr<Rare> fRare;
    Rare& RareForWrite() const;
    // Frees the block when it holds nothing any more.
    void ReleaseEmptyRare() const;
    // The index as given back: the next lookup builds it again.
    void DropIndex();
    int DateCount() const;
    TDateTime DateAt(int aIndex) const;

    // The row number of the key's last row, -1 when none (the index is
    // rebuilt first when it is out of date).
    int IndexOfKey(const LensPriceKey& aKey) const;
    // The same found without the index.
    int LastRowOfKey(const LensPriceKey& aKey) const;
    void BuildIndex() const;
    LensPriceKey KeyOfRow(int aIndex) const;
    // Enters row aRow (a later row of its key than any entered) into the
    // index, whose table has room for it.
    void IndexInsert(const LensPriceKey& aKey, int aRow) const;
    // The diameter is a main diameter of the lens.
    bool DiameterExists(const Tvyn6Durchmesser& aDurchmesser) const;
    // The surcharge of a coating code for this lens (0 when unknown).
    double Surcharge(const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphTor, int aPreisbezeichnungsId) const;
    void AssignFrom(const Tvyn6DataGlasPreisListe& aSource, Tvyn6DataGlas& aGlasDest, int aPreisbezeichnungsId,
                    bool aGenauePreiszuweisung);
    bool UniquePrice(bool aSphAxis, const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                     int aLieferbereichsindex);

    mutable bool fIndexValid = false;
    // The records' ids ascend in row order (binary search by id); made rows
    // carry the id offset of the record before them. Only with a table of
    // offsets.
    mutable bool fIdsAscending = true;
    bool fIdBaseSet = false;
    // A row's object has been made in this list (NewRowObject, AppendObject):
    // only then can a row be made, and re-rooting looks for made rows.
    bool fObjectsMade = false;
};

// A lens as the price calculation sees it (owned by the lens).
class LensPricingAdapter : public LensPricingView {
public:
    explicit LensPricingAdapter(Tvyn6DataGlas& aGlas);

    QString GetEDVCode(int aBezeichnungsNr) const override;
    QString GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const override;
    Tvyn6Einmehrstaerken EinMehrstaerken() const override;
    Tvyn6Material Material() const override;
    double BrechungsIndex() const override;
    TVyn6Asphaerisch Asphaerisch() const override;
    Tvyn6MarkeEco MarkeEco() const override;
    bool LentiGlas() const override;
    Tvyn6DataFormelZuweisung* FormelZuweisung() const override;
    int NaechstKleinereSph(int aSph) const override;
    int NaechstKleinererCyl(int aCyl) const override;
    bool WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon, double aSphBis,
                            double aCylBis) const override;
    LensPriceCellView* GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                    int aLieferbereichsindex, bool aNeuAnlegen) override;
    double GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                             int aLieferbereichsindex, bool aNeuAnlegen) override;
    QString LieferbereichsnameById(int aLieferbereichsindex) const override;
    bool PreisgruppeExists(int aSph, int aCyl) const override;
    QList<int> SphToIntArray() const override;
    QList<int> CylToIntArray() const override;
    // The diameters of the lens's effect ranges, each once.
    Tvyn6DurchmesserArray GlasdurchmesserAsArray() const override;
    void ClearFixPreise(int aPreisBezeichnungsID) override;
    bool GlasDeaktiviert() const override;
    void SetGlasDeaktiviert(bool aValue) override;

    Tvyn6DataGlas& Glas() const { return fGlas; }

private:
    Tvyn6DataGlas& fGlas;
};
