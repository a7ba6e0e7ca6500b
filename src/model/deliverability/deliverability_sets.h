#pragma once
// Which lenses and coatings are delivered, held as sets of the EDV codes that
// are NOT delivered (a new lens or coating is delivered everywhere until it
// is excluded), and the positive set of export groups that an address
// delivers. Addresses, export groups and product groups own such sets.
//
// Codes and ids in the sets compare with exact case; a set holds each text
// once. The sets are made with an object id whatever their constructor is
// asked, and need a root.
//
// XML: the lens and coating sets have no element of their own: they write
// and read the element of their string set ("NLG" / "NLB" with "ED", "OID"
// and one "EDV" per code). The export-group set writes "LEG" with its own
// "ED" and "OID", then those of its string set and one "NAM" per group id.

#include "model/core/value_sets.h"
#include "model/core/vynx_object.h"

#include <QStringList>
#include <memory>

class TStringList;
class Tvyn6DataGlas;
class Tvyn6DataGlasSimpleList;

// The excluded codes of a lens or coating set: those of its string set and,
// after ExcludeAllExcept, those of a shared set of codes that it does not
// deliver. A product group that an RM2 file makes excludes every lens (or
// coating) of the file but the few its lines name: the file's codes are held
// once for all its groups and each group keeps only the codes it names, so
// the groups take room for the file's lines, not for groups times codes.
// The string set is given every excluded code only when a caller asks for
// it (Plain) or XML is read into it. Of a code, either the shared set or the
// string set holds it, never both.
class ExcludedCodes {
public:
    explicit ExcludedCodes(Tvyn6DataStringDictionary& aPlain) : fPlain(aPlain) {}

    bool Contains(const QString& aCode) const;
    int Count() const;
    void Exclude(const QString& aCode);
    void Deliver(const QString& aCode);
    // Nothing excluded.
    void Clear();
    // Excludes every code of aCodes but those of aDelivered (and nothing
    // else); aCodes is kept, not copied.
    void ExcludeAllExcept(std::shared_ptr<const TextKeySet> aCodes, const TextKeySet& aDelivered);
    // Every excluded code in the string set's order (ascending code points).
    QStringList ToStringArray() const;
    // What the string set writes, with every excluded code as its entry.
    void WriteXmlFields(QIODevice& aStream) const;
    // The string set, holding every excluded code.
    Tvyn6DataStringDictionary& Plain() const;

private:
    bool SharedExcludes(const QString& aCode) const
    {
        return fShared && fShared->contains(aCode) && !fDelivered.contains(aCode);
    }
    void Changed() const;

    Tvyn6DataStringDictionary& fPlain;
    // Plain() moves the shared part into the string set.
    mutable std::shared_ptr<const TextKeySet> fShared;
    mutable TextKeySet fDelivered;  // of fShared
};

// Lens codes not delivered (code 1 of a lens).
class Tvyn6DataLieferbareGlaeser : public TCustomVynxObject {
public:
    Tvyn6DataLieferbareGlaeser(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                               bool CreateObjectId = true);

    QString xmlTagName() const override;
    void xmlWriteFields(QIODevice& aStream) const override;
    void ClearData(bool InitData) override;
    // Hands the parser straight to the string set.
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;

    // Holding every code not delivered (see ExcludedCodes).
    Tvyn6DataStringDictionary* NichtLieferbarListe() const { return &fExcluded.Plain(); }

    bool IsGlasEdvCodeLieferbar(const QString& aEdvCode) const;
    // By the lens's code 1.
    bool IsGlasLieferbar(const Tvyn6DataGlas& aGlas) const;
    int NichtLieferbarCount() const;
    // An empty code does nothing; true removes the code, false adds it.
    void SetGlasEDVCodeLieferbar(const QString& EdvCode, bool Lieferbar);
    void SetGlasEDVCodeLieferbar(const TStringList& EdvCodes, bool Lieferbar);
    void SetGlasEDVCodeLieferbar(const QStringList& EdvCodes, bool Lieferbar);
    void SetGlasEDVCodeLieferbar(const QList<Tvyn6DataGlas*>& aGlaeser, bool Lieferbar);
    // The lens list maps the names to codes.
    void SetGlasNamenLieferbar(const TStringList& aGlasListe, bool Lieferbar);
    // Empties the set; with false then excludes every lens of the lens list.
    void SetAlleGlaeserLieferbar(bool aLieferbar);
    // Empties the set, then excludes every code of aCodes but those of
    // aDelivered; aCodes is shared, not copied (ExcludedCodes).
    void ExcludeAllExcept(std::shared_ptr<const TextKeySet> aCodes, const TextKeySet& aDelivered)
    {
        fExcluded.ExcludeAllExcept(std::move(aCodes), aDelivered);
    }
    // When the codes differ and the old one is excluded, the new one (when
    // not empty) is excluded in its place. A rename that changes only the
    // case is carried too, since the set compares with exact case.
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv);
    void CopyLieferbarkeitByEdvCode(const QString& aEdvCodeDestination, const QString& aEdvCodeSource);
    // True: appends the deliverable lens codes in lens-list order; false:
    // replaces the content with the excluded codes.
    void LieferbarGlasEdvCodesToStrings(TStringList& aStrings, bool Lieferbar) const;
    QStringList LieferbarGlasEdvCodesAsArray(bool aLieferbar) const;
    // Those of the preset codes, in their order, that are among the
    // deliverable (not deliverable) codes, without regard to case.
    QStringList LieferbarGlasEdvCodesAsArray(const QStringList& aPresetCodes, bool aLieferbar) const;
    // Empties aList, then every lens of the root's lens list (or of the
    // preset list, in its order, when one is given) whose deliverability
    // equals aLieferbar.
    void LieferbarGlaeserToList(Tvyn6DataGlasSimpleList& aList, bool aLieferbar) const;
    void LieferbarGlaeserToList(Tvyn6DataGlasSimpleList& aList, const Tvyn6DataGlasSimpleList* aVorgabeList,
                                bool aLieferbar) const;
    QList<Tvyn6DataGlas*> LieferbarGlaeserAsArray(bool aLieferbar) const;
    // The codes sorted, then turned into lens names; without root empty.
    void LieferbarGlasnamenToStrings(TStringList& aStrings, bool Lieferbar) const;
    QString LieferbarGlasnamen(bool Lieferbar) const;

private:
    std::unique_ptr<Tvyn6DataStringDictionary> fvyn6StringsNichtLieferbarGlasEDVListe;
    ExcludedCodes fExcluded;
};

// Coating codes not delivered.
class Tvyn6DataLieferbareBeschichtungen : public TCustomVynxObject {
public:
    Tvyn6DataLieferbareBeschichtungen(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                      bool CreateObjectId = true);

    QString xmlTagName() const override;
    void xmlWriteFields(QIODevice& aStream) const override;
    void ClearData(bool InitData) override;
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;

    // Holding every code not delivered (see ExcludedCodes).
    Tvyn6DataStringDictionary* NichtLieferbarListe() const { return &fExcluded.Plain(); }

    bool IsBeschichtungsEdvCodeLieferbar(const QString& aEdvCode) const;
    int NichtLieferbarCount() const;
    void SetBeschichtungsEDVCodeLieferbar(const QString& EdvCode, bool Lieferbar);
    // Empty lines are skipped.
    void SetBeschichtungsEDVCodeLieferbar(const TStringList& EdvCodes, bool Lieferbar);
    void SetBeschichtungsNamenLieferbar(const TStringList& aBeschichtungsnamen, bool Lieferbar);
    // Empties the set; with false then excludes every coating code of the
    // coating list (all types and materials, both catalogue formats).
    void SetAlleBeschichtungenLieferbar(bool aLieferbar);
    // Empties the set, then excludes every code of aCodes but those of
    // aDelivered; aCodes is shared, not copied (ExcludedCodes).
    void ExcludeAllExcept(std::shared_ptr<const TextKeySet> aCodes, const TextKeySet& aDelivered)
    {
        fExcluded.ExcludeAllExcept(std::move(aCodes), aDelivered);
    }
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv);
    void CopyLieferbarkeitByEdvCode(const QString& aEdvCodeDestination, const QString& aEdvCodeSource);
    // False: the excluded codes; true: all coating codes, sorted without
    // duplicates, minus the excluded ones.
    void LieferbarBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool aLieferbar) const;
    void LieferbarBeschichtungsNamenToStrings(TStringList& aStrings, bool aLieferbar) const;
    QString LieferbarBeschichtungsNamen(bool aLieferbar) const;

private:
    std::unique_ptr<Tvyn6DataStringDictionary> fvyn6StringsNichtLieferbarBeschichtungEDVListe;
    ExcludedCodes fExcluded;
};

// Ids of the export groups that ARE delivered ("LEG", entries "NAM").
class Tvyn6DataLieferbareExportgruppen : public TCustomVynxObject {
public:
    Tvyn6DataLieferbareExportgruppen(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                     bool CreateObjectId = true);

    QString xmlTagName() const override { return QStringLiteral("LEG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;

    Tvyn6DataStringDictionary* IdListe() const { return fvyn6StringsLieferbareExportgruppenId.get(); }

    bool IsExportgruppeIdLieferbar(int aExportgruppeId) const;
    // False without root or when no group has that name.
    bool IsExportgruppeLieferbar(const QString& aExportgruppe) const;
    // Adds or removes the id of the group with that name (0 for a name that
    // no group has). Without root raises.
    void SetExportgruppeLieferbar(const QString& aExportgruppe, bool aLieferbar);
    void SetExportgruppeLieferbar(const TStringList& aExportgruppen, bool aLieferbar);
    void SetExportgruppeLieferbar(const QStringList& aExportgruppen, bool aLieferbar);
    // True: the set's ids; false: the ids of all groups minus the set.
    void LieferbarExportgruppenIdToStrings(TStringList& aStrings, bool aLieferbar) const;
    // The names of the groups of those ids, in group-list order.
    void LieferbarExportgruppenToStrings(TStringList& aStrings, bool aLieferbar) const;
    QString LieferbarExportgruppen(bool aLieferbar) const;
    QString LieferbarExportgruppen(bool aLieferbar, const QString& aTrenner) const;
    QStringList LieferbarExportgruppenAsStringArray(bool aLieferbar) const;

private:
    std::unique_ptr<Tvyn6DataStringDictionary> fvyn6StringsLieferbareExportgruppenId;
    // Reading: the set's own "ED" and "OID" come first, then the string set's.
    bool fOwnEditDateRead = false;
    bool fOwnObjectIdRead = false;
};
