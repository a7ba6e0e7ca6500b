#pragma once
// The colours of a tint coating ("DFA" in the list "DFL"): codes and
// designations, absorption at the top and bottom of the lens, three display
// colours (top, middle, bottom for gradients), filter and UV values. Colour
// code 1 is what combination rules and order lines refer to.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/designation_sets.h"
#include "model/core/vynx_object.h"

class TStringList;
class Tvyn6DataBeschichtung;
class Tvyn6DataFarbListe;

class Tvyn6DataFarbe : public TCustomVynxObject {
public:
    Tvyn6DataFarbe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId = true);

    QString xmlTagName() const override { return QStringLiteral("DFA"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Every field but the in-house code.
    void ClearData(bool InitData) override;

    // Numbers 1..10; others read empty and are ignored on writing.
    QString GetEDVCode(int Index) const;
    // Number 1: with a root, a non-empty old code and a new code that differs
    // without regard to case, the old code is first replaced in the rules.
    void SetEdvCode(int Index, const QString& Value);
    QString GetBezeichnung(int Index) const;
    void SetBezeichnung(int Index, const QString& Value);
    QString EdvCode123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const;
    QString Bezeichnung123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const;
    Tvyn6DataBeschichtung* ParentBeschichtung() const;

    // Red, green, blue of a packed colour (red in the low byte), joined.
    static QString RGBStr(quint32 aColor, const QString& aSeparator);
    QString RGBObenStr(const QString& aSeparator) const { return RGBStr(RGBOben, aSeparator); }
    // Only for a coating whose tint is a gradient; else empty.
    QString RGBUntenStr(const QString& aSeparator) const;
    QString FilterkategorieStr() const;
    QString StvEinschraenkungStr() const;
    QString UVAStr(bool MitEinheit) const;
    QString UVBStr(bool MitEinheit) const;
    QString UVKanteStr(bool MitEinheit) const;
    QString AbsorptionObenStr(bool MitEinheit) const;
    QString AbsorptionUntenStr(bool MitEinheit) const;
    QString AbsorptionUntenObenStr(bool MitEinheit) const;
    // Top, and " / " + bottom only when the bottom is not 0.
    QString AbsorptionObenUntenStr(bool MitEinheit) const;
    TvynxDataAccessOption asDataAccessOption() const;

    int AbsorptionUnten = 0;
    int AbsorptionOben = 0;
    quint32 RGBUnten = 0;
    quint32 RGBOben = 0;
    quint32 RGBMitte = 0;
    int Filterkategorie = 0;
    double UVKante = 0;
    double UVA = 0;
    double UVB = 0;
    Tvyn6Strasseneinschraenkung StvEinschraenkung = stvokeineAngabe;
    QString EDVCodeHaus;

private:
    TBezeichnungData fBezeichnung;
    TBezeichnungData fEDVCode;
};

class Tvyn6DataFarbListe : public TVynxObjectListOf<Tvyn6DataFarbe> {
public:
    Tvyn6DataFarbListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DFL"); }
    QString ItemTagName() const override { return QStringLiteral("DFA"); }

    Tvyn6DataFarbe* AddFarbe() { return static_cast<Tvyn6DataFarbe*>(AddItem()); }
    // Adds a copy of each source colour whose code 1 and designation 1 the
    // list does not hold yet; false when one was skipped.
    bool AddFarbenFromFarbliste(const Tvyn6DataFarbListe& sourceFarbliste);
    bool FarbeintraegeVorhanden() const { return Count() > 0; }
    Tvyn6DataFarbe* FarbObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    void FarbObjectToList(QList<Tvyn6DataFarbe*>& aList) const;
    // The LAST colour with that code of the number (without regard to case).
    Tvyn6DataFarbe* FarbObjectByEdvCode(const QString& aEdvCode, int aBezeichnungsNr) const;
    // The first colour with that designation of the number.
    Tvyn6DataFarbe* FarbObjectByName(const QString& aBezeichnung, int aBezeichnungsNr) const;
    QString FarbEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr) const;
    QString FarbnameByEdvCode(const QString& aEdvCode) const;
    void AlleFarbnamenToStrings(TStringList& aStrings, bool clearStrings) const;
    void AlleFarbEdvCodesToStrings(TStringList& aStrings, bool clearStrings) const;
    // All designations 1, sorted without duplicates, joined.
    QString AlleFarbnamenAsString(const QString& aSeparator) const;
};
