#pragma once
// Addresses: the manufacturer's sales units with their key (EDV code,
// subcode, country), contact data, validity period, the price designations
// of their RM2 and TJ9 exports, currencies, and which lenses, coatings and
// export groups they deliver. The first address of the list stands for the
// manufacturer of the whole price list.
//
// Tvyn6DataAdressGueltigkeitHelper limits the validity of another object
// (effect range, combination rule, TJ9 tree) to some addresses: the object
// keeps the keys of the addresses for which it is NOT valid.

#include "base/date_tools.h"
#include "catalogue_types/address_code.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/enum_set.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_version.h"
#include "model/deliverability/deliverability_sets.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class TStringList;
class Tvyn6DataAdressliste;
class Tvyn6DataPreisbezeichnung;

enum THerstellernameKombiType : quint8 {
    hnktName,
    hnktSubName,
    hnktNameSubName,
    hnktInternerName,
    hnktInternerNameOderNameSubname,
};
enum TExportgruppeType : quint8 { egtGlas, egtBeschichtung };
using TExportgruppeTypeSet = TvynxEnumSet<TExportgruppeType, 2>;

// One address ("DA").
class Tvyn6DataAdresse : public TCustomVynxObject {
public:
    Tvyn6DataAdresse(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                     bool CreateObjectId = true);

    QString xmlTagName() const override { return QStringLiteral("DA"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Texts, dates, comment, currencies, the lens and coating sets, the TJ9
    // designations; designation number 1, stepwise index 0, RM2 version
    // 6.10.3, the standard RM2 designations. The designation-number flags,
    // the export-group set, UidManufacturer, PriceFieldDecimals, the two
    // export-group flags and the lock keep their values.
    void ClearData(bool InitData) override;

    // ---- fields ----
    const QString& FaxBestellannahme() const { return fFaxBestellannahme; }
    void SetFaxBestellannahme(const QString& aValue) { fFaxBestellannahme = aValue; }
    const QString& FaxZentrale() const { return fFaxZentrale; }
    void SetFaxZentrale(const QString& aValue) { fFaxZentrale = aValue; }
    TDateTime GueltigAb() const { return fGueltigAb; }
    void SetGueltigAb(TDateTime aValue) { fGueltigAb = aValue; }
    TDateTime GueltigBis() const { return fGueltigBis; }
    void SetGueltigBis(TDateTime aValue) { fGueltigBis = aValue; }
    const QString& HerstellerCode() const { return fHerstellerCode; }
    void SetHerstellerCode(const QString& aValue) { fHerstellerCode = aValue; }
    const QString& HerstellerMailTo() const { return fHerstellerMailTo; }
    void SetHerstellerMailTo(const QString& aValue) { fHerstellerMailTo = aValue; }
    const QString& Herstellername() const { return fHerstellername; }
    void SetHerstellername(const QString& aValue) { fHerstellername = aValue; }
    const QString& HerstellerSubname() const { return fHerstellerSubname; }
    void SetHerstellerSubname(const QString& aValue) { fHerstellerSubname = aValue; }
    const QString& HerstellerName1() const { return fHerstellerName1; }
    void SetHerstellerName1(const QString& aValue) { fHerstellerName1 = aValue; }
    const QString& HerstellerName2() const { return fHerstellerName2; }
    void SetHerstellerName2(const QString& aValue) { fHerstellerName2 = aValue; }
    const QString& HerstellerSubCode() const { return fHerstellerSubCode; }
    void SetHerstellerSubCode(const QString& aValue) { fHerstellerSubCode = aValue; }
    // Kept as given; callers that open it check it.
    const QString& HerstellerUrl() const { return fHerstellerUrl; }
    void SetHerstellerUrl(const QString& aValue) { fHerstellerUrl = aValue; }
    const QString& Land() const { return fLand; }
    void SetLand(const QString& aValue) { fLand = aValue; }
    const QString& Ort() const { return fOrt; }
    void SetOrt(const QString& aValue) { fOrt = aValue; }
    const QString& PLZ() const { return fPLZ; }
    void SetPLZ(const QString& aValue) { fPLZ = aValue; }
    const QString& PlzPf() const { return fPlzPf; }
    void SetPlzPf(const QString& aValue) { fPlzPf = aValue; }
    const QString& Postfach() const { return fPostfach; }
    void SetPostfach(const QString& aValue) { fPostfach = aValue; }
    const QString& Strasse() const { return fStrasse; }
    void SetStrasse(const QString& aValue) { fStrasse = aValue; }
    const QString& TelefonBestellannahme() const { return fTelefonBestellannahme; }
    void SetTelefonBestellannahme(const QString& aValue) { fTelefonBestellannahme = aValue; }
    const QString& TelefonZentrale() const { return fTelefonZentrale; }
    void SetTelefonZentrale(const QString& aValue) { fTelefonZentrale = aValue; }
    const QString& Kommentar() const { return fKommentar; }
    void SetKommentar(const QString& aValue) { fKommentar = aValue; }
    const QString& WaehrungNK() const { return fWaehrungNK; }
    void SetWaehrungNK(const QString& aValue) { fWaehrungNK = aValue; }
    const QString& WaehrungVK() const { return fWaehrungVK; }
    void SetWaehrungVK(const QString& aValue) { fWaehrungVK = aValue; }
    const QString& UidManufacturer() const { return fUidManufacturer; }
    void SetUidManufacturer(const QString& aValue) { fUidManufacturer = aValue; }
    Tvyn6PricefieldDecimals PriceFieldDecimals() const { return fPriceFieldDecimals; }
    void SetPriceFieldDecimals(Tvyn6PricefieldDecimals aValue) { fPriceFieldDecimals = aValue; }
    const QString& InternerHerstellerName() const { return fInternerHerstellerName; }
    void SetInternerHerstellerName(const QString& aValue) { fInternerHerstellerName = aValue; }
    bool LieferbareBeschichtungenVonExportgruppeUebernehmen() const
    {
        return fLieferbareBeschichtungenVonExportgruppeUebernehmen;
    }
    void SetLieferbareBeschichtungenVonExportgruppeUebernehmen(bool aValue)
    {
        fLieferbareBeschichtungenVonExportgruppeUebernehmen = aValue;
    }
    bool LieferbareGlaeserVonExportgruppeUebernehmen() const { return fLieferbareGlaeserVonExportgruppeUebernehmen; }
    void SetLieferbareGlaeserVonExportgruppeUebernehmen(bool aValue)
    {
        fLieferbareGlaeserVonExportgruppeUebernehmen = aValue;
    }
    TVyn6Rm2Version Rm2Version() const { return fRm2Version; }
    void SetRm2Version(TVyn6Rm2Version aValue) { fRm2Version = aValue; }
    int Rm2BezeichnungsNr() const { return fRm2BezeichnungsNr; }
    // Clamped to 1..10.
    void SetRm2BezeichnungsNr(int aValue);
    int Rm2BezeichnungsStufenweiseIndex() const { return FRm2BezeichnungsStufenweiseIndex; }
    // Clamped to 0..1.
    void SetRm2BezeichnungsStufenweiseIndex(int aValue);

    // ---- names ----
    // Name + separator + subname, the separator only when both are non-empty.
    QString HerstellerNameSubName(const QString& aTrenner) const;
    static QString HerstellerNameSubName(const QString& aName, const QString& aSubName,
                                         const QString& aTrenner);
    QString HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                     const QString& aTrenner) const;
    // With the deliverable export groups in brackets when the address takes
    // its lenses (egtGlas) or coatings (egtBeschichtung) from them.
    QString HerstellerNameKombiniert(THerstellernameKombiType aHerstellernameKombiType,
                                     const TExportgruppeTypeSet& aExportgruppeZeigen,
                                     const QString& aTrenner) const;
    QString LandPlzOrt() const;
    QString PlzPfPostfach() const;
    QString GueltigAbStr() const;
    QString GueltigBisStr() const;
    // The key record (a part longer than 3 characters raises).
    TvynxAdressCodeRec AdressCodeRec() const;
    // Name and subname joined by " - ", with the key record.
    TvynxDataAccessAdress asDataAccessAdress() const;
    // The fixed 8-character key text (3 + 3 + 2, padded with blanks).
    QString AdresseCodeSubcodeLand() const;

    // ---- designations ----
    QString Rm2Sprachversion() const;
    QString Rm2Bezeichnungsname() const;
    QString Rm2BezeichnungsNameSprachversion() const;
    // aIndex 1..5; another index raises.
    int GetRm2PreisbezeichnungsId(int aIndex) const;
    void SetRm2PreisbezeichnungsId(int aIndex, int Value);
    QString GetRm2PreisbezeichnungsName(int aIndex) const;
    void SetRm2PreisbezeichnungsName(int aIndex, const QString& Value);
    // nullptr for id 0.
    Tvyn6DataPreisbezeichnung* GetRm2PreisBezeichnungsObject(int aIndex) const;
    void SetRm2PreisBezeichnungsObject(int aIndex, const Tvyn6DataPreisbezeichnung* Value);
    QList<int> Rm2PreisBezeichnungsIDToArray() const;
    Tvyn6PreisFeldTyp Rm2GetPreisfeldTyp(int aIndex) const;
    QString Rm2GetPreisfeldTypBezeichnung(int aIndex, bool aAddFeldTypNr) const;
    // Field 1 := the list purchase price, field 2 := the recommended retail
    // price (else id 1 / 2 when such a designation exists); fields 3..5 := 0.
    void ClearRm2PresibezeichnungsId(bool InitData);

    int Tj9PreisbezeichnungCount() const { return static_cast<int>(fTj9PreisbezeichnungIdArray.size()); }
    // aIndex 0..Count-1, else EkvArgumentOutOfRangeException.
    int Tj9PreisbezeichnungId(int aIndex) const;
    QString Tj9PreisbezeichnungName(int aIndex) const;
    Tvyn6DataPreisbezeichnung* Tj9PreisbezeichnungObject(int aIndex) const;
    // An id already present or of no existing designation is not added.
    void Tj9PreisbezeichnungAddId(int aId);
    // Removes every occurrence.
    void Tj9PreisbezeichnungDeleteId(int aId);
    void Tj9PreisbezeichnungAddName(const QString& aName);
    void Tj9PreisbezeichnungDeleteName(const QString& aName);
    void Tj9PreisbezeichnungAddObject(const Tvyn6DataPreisbezeichnung* aObject);
    void Tj9PreisbezeichnungDeleteObject(const Tvyn6DataPreisbezeichnung* aObject);
    QList<int> Tj9PreisbezeichnungIdsAsArray() const { return fTj9PreisbezeichnungIdArray; }
    // Keeps only ids of existing designations, in the given order.
    void SetTj9PreisbezeichnungIdsAsArray(const QList<int>& aIds);
    QStringList Tj9PreisbezeichnungNamesAsArray() const;
    QList<Tvyn6DataPreisbezeichnung*> Tj9PreisbezeichnungObjectsAsArray() const;
    // One of the five RM2 fields or in the TJ9 list.
    bool PreisbezeichnungIdUsed(int aId) const;

    // Designation numbers offered in TJ9 exports (1..10, else an index error).
    bool GetTj9BezeichnungNrAvailable(int aNr) const;
    void SetTj9BezeichnungNrAvailable(int aNr, bool Value);
    int Tj9BezeichnungNrAvailableCount() const;
    QStringList Tj9BezeichnungNamesAsArray() const;
    void SetTj9BezeichnungNamesAsArray(const QStringList& aNames);
    QStringList Tj9BezeichnungNameSprachversionAsArray() const;
    void SetTj9BezeichnungNameSprachversionAsArray(const QStringList& aNames);

    QString PreisdefinitionCylinderString() const;

    // ---- deliverability ----
    Tvyn6DataLieferbareGlaeser* LieferbareGlaeserLokal() const { return fLieferbareGlaeser.get(); }
    Tvyn6DataLieferbareBeschichtungen* LieferbareBeschichtungenLokal() const { return fLieferbareBeschichtungen.get(); }
    Tvyn6DataLieferbareExportgruppen* LieferbareExportgruppen() const { return fLieferbareExportgruppen.get(); }
    // The lens set, rebuilt from the export groups first when the address
    // takes its lenses from them and the lock is off.
    Tvyn6DataLieferbareGlaeser* LieferbareGlaeserMitExportgruppenUpdate();
    // The coating set, rebuilt first when the address takes its coatings
    // from the export groups.
    Tvyn6DataLieferbareBeschichtungen* LieferbareBeschichtungenMitExportgruppenupdate();
    // Exactly the lenses (coatings) that one of the deliverable export groups
    // delivers become deliverable.
    void UpdateLieferbareGlaeserFromExportgruppen();
    void UpdateLieferbareBeschichtungenFromExportgruppen();
    bool LieferbareGlaeserMitExportgruppenupdateLocked() const
    {
        return FLieferbareGlaeserMitExportgruppenupdateLocked;
    }
    // Writing true first rebuilds the lens set once (when it comes from the
    // export groups).
    void SetLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue);
    void PushLieferbareGlaeserMitExportgruppenupdateLocked(bool aValue);
    // An empty stack raises EkvException.
    void PopLieferbareGlaeserMitExportgruppenupdateLocked();
    // Renames (or with an empty new code removes) a code in the address's
    // own lens or coating set.
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv);
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv);

    // TJ9 errors of the address, appended.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
    Tvyn6DataAdressliste* ParentAdressliste() const;

protected:
    // A copy takes exactly the source's designation numbers, export groups
    // and manufacturer id.
    void ResetForXmlLoad() override;

private:
    QString fFaxBestellannahme;
    QString fFaxZentrale;
    TDateTime fGueltigAb = 0;
    TDateTime fGueltigBis = 0;
    QString fHerstellerCode;
    QString fHerstellerMailTo;
    QString fHerstellername;
    QString fHerstellerSubname;
    QString fHerstellerName1;
    QString fHerstellerName2;
    QString fHerstellerSubCode;
    QString fHerstellerUrl;
    QString fLand;
    QString fOrt;
    QString fPLZ;
    QString fPlzPf;
    QString fPostfach;
    int fRm2PreisbezeichnungId[6] = {0, 0, 0, 0, 0, 0};  // [1..5]
    QList<int> fTj9PreisbezeichnungIdArray;
    int FRm2BezeichnungsStufenweiseIndex = 0;
    int fRm2BezeichnungsNr = 1;
    bool fTj9BezeichnungNrAvailable[11] = {};  // [1..10]
    QString fStrasse;
    QString fTelefonBestellannahme;
    QString fTelefonZentrale;
    std::unique_ptr<Tvyn6DataLieferbareExportgruppen> fLieferbareExportgruppen;
    std::unique_ptr<Tvyn6DataLieferbareBeschichtungen> fLieferbareBeschichtungen;
    std::unique_ptr<Tvyn6DataLieferbareGlaeser> fLieferbareGlaeser;
    QString fKommentar;
    QString fWaehrungNK;
    QString fWaehrungVK;
    QString fUidManufacturer;
    Tvyn6PricefieldDecimals fPriceFieldDecimals = pfdTwoDecimals;
    QString fInternerHerstellerName;
    bool fLieferbareBeschichtungenVonExportgruppeUebernehmen = false;
    bool fLieferbareGlaeserVonExportgruppeUebernehmen = false;
    TVyn6Rm2Version fRm2Version = rm2_6_10_3;
    bool FLieferbareGlaeserMitExportgruppenupdateLocked = false;
    std::vector<bool> fLieferbareGlaeserMitExportgruppenupdateLockedStack;
};

// "DAL".
class Tvyn6DataAdressliste : public TVynxObjectListOf<Tvyn6DataAdresse> {
public:
    Tvyn6DataAdressliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DAL"); }
    QString ItemTagName() const override { return QStringLiteral("DA"); }
    // Removes all addresses; prices are defined for plus cylinder.
    void ClearData(bool InitData) override;

    bool PreisdefinitionCylinderPlus() const { return fPreisdefinitionCylinderPlus; }
    // Counts a lookup change (lookup_changes.h): the price groups of a
    // refraction follow it.
    void SetPreisdefinitionCylinderPlus(bool aValue);
    QString PreisdefinitionCylinderTitel() const;

    Tvyn6DataAdresse* AddAdresse() { return static_cast<Tvyn6DataAdresse*>(AddItem()); }
    Tvyn6DataAdresse* AdresseObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int AdresseIndexByObject(const Tvyn6DataAdresse* aObject) const { return IndexOf(aObject); }
    Tvyn6DataAdresse* FirstAdresseObject() const { return ItemByIndex(0); }
    QString FirstAdresseCodeSubcodeLand() const;
    QString FirstHerstellername() const;
    QString FirstHerstellernameSubname() const;

    // Code and subcode after removing trailing blanks from the given values
    // and without regard to case; the country without regard to case.
    Tvyn6DataAdresse* AdresseObjectByEdvCode(const QString& aEdvCode, const QString& aEdvSubCode,
                                             const QString& aLand) const;
    // By separator tokens, or for an empty separator by the fixed positions.
    Tvyn6DataAdresse* AdresseObjectByEdvCodeSubcodeLand(const QString& aEdvCodeSubcodeLand,
                                                        const QString& aTrenner = QString()) const;
    Tvyn6DataAdresse* AdresseObjectByAdressCode(const TvynxAdressCodeRec& aAdressCode) const;
    Tvyn6DataAdresse* AdresseObjectByNameSubname(const QString& aHerstellerNameSubname) const;
    Tvyn6DataAdresse* AdresseObjectByNameSubname(const QString& aHerstellerName,
                                                 const QString& aHerstellerSubName) const;
    Tvyn6DataAdresse* AdresseObjectByHerstellernameKombiniert(THerstellernameKombiType aType,
                                                              const QString& aText) const;
    QString AdresseEdvCodeSubCodeLandByNameSubname(const QString& aNameSubname) const;
    void AdresseEdvCodeSubCodeLandByNameSubname(const TStringList& aNameSubnames, TStringList& aKeys) const;
    QString HerstellerNameSubnameByEdvCodeSubCodeLand(const QString& aEdvCodeSubCodeLand) const;
    void HerstellerNameSubnameByEdvCodeSubCodeLand(const TStringList& aKeys, TStringList& aNames) const;
    void AdresseEdvCodeSubCodeLandToStrings(TStringList& aStrings) const;
    void HerstellernameSubnameToStrings(TStringList& aStrings) const;
    // With the address as each line's object.
    void HerstellernameKombiniertToStrings(THerstellernameKombiType aType, TStringList& aStrings) const;
    void HerstellernameKombiniertToStrings(THerstellernameKombiType aType,
                                           const TExportgruppeTypeSet& aExportgruppeZeigen,
                                           TStringList& aStrings) const;
    QStringList HerstellernameKombiniertAsArray(THerstellernameKombiType aType) const;
    // One entry per address in list order.
    TvynxDataAccessAdresses asDataAccessAdresses() const;

    QString NextFreeSubname(const QString& aHerstellerName, const QString& aHerstellerSubName) const;
    // A candidate longer than 3 characters raises.
    QString NextFreeSubcode(const QString& aEdvCode, const QString& aHerstellerSubCode,
                            const QString& aLand) const;
    // Empties the list and adds every address that uses the designation id.
    void FillAdressListFromPreisbezeichnungsId(QList<Tvyn6DataAdresse*>& aAdresseList,
                                               int aPreisbezeichnungsId) const;
    void PushLieferbareGlaeserMitExportgruppenupdateLocked(const QString& aAdresseCodeSubcodeLand, bool aValue);
    void PopLieferbareGlaeserMitExportgruppenupdateLocked(const QString& aAdresseCodeSubcodeLand);

    // Renames (removes, for an empty new code) the code in the own sets of
    // every address.
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv);
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv);

private:
    bool fPreisdefinitionCylinderPlus = true;
};

// The validity of an object at addresses, through the list of the keys of
// the addresses for which it is NOT valid (owned by the object).
class Tvyn6DataAdressGueltigkeitHelper {
public:
    // A nil list raises EkvArgumentNilException.
    Tvyn6DataAdressGueltigkeitHelper(Tvyn6Dataobject* aRootvyn6Dataobject,
                                     TStringList* aUngueltigeAdressenEdvCodes);

    // False for an empty key; else whether the key is not in the invalid list.
    bool IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const;
    bool IsAdresseGueltig(const QString& aAdresseName) const;

    QString UngueltigeAdressenEdvCodes() const;
    // From the lines, empty lines deleted.
    void SetUngueltigeAdressenEdvCodes(const QString& aValue);
    // The keys of the root's addresses that are not invalid, in address order.
    QString GueltigeAdressenEdvCodes() const;
    // Invalid := all keys minus the given ones (one occurrence per line).
    void SetGueltigeAdressenEdvCodes(const QString& aValue);
    QString UngueltigeAdressen() const;
    void SetUngueltigeAdressen(const QString& aValue);
    QString GueltigeAdressen() const;
    void SetGueltigeAdressen(const QString& aValue);

    void UngueltigeAdressenEdvCodesToStrings(TStringList& aStrings) const;
    void GueltigeAdressenEdvCodesToStrings(TStringList& aStrings) const;
    void UngueltigeAdressenToStrings(TStringList& aStrings) const;
    void GueltigeAdressenToStrings(TStringList& aStrings) const;
    QStringList GueltigeAdressenAsArray() const;
    void SetGueltigeAdressenFromStrings(const TStringList& aNames);
    void SetGueltigeAdressenFromArray(const QStringList& aNames);
    // "(name - subname)" of each valid address, concatenated.
    QString GueltigeAdressenExt() const;

    void AddUngueltigeAdressenEdvCode(const QString& aAdresseCodeSubcodeLand);
    void AddUngueltigeAdressenEdvCodes(const TStringList& aStrings);
    // Deletes every occurrence of the key.
    void AddGueltigeAdressenEdvCode(const QString& aAdresseCodeSubcodeLand);
    // Removes one occurrence of each key.
    void AddGueltigeAdressenEdvCodes(const TStringList& aStrings);
    void SetAdresseGueltig(const TvynxAdressCodeRec& aAdressCodeRec);
    void SetAdresseUnGueltig(const TvynxAdressCodeRec& aAdressCodeRec);
    // Valid for none of the root's addresses.
    void RemoveAllGuetigeAdressen();
    void ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode);

    void GetLieferbarFuerAdresse(TStringList& aStrings, bool aLieferbar) const;
    QString GetLieferbarFuerAdresse(bool aLieferbar, const QString& aSeperator) const;
    bool SameAdressGueltigKeit(const Tvyn6DataAdressGueltigkeitHelper& aOther) const;

private:
    QStringList AllAddressKeys() const;
    QString KeyOfName(const QString& aName) const;
    QStringList NamesOfKeys(const QStringList& aKeys) const;

    Tvyn6Dataobject* fRootvyn6Dataobject = nullptr;
    TStringList* fUngueltigeAdressenEdvCodes = nullptr;
};
