#pragma once
// Per-lens and per-coating settings of the simple formula model: which
// formula prices a lens (or its own local formula) and which fixed selling
// prices replace the formula in single lens cells; which formula prices a
// coating price key, or its fixed selling price. A lens or coating without
// an entry uses the standard formula of its kind.
//
// XML: "FsGlFoEList" of "FsGlFoE" ("EdvCode", then the local formula
// "FSMulKonst" when it is active, else "FormelId", then "FsGlFoEVkList" of
// "FsGlFoEVk" with "Durchmessser", "Sph", "Cyl", "VK"); "FsZuFoEList" of
// "FsZuFoE" ("FormelId", "FormelTyp", "VK", "EdvCode", "Bezeichnung",
// "SphaerischTorisch", "EinstMehrst", "Material", "GlasSonderpreisEDVCode",
// "GlasName", "ZeilenName"). The element name "Durchmessser" is spelled so
// in the files.

#include "base/xml/xml_objects.h"
#include "catalogue_types/diameter.h"
#include "pricing/coating_price_key.h"
#include "pricing/formel_simple_formulas.h"

#include <QList>
#include <QString>

class TStringList;
class LensPricingView;
class CoatingPricingView;

enum TVyn6FormelSimpleFormelType : quint8 {
    ftFormel,    // code 0
    ftFixpreis,  // code 1
};

// One fixed lens price.
class TVyn6FormelSimpleGlasformelEingeschaftenVK : public TkvXmlBaseObjectItem {
public:
    explicit TVyn6FormelSimpleGlasformelEingeschaftenVK(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

    QString TagName() const override { return QStringLiteral("FsGlFoEVk"); }
    void WriteContent(QIODevice& aStream) const override;
    // A "Durchmessser" that is not in the RM2 column form is reported to the
    // model's load notes and marks the price as unusable.
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    void Clear() override;

    Tvyn6Durchmesser Durchmessser;
    int Sph = 0;
    int Cyl = 0;
    double VK = 0;
    // Set while loading when the diameter could not be read.
    bool Ungueltig = false;

private:
    TVyn6FormelSimple* fRoot;
};

// The fixed prices of one lens, in the order of adding.
class TVyn6FormelSimpleGlasformelEingeschaftenVKListe : public TkvXmlBaseObjectList {
public:
    explicit TVyn6FormelSimpleGlasformelEingeschaftenVKListe(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

    QString TagName() const override { return QStringLiteral("FsGlFoEVkList"); }
    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override;
    // Drops the prices whose diameter could not be read.
    void ElementEnd() override;

    // Appends a price without looking for an existing one.
    TVyn6FormelSimpleGlasformelEingeschaftenVK* AddXmlGlaspreislistenGlasformelEingeschaftenVK(
        const Tvyn6Durchmesser& aDurchmesser, int aSph, int aCyl, double aVK = 0);
    TVyn6FormelSimpleGlasformelEingeschaftenVK* GlaspreislistenGlasformelEingeschaftenVKFromIndex(int aIndex) const;
    // The first price of the cell; -1 when none.
    int IndexFromValues(const Tvyn6Durchmesser& aDm, int aSph, int aCyl) const;

private:
    TVyn6FormelSimple* fRoot;
};

// The settings of one lens.
class TVyn6FormelSimpleGlasformelEingeschaften : public TkvXmlBaseObjectItem {
public:
    explicit TVyn6FormelSimpleGlasformelEingeschaften(TVyn6FormelSimple* aRoot);

    QString TagName() const override { return QStringLiteral("FsGlFoE"); }
    void WriteContent(QIODevice& aStream) const override;
    // "FormelId" turns the local formula off.
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    // "FSMulKonst" hands over to the local formula and turns it on;
    // "FsGlFoEVkList" to the fixed prices.
    TkvXmlBaseObject* ChildObjectFromTag(const QString& aElement) override;
    // No code, a new GUID as formula id, the local formula off and cleared
    // (with a new GUID), no fixed prices.
    void Clear() override;

    // ftFixpreis when the cell has a fixed price. Setting ftFixpreis adds a
    // price of 0 when there is none; ftFormel removes the cell's price.
    TVyn6FormelSimpleFormelType GetFormelTyp(const Tvyn6Durchmesser& aDm, int aSph, int aCyl) const;
    void SetFormelTyp(const Tvyn6Durchmesser& aDm, int aSph, int aCyl, TVyn6FormelSimpleFormelType aValue);
    // The cell's fixed price, 0 when none; setting adds the price when missing.
    double GetVK(const Tvyn6Durchmesser& aDm, int aSph, int aCyl) const;
    void SetVK(const Tvyn6Durchmesser& aDm, int aSph, int aCyl, double aValue);
    // The display name of the lens formula with FormelId; empty when none.
    QString FormelName() const;
    // The data model's lens with the code; nullptr when none.
    LensPricingView* Glas() const;

    // True without fixed prices and for a lens the data model does not have
    // (its prices are kept for a document that has it); else whether every
    // price lies on a pair of groups the lens flags.
    bool AllFixpreiseWithValidSphCyl() const;
    // True without fixed prices or when every one equals the first.
    bool AllFixpreiseWithSamePrice() const;
    // A lens whose groups changed keeps a uniform fixed price: when at least
    // two prices exist, not all lie on flagged groups and all are equal, they
    // are replaced by that price on every flagged sph group x cyl group x
    // diameter of the lens.
    void OptimizeFixPreise();

    const QString& EdvCode() const { return FEdvCode; }
    void SetEdvCode(const QString& aValue) { FEdvCode = aValue; }
    const QString& FormelId() const { return FFormelId; }
    void SetFormelId(const QString& aValue) { FFormelId = aValue; }
    bool LokaleFormelAktiv() const { return FLokaleFormelAktiv; }
    void SetLokaleFormelAktiv(bool aValue) { FLokaleFormelAktiv = aValue; }
    TVyn6FormelSimpleMulKonst* LokaleFormel() const { return FLokaleFormel.get(); }
    TVyn6FormelSimpleGlasformelEingeschaftenVKListe* VKListe() const { return FVKListe.get(); }

private:
    TVyn6FormelSimple* fRoot;
    QString FEdvCode;
    QString FFormelId;
    bool FLokaleFormelAktiv = false;
    std::unique_ptr<TVyn6FormelSimpleMulKonst> FLokaleFormel;
    std::unique_ptr<TVyn6FormelSimpleGlasformelEingeschaftenVKListe> FVKListe;
};

class TVyn6FormelSimpleGlasformelEingeschaftenliste : public TkvXmlBaseObjectList {
public:
    explicit TVyn6FormelSimpleGlasformelEingeschaftenliste(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

    QString TagName() const override { return QStringLiteral("FsGlFoEList"); }
    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override;

    // The entry of the code, or a new one with the standard lens formula.
    TVyn6FormelSimpleGlasformelEingeschaften* AddXmlGlaspreislistenGlasformelEingeschaften(const QString& aEdvCode);
    // The first entry of the code (without regard to case); nullptr when none.
    TVyn6FormelSimpleGlasformelEingeschaften* GlasformelEingeschaftenFromEdvCode(const QString& aEdvCode) const;
    TVyn6FormelSimpleGlasformelEingeschaften* GlasformelEingeschaftenFromIndex(int aIndex) const;
    // The entry's formula id; the standard lens formula without entry.
    QString GlasformelIdFromEdvCode(const QString& aEdvCode) const;
    QString GlasformelNameFromEdvCode(const QString& aEdvCode) const;
    // The entry's values; ftFormel and 0 without entry. The setters create
    // the entry.
    TVyn6FormelSimpleFormelType GetFormelTyp(const QString& aEdvCode, const Tvyn6Durchmesser& aDm, int aSph,
                                             int aCyl) const;
    void SetFormelTyp(const QString& aEdvCode, const Tvyn6Durchmesser& aDm, int aSph, int aCyl,
                      TVyn6FormelSimpleFormelType aValue);
    double GetVK(const QString& aEdvCode, const Tvyn6Durchmesser& aDm, int aSph, int aCyl) const;
    void SetVK(const QString& aEdvCode, const Tvyn6Durchmesser& aDm, int aSph, int aCyl, double aValue);

    // The entry (created when missing) takes the formula; an active local
    // formula stays active.
    void GlasEinerFormelZuweisen(const QString& aGlasEdv, const QString& aFormelId);
    void GlaeserEinerFormelZuweisen(const TStringList& aGlasEdv, const QString& aFormelId);
    // Every lens of the data model; raises without data model.
    void AlleGaeserEinerFormelZuweisen(const QString& aFormelId);
    // Clears the strings; the codes of the entries with an active local formula.
    void GlasEdvCodesLokaleFormelAktivToStrings(TStringList& aStrings) const;
    // The codes of the data model's lenses (matching the search text) that
    // the formula prices, sorted.
    void FillGlasEdvCodesFromFormelId(TStringList& aSlEdvCodes, const QString& aFormelId,
                                      const QString& aSuchbegriff) const;
    // The names of those lenses in the lens list's order.
    void FillGlasNamenFromFormelId(TStringList& aSlGlasnamen, const QString& aFormelId) const;
    // From the last entry to the first: an entry whose code a later one has
    // is removed.
    void checkDoppelEintraege();
    void OptimizeFixPreise();

    TVyn6FormelSimple* RootVyn6FormelSimple() const { return fRoot; }

private:
    TVyn6FormelSimple* fRoot;
};

// The settings of one coating price key.
class TVyn6FormelSimpleZuschlagsformelEingeschaften : public TkvXmlBaseObjectItem {
public:
    TVyn6FormelSimpleZuschlagsformelEingeschaften(TVyn6FormelSimple* aRoot, TkvXmlBaseObjectList* aParentList);

    QString TagName() const override { return QStringLiteral("FsZuFoE"); }
    void WriteContent(QIODevice& aStream) const override;
    void SetElementValue(const QString& aElement, const QString& aValue) override;
    // A cleared key, ftFormel, a new GUID as formula id, no price.
    void Clear() override;

    // The stored id; for the key of a special price the formula of the
    // coating's plain key, so special prices follow the coating's formula.
    QString FormelId() const;
    void SetFormelId(const QString& aValue) { FFormelId = aValue; }
    const QString& StoredFormelId() const { return FFormelId; }

    Tvyn6DataBeschichtungspreisKombinationenRecord BeschichtungspreisKombination;
    TVyn6FormelSimpleFormelType FormelTyp = ftFormel;
    double VK = 0;
    TkvXmlBaseObjectList* ParentList() const { return fParentList; }

private:
    TVyn6FormelSimple* fRoot;
    TkvXmlBaseObjectList* fParentList;
    QString FFormelId;
};

class TVyn6FormelSimpleZuschlagsformelEingeschaftenliste : public TkvXmlBaseObjectList {
public:
    explicit TVyn6FormelSimpleZuschlagsformelEingeschaftenliste(TVyn6FormelSimple* aRoot) : fRoot(aRoot) {}

    QString TagName() const override { return QStringLiteral("FsZuFoEList"); }
    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override;

    // The model's data model; raises without model.
    Tvyn6Dataobject* Vyn6Dataobject() const;
    // The entry of an equal key, or a new one with a copy of the key.
    TVyn6FormelSimpleZuschlagsformelEingeschaften* AddXmlGlaspreislistenZuschlagsformelEingeschaften(
        const Tvyn6DataBeschichtungspreisKombinationenRecord& aDataRecord);
    TVyn6FormelSimpleZuschlagsformelEingeschaften* ZuschlagsformelEingeschaftFromBeschichtungspreisKombinationen(
        const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey) const;
    TVyn6FormelSimpleFormelType FormelTypFromBeschichtungspreisKombinationen(
        const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey) const;
    TVyn6FormelSimpleZuschlagsformelEingeschaften* ZuschlagsformelEingeschaftenFromIndex(int aIndex) const;
    // Clears the list; every entry of the coating code (without regard to case).
    void ZuschlagsformelEingeschaftFromEdvCodeToList(const QString& aEdvCode,
                                                     QList<TVyn6FormelSimpleZuschlagsformelEingeschaften*>& aList) const;
    // The formula of the first entry of the code without special-price lens;
    // the standard coating formula when there is none.
    QString ZuschlagsformelformelIdFromEdvCode(const QString& aEdvCode) const;
    // Every price key of the data model's coatings with these codes takes
    // the formula (entries created when missing).
    void ZuschlaegeEinerFormelZuweisen(const TStringList& aZuschlagEdv, const QString& aFormelId);
    void AllZuschlaegeEinerFormelZuweisen(const QString& aFormelId);
    // The keys the formula prices (see the model's documentation of the
    // formula tool): replaces the content of aKombinationen.
    void FillBeschichtungspreiskombinationen(const QString& aFormelId,
                                             Tvyn6DataBeschichtungspreisKombinationen& aKombinationen,
                                             const QString& aSuchbegriff, bool aNurFixpreise) const;
    // Distinct codes (sorted), designations (sorted) and coatings of those
    // keys. The material set does not filter.
    void FillBeschichtungsEdvCodes(TStringList& aSlEdvCodes, const QString& aFormelId, const QString& aSuchbegriff,
                                   const Tvyn6MaterialSet& aMaterialSet) const;
    void FillBeschichtungsNamen(TStringList& aSlNamen, const QString& aFormelId, const QString& aSuchbegriff,
                                const Tvyn6MaterialSet& aMaterialSet) const;
    void FillBeschichtungSimpleList(QList<CoatingPricingView*>& aBeschichtungList, const QString& aFormelId,
                                    const QString& aSuchbegriff, const Tvyn6MaterialSet& aMaterialSet) const;
    // From the last entry to the first: an entry whose key text a later one
    // has is removed.
    void checkDoppelEintraege();

    TVyn6FormelSimple* RootVyn6FormelSimple() const { return fRoot; }

private:
    TVyn6FormelSimple* fRoot;
};
