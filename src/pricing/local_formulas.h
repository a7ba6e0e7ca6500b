#pragma once
// Local formulas: a price cell whose price source is pqtLokaleFormel is
// priced by its own formula applied to one chosen source cell, which may be
// any cell of any lens or coating. Every part of the source description may
// be left open; an open part takes the owning cell's own value (for lens
// formulas a negative number, an empty code or an empty diameter). Looking
// up the source never creates a cell.
//
// The owner is the price cell the formula belongs to (its parent), seen
// through LensPriceCellView / CoatingPriceCellView; source lenses and
// coatings are found through the root's PricingLookupServices.
//
// XML: "DFGL" (QGEdv, QSph, QCyl, QPBID, QLBI, QDM, then the formula
// "DFOC") and "DFBL" (QEdv, QMGUID, QSphTor, QEM, QMat, QPBID, QSP, then
// "DFOC").
//
// Almost no price row ever uses its local formula, so a row makes it only
// when something asks for it (DeferredLocalFormula). Until then the row
// holds the ids the formula and its calculation take and their edit date,
// and writes the element a fresh formula would write under them.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/diameter.h"
#include "model/core/deferred_parts.h"
#include "model/core/vynx_object.h"

#include <array>
#include <functional>
#include <memory>

class QIODevice;
class TStringList;
class Tvyn6DataFormelCalc;
class LensPriceCellView;
class LensPricingView;
class CoatingPriceCellView;
class CoatingPricingView;

// The ids and the edit date of a local formula and its calculation that a
// price row holds before it makes them.
struct LocalFormulaIds {
    qint64 Formel = 0;
    qint64 Calc = 0;
    TDateTime EditDate = 0;

    // Takes the root's next two ids, as making the formula and then its
    // calculation would.
    static LocalFormulaIds Reserve(Tvyn6Dataobject& aRoot, TDateTime aEditDate);
    // Without root or while the root reads XML (where ids are provisional
    // until the file's own replace them) formulas are made at once.
    static bool MakeAtOnce(const Tvyn6Dataobject* aRoot);
    // The two ids in the order the formula and its calculation take them.
    std::array<qint64, 2> AsArray() const { return {Formel, Calc}; }
};

// "ED" and "OID" as every data object writes them first.
void WriteXmlEditDateAndObjectId(QIODevice& aStream, TDateTime aEditDate, qint64 aId);

class Tvyn6DataFormelLokalGlas : public TCustomVynxObject {
public:
    // The calculation takes an id when the formula does: one made without
    // takes its ids through TakeReservedIds (the formula, then the
    // calculation).
    Tvyn6DataFormelLokalGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataFormelLokalGlas() override;

    QString xmlTagName() const override { return QStringLiteral("DFGL"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Every part open (-1, empty code, empty diameter), formula cleared.
    void ClearData(bool InitData) override;
    // The element a formula just made under these ids writes.
    static void WriteDefaultXml(QIODevice& aStream, const LocalFormulaIds& aIds);

    // ---- stored source description ----
    const QString& QuelleGlasEDV() const { return fQuelleGlasEDV; }
    void SetQuelleGlasEDV(const QString& aValue) { fQuelleGlasEDV = aValue; }
    int QuelleSph() const { return fQuelleSph; }
    void SetQuelleSph(int aValue) { fQuelleSph = aValue; }
    int QuelleCyl() const { return fQuelleCyl; }
    void SetQuelleCyl(int aValue) { fQuelleCyl = aValue; }
    int QuellePreisBezeichnungsID() const { return fQuellePreisBezeichnungsID; }
    void SetQuellePreisBezeichnungsID(int aValue) { fQuellePreisBezeichnungsID = aValue; }
    int QuelleLieferbereichsindex() const { return fQuelleLieferbereichsindex; }
    void SetQuelleLieferbereichsindex(int aValue) { fQuelleLieferbereichsindex = aValue; }
    const Tvyn6Durchmesser& QuelleDM() const { return fQuelleDM; }
    void SetQuelleDM(const Tvyn6Durchmesser& aValue) { fQuelleDM = aValue; }
    Tvyn6DataFormelCalc* Formel() const { return fFormel.get(); }
    // The long designation 1 of the lens with QuelleGlasEDV.
    QString QuelleGlasName() const;
    // Always raises: "Funktion nicht getestet".
    [[noreturn]] void SetQuelleGlasName(const QString& aValue);

    // ---- resolved values (an open part takes the owner's value) ----
    LensPriceCellView* ParentGlasPreis() const;
    QString GlasEDV() const;
    int Sph() const;
    int Cyl() const;
    int PreisBezeichnungsID() const;
    int Lieferbereichsindex() const;
    Tvyn6Durchmesser DM() const;
    QString Preisbezeichnung() const;
    QString Lieferbereichsname() const;

    // The source cell (never created); nullptr when none.
    LensPriceCellView* FormelGlaspreisQuelle() const;
    // The formula on the source's price: prOK, or prError with 0 (no source,
    // or its price failed, also by recursion).
    TvynxGetPreisResultEnum GetPreis(double& aPreis) const;
    QString Hint() const;

private:
    // The fields after "ED" and "OID", without the calculation.
    void WriteSourceFields(QIODevice& aStream) const;

    QString fQuelleGlasEDV;
    int fQuelleSph = -1;
    int fQuelleCyl = -1;
    int fQuellePreisBezeichnungsID = -1;
    int fQuelleLieferbereichsindex = -1;
    Tvyn6Durchmesser fQuelleDM;
    std::unique_ptr<Tvyn6DataFormelCalc> fFormel;
};

class Tvyn6DataFormelLokalBeschichtung : public TCustomVynxObject {
public:
    // The GUID that stands for the best TJ9 matching of the owner's RM2 data.
    static QString MatchingGuidTJ9Auto() { return QStringLiteral("56FF6200F0244D899A7B220E7BD83589"); }
    static QString MatchingNameTJ9Auto() { return QStringLiteral("TJ9-Auto."); }
    static QString MatchingNameRM2() { return QStringLiteral("RM2"); }

    // As Tvyn6DataFormelLokalGlas.
    Tvyn6DataFormelLokalBeschichtung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                     bool CreateObjectId);
    ~Tvyn6DataFormelLokalBeschichtung() override;

    QString xmlTagName() const override { return QStringLiteral("DFBL"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Formula cleared; codes and GUID empty; sph/tor, single/multi and
    // material 0 ("egal"); designation 0.
    void ClearData(bool InitData) override;
    static void WriteDefaultXml(QIODevice& aStream, const LocalFormulaIds& aIds);
    // The element a formula made under these ids writes once it follows the
    // automatic TJ9 match with the source designation given
    // (TakeTj9AutoSource).
    static void WriteTj9AutoXml(QIODevice& aStream, const LocalFormulaIds& aIds,
                                int aQuellePreisBezeichnungsID);

    // ---- stored source description ----
    // Every change of it counts a lookup change: the source found is kept.
    const QString& QuelleBeschichtungEDV() const { return fQuelleBeschichtungEDV; }
    void SetQuelleBeschichtungEDV(const QString& aValue)
    {
        fQuelleBeschichtungEDV = aValue;
        Changed();
    }
    int QuellePreisBezeichnungsID() const { return fQuellePreisBezeichnungsID; }
    void SetQuellePreisBezeichnungsID(int aValue)
    {
        fQuellePreisBezeichnungsID = aValue;
        Changed();
    }
    const QString& QuelleTJ9MatchingGuid() const { return fQuelleTJ9MatchingGuid; }
    void SetQuelleTJ9MatchingGuid(const QString& aValue)
    {
        fQuelleTJ9MatchingGuid = aValue;
        Changed();
    }
    const QString& QuelleSonderpreisGlasCode() const { return fQuelleSonderpreisGlasCode; }
    void SetQuelleSonderpreisGlasCode(const QString& aValue)
    {
        fQuelleSonderpreisGlasCode = aValue;
        Changed();
    }
    int QuelleSphTor() const { return fQuelleSphTor; }
    void SetQuelleSphTor(int aValue)
    {
        fQuelleSphTor = aValue;
        Changed();
    }
    int QuelleEinMehrstaerken() const { return fQuelleEinMehrstaerken; }
    void SetQuelleEinMehrstaerken(int aValue)
    {
        fQuelleEinMehrstaerken = aValue;
        Changed();
    }
    int QuelleMaterial() const { return fQuelleMaterial; }
    void SetQuelleMaterial(int aValue)
    {
        fQuelleMaterial = aValue;
        Changed();
    }
    Tvyn6DataFormelCalc* Formel() const { return fFormel.get(); }

    // ---- names ----
    // The designation of the stored id; writing takes the id of the first
    // designation with that name (0 when none).
    QString QuellePreisBezeichnungsName() const;
    void SetQuellePreisBezeichnungsName(const QString& aName);
    // The coating of the stored code; writing stores the code of the coating
    // with that name.
    QString QuelleBeschichtungName() const;
    void SetQuelleBeschichtungName(const QString& aName);
    QString QuelleTJ9MatchingName() const { return MatchingNameFromGuid(fQuelleTJ9MatchingGuid); }
    void SetQuelleTJ9MatchingName(const QString& aName) { SetQuelleTJ9MatchingGuid(MatchingGuidFromName(aName)); }
    QString QuelleSonderpreisGlasName(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const;
    void SetQuelleSonderpreisGlasName(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz, const QString& aName);

    // ---- resolved values ----
    CoatingPriceCellView* ParentBeschichtungsPreis() const;
    CoatingPricingView* ParentBeschichtung() const;
    QString QBeschichtungEDV() const;
    int QPreisBezeichnungsID() const;
    Tvyn6BeschichtungSphTor QSphTor() const;
    Tvyn6BeschichtungEinMehr QEinMehrstaerken() const;
    Tvyn6Material QMaterial() const;
    QString QSonderpreisGlasEDV() const { return fQuelleSonderpreisGlasCode; }
    QString QSonderpreisGlasName() const { return QuelleSonderpreisGlasName(1, blkLang); }
    QString QBeschichtungName() const;
    QString QPreisBezeichnungsName() const;
    // Display names; empty with a stored GUID or for the "egal" value.
    QString QSphTorStr() const;
    QString QEinMehrstaerkenStr() const;
    QString QMaterialStr() const;
    // The matching name; for the automatic GUID followed by " -> " and the
    // name of the owner's best TJ9 matching.
    QString QTJ9MatchingName() const;
    bool QuelleTJ9MatchingGuidIsTj9Auto() const;

    // "RM2" for an empty GUID, "TJ9-Auto." for the automatic one, else the
    // name of that matching of the owner's coating ("RM2" when the coating
    // has none; empty without owner coating).
    QString MatchingNameFromGuid(const QString& aGuid) const;
    // Empty for "RM2", the automatic GUID for "TJ9-Auto.", else the GUID of
    // the owner coating's matching of that name (empty when none).
    QString MatchingGuidFromName(const QString& aName) const;
    // The names of the source coating's matchings (sorted, each once); for an
    // owner keyed by RM2 properties "RM2" and "TJ9-Auto." come first. Stays
    // empty without owner, owner coating or source coating.
    void MatchingNamesToStrings(TStringList& aStrings, const CoatingPricingView* aQuelleBeschichtung) const;
    // The owner becomes priced by this formula, which takes the same
    // designation's price of the owner's best TJ9 matching unchanged.
    void SetQuelleTj9MatchingToTj9Auto();
    // The formula part of that: steps cleared, the source the automatic TJ9
    // match under the designation given. The owner is left alone and no
    // lookup change is counted (for a formula made for a row that already
    // follows the automatic match).
    void TakeTj9AutoSource(int aQuellePreisBezeichnungsID);
    // What a formula following the automatic TJ9 match under source
    // designation aQuellePreisBezeichnungsID finds and prices for aOwner,
    // without a formula object: the source cell (never created; nullptr
    // when none) and the price from it.
    static CoatingPriceCellView* AutomaticTj9Source(const CoatingPriceCellView& aOwner,
                                               int aQuellePreisBezeichnungsID);
    static TvynxGetPreisResultEnum AutomaticTj9Price(CoatingPriceCellView* aQuelle, double& aPreis);
    // The source differs from the owner only in the designation.
    bool PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId() const;

    // The source cell (never created); nullptr when none. Kept until the
    // root's lookup change count moves (lookup_changes.h).
    CoatingPriceCellView* FormelBeschichtungspreisQuelle() const;
    TvynxGetPreisResultEnum GetPreis(double& aPreis) const;
    QString Hint() const;

private:
    void WriteSourceFields(QIODevice& aStream) const;
    // Counts a lookup change.
    void Changed();
    CoatingPriceCellView* FindCoatingPriceSource() const;

    QString fQuelleBeschichtungEDV;
    int fQuellePreisBezeichnungsID = 0;
    QString fQuelleTJ9MatchingGuid;
    QString fQuelleSonderpreisGlasCode;
    int fQuelleSphTor = 0;
    int fQuelleEinMehrstaerken = 0;
    int fQuelleMaterial = 0;
    std::unique_ptr<Tvyn6DataFormelCalc> fFormel;
    mutable CoatingPriceCellView* fQuelle = nullptr;
    mutable quint64 fQuelleAt = 0;
};

// The local formula of a price row, made when it is first asked for. A row
// made outside a root's XML load reserves the formula's ids at once (so
// every id in the model is what it would be with the formula made then);
// without root or while the root loads, the formula is made at once. The
// formula lives in a DeferredPart (deferred_parts.h); the ids stand beside
// it, since the registry may renumber each of them apart.
template <class TFormel>
class DeferredLocalFormula {
public:
    // aOwner is the row (the formula's parent), aEditDate the row's.
    void Init(Tvyn6Dataobject* aRoot, TCustomVynxObject* aOwner, TDateTime aEditDate)
    {
        if (LocalFormulaIds::MakeAtOnce(aRoot))
            fFormel = vynxCreate<TFormel>(aRoot, aOwner, aRoot != nullptr);
        else
            fIds = LocalFormulaIds::Reserve(*aRoot, aEditDate);
    }
    // The formula, made under the reserved ids when it is not made yet.
    TFormel* Get(Tvyn6Dataobject* aRoot, TCustomVynxObject* aOwner) const
    {
        Q_UNUSED(aRoot);
        if (!fFormel) {
            MadePart<TFormel>(fFormel, aOwner, fIds.AsArray(), fIds.EditDate);
            fIds = LocalFormulaIds();
        }
        return fFormel.get();
    }
    // Holds the ids given instead (the formula is not made).
    void InitReserved(const LocalFormulaIds& aIds)
    {
        fFormel.reset();
        fIds = aIds;
    }
    bool Made() const { return fFormel.Made(); }
    void ClearData(bool InitData)
    {
        if (fFormel)
            fFormel->ClearData(InitData);
    }
    void SaveToXmlStream(QIODevice& aStream) const
    {
        WritePart<TFormel>(aStream, fFormel.get(), fIds.AsArray(), fIds.EditDate);
    }
    void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
    {
        if (fFormel)
            return;
        aVisit(fIds.Formel);
        aVisit(fIds.Calc);
    }
    void Reset() { fFormel.reset(); }
    // The ids held while the formula is not made.
    const LocalFormulaIds& ReservedIds() const { return fIds; }

private:
    mutable DeferredPart<TFormel> fFormel;
    mutable LocalFormulaIds fIds;
};
