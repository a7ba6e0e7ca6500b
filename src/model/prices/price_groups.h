#pragma once
// The price-group grid of a lens ("PG"): which whole-dioptre sphere and
// cylinder groups its prices are tabulated by. A group n stands for the
// absolute values from the next lower flagged group + 0.25 up to n; with
// sphere groups 2, 4 and 6 flagged, group 4 covers |sphere| 2.25 to 4.00.
//
// Both axes hold 51 flags (0..50). Counting, listing and the XML form of the
// cylinder use only groups 0..10; the refraction mapping and the neighbour
// searches scan all 51.

#include "model/core/vynx_object.h"

#include <QList>

class TStringList;
class Tvyn6DataGlas;

class Tvyn6DataPreisgruppen : public TCustomVynxObject {
public:
    static constexpr int kMaxGruppe = 50;
    static constexpr int kMaxCylListGruppe = 10;

    Tvyn6DataPreisgruppen(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("PG"); }
    // "S<n>" per flagged sphere group, "C<n>" per flagged cylinder group
    // 0..10, each with "1".
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // All flags cleared.
    void ClearData(bool InitData) override;

    // An index outside 0..50 reads false and is ignored on writing.
    bool GetSph(int aIndex) const;
    void SetSph(int aIndex, bool aValue);
    bool GetCyl(int aIndex) const;
    void SetCyl(int aIndex, bool aValue);

    // Flagged groups (sphere 0..50, cylinder 0..10).
    int SphMenge() const;
    int CylMenge() const;
    // The aIndex-th flagged group counted from 1; -1 when there are fewer.
    int SphByIndex(int aIndex) const;
    int CylByIndex(int aIndex) const;
    // Clears the list and adds each flagged group (zero-padded to two digits
    // with Zweistellig).
    void SphToStrings(TStringList& aStrings, bool Zweistellig) const;
    void CylToStrings(TStringList& aStrings, bool Zweistellig) const;
    QList<int> SphToIntArray() const;
    QList<int> CylToIntArray() const;
    // The largest flagged group below / the smallest above the given one;
    // -1 when none.
    int NaechstKleinereSph(int aSph) const;
    int NaechstKleinererCyl(int aCyl) const;
    int NaechstGroessereSph(int aSph) const;
    int NaechstGroessererCyl(int aCyl) const;
    // The smallest flagged group (sphere up to 50, cylinder up to 10); 0 when none.
    int FirstAvailableSphGroup() const;
    int FirstAvailableCyGroup() const;
    bool PreisgruppeExists(int aSph, int aCyl) const;
    // Transposes to the price list's cylinder convention (the root's address
    // list), then takes for each axis the smallest flagged group n with
    // n >= |value| - 0.0001 (a NaN value takes the first flagged group). True
    // when both were found; the groups are -1 when not.
    bool PricegroupFromFromRefraValue(double aSph, double aCyl, int& aSphPriceGroup, int& aCylPriceGroup) const;

    Tvyn6DataGlas* ParentGlas() const;

    // The flags of one axis, group n in bit n.
    using Flags = quint64;

private:
    Flags fSphArr = 0;
    Flags fCylArr = 0;
};
