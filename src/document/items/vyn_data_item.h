#pragma once
// TZorDIVYNData: the text item that puts the manufacturer's data on a
// price-list page: designation or EDV code of a lens with up to five
// surcharges, price groups, diameter, power-range lines, information lines,
// the caption of the chosen price kind or, most often, a price (the lens
// plus its surcharges under the active price kind, times a multiplier, plus
// the values of other items named in the item formula).
//
// The page hands the item its document and its hide-prices flag and asks it
// to recompute its text (UpdateText); nothing is computed while painting,
// and the engine's text item paints the text.
//
// Prices are looked up without adding rows to the data model: painting or
// refreshing a page adds no row to the model (nor to its RM2 export) and
// takes no id. The item asks the model's own lookups with creation as a
// read-only lookup of the model (model/core/read_only_lookup.h, the lookup
// PriceQuery runs too): a price row that the model would make on demand (a
// calculated designation, a lens code without groups and diameter, the
// special-price row of a lens) is answered by a stand-in row that no list
// holds, priced as the made row would be. All of this sits in ReadOnlyPrice.
//
// registerPriceListItemClasses() registers the five price-list item classes
// with the engine's class registry (the document's class registration calls
// it).

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "document/pages/desi_container.h"
#include "layout_engine/zor_di_text.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class TVyn6DesignerBaseObject;
class Tvyn6DataGlas;

enum TZorVYNDataAnzeigetyp : int {
    ZorVynATName,
    ZorVynATEDV,
    ZorVynATGlasstaerke,
    ZorVynATDurchmesser,
    ZorVynATLieferbereich,
    ZorVynATGlasBeschreibung,
    ZorVynATInformation,
    ZorVynATPreis,
    ZorVynATPreisTyp,
    ZorVynATPreisBezeichnung
};
constexpr int ZorVynATCount = 10;

enum TZorVYNDataAnzeigetypZusatz : int {
    ZorVynATZNone,
    ZorVynATZSph,
    ZorVynATZCyl,
    ZorVynATZSphCyl,
    ZorVynATZListenEK,
    ZorVynATZEmpfVK,
    ZorVynATZBonusEK,
    ZorVynATZBerechneterVK,
    ZorVynATZBerechneterVKPlusHWL,
    ZorVynATZErtrag,
    ZorVynATZHWL,
    ZorVynATZPreis1,
    ZorVynATZPreis2,
    ZorVynATZPreis3,
    ZorVynATZPreis4,
    ZorVynATZPreis5,
    ZorVynATZNr1,
    ZorVynATZNr2,
    ZorVynATZNr3,
    ZorVynATZNr4,
    ZorVynATZNr5,
    ZorVynATZNr6,
    ZorVynATZNr7,
    ZorVynATZNr8,
    ZorVynATZNr9,
    ZorVynATZInfozeile80,
    ZorVynATZInfozeile81,
    ZorVynATZInfozeile82,
    ZorVynATZInfozeile83,
    ZorVynATZInfozeile84,
    ZorVynATZInfozeile85,
    ZorVynATZInfozeile86,
    ZorVynATZInfozeile87,
    ZorVynATZInfozeile88,
    ZorVynATZInfozeile89
};
constexpr int ZorVynATZCount = 35;

// Stream codes and captions of the two enumerations.
int ZorVynATIndexFromTyp(TZorVYNDataAnzeigetyp aTyp);
int ZorVynATZIndexFromTyp(TZorVYNDataAnzeigetypZusatz aTyp);
// ZorVynATName for a code not in the table.
TZorVYNDataAnzeigetyp ZorVynATTypFromIndex(int aCode);
// ZorVynATZNone for 0, ZorVynATZSph for any other unknown code.
TZorVYNDataAnzeigetypZusatz ZorVynATZTypFromIndex(int aCode);
QString ZorVynATNameFromTyp(TZorVYNDataAnzeigetyp aTyp);
QString ZorVynATZNameFromTyp(TZorVYNDataAnzeigetypZusatz aTyp);
// Case-insensitive; ZorVynATName / ZorVynATZNone when no caption matches.
TZorVYNDataAnzeigetyp ZorVynATTypFromName(const QString& aName);
TZorVYNDataAnzeigetypZusatz ZorVynATZTypFromName(const QString& aName);
// The price field 1..5 of a detail: None and Preis1 give 1, Preis2..5 give
// 2..5; any other detail raises "IndexFromZorVynATZPreis -> Ungültiger Type".
int IndexFromZorVynATZPreis(TZorVYNDataAnzeigetypZusatz aTyp);

class TZorDIVYNData : public TZorDIText, public VynDocumentItem {
    ZOR_DECLARE_CLASS(TZorDIVYNData)

public:
    static constexpr int VynDataRecordVersion = 9;

    TZorDIVYNData();

    // --- properties ----------------------------------------------------------
    TVyn6DesignerBaseObject* Vyn6DesignerBaseObject() const { return fVyn6DesignerBaseObject; }
    void SetVyn6DesignerBaseObject(TVyn6DesignerBaseObject* aValue) { fVyn6DesignerBaseObject = aValue; }
    TZorVYNDataAnzeigetyp AnzeigeTyp() const { return FAnzeigetyp; }
    void SetAnzeigeTyp(TZorVYNDataAnzeigetyp aValue) { FAnzeigetyp = aValue; }
    TZorVYNDataAnzeigetypZusatz AnzeigetypZusatz() const { return FAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TZorVYNDataAnzeigetypZusatz aValue) { FAnzeigetypZusatz = aValue; }
    const QString& PreisgruppeSph() const { return FPreisgruppeSph; }
    void SetPreisgruppeSph(const QString& aValue) { FPreisgruppeSph = aValue; }
    const QString& PreisgruppeCyl() const { return FPreisgruppeCyl; }
    void SetPreisgruppeCyl(const QString& aValue) { FPreisgruppeCyl = aValue; }
    const QString& Glascode() const { return FGlascode; }
    void SetGlascode(const QString& aValue) { FGlascode = aValue; }
    const QString& DMSlash() const { return FDMSlash; }
    void SetDMSlash(const QString& aValue) { FDMSlash = aValue; }
    QString DmRm2String() const;
    void SetDmRm2String(const QString& aValue);
    // Read through the lens when it exists.
    Tvyn6Material Zuschlagmaterial() const;
    void SetZuschlagmaterial(Tvyn6Material aValue) { FZuschlagmaterial = aValue; }
    Tvyn6BeschichtungEinMehr ZuschlagEinMehrstaerken() const;
    void SetZuschlagEinMehrstaerken(Tvyn6BeschichtungEinMehr aValue) { FZuschlagEinMehrstaerken = aValue; }
    QString GetZuschlagCode(int aIndex) const;
    void SetZuschlagCode(int aIndex, const QString& aValue);
    bool ZuschlagAbziehen(int aIndex) const;
    void SetZuschlagAbziehen(int aIndex, bool aValue);
    double Preismultiplikator() const { return fPreismultiplikator; }
    void SetPreismultiplikator(double aValue) { fPreismultiplikator = aValue; }
    bool NullAusblendenVyn() const { return FNullAusblenden; }
    void SetNullAusblendenVyn(bool aValue) { FNullAusblenden = aValue; }
    const QString& Steuercode() const { return fSteuercode; }
    void SetSteuercode(const QString& aValue) { fSteuercode = aValue; }
    const QString& VynFormel() const { return fVynFormel; }
    void SetVynFormel(const QString& aValue) { fVynFormel = aValue; }
    bool VYNTextMitXXFuellen() const { return FVYNTextMitXXFuellen; }
    void SetVYNTextMitXXFuellen(bool aValue) { FVYNTextMitXXFuellen = aValue; }
    bool VYNPreisdatenAusblenden() const { return fVYNPreisdatenAusblenden; }
    void SetVYNPreisdatenAusblenden(bool aValue) { fVYNPreisdatenAusblenden = aValue; }
    bool PreisZeigen() const { return FPreisZeigen; }

    // --- operations -----------------------------------------------------------
    // Recomputes the text and hands it to the text item; the text computed
    // so far is set also when a step raises (the exception goes on).
    void UpdateText();
    void GetGlasPreis(double& aPreis, bool& aPreisOK);
    double GetGlasPreis();
    void GetZuschlagPreis(const QString& aZuschlagCode, double& aPreis, bool& aPreisOK);
    double GetZuschlagPreis(const QString& aZuschlagCode);
    // Price of surcharge n (1..5), negated when its subtract flag is set.
    double GetZuschlagNPreis(int aIndex);
    double GlasUndZuschlagPreis();
    double GlasUndZuschlagPreisMalPreismultiplikator();
    double VynFormelWert();
    bool PreisOK();
    bool PreisOK(QString& aFehlertext);

    QString GetGlasName();
    QString GetGlasNameEDV();
    QString GetZuschlagName(int aIndex);
    QString HerstellerCode() const;
    QString GetHerstellerName() const;
    QString GetSphSlashCylSlashDM();
    int PreisgruppeSphInt() const;
    int PreisgruppeCylInt() const;
    Tvyn6BeschichtungSphTor SphTor() const;
    Tvyn6DataGlas* vyn6DataGlas() const;
    QStringList ZuschlagCodeToArray() const;
    bool IsGlasOhneSphCylDm() const;
    double TextAsFloat() const;

    // --- the page's refresh (VynDocumentItem) -----------------------------------
    // Document and hide-prices flag, then UpdateText (which raises for a
    // price item whose detail names no price field; the page notes that and
    // refreshes its other items).
    void VynAktualisieren(TVyn6DesignerBaseObject* aRoot, bool aPreisdatenAusblenden) override;
    void SetVynTextMitXXFuellen(bool aValue) override { FVYNTextMitXXFuellen = aValue; }

    // --- engine protocol -------------------------------------------------------
    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
    bool GetBooleanField(const QString& aFieldName) override;
    void SetBooleanField(const QString& aFieldName, bool aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;

private:
    // The document set by the page, else the document of the item's page
    // (an item read from a stream has no document of its own until its page
    // refreshes it; its record still carries the lens's values).
    TVyn6DesignerBaseObject* Root() const;
    bool HatDaten() const;
    void SetAnzeigeTypUndZusatz(TZorVYNDataAnzeigetyp aValue);
    QString ComputeText(int aNachkommastellen);
    // read-only lookup: the price of a lens row (aCoatingCode empty) or a
    // coating row for this item's keys, without adding a row to the model.
    // Returns whether a row (or the row the model would make) prices.
    bool ReadOnlyPrice(const QString& aCoatingCode, int aPreisbezeichnungsId, double& aPreis) const;
    // The same for the item's lens as vyn6DataGlas() answers it, looked up
    // by the caller (once for the lens price and all surcharges).
    bool ReadOnlyPrice(const QString& aCoatingCode, int aPreisbezeichnungsId, const Tvyn6DataGlas* aGlas,
                       double& aPreis) const;
    // The price designation of the item's price field under the active price.
    int ItemPreisbezeichnungsId() const;

    TVyn6DesignerBaseObject* fVyn6DesignerBaseObject = nullptr;
    TZorVYNDataAnzeigetyp FAnzeigetyp = ZorVynATPreis;
    TZorVYNDataAnzeigetypZusatz FAnzeigetypZusatz = ZorVynATZPreis1;
    QString FPreisgruppeSph = QStringLiteral("00");
    QString FPreisgruppeCyl = QStringLiteral("00");
    bool FPreisZeigen = true;
    bool FNullAusblenden = false;
    QString FGlascode;
    QString FDMSlash;
    // The diameter last read from FDMSlash, with the text it was read from:
    // the price lookups at every refresh read it again only when the text
    // changed (the price kind switch benchmark: 10 % fewer instructions per
    // switch, 5-10 % less time).
    mutable QString fDmReadFrom;
    mutable Tvyn6Durchmesser fDmRead;
    mutable bool fDmReadValid = false;
    const Tvyn6Durchmesser& Durchmesser() const;
    Tvyn6Material FZuschlagmaterial = emSilikat;
    std::array<QString, 5> FZuschlagcode;
    Tvyn6BeschichtungEinMehr FZuschlagEinMehrstaerken = bemEgal;
    double fPreismultiplikator = 1.0;
    bool FVYNTextMitXXFuellen = false;
    QString fVynFormel;
    std::array<bool, 5> fZuschlagAbziehen{};
    QString fSteuercode;
    bool fVYNPreisdatenAusblenden = false;
};

// The items being evaluated by a formula (only the keys are used); empty
// between two evaluations. GUI thread only.
QHash<const TZorDIVYNData*, int>& VynFormelRecursionGuard();

// Registers TZorDIVYNData, TZorDIVYNSeitenVariable, TZorDIVYNRangeView,
// TZorDIVYNRangeBar and TZorDIVYNSeitenVariableRangeBar; later calls do
// nothing.
void registerPriceListItemClasses();
