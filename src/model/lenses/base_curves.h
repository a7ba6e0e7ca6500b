#pragma once
// Base curves ("BAKU", one list "BAKUL" per lens): the base curves in which
// a lens is made, each valid for a list of power ranges. The RM2 import
// values of a base curve are read from XML only and turned into a power
// range once by ReorgBasiskurve.

#include "catalogue_types/diameter.h"
#include "model/core/vynx_object.h"
#include "model/lenses/power_ranges.h"

#include <QList>
#include <memory>

class LensRecordView;
class TStringList;
class Tvyn6DataGlasBasiskurvenListe;

class Tvyn6DataGlasBasiskurve : public TCustomVynxObject {
public:
    Tvyn6DataGlasBasiskurve(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("BAKU"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    double Basiskurve() const { return fBasiskurve; }
    void SetBasiskurve(double aValue) { fBasiskurve = aValue; }
    // Made on first use: a base curve of RM2 data gets its range only when
    // ReorgBasiskurve runs.
    TvynXDataPowerRangeListe* PowerRanges() const;

    // 2 decimals (the unit flag changes nothing).
    QString BasiskurveStr(bool MitEinheit) const;
    // The power ranges can serve as RM2 ranges for base curves and hold the
    // refraction by the RM2 test.
    bool BasiskurveImWirkungsbereich(const Tvyn6Durchmesser& aDurchmesser, double aSph, double aCyl) const;
    // The TJ9 test with addition and prism.
    bool BasiskurveImWirkungsbereich(const Tvyn6Durchmesser& aDurchmesser, double aSph, double aCyl,
                                     double aAdd, double aprisma) const;
    // Once, when RM2 import values were read: one power range made of them.
    void ReorgBasiskurve();
    bool Rm2ImportVarVerwendet() const { return fRare && fRare->HasImport; }
    // The values of an RM2 base-curve line; ReorgBasiskurve makes the power
    // range of them.
    void SetRm2Import(const Tvyn6Durchmesser& aDM, double aSphVon, double aSphBis, double aCylVon,
                      double aCylBis, int aCylWirkVon, int aCylWirkBis, const Tvyn6Durchmesser& aKleinsterDM,
                      int aAbstufungZumKleinstenDM);

    const LensRecordView* ParentGlas() const;
    Tvyn6DataGlasBasiskurvenListe* ParentBasiskurvenListe() const;

    // Not stored; false until set.
    bool markiert() const { return fRare && fRare->markiert; }
    void SetMarkiert(bool aValue);

private:
    // What few base curves hold, made when first needed: the RM2 import
    // values until ReorgBasiskurve has used them, and the mark.
    struct Rm2Import {
        double sphVon = 0;
        double sphBis = 0;
        double CylVon = 0;
        double CylBis = 0;
        Tvyn6Durchmesser DM;
        Tvyn6Durchmesser KleinsterDM;
        int CylWirkVon = 0;
        int CylWirkBis = 0;
        int AbstufungZumKleinstenDM = 0;
    };
    struct Rare {
        // Set while import values wait for ReorgBasiskurve.
        bool HasImport = false;
        bool markiert = false;
        Rm2Import Import;
    };
    // The import values (made, cleared, when not waiting yet).
    Rm2Import& ImportForWrite();
    // Frees the block when it holds nothing any more.
    void ReleaseEmptyRare();

    double fBasiskurve = 0;
    mutable std::unique_ptr<TvynXDataPowerRangeListe> fPowerRanges;
    std::unique_ptr<Rare> fRare;
};

class Tvyn6DataGlasBasiskurvenListe : public TVynxObjectListOf<Tvyn6DataGlasBasiskurve> {
public:
    Tvyn6DataGlasBasiskurvenListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("BAKUL"); }
    QString ItemTagName() const override { return QStringLiteral("BAKU"); }

    Tvyn6DataGlasBasiskurve* AddBasiskurve() { return static_cast<Tvyn6DataGlasBasiskurve*>(AddItem()); }
    Tvyn6DataGlasBasiskurve* BasiskurveObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int BasiskurveIndexByObject(const Tvyn6DataGlasBasiskurve* aObject) const { return IndexOf(aObject); }
    const LensRecordView* ParentGlas() const;
    bool BasiskurvenVorhanden() const { return Count() > 0; }
    // An empty list serves base curve 0; otherwise some base curve of that
    // value holds the refraction.
    bool BasiskurveImWirkungsbereich(double aBasiskurve, const Tvyn6Durchmesser& aDurchmesser, double aSph,
                                     double aCyl) const;
    // The base curves (2 decimals) that hold the refraction.
    void BasiskurvenToStrings(TStringList& aStrings, const Tvyn6Durchmesser& aDurchmesser, double aSph,
                              double aCyl, bool aAddEmptyRow, bool aSorted) const;
    // ReorgBasiskurve of every base curve, then the merge: of several base
    // curves with one value the last in list order remains and carries the
    // power ranges of all of them.
    void ReorgBasiskurven();
};

// A non-owning list of base curves.
class Tvyn6DataGlasBasiskurveSimpleList : public QList<Tvyn6DataGlasBasiskurve*> {
public:
    // The first base curve whose value equals (within max(1e-12, 1e-12 x
    // the smaller magnitude)).
    Tvyn6DataGlasBasiskurve* BasiskurveObjectByBasisKurve(double aBasiskurve) const;
};
