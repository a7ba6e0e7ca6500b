#pragma once
// Differing order-option names: a lens or coating may name an order option
// otherwise than the catalogue does. A differing name ("OODN") carries a long
// and a short text and the products it applies to, as pairs of a product code
// and the designation number under which the code is that product's code
// ("BID"). The list ("OODNLI") belongs to the order-option names of the
// data model.

#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/rm2/order_option_field_types.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <memory>

class TStringList;
class TvynxDataOrderOptionsDifferingNameList;

// "BID": "CO" (the code, written also when empty), "ID" (designation number).
class TvynxDataCodeBezeichnungsId : public TCustomVynxObject {
public:
    TvynxDataCodeBezeichnungsId(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("BID"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Empty code, number 0.
    void ClearData(bool InitData) override;

    const QString& code() const { return fCode; }
    void SetCode(const QString& aValue) { fCode = aValue; }
    int BezeichnungsId() const { return fBezeichnungsId; }
    void SetBezeichnungsId(int aValue) { fBezeichnungsId = aValue; }

private:
    QString fCode;
    int fBezeichnungsId = 0;
};

// A list of code designation pairs whose element name the owner sets.
class TvynxDataCodeBezeichnungsIdList : public TVynxObjectListOf<TvynxDataCodeBezeichnungsId> {
public:
    using TVynxObjectListOf<TvynxDataCodeBezeichnungsId>::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override;
    // Raises "fXmlTagname nicht gesetzt. Parent:" + the owner's class while
    // no name is set.
    QString xmlTagName() const override;
    QString ItemTagName() const override { return QStringLiteral("BID"); }
    void SetXmlTagname(const QString& aValue) { fXmlTagname = aValue; }

    TvynxDataCodeBezeichnungsId* AddCodeBezeichnungsId();
    // A number outside 1..10 or an empty code raises; duplicates are taken.
    TvynxDataCodeBezeichnungsId* AddCodeBezeichnungsId(const QString& aCode, int aBezeichnungsId);
    // The index must lie in the list (else the list's index error).
    TvynxDataCodeBezeichnungsId* ObjectByIndex(int aIndex) const { return Items(aIndex); }

private:
    QString fXmlTagname;
};

// "OODN": "ID", "OO" (RM2 code of the option), "BK" (short text), "BL" (long
// text), then the lenses ("CBG") and the coatings ("CBZ") it applies to.
class TvynxDataOrderOptionsDifferingName : public CatalogueIdMixin<TCustomVynxObject> {
public:
    TvynxDataOrderOptionsDifferingName(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                       bool CreateObjectId);
    ~TvynxDataOrderOptionsDifferingName() override;

    QString xmlTagName() const override { return QStringLiteral("OODN"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // "ID" is stored as it stands (the list makes ids valid after reading).
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Id 0, ooftNichtgefuellt, both texts empty; the code lists stay.
    void ClearData(bool InitData) override;

    TvynxOrderOptionsFeldTypEnum OrderOptionsFeldTyp() const { return fOrderOptionsFeldTyp; }
    void SetOrderOptionsFeldTyp(TvynxOrderOptionsFeldTypEnum aValue) { fOrderOptionsFeldTyp = aValue; }
    QString GetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz) const;
    void SetHerstellerbezeichnung(TBezeichnungLangKurz aLangKurz, const QString& aValue);
    const TBezeichnungDataLangKurzSimple& Herstellerbezeichnung() const { return fHerstellerbezeichnung; }
    void SetHerstellerbezeichnung(const TBezeichnungDataLangKurzSimple& aValue) { fHerstellerbezeichnung = aValue; }
    TvynxDataCodeBezeichnungsIdList* GlasZuordnung() const { return fGlasZuordnung.get(); }
    TvynxDataCodeBezeichnungsIdList* ZuschlagsZuordnung() const { return fZuschlagsZuordnung.get(); }
    TvynxDataOrderOptionsDifferingNameList* ParentOrderOptionsDifferingNameList() const;

private:
    TvynxOrderOptionsFeldTypEnum fOrderOptionsFeldTyp = ooftNichtgefuellt;
    TBezeichnungDataLangKurzSimple fHerstellerbezeichnung;
    std::unique_ptr<TvynxDataCodeBezeichnungsIdList> fGlasZuordnung;
    std::unique_ptr<TvynxDataCodeBezeichnungsIdList> fZuschlagsZuordnung;
};

// "OODNLI".
class TvynxDataOrderOptionsDifferingNameList : public CatalogueIdListOf<TvynxDataOrderOptionsDifferingName> {
public:
    using CatalogueIdListOf<TvynxDataOrderOptionsDifferingName>::CatalogueIdListOf;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("OODNLI"); }
    QString ItemTagName() const override { return QStringLiteral("OODN"); }
    // Each item element makes an item with the next free id.
    TCustomVynxObject* AddItemFromXml() override { return AddDifferingName(); }
    // At the list's end tag the ids are made valid and unique (CheckIds).
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;

    // A new item with the next free id.
    TvynxDataOrderOptionsDifferingName* AddDifferingName();
    TvynxDataOrderOptionsDifferingName* AddDifferingName(TvynxOrderOptionsFeldTypEnum aTyp, const QString& aLang,
                                                         const QString& aKurz);
    TvynxDataOrderOptionsDifferingName* AddDifferingName(TvynxOrderOptionsFeldTypEnum aTyp,
                                                         const TBezeichnungDataLangKurzSimple& aBezeichnung);
    // Valid ids, then an item whose id an earlier item has gets a new one.
    void CheckIds() { CheckIdsAndDuplicates(); }

    TvynxDataOrderOptionsDifferingName* DifferingNameObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // -1 when absent.
    int DifferingNameIndexByObject(const TvynxDataOrderOptionsDifferingName* aObject) const
    {
        return IndexOf(aObject);
    }
    TvynxDataOrderOptionsDifferingName* DifferingNameObjectById(int aId) const { return ItemById(aId); }
    // The first item whose long or short text equals the text ignoring case.
    TvynxDataOrderOptionsDifferingName* DifferingNameObjectByName(const QString& aText,
                                                                  TBezeichnungLangKurz aLangKurz) const;
    // -1 when none.
    int DifferingNameIdByName(const QString& aText, TBezeichnungLangKurz aLangKurz) const;
    // Empties the strings, an empty first line when asked, then the text of
    // every item in list order (the designation number plays no part).
    void DifferingNamesToStrings(TStringList& aStrings, int aBezeichnungsNr, bool aMitLeerzeile,
                                 TBezeichnungLangKurz aLangKurz) const;
    // The same names sorted, duplicates (ignoring case) dropped, each
    // followed by CR LF.
    QString DifferingNamesAsString(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz, bool aMitLeerzeile) const;
    // Empties the list, then adds the items of the field type in order.
    void FillSimpleList(VynxSimpleList<TvynxDataOrderOptionsDifferingName>& aList,
                        TvynxOrderOptionsFeldTypEnum aTyp) const;
};
