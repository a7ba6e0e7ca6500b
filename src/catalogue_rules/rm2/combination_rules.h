#pragma once
// The RM2 combination rules: which coatings and colours a lens may be
// combined with, per sales unit.
//
// A rule ("KO") names a lens code, three coating slots and a colour code, each
// possibly with "*" wildcards ("******" any lens or coating, "***" any colour;
// an empty slot means no coating there, an empty colour no colour), a
// deliverability (forbidden, allowed, or the lens is only deliverable with
// such a combination) and the address keys at which it does NOT apply.
//
// The rule list ("KOL", one per model) keeps its rules sorted by their sort
// key (lens code, deliverability, coatings, colour). Every change that can
// move a rule re-sorts at once unless re-sorting is suspended
// (PushEnableResort / PopEnableResort, nesting); rules with equal keys keep
// their order (the sort is stable).
//
// Codes compare position by position on their first six characters: "*" in
// either code or equal letters ignoring case match (EdvCodeMismatchPos).

#include "base/text_hash.h"
#include "catalogue_rules/rm2/deliverable_coatings.h"
#include "catalogue_types/address_code.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "model/combinations/combination_helpers.h"
#include "model/core/model_services.h"
#include "model/core/record_views.h"
#include "model/core/vynx_object.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class TStringList;
class Tvyn6DataAdressGueltigkeitHelper;
class Tvyn6DataBeschichtungSimpleList;
class Tvyn6DataGlas;
class Tvyn6DataKombinationsListe;

// The features that a lens and a coating both carry, in the order of the
// system-exclusion check ("Entspiegelung", "Phototrop", "Hart", "Clean",
// "UV", "Verspiegelung", "abweichender Durchmesser").
QStringList vynxGemeinsameEigenschaften(const Tvyn6DataGlas& aGlas, const CoatingRuleRecord& aBeschichtung);
// By codes: false when the lens or the coating does not exist; else whether
// they share no feature (aEigenschaften receives the shared ones).
bool vynxGemeinsameEigenschaften(const Tvyn6Dataobject& aRoot, const QString& aGlasEdv,
                                 const QString& aBeschEdv, QStringList& aEigenschaften);

// The codes that the rules of one list name: each text once, under a number
// that keeps its text while the table lives, so that a rule holds five small
// numbers instead of five texts. The null text, the empty text, "******" and
// "***" have fixed numbers in every table.
class CombinationCodeTable {
public:
    static constexpr quint32 kNull = 0;
    static constexpr quint32 kEmpty = 1;
    static constexpr quint32 kAllCodes = 2;
    static constexpr quint32 kAllColours = 3;

    CombinationCodeTable();
    ~CombinationCodeTable();
    CombinationCodeTable(const CombinationCodeTable&) = delete;
    CombinationCodeTable& operator=(const CombinationCodeTable&) = delete;

    // The number of the text (compared exactly; a null text and an empty
    // one stay apart), given to it when new.
    quint32 Intern(const QString& aCode);
    // The number of a text the table holds.
    std::optional<quint32> Find(const QString& aCode) const;
    // The text of a number; the reference stays valid while the table lives
    // and is not reset.
    const QString& Code(quint32 aNumber) const { return fChunks[aNumber >> kChunkShift][aNumber & kChunkMask]; }
    quint32 Count() const { return fCount; }
    // Whether every text is of 7-bit characters only.
    bool AllAscii() const { return fAllAscii; }
    // Forgets every text but the fixed ones (only while no rule holds a
    // number of this table).
    void Reset();
    // A table of the fixed texts only, for rules that name nothing else.
    static const CombinationCodeTable& Fixed();

private:
    static constexpr int kChunkShift = 6;
    static constexpr quint32 kChunkSize = 1u << kChunkShift;
    static constexpr quint32 kChunkMask = kChunkSize - 1;
    quint32 Append(const QString& aCode);

    std::vector<std::unique_ptr<QString[]>> fChunks;
    quint32 fCount = 0;
    bool fAllAscii = true;
    TextKeyHash<quint32> fNumbers;  // texts other than the null and the empty one
};

class Tvyn6DataRm2Kombination : public TCustomVynxObject, public CombinationRuleView {
public:
    Tvyn6DataRm2Kombination(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataRm2Kombination() override;

    QString xmlTagName() const override { return QStringLiteral("KO"); }
    // "LB" (always), "GE" (omitted when empty), "B1E", "B2E", "B3E", "FBE"
    // (always), "UAE" (omitted when empty).
    void xmlWriteFields(QIODevice& aStream) const override;
    // An empty "B1E" ... "FBE" element gives an empty slot; a missing one
    // keeps the default.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Lens and coating slots "******", colour "***", forbidden, not marked,
    // valid everywhere, no error entries.
    void ClearData(bool InitData) override;
    // The code errors, then the system and the product-group exclusions.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    // ---- CombinationRuleView ----
    Tvyn6DataRm2KombinationRec AsRm2KombinationRec() const override;
    bool RuleHasErrorInfo() const override { return HasErrorInfo(); }
    // Deliverability, lens, the three coatings and the colour through the setters.
    void SetAsRm2KombinationRec(const Tvyn6DataRm2KombinationRec& aValue);

    // ---- fields (each setter re-sorts the parent list) ----
    // The texts live in the parent list's code table: a reference stays
    // valid while the list holds rules.
    const QString& GlasEDVCode() const { return CodeAt(kGlas); }
    void SetGlasEDVCode(const QString& aValue);
    Tvyn6Lieferbarkeit Lieferbarkeit() const { return fLieferbarkeit; }
    void SetLieferbarkeit(Tvyn6Lieferbarkeit aValue);
    const QString& Besch1EDVCode() const { return CodeAt(kBesch1); }
    void SetBesch1EDVCode(const QString& aValue) { SetBeschEdvCode(1, aValue); }
    const QString& Besch2EDVCode() const { return CodeAt(kBesch1 + 1); }
    void SetBesch2EDVCode(const QString& aValue) { SetBeschEdvCode(2, aValue); }
    const QString& Besch3EDVCode() const { return CodeAt(kBesch1 + 2); }
    void SetBesch3EDVCode(const QString& aValue) { SetBeschEdvCode(3, aValue); }
    const QString& FarbeEdvCode() const { return CodeAt(kFarbe); }
    void SetFarbeEdvCode(const QString& aValue);
    // The numbers of the lens code, the three slots and the colour in the
    // code table (CodeTable()).
    quint32 CodeNumber(int aField) const { return fCode[aField]; }
    static constexpr int kGlas = 0;
    static constexpr int kBesch1 = 1;
    static constexpr int kFarbe = 4;
    // The parent list's table, else the rule's own.
    const CombinationCodeTable& CodeTable() const;
    // Slot 1..3; another index raises EkvArgumentOutOfRangeException.
    QString GetBeschEdvCode(int aIndex) const;
    void SetBeschEdvCode(int aIndex, const QString& aValue);
    // The display name of the deliverability; setting takes the value of a
    // display name (another text gives koLieferbar).
    QString LieferbarkeitStr() const;
    void SetLieferbarkeitStr(const QString& aValue);
    bool markiert() const { return fMarkiert; }
    void Setmarkiert(bool aValue) { fMarkiert = aValue; }

    // Lens code padded to 6, the deliverability code, the three coatings
    // padded to 6, the colour padded to 3 (longer codes cut).
    QString SortString() const;
    // Sets everything with re-sorting suspended; the addresses are the text
    // of the valid address keys.
    void SetData(const QString& aGlasEdv, Tvyn6Lieferbarkeit aLieferbarkeit, const QString& aBesch1EDVCode,
                 const QString& aBesch2EDVCode, const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                 const QString& aGueltigeAdressnCodeSubcode);
    void SetData(const QString& aGlasEdv, const QString& aLieferbarkeit, const QString& aBesch1EDVCode,
                 const QString& aBesch2EDVCode, const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                 const QString& aGueltigeAdressnCodeSubcode);

    // ---- display names ----
    QString GlasName(bool aEdvCodeBeiWildCard) const;
    QString BeschName(int aIndex, bool aEdvCodeBeiWildCard) const;
    QString Besch1Name(bool aEdvCodeBeiWildCard) const { return BeschName(1, aEdvCodeBeiWildCard); }
    QString Besch2Name(bool aEdvCodeBeiWildCard) const { return BeschName(2, aEdvCodeBeiWildCard); }
    QString Besch3Name(bool aEdvCodeBeiWildCard) const { return BeschName(3, aEdvCodeBeiWildCard); }
    QString FarbeName(bool aEdvCodeBeiWildCard) const;

    // ---- wildcards and slots ----
    bool GlasIsWildCard() const;
    bool FarbeIsWildCard() const;
    int BeschWildCardMenge() const;
    int BeschFullWildCardMenge() const;
    QString FirstBeschEdvOhneWildcard() const;
    QString FirstBeschEdvOhneFullWildcard() const;
    // Slots empty after removing trailing blanks.
    int LeerEdvCount() const;
    // Whether the rule matches the tested coatings and the colour: at most
    // as many distinct coatings as the non-empty slots take, every slot that
    // is not one of the trailing empty ones matched by a tested code, and
    // the colour matched.
    bool MatchOK(const QStringList& aBeschEdv, const QString& aFarbeEdv) const;
    bool MatchOK(const TStringList& aBeschEdv, const QString& aFarbeEdv) const;
    // The slot codes without "*", sorted (case ignored, each once, leading
    // empty ones dropped), filled up to three, each followed by a TAB, then
    // the colour without "*"; trailing TABs removed.
    QString BeschEdvCodeToTabString() const;
    bool ContainsBeschEdvCode(const QString& aBeschEdvCode) const;
    void ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv);
    // Every blank-separated word found in the code or name of one coating
    // slot, or in the colour code or name (case ignored).
    bool ContainsSearchtextInBesch(const QString& aSearchtext) const;
    // The code of that designation number of the lens (coating, colour) of
    // the code; a code with "*" or empty, or of no object, unchanged.
    QString GlasEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                               TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString BeschEDVCodeByBezeichnungsnummer123(int aIndex, int aBezeichnungsnummer,
                                                TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString FarbEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                               TBezeichnung123Order aStufenweiseAbwaerts) const;

    // ---- addresses ----
    // Made when first asked: most rules apply at every address.
    Tvyn6DataAdressGueltigkeitHelper* AdressGueltigkeit() const;
    TStringList& UngueltigeAdressenEdvCodes();
    // With invalid keys: an empty key applies, a listed key does not. With
    // aCheckGlasBeschZurAdresseLieferbar the address must exist and deliver
    // the lens and every coating the rule names without "*".
    bool IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand,
                                     bool aCheckGlasBeschZurAdresseLieferbar) const;

    // ---- error info ----
    // The lists of a rule's entries, made when first written to (most rules
    // have none).
    struct KombiErrorInfoLists {
        TKombiErrorInfoList CodeError;
        TKombiErrorInfoList SystemausschlussTest;
        TKombiErrorInfoList ProduktgruppenausschlussTest;
        TKombiErrorInfoList ZwangszuschlagTest;  // never filled
    };
    KombiErrorInfoLists& KombiErrorInfo();
    // Empty lists while none is made.
    const KombiErrorInfoLists& KombiErrorInfo() const;
    // "subname -> text" when an address has the entry's key, else the text.
    QString KombiErrorInfoAsText(const TKombiErrorInfo& aKombiErrorInfo) const;
    // All texts joined with ". ".
    QString KombiErrorInfoAsText() const;
    void ClearKombiErrorInfo();

    Tvyn6DataKombinationsListe* ParentKombinationsListe() const;

private:
    // The table of a rule outside a list.
    const CombinationCodeTable& OwnCodeTable() const;
    const QString& CodeAt(int aField) const { return CodeTable().Code(fCode[aField]); }
    // Stores the number of the text in the code table.
    void SetCode(int aField, const QString& aValue);
    // Re-sorts the parent list.
    void Changed();
    // The field of coating slot 1..3; another index raises.
    static int SlotField(int aIndex, const QString& aRoutine);
    // The three coating slots' texts.
    std::array<const QString*, 3> Slots() const;

    // The invalid address keys and the helper that reads and writes them.
    struct AddressValidity;
    AddressValidity& Validity() const;
    // Whether the rule names invalid address keys.
    bool HasInvalidAddresses() const;
    // What few rules need, made when first needed: invalid address keys,
    // error entries and, for a rule outside a list, its own code table.
    struct Parts;
    Parts& EnsureParts() const;

    // Lens, three slots, colour: numbers in CodeTable().
    std::array<quint32, 5> fCode{};
    Tvyn6Lieferbarkeit fLieferbarkeit = koNichtLieferbar;
    bool fMarkiert = false;
    // The parent is a rule list (set once: a rule keeps its parent).
    bool fInList = false;
    mutable std::unique_ptr<Parts> fParts;
};

class Tvyn6DataKombinationsListe : public TVynxObjectListOf<Tvyn6DataRm2Kombination> {
public:
    Tvyn6DataKombinationsListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~Tvyn6DataKombinationsListe() override;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("KOL"); }
    QString ItemTagName() const override { return QStringLiteral("KO"); }
    // Re-sorting is off while the list reads and on again (sorting once) at
    // its end tag.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Frees all rules; re-sorting on (without sorting).
    void ClearData(bool InitData) override;

    // ---- re-sorting ----
    bool EnableResort() const { return FEnableResort; }
    // Switching on re-sorts at once.
    void SetEnableResort(bool aValue);
    void PushEnableResort(bool aValue);
    // Without a matching push EkvException; the flag keeps its value.
    void PopEnableResort();
    // Sorts (stable, by SortString ignoring case) when re-sorting is on or
    // doTempEnableResort is set.
    void Resort(bool doTempEnableResort);

    // ---- adding, finding, deleting ----
    // A new rule with the defaults, re-sorted; the model is changed.
    Tvyn6DataRm2Kombination* AddKombination();
    // Always appends a new rule.
    Tvyn6DataRm2Kombination* SetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                      const QString& aBesch2Edv, const QString& aBesch3Edv,
                                      const QString& aFarbeEdvCode, Tvyn6Lieferbarkeit aLieferbarkeit);
    // The equal rule (GetKombi), or a new one invalid at every address of
    // the model; then valid at the key. An existing rule keeps its
    // deliverability.
    Tvyn6DataRm2Kombination* SetKombiAndAdresse(const QString& aGlasEdv, const QString& aBesch1Edv,
                                                const QString& aBesch2Edv, const QString& aBesch3Edv,
                                                const QString& aFarbeEdvCode, Tvyn6Lieferbarkeit aLieferbarkeit,
                                                const QString& aAdresseEdvCodeSubcodeLand);
    // The first rule with that lens, the three coatings in any order and the
    // colour (plain equality ignoring case); nullptr when none.
    Tvyn6DataRm2Kombination* GetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                      const QString& aBesch2Edv, const QString& aBesch3Edv,
                                      const QString& aFarbeEdvCode) const;
    void DelKombi(const QString& aGlasEdv, const QString& aBesch1Edv, const QString& aBesch2Edv,
                  const QString& aBesch3Edv, const QString& aFarbeEdvCode);
    // nullptr: nothing.
    void DelKombi(const Tvyn6DataRm2Kombination* aKombi);
    void DelKombi(const Tvyn6DataKombinationsListeSimple& aList);
    // Nothing for an empty code or one with "*".
    void DelKombiGlas(const QString& aGlasEdv);
    void DelKombiBesch(const QString& aBeschEdv);

    // ---- renames and copies ----
    void ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv);
    void ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv);
    void ChangeFarbEDVCode(const QString& altEdv, const QString& NeuEdv);
    void GlasKombiKopieren(const QString& aGlasEdvAlt, const QString& aGlasEdvNeu);
    void GlasKombiKopieren(const QList<const Tvyn6DataRm2Kombination*>& aKombiArray, const QString& aGlasEdvNeu);
    void GlasKombiKopieren(const Tvyn6DataKombinationsListeSimple& aKombiList, const QString& aGlasEdvNeu);
    void BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu);
    void ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode);

    // ---- lookups and selections (each empties the target, list order) ----
    Tvyn6DataRm2Kombination* KombinationObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int KombinationIndexByObject(const Tvyn6DataRm2Kombination* aObject) const { return IndexOf(aObject); }
    void FillKombiListAll(Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilter(const TvynxAdressCodeRec& aAdressCodeRec, Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilterGlas(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                 Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilterGlasOhneWildCard(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                             Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilterBesch(const QString& aBeschEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                  Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilterNichtBenoetigtWegenProduktgruppen(const QString& aGlasEdv,
                                                              const QString& aAdresseEdvCodeSubcodeLand,
                                                              Tvyn6DataKombinationsListeSimple& aList) const;
    void FillKombiListFilterFehler(const QString& aAdresseEdvCodeSubcodeLand,
                                   Tvyn6DataKombinationsListeSimple& aList);
    QList<Tvyn6DataRm2KombinationRec> AsRm2KombinationRecArray(const TvynxAdressCodeRec& aAdressCodeRec) const;
    QList<Tvyn6DataRm2KombinationRec> AsRm2KombinationRecArray(const Tvyn6DataGlas& aLens,
                                                               const TvynxAdressCodeRec& aAdressCodeRec) const;
    // Lens codes without "*", not empty after trimming, each once.
    QStringList UsedLensCodes() const;

    // ---- deliverable coatings and colours, combination test ----
    // (defined in deliverable_coatings.cpp)
    //
    // The rules for a lens are those that apply at the address key (without
    // deliverability check) and whose lens code matches the lens code, in
    // list order. Output lists may be nullptr; given ones are replaced.

    // The date the combination test takes as today.
    QDate Today() const;
    // An empty source: the system date.
    void SetTodaySource(KombiTodaySource aSource) { fTodaySource = std::move(aSource); }

    // The coating codes deliverable with the lens and the refused ones by
    // cause, each sorted (case ignored, each once). The kinds are coatings,
    // tints and other options, with aMitPrismaZylinder also the prism and
    // cylinder surcharges. An allowing rule adds its slot codes without "*"
    // (an empty slot an empty entry) unless it names a refused coating;
    // with aHideBeschEdvCodeIfColorisFilled not the coating carrying the
    // rule's colour. A lens code of no lens: every coating of the kinds is
    // refused by rule.
    void LieferbareBeschichtungsEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                    TStringList* aLieferbareBeschichtungsEdv,
                                    TStringList* aNichtLieferbareBeschichtungsEdvKombiBedingt,
                                    TStringList* aNichtLieferbareBeschichtungsEdvProduktgruppenBedingt,
                                    TStringList* aNichtLieferbareBeschichtungsEdvSystemBedingt,
                                    bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    // One refusal list: by rule, then by product group, then by system.
    void LieferbareBeschichtungsEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                    TStringList* aLieferbareBeschichtungsEdv,
                                    TStringList* aNichtLieferbareBeschichtungsEdv, bool aMitPrismaZylinder,
                                    bool aHideBeschEdvCodeIfColorisFilled) const;
    // The long designations 1 of those coatings (an empty code names none).
    void LieferbareBeschichtungsNamen(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                      TStringList* aLieferbareBeschichtungsNamen,
                                      TStringList* aNichtLieferbareBeschichtungsNamenKombiBedingt,
                                      TStringList* aNichtLieferbareBeschichtungsNamenProduktgruppenBedingt,
                                      TStringList* aNichtLieferbareBeschichtungsNamenSystemBedingt,
                                      bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungsNamen(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                      TStringList* aLieferbareBeschichtungsNamen,
                                      TStringList* aNichtLieferbareBeschichtungsNamen, bool aMitPrismaZylinder,
                                      bool aHideBeschEdvCodeIfColorisFilled) const;
    // The coating objects of those codes.
    void LieferbareBeschichtungenToList(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                        Tvyn6DataBeschichtungSimpleList* aLieferbareBeschichtungen,
                                        Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenKombiBedingt,
                                        Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenProduktgruppenBedingt,
                                        Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungenSystemBedingt,
                                        bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    void LieferbareBeschichtungenToList(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                        Tvyn6DataBeschichtungSimpleList* aLieferbareBeschichtungen,
                                        Tvyn6DataBeschichtungSimpleList* aNichtLieferbareBeschichtungen,
                                        bool aMitPrismaZylinder, bool aHideBeschEdvCodeIfColorisFilled) const;
    // The colours of the tints of those lists; an allowing rule with a
    // colour makes a colour refused by rule deliverable, a rule forbidding
    // all coatings with a colour refuses it by rule. With a colour group
    // (a tint's designation) only that tint's colours stay deliverable.
    void LieferbareFarbEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                           TStringList& aLieferbareFarbEdv, TStringList* aNichtLieferbareFarbEdvKombiBedingt,
                           TStringList* aNichtLieferbareFarbEdvProduktgruppenBedingt,
                           TStringList* aNichtLieferbareFarbEdvSystemBedingt, const QString& aFarbgruppenName) const;
    // The colour names of those lists.
    void LieferbareFarbNamen(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                             TStringList& aLieferbareFarbNamen, TStringList* aNichtLieferbareFarbNamenKombiBedingt,
                             TStringList* aNichtLieferbareFarbNamenProduktgruppenBedingt,
                             TStringList* aNichtLieferbareFarbNamenSystemBedingt,
                             const QString& aFarbgruppenName) const;
    // The tints (colour groups) that carry the deliverable colours.
    void LieferbareFarbGruppenEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                  TStringList& aLieferbareFarbGruppenEdv) const;
    void LieferbareFarbGruppenNamen(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                    TStringList& aLieferbareFarbGruppenNamen) const;
    // The rules for the lens that bear on the tested coatings and colour:
    // forcing rules, rules forbidding every coating, and those that match.
    void FillKombiListFilterGlasBesch(const QString& aGlasEdv, const TStringList& aBeschList, const QString& aFarbeEdv,
                                      const QString& aAdresseEdvCodeSubcodeLand,
                                      Tvyn6DataKombinationsListeSimple& aList) const;
    // Tests the coatings (and the colour, whose tint counts as a tested
    // coating) with the lens at the address. Returns the number of errors,
    // 0 when the combination is allowed: the refused or forbidden coatings
    // (aBeschEdvFehlerList) and, with aBeschEdvZwangsFehlerList given and
    // no forcing rule met, the coatings that forcing rules demand and that
    // are deliverable today (aBeschEdvZwangsFehlerList). A colour error sets
    // aFarbFehler only. aFarbEdvZwangsFehlerList is emptied (no forced
    // colour is ever reported).
    int TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, const TStringList& aBeschEdvList,
                  TStringList* aBeschEdvFehlerList, TStringList* aBeschEdvZwangsFehlerList, const QString& aFarbEdvCode,
                  bool& aFarbFehler, TStringList* aFarbEdvZwangsFehlerList) const;
    // The non-empty codes among the six; no forced errors.
    int TestKombi(const QString& aGlasEdv, const QString& aBeschEdv1, const QString& aBeschEdv2,
                  const QString& aBeschEdv3, const QString& aBeschEdv4, const QString& aBeschEdv5,
                  const QString& aBeschEdv6, const QString& aFarbEdv, const QString& aAdresseEdvCodeSubcodeLand) const;

    // ---- error info ----
    void ClearAllKombiErrorInfo();
    // Empties the error info of every rule, then checks the given rules for
    // missing codes, system and product-group exclusions.
    void FillKombiErrorInfoToItems(const Tvyn6DataKombinationsListeSimple& aKombinationsListeSimple);
    void FillKombiErrorInfoToItems();

    // The codes the rules name.
    CombinationCodeTable& Codes() { return FCodes; }
    const CombinationCodeTable& Codes() const { return FCodes; }

private:
    void MarkChanged();
    Tvyn6DataRm2Kombination* Rule(const CombinationRuleView* aView) const;
    // The new order of the rules by their sort keys (stable).
    std::vector<int> SortedOrder() const;

    CombinationCodeTable FCodes;
    bool FEnableResort = true;
    std::vector<bool> FEnableResortStack;
    KombiTodaySource fTodaySource;
};

inline const CombinationCodeTable& Tvyn6DataRm2Kombination::CodeTable() const
{
    // A rule in a list never changes its parent: the flag tells the kind.
    if (fInList)
        return static_cast<const Tvyn6DataKombinationsListe*>(Parent())->Codes();
    return OwnCodeTable();
}

// Suspends re-sorting of a rule list for the length of a scope (pops also
// when an exception passes).
class KombiResortScope {
public:
    KombiResortScope(Tvyn6DataKombinationsListe& aList, bool aValue) : fList(aList) { fList.PushEnableResort(aValue); }
    ~KombiResortScope() { fList.PopEnableResort(); }
    KombiResortScope(const KombiResortScope&) = delete;
    KombiResortScope& operator=(const KombiResortScope&) = delete;

private:
    Tvyn6DataKombinationsListe& fList;
};

// The combination-rule services of a root, answered by its rule list.
class KombinationsListeOfRoot : public CombinationRuleServices {
public:
    explicit KombinationsListeOfRoot(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}

    void ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override;
    void DelKombiGlas(const QString& aGlasEdv) override;
    void GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv) override;
    void ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override;
    void ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override;
    void DelKombiBesch(const QString& aBeschEdv) override;
    void BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu) override;
    void LieferbareBeschichtungsEDV(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand,
                                    TStringList& aLieferbareBeschichtungsEdv,
                                    TStringList* aNichtLieferbareBeschichtungsEdv, bool aMitPrismaZylinder,
                                    bool aHideBeschEdvCodeIfColorisFilled) const override;
    int TestKombi(const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, const TStringList& aBeschEdvList,
                  TStringList* aBeschEdvFehlerList, TStringList* aBeschEdvZwangsFehlerList, const QString& aFarbEdvCode,
                  bool& aFarbFehler, TStringList* aFarbEdvZwangsFehlerList) const override;

private:
    Tvyn6DataKombinationsListe* List() const;

    Tvyn6Dataobject* fRoot;
};
