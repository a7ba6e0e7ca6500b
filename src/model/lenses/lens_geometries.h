#pragma once
// RM2 lens geometries ("GG", one list "GGL" per lens): the fitting geometry
// of multifocal lenses per diameter: near-segment shape and size, distances
// of the far and near reference points, progression, viewing direction.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "model/core/vynx_object.h"

#include <array>
#include <memory>

class LensRecordView;
class TStringList;
class Tvyn6DataGlasGeometrieListe;

class Tvyn6DataGlasGeometrie : public TCustomVynxObject {
public:
    Tvyn6DataGlasGeometrie(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("GG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // All values 0, the viewing direction brHauptblickrichtung.
    void ClearData(bool InitData) override;
    // After the base lines: the diameter when no effect range of the lens
    // has it as its main diameter.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    // The lens that owns the geometry list, nullptr when none.
    const LensRecordView* ParentGlas() const;
    Tvyn6DataGlasGeometrieListe* ParentGlasgeometrieListe() const;

    // True unless the geometry is for its given diameter only; then whether
    // an effect range of the lens has it as its main diameter (raising with
    // aRaiseOnError when not). Without a parent lens EkvArgumentNilException.
    bool CheckDurchmesserExistsInLensRange(bool aRaiseOnError) const;

    // Display texts: lengths with 2 decimals ("mm" appended with
    // aMitEinheit), given only for the focal kinds of their row (empty
    // without a parent lens).
    QString BreiteNahteilStr(bool aMitEinheit) const;
    QString HoeheNahteilStr(bool aMitEinheit) const;
    QString HoeheZwischenteilStr(bool aMitEinheit) const;
    QString HoriAbstTrennkanteStr(bool aMitEinheit) const;
    QString VertAbstTrennkanteStr(bool aMitEinheit) const;
    QString VertAbstMittelpunktNahteilStr(bool aMitEinheit) const;
    QString ObererRadiusNahteilStr(bool aMitEinheit) const;
    QString UntererRadiusNahteilStr(bool aMitEinheit) const;
    QString NahteiltypStr() const;
    QString MinHoriAbstNahbezugspunktStr(bool aMitEinheit) const;
    QString MaxHoriAbstNahbezugspunktStr(bool aMitEinheit) const;
    QString MinVertAbstNahbezugspunktStr(bool aMitEinheit) const;
    QString MaxVertAbstNahbezugspunktStr(bool aMitEinheit) const;
    QString VertAbstZentrierKreuzFerneStr(bool aMitEinheit) const;
    QString MinVertAbstZentrierKreuzFerneStr(bool aMitEinheit) const;
    QString MinHoriAbstFernbezugspunktStr(bool aMitEinheit) const;
    QString BlickrichtungStr() const;
    QString HoriAbstFernbezugspunktStr(bool aMitEinheit) const;
    QString VertAbstFernbezugspunktStr(bool aMitEinheit) const;
    // Empty when the diameter has no dm1.
    QString DmVerikaleHalbachseStr(bool aMitEinheit) const;
    QString DmHorizontaleHalbachseStr(bool aMitEinheit) const;
    QString DMStr() const;
    QString WirkungSHvonStr() const;
    QString WirkungSHBisStr() const;
    QString WirkungSHvonbisStr() const;
    QString KleinsteDezentrationStr() const;

    // The values of the near segment (bifocal and trifocal lenses), the
    // horizontal distances of the far reference point and the smallest
    // decentration: few geometries have any of them, so they are kept in a
    // block made when one is first set to a value other than 0.
    double VertAbstTrennkante() const { return RareValue(rvVertAbstTrennkante); }
    void SetVertAbstTrennkante(double aValue) { SetRareValue(rvVertAbstTrennkante, aValue); }
    double HoriAbstTrennkante() const { return RareValue(rvHoriAbstTrennkante); }
    void SetHoriAbstTrennkante(double aValue) { SetRareValue(rvHoriAbstTrennkante, aValue); }
    double VertAbstMittelpunktNahteil() const { return RareValue(rvVertAbstMittelpunktNahteil); }
    void SetVertAbstMittelpunktNahteil(double aValue) { SetRareValue(rvVertAbstMittelpunktNahteil, aValue); }
    double UntererRadiusNahteil() const { return RareValue(rvUntererRadiusNahteil); }
    void SetUntererRadiusNahteil(double aValue) { SetRareValue(rvUntererRadiusNahteil, aValue); }
    double ObererRadiusNahteil() const { return RareValue(rvObererRadiusNahteil); }
    void SetObererRadiusNahteil(double aValue) { SetRareValue(rvObererRadiusNahteil, aValue); }
    double BreiteNahteil() const { return RareValue(rvBreiteNahteil); }
    void SetBreiteNahteil(double aValue) { SetRareValue(rvBreiteNahteil, aValue); }
    double HoeheNahteil() const { return RareValue(rvHoeheNahteil); }
    void SetHoeheNahteil(double aValue) { SetRareValue(rvHoeheNahteil, aValue); }
    double HoeheZwischenteil() const { return RareValue(rvHoeheZwischenteil); }
    void SetHoeheZwischenteil(double aValue) { SetRareValue(rvHoeheZwischenteil, aValue); }
    double HoriAbstFernbezugspunkt() const { return RareValue(rvHoriAbstFernbezugspunkt); }
    void SetHoriAbstFernbezugspunkt(double aValue) { SetRareValue(rvHoriAbstFernbezugspunkt, aValue); }
    double MinHoriAbstFernbezugspunkt() const { return RareValue(rvMinHoriAbstFernbezugspunkt); }
    void SetMinHoriAbstFernbezugspunkt(double aValue) { SetRareValue(rvMinHoriAbstFernbezugspunkt, aValue); }
    int KleinsteDezentration() const { return fRare ? fRare->KleinsteDezentration : 0; }
    void SetKleinsteDezentration(int aValue);

    // (Ordered by size, so that a geometry has no padding inside.)
    double WirkungSHvon = 0;
    double WirkungSHBis = 0;
    double MaxVertAbstNahbezugspunkt = 0;
    double VertAbstFernbezugspunkt = 0;
    double VertAbstZentrierKreuzFerne = 0;
    double MinVertAbstNahbezugspunkt = 0;
    double MinHoriAbstNahbezugspunkt = 0;
    double DmVerikaleHalbachse = 0;
    double DmHorizontaleHalbachse = 0;
    double MaxHoriAbstNahbezugspunkt = 0;
    double MinVertAbstZentrierKreuzFerne = 0;

private:
    enum RareIndex {
        rvVertAbstTrennkante,
        rvHoriAbstTrennkante,
        rvVertAbstMittelpunktNahteil,
        rvUntererRadiusNahteil,
        rvObererRadiusNahteil,
        rvBreiteNahteil,
        rvHoeheNahteil,
        rvHoeheZwischenteil,
        rvHoriAbstFernbezugspunkt,
        rvMinHoriAbstFernbezugspunkt,
        rvCount
    };
    struct Rare {
        std::array<double, rvCount> Values{};
        int KleinsteDezentration = 0;
    };
    double RareValue(RareIndex aIndex) const { return fRare ? fRare->Values[aIndex] : 0; }
    void SetRareValue(RareIndex aIndex, double aValue);
    // The block, made when missing.
    Rare& RareForWrite();

    std::unique_ptr<Rare> fRare;

public:
    Tvyn6Durchmesser DM;
    TvynXNahteiltyp Nahteiltyp = ntCurved;
    Tvyn6GeoDurchmesser DurchmesserEigenschaft = gdAngegebenerDurchmesser;
    Tvyn6Blickrichtung Blickrichtung = brHauptblickrichtung;
    bool WirkungKomplett = false;

private:
    // The text of a length when the lens's focal kind is one of aKinds.
    QString LengthFor(const Tvyn6EinmehrstaerkenSet& aKinds, double aValue, bool aMitEinheit) const;
    bool ShownFor(const Tvyn6EinmehrstaerkenSet& aKinds) const;
};

class Tvyn6DataGlasGeometrieListe : public TVynxObjectListOf<Tvyn6DataGlasGeometrie> {
public:
    Tvyn6DataGlasGeometrieListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("GGL"); }
    QString ItemTagName() const override { return QStringLiteral("GG"); }

    Tvyn6DataGlasGeometrie* AddGlasGeometrie() { return static_cast<Tvyn6DataGlasGeometrie*>(AddItem()); }
    Tvyn6DataGlasGeometrie* GlasGeometrieObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int GlasGeometrieIndexByObject(const Tvyn6DataGlasGeometrie* aObject) const { return IndexOf(aObject); }
    // The LAST geometry with the same dm1 and dm2 (and, unless
    // elliptischegal, the same elliptic flag).
    Tvyn6DataGlasGeometrie* GlasGeometrieObjectByDurchmesser(const Tvyn6Durchmesser& aDM,
                                                             bool elliptischegal) const;
    // The selectable progression lengths of the geometries for aDM (or
    // without diameter), sorted without duplicates.
    void ProgressionslaengeToStrings(TStringList& aStrings, const Tvyn6Durchmesser& aDM,
                                     bool aZehntelMMSchritte) const;
};
