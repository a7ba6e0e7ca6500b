#pragma once
// The rows of the formula tool's lens price table and the table model the
// price table shows them through.
//
// One row per lens, diameter, cyl price group and sph price group: list
// purchase price (EK), purchase price after bonus, recommended retail price,
// the cost-based base price, margin and the selling price the formula gives
// (or the row's fixed price). Loading reads the data model through a
// read-only lookup: a price cell that does not exist is priced as the one a
// lookup with creation would append, but nothing is added to the data model,
// so browsing lenses never changes what the document saves.
//
// The model's columns are the ten header sections of the table; the graph
// column carries the row's prices for the delegate to draw bars from.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/hkkb_simple.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Tvyn6Dataobject;
class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonst;

// One row of the price table.
struct FrameFormelGlaspreisPBDataRec {
    QString EdvCode;
    QString Bezeichnung;
    Tvyn6Einmehrstaerken EinstMehrst = emEinstaerken;
    Tvyn6Material Material = emSilikat;
    int Sph = 0;
    int Cyl = 0;
    Tvyn6Durchmesser Durchmesser;
    double MarktPreis = 0;      // formula result or fixed price
    double ZuschlagPreis = 0;   // never filled: 0
    double ImportierterVK = 0;
    double EmpfVK = 0;
    Tvyn6DataHkkbSimpleGlasdatarec HkkbSimpleGlasDatarec;
    double VkCH = 0;
    bool LandCH = false;
    double EkBonusCh = 0;
    // The row's "F" switch and its fixed-price edit.
    bool FixPreis = false;
    double FixPreisWert = 0;
    // The base-price column shows (else its text is empty).
    bool BasispreisVisible = true;

    double EK() const { return HkkbSimpleGlasDatarec.Ek; }
    double EkBonus() const { return LandCH ? EkBonusCh : HkkbSimpleGlasDatarec.EkBonus; }
    double HkkbMat() const { return HkkbSimpleGlasDatarec.VkMaterialBeratungMitGewinn(); }
    double HkkbHwl() const { return HkkbSimpleGlasDatarec.VkWerkstattMitGewinn; }
    // The base price.
    double HkkbMatHwlVkCH() const { return LandCH ? VkCH : HkkbMat() + HkkbHwl(); }
    double MarktPreisPlusZuschlagPreis() const { return MarktPreis + ZuschlagPreis; }
    // The texts of the columns, two decimals and ".", formed when asked
    // (forming them all while filling took twice as long as computing the
    // prices: 3,600 rows 54 ms against 26 ms).
    QString EmpfVKStr() const;
    QString EKStr() const;
    QString EKBonusStr() const;
    QString MargeStr() const;
    QString HkkbMatHwlVkCHStr() const;  // empty while the base-price column is hidden
    QString MarktPreisStr() const;
    // "2/4": sph group / cyl group.
    QString SphCylStr() const;
    // Diameter text, " ", SphCylStr.
    QString DmSphCylStr() const;
};

// What a load of the table shows: the selected diameters and sph/cyl texts
// and the two filters.
struct LensPriceTableFilter {
    QStringList Durchmesser;
    QStringList SphCyl;
    bool NurFixpreise = false;
    bool EK0PreiseAnzeigen = false;
    bool BasispreisVisible = true;
};

// The choices of the two list boxes for the codes: the diameters of the
// lenses (each effect range with its smaller diameters) and the sph/cyl
// texts of their flagged groups, both sorted without duplicates. A code
// without lens is skipped.
struct LensPriceTableChoices {
    QStringList Durchmesser;
    QStringList SphCyl;
};
LensPriceTableChoices LensPriceTableChoicesFor(const CalculationCatalogue& aCatalogue, const QStringList& aCodes);
// "ss/cc" with two digits each.
QString LensPriceTableSphCylText(int aSph, int aCyl);

class LensPriceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColEdv,
        ColBezeichnung,
        ColDmGruppe,
        ColEK,
        ColEKBonus,
        ColUVP,
        ColBasispreis,
        ColMarge,
        ColVerkaufspreis,
        ColGrafik,
        ColumnCount
    };
    enum Role {
        FixPreisRole = Qt::UserRole + 1,  // bool: the row's "F" switch
        GraphRole,                         // QVariantList: EK, HkkbMat, HkkbHwl, base price, selling price, Swiss
        AktionVisibleRole,                 // bool: the "..." button shows
    };

    explicit LensPriceTableModel(QObject* aParent = nullptr);

    // Rebuilds the rows of the codes (in code order; per lens its selected
    // diameters, then cyl groups, then sph groups), loads the "F" state of
    // each row from the formula model and prices the rows with aFormel.
    // Without data object the table is empty.
    void Load(Tvyn6Dataobject* aData, const TVyn6FormelSimple* aFormelSimple, const QStringList& aCodes,
              const LensPriceTableFilter& aFilter, const TVyn6FormelSimpleMulKonst* aFormel);
    // Selling prices and margins of every row (fixed price or formula);
    // raises for a formula price source the table does not know.
    void CalcMarktPreise(const TVyn6FormelSimpleMulKonst* aFormel);
    // The graph scale: the largest EK, base price and selling price rounded
    // up to a multiple of 50, at least 50.
    void CalcGrafikMaxPreis();
    double GrafikMaxPreis() const { return FGrafikMaxPreis; }
    // aMaxPreis rounded up to a multiple of 50, at least 50.
    static double GrafikScale(double aMaxPreis);
    // Both, then the views repaint the price columns.
    void CalcAndShowPreise(const TVyn6FormelSimpleMulKonst* aFormel);

    const std::vector<FrameFormelGlaspreisPBDataRec>& Rows() const { return fDataArray; }
    FrameFormelGlaspreisPBDataRec& Row(int aIndex) { return fDataArray[size_t(aIndex)]; }
    int Count() const { return int(fDataArray.size()); }
    // The row's switch and fixed value (the views repaint the row).
    void SetFixPreis(int aRow, bool aValue);
    void SetFixPreisWert(int aRow, double aValue);
    bool SbAktionVisible() const { return FSbAktionVisible; }
    void SetSbAktionVisible(bool aValue);

    // A typed fixed price (EditRole of the selling-price column of a row
    // whose switch is down) is handed here instead of being stored.
    std::function<void(int aRow, double aValue)> OnFixPreisEdited;

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // The ten section captions.
    void SetHeaderTexts(const QStringList& aTexts);

    // The rows whose texts in aColumn are the widest by aWidth (a text's
    // width): in a price column those of its largest and of its smallest
    // value (digits are equally wide, so the longest number is one of them),
    // in a text column the row of its widest text (measured once per lens,
    // or per diameter and groups). None without rows or in the
    // selling-price and graph columns, which are drawn to their width.
    QList<int> WidestTextRows(int aColumn, const std::function<int(const QString&)>& aWidth) const;

private:
    QStringList fHeaderTexts;
    std::vector<FrameFormelGlaspreisPBDataRec> fDataArray;
    double FGrafikMaxPreis = 50;
    bool FSbAktionVisible = true;
};
