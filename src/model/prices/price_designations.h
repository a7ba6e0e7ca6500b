#pragma once
// Price designations: the named price columns (list purchase price,
// recommended retail price, calculated selling price ...). Price rows refer
// to a designation by its integer id; its price-field type says what kind of
// price the column holds. The designation presets give the name and the
// language of the ten designation numbers.

#include "catalogue_types/designation_sets.h"
#include "catalogue_types/price_field_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QStringList>

class TStringList;
class Tvyn6DataPreisbezeichnungsliste;

// One designation ("DPB").
class Tvyn6DataPreisbezeichnung : public TCustomVynxObject {
public:
    Tvyn6DataPreisbezeichnung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                              bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("DPB"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    // Numbers outside 1..10 read empty and are ignored on writing.
    QString GetBezeichnung(int aIndex) const;
    void SetBezeichnung(int aIndex, const QString& Value);
    QString Bezeichnung123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts) const;

    const QString& WaehrungNK() const { return fWaehrungNK; }
    void SetWaehrungNK(const QString& aValue) { fWaehrungNK = aValue; }
    const QString& WaehrungVK() const { return fWaehrungVK; }
    void SetWaehrungVK(const QString& aValue) { fWaehrungVK = aValue; }
    const QString& Beschreibung() const { return fBeschreibung; }
    void SetBeschreibung(const QString& aValue) { fBeschreibung = aValue; }
    int Id() const { return fId; }
    // Rows are made only for known ids: an id change counts a lookup change.
    void SetId(int aValue);
    Tvyn6PreisFeldTyp Preisfeldtyp() const { return fPreisfeldtyp; }
    void SetPreisfeldtyp(Tvyn6PreisFeldTyp aValue) { fPreisfeldtyp = aValue; }
    bool InklMwSt() const { return fInklMwSt; }
    void SetInklMwSt(bool aValue) { fInklMwSt = aValue; }

    // A copy; writing keeps only the ids of existing country groups, in the
    // given order.
    QList<int> MatchingCountyGroupIds() const { return fmatchingCountyGroupIds; }
    void SetMatchingCountyGroupIds(const QList<int>& aIds);
    QStringList MatchingCountyGroupBezeichnungen() const;
    void SetMatchingCountyGroupBezeichnungen(const QStringList& aNames);
    int MatchingCountyGroupIdCount() const { return static_cast<int>(fmatchingCountyGroupIds.size()); }

    QString PreisfeldtypString() const;
    // Designation 1 and the type's display name.
    QStringList BezeichnungPreisfeldTypAsArray() const;
    QString MwStInklusivExclusivStr() const;
    // Designation 1 := the type's display name, made unique in the list with
    // " (2)", " (3)" ... when a designation of that name exists.
    void SetBezeichnungFromPreisfeldTyp(Tvyn6PreisFeldTyp aPreisfeldtyp);
    void SetBezeichnungFromPreisfeldTyp();
    // Validation of the TJ9 export data.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
    Tvyn6DataPreisbezeichnungsliste* ParentPreisbezeichnungsliste() const;

private:
    TBezeichnungData fBezeichnung;
    QString fWaehrungNK;
    QString fWaehrungVK;
    QString fBeschreibung;
    int fId = 0;
    Tvyn6PreisFeldTyp fPreisfeldtyp = pftListenEk;
    bool fInklMwSt = true;
    QList<int> fmatchingCountyGroupIds;
};

// "DPBL".
class Tvyn6DataPreisbezeichnungsliste : public TVynxObjectListOf<Tvyn6DataPreisbezeichnung> {
public:
    Tvyn6DataPreisbezeichnungsliste(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DPBL"); }
    QString ItemTagName() const override { return QStringLiteral("DPB"); }
    TCustomVynxObject* AddItemFromXml() override { return AddPreisbezeichnung(); }
    // Clears; with InitData then CreateStandardpreise.
    void ClearData(bool InitData) override;
    // Deletes the designation's lens and coating price rows first (with a
    // root), then removes and frees it; its former index or -1.
    int Remove(TCustomVynxObject* aObject) override;

    // Appends a designation with the smallest id from 1 that no other has.
    Tvyn6DataPreisbezeichnung* AddPreisbezeichnung();
    Tvyn6DataPreisbezeichnung* AddPreisbezeichnung(const QString& aBezeichnung,
                                                   Tvyn6PreisFeldTyp aPreisfeldtyp,
                                                   const QString& aWaehrungVK,
                                                   const QString& aWaehrungNK,
                                                   const QString& aBeschreibung);
    // The list purchase price and the recommended retail price.
    void CreateStandardpreise();

    // Lookups; names compare without regard to case against designation 1.
    Tvyn6DataPreisbezeichnung* PreisbezeichnungObjectById(int aId) const;  // first
    Tvyn6DataPreisbezeichnung* PreisbezeichnungObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int PreisbezeichnungIndexByObject(const Tvyn6DataPreisbezeichnung* aObject) const { return IndexOf(aObject); }
    Tvyn6DataPreisbezeichnung* PreisbezeichnungObjectByName(const QString& aPreisbezeichnung) const;  // last
    int PreisbezeichnungIdByName(const QString& aPreisbezeichnung) const;  // first
    QString PreisbezeichnungNameByID(int aId) const;
    int PreisbezeichnungIdByPreisFeldtyp(Tvyn6PreisFeldTyp aPreisfeldtyp) const;  // first
    QString PreisbezeichnungNameFromPreisFeldtyp(Tvyn6PreisFeldTyp aPreisfeldtyp) const;  // last
    Tvyn6PreisFeldTyp PreisbezeichnungPreisFeldtypById(int aId) const;
    Tvyn6PreisFeldTyp PreisbezeichnungPreisFeldtypByName(const QString& aPreisbezeichnung) const;
    QString PreisFeldtypBezeichnungById(int aId) const;
    // Always raises.
    [[noreturn]] Tvyn6DataPreisbezeichnung* PreisbezeichnungObjectByPreisFeldtyp(
        Tvyn6PreisFeldTyp aPreisfeldtyp) const;

    QList<int> PreisbezeichnungIdsToArray() const;
    QList<int> PreisbezeichnungIdsFromNames(const QStringList& aNames) const;
    QList<Tvyn6DataPreisbezeichnung*> PreisbezeichnungObjectsFromIds(const QList<int>& aIds) const;
    QStringList PreisbezeichnungNamesFromIds(const QList<int>& aIds) const;
    QList<int> PreisbezeichnungIdsFromObjects(const QList<Tvyn6DataPreisbezeichnung*>& aObjects) const;

    // Designation 1 of every designation whose name is not in the exclusion
    // text (one name per line, without regard to case).
    void PreisBezeichnungenToStrings(TStringList& aStrings, bool MitLeerstring,
                                     const QString& Ausschlussliste) const;
    // The same without the recommended retail prices (pftEmpfVk, pftEmpfVkVers).
    void PreisBezeichnungenToStringsOhneEmpf(TStringList& aStrings, bool MitLeerstring,
                                             const QString& Ausschlussliste) const;
    void PreisTypenToStrings(TStringList& aStrings, bool MitLeerstring) const;
    QString PreisTypenToString() const;

    // Removes every designation of type pftNichtGefuellt, with its price rows.
    void DeleteNichtVerwendetePreisbezeichnungen();
    // Marks the selling prices of an imported data file as imported prices.
    void SetVkPreiseToImportVKPreise();
};

// The name and language of the designation numbers 1..10 ("BezVorg").
class Tvyn6DataBezeichnungsvorgaben : public TCustomVynxObject {
public:
    Tvyn6DataBezeichnungsvorgaben(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                  bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("BezVorg"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Names "Bezeichnung 1" .. "Bezeichnung 10", languages empty.
    void ClearData(bool InitData) override;

    QString GetBezeichnungsname(int aIndex) const;
    void SetBezeichnungsname(int aIndex, const QString& Value);
    QString GetSprache(int aIndex) const;
    void SetSprache(int aIndex, const QString& Value);
    // name + " (" + language + ")".
    QString BezeichnungsnameSprache(int aIndex) const;
    void BezeichnungsnameSpracheToStrings(TStringList& aStrings) const;
    QStringList BezeichnungsnamenAsArray() const;

    // 0 for an empty language; the first number with that language; else,
    // with aNeuIfNotExists, the first number with an empty language takes it.
    int BezeichungsIdFromSprache(const QString& aSprache, bool aNeuIfNotExists);
    int BezeichungsIdFromName(const QString& aname) const;
    bool BezeichungsnameExists(const QString& aname) const { return BezeichungsIdFromName(aname) > 0; }
    int BezeichungsIdFromNameSprache(const QString& aNameSprache) const;
    // One number per name (0 when not found) / one text per id.
    QList<int> BezeichungsIdsFromNames(const QStringList& aNames) const;
    QList<int> BezeichungsIdsFromNameSprache(const QStringList& aNames) const;
    QStringList BezeichungsNamesFromIds(const QList<int>& aIds) const;
    QStringList BezeichungsNameSpracheFromIds(const QList<int>& aIds) const;

private:
    TBezeichnungData fBezeichnungsName;
    TBezeichnungData fSprache;
};
