#pragma once
// A small price-list model for tests.
//
//   Tvyn6Dataobject root;
//   ModelBuilder build(root);
//   build.FillEveryList();                 // every list and member filled
//   auto* a = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
//
// The builder only uses the model's own operations. It grows with the model:
// lenses, coatings, prices and formulas get their own Add... functions and a
// part in FillEveryList when their classes exist. Until then the members that
// other parts of the model define are placeholders, which the builder fills
// with a small XML fragment each.
//
// Lenses: AddLens and AddEffectRange make lenses of the root's lens list;
// AddLensWithEveryField sets every field and child of a lens (the XML round
// trip); BuildLensModel makes a model of n lenses for the benchmarks.
//
// TestLensList and TestCoatingList stand in for the lens and coating lists
// behind the root's services (codes and names only), so that deliverability
// and designation code can be driven without the lens model.
// TestCatalogueGroups holds material properties, focal and lens groups;
// TestCombinationRules records what the lens model asks of the rules.

#include "model/core/data_object.h"
#include "catalogue_types/price_field_types.h"
#include "model/core/model_services.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class OpaqueXmlElement;
class Tvyn6DataAdresse;
class Tvyn6DataGlas;
class Tvyn6DataGlasWirkung;
class Tvyn6DataExportgruppe;
class Tvyn6DataLieferbereichsbezeichnung;
class Tvyn6DataPreisbezeichnung;
class Tvyn6DataProduktgruppe;
class Tvyn6DataProtokoll;

class ModelBuilder {
public:
    explicit ModelBuilder(Tvyn6Dataobject& aRoot);

    Tvyn6Dataobject& Root() { return fRoot; }

    // The program version the builder writes (saving needs one).
    static QString ProgramVersion() { return QStringLiteral("6.0.0"); }
    // The date of the change-log entries the builder makes.
    static TDateTime FixedDate();

    Tvyn6DataAdresse* AddAddress(const QString& aCode, const QString& aSubCode, const QString& aLand,
                                 const QString& aName, const QString& aSubName = QString());
    Tvyn6DataPreisbezeichnung* AddDesignation(const QString& aName, Tvyn6PreisFeldTyp aTyp);
    Tvyn6DataExportgruppe* AddExportGroup(const QString& aName);
    Tvyn6DataProduktgruppe* AddProductGroup(const QString& aName);
    Tvyn6DataLieferbereichsbezeichnung* AddDeliveryRange(const QString& aName);
    Tvyn6DataProtokoll* AddChangeLogEntry(qint64 aItemObjectId, const QString& aText);
    // Sets the inner XML of a placeholder member.
    void SetPlaceholder(OpaqueXmlElement* aMember, const QString& aInnerXml);

    // A lens of the root's lens list with code 1 and long designation 1.
    Tvyn6DataGlas* AddLens(const QString& aCode, const QString& aName);
    // An effect range of the lens: diameter text ("70", "65/70E"), sphere
    // window, cylinder window as magnitudes, addition window.
    Tvyn6DataGlasWirkung* AddEffectRange(Tvyn6DataGlas* aLens, const QString& aDiameter, double aSphVon,
                                         double aSphBis, double aCylVon = 0, double aCylBis = 4,
                                         double aAddVon = 0, double aAddBis = 0);
    // A lens with every field and child set (codes, designations, features,
    // notes, effect ranges, geometry, base curve, info, lens groups and the
    // children kept as read).
    Tvyn6DataGlas* AddLensWithEveryField(const QString& aCode, const QString& aName);
    // aCount lenses ("L00001" ... with names "Lens 00001 a" ...), each with
    // 2 to 4 diameters of effect ranges, made in one bulk add; three
    // addresses, the second excluding every seventh lens and the third
    // taking its lenses from an export group that excludes every fifth.
    ModelBuilder& BuildLensModel(int aCount);
    static QString LensCode(int aNumber);
    static QString LensName(int aNumber);

    // Fills every list and member of the root: presets, product and export
    // groups, two addresses (one taking its lenses from export groups),
    // designations with the standard ones, delivery ranges, the change log,
    // notes, XFDF names and each placeholder member.
    ModelBuilder& FillEveryList();

private:
    Tvyn6Dataobject& fRoot;
};

// The lens list behind the services: code 1 and long designation 1 of each
// lens, in list order. Records the designations whose rows were deleted.
class TestLensList : public LensListServices {
public:
    QList<QPair<QString, QString>> Lenses;  // code, name
    QList<int> DeletedDesignations;

    void AlleGlasEdvCodesToStrings(TStringList& aStrings) const override;
    void GlasnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aGlasnamen,
                               TBezeichnungLangKurz aLangKurz, bool aSorted) const override;
    void GlasEdvCodesFromGlasnamen(const TStringList& aGlasnamen, TStringList& aEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override { DeletedDesignations.append(aPreisbezeichnungsId); }
};

// The coating list behind the services: code 1, name and type of each coating.
class TestCoatingList : public CoatingListServices {
public:
    struct Coating {
        QString Code;
        QString Name;
        Tvyn6BeschichtungsTyp Typ = btEt;
    };
    QList<Coating> Coatings;
    QList<int> DeletedDesignations;

    void AlleBeschichtungsEdvCodesToStrings(TStringList& aStrings, bool MitLeerstring,
                                            TvynxKatalogFormatVerwendungEnum aKatalogFormat,
                                            const Tvyn6MaterialSet& aMaterial,
                                            const Tvyn6BeschichtungsTypSet& aBeschichtungsTyp,
                                            TDateTime aLieferdatum, const QString& aSuchbegriff) const override;
    void BeschichtungsnamenFromEdvCodes(const TStringList& aEdvCodes, TStringList& aBeschichtungsnamen,
                                        bool aFarbNamenVerwenden) const override;
    void BeschichtungsEdvCodesFromNamen(const TStringList& aBeschichtungsnamen,
                                        TStringList& aEdvCodes) const override;
    void DeletePreisBezeichnung(int aPreisbezeichnungsId) override { DeletedDesignations.append(aPreisbezeichnungsId); }
};

// The catalogue groups behind the services.
class TestCatalogueGroups : public CatalogueGroupServices {
public:
    QList<MaterialPropertyRecord> Properties;
    QList<FocalGroupRecord> Groups;
    QList<LensGroupRecord> LensGroupList;
    // Properties made by MaterialPropertyIdByData with aCreate.
    int NextCreatedId = 900;

    QList<MaterialPropertyRecord> MaterialProperties() const override { return Properties; }
    QList<FocalGroupRecord> FocalGroups() const override { return Groups; }
    QList<LensGroupRecord> LensGroups() const override { return LensGroupList; }
    int MaterialPropertyIdByData(Tvyn6Material aMaterial, double aDichte, double aAbbe, double aBrechungsindex,
                                 bool aCreate) override;

    MaterialPropertyRecord& AddProperty(int aId, const QString& aName, Tvyn6Material aMaterial,
                                        double aIndex, double aWeight = 1.2, double aAbbe = 40);
    FocalGroupRecord& AddFocalGroup(int aId, const QString& aName, Tvyn6Einmehrstaerken aType);
    LensGroupRecord& AddLensGroup(int aId, const QString& aName);
};

// Records the calls of the lens model to the combination rules.
class TestCombinationRules : public CombinationRuleServices {
public:
    QStringList Calls;  // "rename A>B", "delete A", "copy A>B"

    void ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv) override
    {
        Calls.append(QStringLiteral("rename ") + aAltEdv + QStringLiteral(">") + aNeuEdv);
    }
    void DelKombiGlas(const QString& aGlasEdv) override { Calls.append(QStringLiteral("delete ") + aGlasEdv); }
    void GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv) override
    {
        Calls.append(QStringLiteral("copy ") + aQuellGlasEdv + QStringLiteral(">") + aZielGlasEdv);
    }
};

TestCatalogueGroups& InstallTestCatalogueGroups(Tvyn6Dataobject& aRoot);
TestCombinationRules& InstallTestCombinationRules(Tvyn6Dataobject& aRoot);

// Installs a TestLensList / TestCoatingList in the root and returns it.
TestLensList& InstallTestLensList(Tvyn6Dataobject& aRoot);
TestCoatingList& InstallTestCoatingList(Tvyn6Dataobject& aRoot);
