#pragma once
// What the coating pages of the formula tool do to the simple formula model,
// free of widgets: the coatings a coating formula lists, the price grid of
// the marked coatings (one row per RM2 price key), the selling price of a
// row, fixed prices and formula assignments per price key, moving, deleting
// and raising coating formulas, and the UVP and 1:1 set-ups.
//
// The grid only reads the data model: a missing price row gives 0 and is not
// made (browsing leaves the data model as it was).

#include "base/date_tools.h"
#include "catalogue_types/price_field_types.h"
#include "pricing/coating_price_key.h"
#include "pricing/hkkb_simple.h"

#include <QList>
#include <QString>
#include <QStringList>

class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonst;
class Tvyn6Dataobject;

// The id of the UVP coating formula.
QString CoatingUvpFormelId();

// One row of the coating price grid.
struct FrameFormelBeschichtungspreisPBDataRec {
    double MarktPreis = 0;
    double ImportierterVK = 0;
    double EmpfVK = 0;
    QString EKStr;
    int EKStrWidth = 0;
    QString EKBonusStr;
    int EKBonusStrWidth = 0;
    QString HkkbMatHwlVkCHStr;
    int HkkbMatHwlVkCHStrWidth = 0;
    QString MarktPreisStr;
    int MarktPreisStrWidth = 0;
    Tvyn6DataHkkbSimpleZuschlagDatarec HkkbSimpleZuschlagDatarec;
    QString MargeStr;
    int MargeStrWidth = 0;
    double VkCH = 0;
    bool LandCH = false;
    double EkBonusCh = 0;

    double Ek() const { return HkkbSimpleZuschlagDatarec.Ek; }
    double EkBonus() const { return LandCH ? EkBonusCh : HkkbSimpleZuschlagDatarec.EkBonus; }
    double HkkbMat() const { return HkkbSimpleZuschlagDatarec.VkMaterialBeratungMitGewinn(); }
    double HkkbHwl() const { return HkkbSimpleZuschlagDatarec.VkWerkstattMitGewinn; }
    double HkkbMatHwlVkCh() const { return LandCH ? VkCH : HkkbMat() + HkkbHwl(); }
    void assign(const FrameFormelBeschichtungspreisPBDataRec& aSource) { *this = aSource; }
};

// The grid: one price key per row, in the order the coatings give them.
struct CoatingPriceGrid {
    Tvyn6DataBeschichtungspreisKombinationen Keys;
    QList<FrameFormelBeschichtungspreisPBDataRec> Rows;
};

// One entry of a coating option list.
struct CoatingListEntry {
    QString EdvCode;
    QString Bezeichnung;
    QString Material;
};

// The coatings the formula prices that have one of the materials silicate,
// plastic, polycarbonate and Trivex and match the filter.
QList<CoatingListEntry> FormulaCoatings(const TVyn6FormelSimple& aModel, const QString& aFormelId,
                                        const QString& aFilter);
// The RM2 price keys of the coatings with the codes, coating after coating.
Tvyn6DataBeschichtungspreisKombinationen CoatingPriceKeys(const TVyn6FormelSimple& aModel,
                                                          const QStringList& aCodes);
// The grid rows of the coatings (purchase, bonus, base, imported and
// recommended prices; texts with two decimals and "."; the base price text
// empty while the column is hidden). Rows with purchase price 0 are dropped
// unless aEk0Anzeigen. Empty without data model.
CoatingPriceGrid BuildCoatingPriceGrid(const TVyn6FormelSimple& aModel, const QStringList& aCodes,
                                       bool aBasispreisVisible, bool aEk0Anzeigen);
// The selling price a formula gives a row (0 without formula); raises for a
// price source the grid cannot start from.
double CoatingRowMarktPreis(const FrameFormelBeschichtungspreisPBDataRec& aRow,
                            const TVyn6FormelSimpleMulKonst* aFormel);
// Selling price and margin texts of a row.
void SetCoatingRowPriceTexts(FrameFormelBeschichtungspreisPBDataRec& aRow);
// The graph's scale: the largest purchase, base or selling price, rounded
// up to a multiple of 50, at least 50.
double CoatingGrafikMaxPreis(const QList<FrameFormelBeschichtungspreisPBDataRec>& aRows);
// Header widths below 30 become 30.
QList<int> ClampedHeaderSizes(const QList<int>& aSizes);
// Two decimals in the display format (NumberFormat::Display()).
QString PriceText(double aValue);

// ---- changes (true when the model changed) ----

// The key's settings (made when missing) take the formula and either the
// fixed price or the formula kind.
bool SaveCoatingKey(TVyn6FormelSimple& aModel, const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey,
                    const QString& aFormelId, bool aFixpreis, double aVk);
// Whether the key has a fixed price, and which.
bool CoatingKeyFixpreis(const TVyn6FormelSimple& aModel, const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey,
                        double& aVk);
// Every price key of the coatings goes to the coating formula of that name.
// A name no coating formula has is refused.
bool MoveCoatingsToFormula(TVyn6FormelSimple& aModel, const QStringList& aCodes, const QString& aFormelname);
// Deletes a coating formula (never the standard one); its keys fall back to
// the standard formula.
bool DeleteCoatingFormula(TVyn6FormelSimple& aModel, const QString& aFormelId);
bool RaiseAllCoatingFormulas(TVyn6FormelSimple& aModel, double aProzent);
TVyn6FormelSimpleMulKonst* FindOrAddCoatingFormula(TVyn6FormelSimple& aModel, QString aFormelId,
                                                   const QString& aName);
TVyn6FormelSimpleMulKonst* AssignAllCoatingsToUvp(TVyn6FormelSimple& aModel);
TVyn6FormelSimpleMulKonst* AllCoatingsStandardImportedVk1To1(TVyn6FormelSimple& aModel);
