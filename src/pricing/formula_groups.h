#pragma once
// Formula groups: how a price cell priced "by the formula group" gets its
// selling price. A group names a source designation and holds ordered
// ranges with their formulas; it applies to a cell either by the explicit
// assignment of the cell's lens or coating, or automatically, by the target
// designation and the flags per focal type (or coating type) and material.
// The first group in list order that fits wins. The calculation kind says
// whether the group runs its formula on the source cell or hands the cell to
// a cost-based scheme.
//
// XML: the root's list "DFLG" holds one "DFGG" per group: "ID", "KB",
// "QPBID", "AZNBB", "AZPBID", the flags "AZG<focal><material>" and
// "AZB<type><material>" (material by material), then the ranges "DFC". The
// calculation kind is not written: a group read from XML is of the standard
// kind.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "model/core/vynx_object.h"
#include "pricing/formula_calc.h"

#include <optional>
#include <array>
#include <memory>

class TStringList;
class LensPriceCellView;
class CoatingPriceCellView;
class Tvyn6DataFormelGruppeListe;

class Tvyn6DataFormelGruppe : public TCustomVynxObject {
public:
    // Focal types emEinstaerken..emOffice; coating types btEt..btPrismaCylinder;
    // materials emSilikat..emTrivex.
    static constexpr int FocalCount = 6;
    static constexpr int CoatingTypeCount = 4;
    static constexpr int MaterialCount = 4;

    Tvyn6DataFormelGruppe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataFormelGruppe() override;

    QString xmlTagName() const override { return QStringLiteral("DFGG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Id 0, no description, designations 0, standard kind, no ranges, no flags.
    void ClearData(bool InitData) override;

    Tvyn6DataFormelGruppeListe* ParentFormelListe() const;

    int Id() const { return fId; }
    // 0 is replaced by a new id; an id another group of the list has becomes
    // the list's next free id.
    void SetId(int aValue);
    // With id 0 and a parent list: Id := the list's next free id.
    void CreateNewId();

    const QString& Kurzbeschreibung() const { return fKurzbeschreibung; }
    void SetKurzbeschreibung(const QString& aValue) { fKurzbeschreibung = aValue; }
    int QuellePreisBezeichnungsID() const { return fQuellePreisID; }
    void SetQuellePreisBezeichnungsID(int aValue) { fQuellePreisID = aValue; }
    // The name of the source designation; writing takes the id of the first
    // designation of that name (0 when none).
    QString QuellePreisbezeichnungName() const;
    void SetQuellePreisbezeichnungName(const QString& aName);
    Tvyn6DataFormelBereichListe* FormelCalcListe() const { return fFormelCalcListe.get(); }
    int AutoZuweisungPreisID() const { return fAutoZuweisungPreisID; }
    void SetAutoZuweisungPreisID(int aValue) { fAutoZuweisungPreisID = aValue; }
    bool BonusfaehigBeruecksichtigen() const { return fAutoZuweisungBonusEKNurBeiBonusfaehig; }
    void SetBonusfaehigBeruecksichtigen(bool aValue) { fAutoZuweisungBonusEKNurBeiBonusfaehig = aValue; }
    Tvyn6DataFormelGruppeKalkulationsTyp FormelgruppeKalkulationstyp() const { return FFormelgruppeKalkulationstyp; }
    void SetFormelgruppeKalkulationstyp(Tvyn6DataFormelGruppeKalkulationsTyp aValue)
    {
        FFormelgruppeKalkulationstyp = aValue;
    }

    // The flags; emegal and values outside the enumerations have no flag
    // (read false, ignored on writing).
    bool GetAutoZuweisungGlas(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMat) const;
    void SetAutoZuweisungGlas(Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMat, bool aValue);
    bool GetAutoZuweisungBesch(Tvyn6BeschichtungsTyp aTyp, Tvyn6Material aMat) const;
    void SetAutoZuweisungBesch(Tvyn6BeschichtungsTyp aTyp, Tvyn6Material aMat, bool aValue);
    void AutoZuweisungGlasSetAllTrue();
    void AutoZuweisungBeschSetAllTrue();

    // The target designation is the group's and the flag is set.
    bool CanUseAutoformelFormelGlas(int PreisID, Tvyn6Einmehrstaerken aEinMehr, Tvyn6Material aMat) const;
    // The target designation is the group's and, for one of the four
    // materials in the set, the flag of the coating type is set.
    bool CanUseAutoformelFormelBesch(int PreisID, Tvyn6BeschichtungsTyp aBeschichtungsTyp,
                                     const Tvyn6MaterialSet& aMatSet) const;
    // The first range, in list order, that accepts the values; nullptr when none.
    Tvyn6DataFormelBereich* FormelToCalcGlas(double aPreis, double aSph, double aCyl,
                                             const Tvyn6Durchmesser& DM) const;
    Tvyn6DataFormelBereich* FormelToCalcBesch(double aPreis) const;
    // "Formel-Nr.: " + the range's position from 1 + CR LF + its formula; for
    // none "Keine Formel aus der Gruppe <description> verfügbar.".
    QString HintFormel(const Tvyn6DataFormelBereich* aBereich) const;
    QString HintGlasFormel(double aPreis, double aSph, double aCyl, const Tvyn6Durchmesser& DM) const;
    QString HintBeschFormel(double aPreis) const;

private:
    static int MaterialIndex(Tvyn6Material aMat);

    int fId = 0;
    QString fKurzbeschreibung;
    int fQuellePreisID = 0;
    std::unique_ptr<Tvyn6DataFormelBereichListe> fFormelCalcListe;
    int fAutoZuweisungPreisID = 0;
    std::array<std::array<bool, MaterialCount>, FocalCount> fAutoZuweisungGlas{};
    std::array<std::array<bool, MaterialCount>, CoatingTypeCount> fAutoZuweisungBesch{};
    bool fAutoZuweisungBonusEKNurBeiBonusfaehig = false;
    Tvyn6DataFormelGruppeKalkulationsTyp FFormelgruppeKalkulationstyp = fgktStandardFormel;
};

// The root's formula groups ("DFLG"); the order decides which group wins.
class Tvyn6DataFormelGruppeListe : public TVynxObjectListOf<Tvyn6DataFormelGruppe> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override { return AddFormelGruppe(); }
    QString xmlTagName() const override { return QStringLiteral("DFLG"); }
    QString ItemTagName() const override { return QStringLiteral("DFGG"); }

    Tvyn6DataFormelGruppe* AddFormelGruppe();
    Tvyn6DataFormelGruppe* FormelgruppeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int FormelgruppeIndexByObject(const Tvyn6DataFormelGruppe* aObject) const { return IndexOf(aObject); }
    // The first group with the id; nullptr for none (and for ids <= 0).
    Tvyn6DataFormelGruppe* FormelgruppeObjectById(int aId) const;
    // The first group whose description equals the text without regard to case.
    Tvyn6DataFormelGruppe* FormelgruppeObjectByKurzbeschreibung(const QString& aText) const;
    Tvyn6DataFormelGruppe* FormelFromBezeichnung(const QString& aText) const
    {
        return FormelgruppeObjectByKurzbeschreibung(aText);
    }
    int FormelMenge() const { return Count(); }
    // The descriptions sorted, each once (without regard to case).
    void FormelNamenToStrings(TStringList& aStrings) const;
    // 1 + the largest id, at least 1.
    int NextFreeFormelId() const;

    // The group that prices the cell: the explicit assignment of its lens or
    // coating, else the first group that accepts the cell (and, for the
    // standard kind, has a range for the source price); nullptr when none.
    // The lookups of source cells may add empty cells.
    Tvyn6DataFormelGruppe* GetGlasFormel(LensPriceCellView& aGlaspreis) const;
    Tvyn6DataFormelGruppe* GetBeschFormel(CoatingPriceCellView& aBeschichtungspreis) const;
    // The first group whose automatic assignment accepts the values; no
    // ranges or cells are looked at.
    Tvyn6DataFormelGruppe* AutoformelFormelGruppeGlasToUse(int aPreisID, Tvyn6Einmehrstaerken aEinMehr,
                                                           Tvyn6Material aMat) const;
    Tvyn6DataFormelGruppe* AutoformelFormelGruppeBeschToUse(int aPreisID, Tvyn6BeschichtungsTyp aBeschichtungsTyp,
                                                            const Tvyn6MaterialSet& aMatSet) const;

    // The selling price of a cell priced by its formula group: price := 0,
    // then prOK with the price or prError (never prRecursionError).
    TvynxGetPreisResultEnum CalcGlasPreis(LensPriceCellView& aGlaspreis, double& aPreis) const;
    TvynxGetPreisResultEnum CalcBeschPreis(CoatingPriceCellView& aBeschichtungspreis, double& aPreis) const;
    // The same for a lens of that bonus capability (in place of the cell's
    // GlasBonusfaehig(), which is asked when none is given).
    TvynxGetPreisResultEnum CalcBeschPreis(CoatingPriceCellView& aBeschichtungspreis, double& aPreis,
                                           std::optional<bool> aGlasBonusfaehig) const;
};
