/*
 * Builds and serves the lens price table: one row per lens code, selected diameter, cyl group and
 * sph group, with purchase, bonus, base, margin and selling prices. Load walks the catalogue
 * groups of each code, applies the filter, prices each cell through the catalogue and the HKKB
 * settings, then calls CalcMarktPreise and CalcGrafikMaxPreis. The scale must follow the selling
 * prices because it reads MarktPreis. data() forms the column texts on demand from the row fields.
 * Edited fixed prices go through setData to OnFixPreisEdited, or else straight into the row.
 * WidestTextRows picks the few rows a view must measure to size a column.
 */
#include "calculation/formula_tool/lens_price_table_model.h"
#include "base/number_format.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"
#include "pricing/price_cell_view.h"

#include <QColor>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>

QString FrameFormelGlaspreisPBDataRec::EmpfVKStr() const
{
    return NumberFormat::Display().Format(EmpfVK, 2);
}

QString FrameFormelGlaspreisPBDataRec::EKStr() const
{
    return NumberFormat::Display().Format(EK(), 2);
}

QString FrameFormelGlaspreisPBDataRec::EKBonusStr() const
{
    return NumberFormat::Display().Format(EkBonus(), 2);
}

QString FrameFormelGlaspreisPBDataRec::MargeStr() const
{
    // The margin is the selling price less EkBonus(), which takes EkBonusCh for CH rows. For
    // example, MarktPreis 120 and EkBonus 45 shows 75 with two decimals.
    return NumberFormat::Display().Format(MarktPreis - EkBonus(), 2);
}

QString FrameFormelGlaspreisPBDataRec::HkkbMatHwlVkCHStr() const
{
    // The text is blank when the row's BasispreisVisible is off; Load copies that flag from the
    // filter.
    return BasispreisVisible ? NumberFormat::Display().Format(HkkbMatHwlVkCH(), 2) : QString();
}

QString FrameFormelGlaspreisPBDataRec::MarktPreisStr() const
{
    return NumberFormat::Display().Format(MarktPreis, 2);
}

QString FrameFormelGlaspreisPBDataRec::SphCylStr() const
{
    // The groups are printed without padding, for example "2/4". The list-box texts from
    // LensPriceTableSphCylText are zero-padded instead.
    return NumberFormat::Display().FormatGeneral(Sph) + QLatin1Char('/') + NumberFormat::Display().FormatGeneral(Cyl);
}

QString FrameFormelGlaspreisPBDataRec::DmSphCylStr() const
{
    return Durchmesser.AsString() + QLatin1Char(' ') + SphCylStr();
}

QString LensPriceTableSphCylText(int aSph, int aCyl)
{
    // Each group is padded to two digits with '0', so sph 2 and cyl 4 give "02/04", and sph 12 and
    // cyl 3 give "12/03". Load parses these texts back into numbers.
    return QStringLiteral("%1/%2").arg(aSph, 2, 10, QLatin1Char('0')).arg(aCyl, 2, 10, QLatin1Char('0'));
}

LensPriceTableChoices LensPriceTableChoicesFor(const CalculationCatalogue& aCatalogue, const QStringList& aCodes)
{
    // The set drops diameters that several codes share. Its order is lost and restored by the sort
    // below.
    QSet<QString> lDiameters;
    // (sph, cyl): in this order the "ss/cc" texts sort as texts do.
    std::set<std::pair<int, int>> lSphCyl;
    // A code with no lens price groups in the catalogue adds nothing to either list.
    for (const QString& lCode : aCodes) {
        const std::optional<CalculationLensPriceGroups> lGlas = aCatalogue.lensPriceGroups(lCode);
        if (!lGlas)
            continue;
        for (const QString& lDm : lGlas->Diameters)
            lDiameters.insert(lDm);
        // Every cyl × sph pair of each lens is added, so the result is the union of all the
        // lenses' cross products; shared pairs appear once.
        for (int lCyl : lGlas->Cyl)
            for (int lS : lGlas->Sph)
                lSphCyl.emplace(lS, lCyl);
    }
    LensPriceTableChoices lResult;
    lResult.Durchmesser = QStringList(lDiameters.begin(), lDiameters.end());
    // The sort compares text, not numbers, so "100" sorts before "65".
    std::sort(lResult.Durchmesser.begin(), lResult.Durchmesser.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The std::set yields pairs in ascending (sph, cyl) order, and each pair becomes one padded
    // text.
    for (const auto& [lS, lCyl] : lSphCyl)
        lResult.SphCyl.append(LensPriceTableSphCylText(lS, lCyl));
    return lResult;
}

LensPriceTableModel::LensPriceTableModel(QObject* aParent) : QAbstractTableModel(aParent) {}

void LensPriceTableModel::Load(Tvyn6Dataobject* aData, const TVyn6FormelSimple* aFormelSimple,
                               const QStringList& aCodes, const LensPriceTableFilter& aFilter,
                               const TVyn6FormelSimpleMulKonst* aFormel)
{
    // The reset brackets the whole rebuild so views drop their indexes. The catch below ends it on
    // failure too, keeping begin and end paired.
    beginResetModel();
    fDataArray.clear();
    try {
        // Without a data object no rows are built, but the prices and the scale still run: the
        // scale becomes 50.
        if (aData != nullptr) {
            const CalculationCatalogue lCatalogue(*aData);
            // The scope is held for the whole loop, so every lensPriceCell call below runs inside
            // it.
            const CalculationCatalogue::ReadOnlyScope lLookup = lCatalogue.readOnly();
            // The three price designation ids are looked up once and passed to every cell lookup.
            const int lIdEk = PreisbezeichnungIdOfType(aData, pftListenEk);
            const int lIdImportiert = PreisbezeichnungIdOfType(aData, pftImportierterVK);
            const int lIdEmpfVk = PreisbezeichnungIdOfType(aData, pftEmpfVk);
            const QSet<QString> lDiameters(aFilter.Durchmesser.begin(), aFilter.Durchmesser.end());
            // The selected sph/cyl texts as sph x 1000 + cyl.
            QSet<int> lSphCyl;
            // Each "ss/cc" text becomes sph × 1000 + cyl, so "02/04" becomes 2004. A text with no
            // '/' or with '/' first is ignored, which makes its pair unselectable.
            for (const QString& lText : aFilter.SphCyl) {
                const qsizetype lSlash = lText.indexOf(QLatin1Char('/'));
                if (lSlash > 0)
                    lSphCyl.insert(StrToIntOrZero(lText.left(lSlash)) * 1000 + StrToIntOrZero(lText.mid(lSlash + 1)));
            }
            // Without a formula model the rows are not CH, use default HKKB settings and have no
            // CH price, and no row can be fixed-price.
            const bool lLandCh = aFormelSimple != nullptr && aFormelSimple->LandCh();
            const Tvyn6DataHkkbSimple lNoSettings;
            // lNoSettings is declared first so the reference can bind to it for the whole loop.
            const Tvyn6DataHkkbSimple& lHkkb = aFormelSimple != nullptr ? aFormelSimple->HkkbSimple() : lNoSettings;
            const TVyn6FormelSimpleBasisdatenCH* lCh =
                aFormelSimple != nullptr ? aFormelSimple->FormelSimpleBasisdatenCH() : nullptr;
            const TVyn6FormelSimpleGlasformelEingeschaftenliste* lSettings =
                aFormelSimple != nullptr ? aFormelSimple->GlasFormelEingeschaftenliste() : nullptr;
            // Rows follow the order of aCodes. Codes the catalogue does not know are skipped, as
            // in LensPriceTableChoicesFor.
            for (const QString& lCode : aCodes) {
                const std::optional<CalculationLensPriceGroups> lGlas = lCatalogue.lensPriceGroups(lCode);
                if (!lGlas)
                    continue;
                const QStringList& lDmTexts = lGlas->Diameters;
                const QList<int>& lSphGroups = lGlas->Sph;
                const QList<int>& lCylGroups = lGlas->Cyl;
                const QString& lBezeichnung = lGlas->Name;
                const Tvyn6Einmehrstaerken lEinMehr = lGlas->Focal;
                const Tvyn6Material lMaterial = lGlas->Material;
                const TVyn6FormelSimpleGlasformelEingeschaften* lGlasSettings =
                    lSettings != nullptr ? lSettings->GlasformelEingeschaftenFromEdvCode(lCode) : nullptr;
                // Diameters come in the lens's own order, and only those also selected in the
                // filter are used.
                for (const QString& lDmText : lDmTexts) {
                    if (!lDiameters.contains(lDmText))
                        continue;
                    const Tvyn6Durchmesser lDm = Tvyn6Durchmesser::Create(lDmText);
                    // Cyl is the outer loop and sph the inner one, so within one diameter the rows
                    // run cyl by cyl.
                    for (int lCyl : lCylGroups) {
                        for (int lSph : lSphGroups) {
                            // A row is fixed-price only when the lens has glass settings and this
                            // diameter/sph/cyl cell's formula type is ftFixpreis.
                            const bool lFix = lGlasSettings != nullptr
                                              && lGlasSettings->GetFormelTyp(lDm, lSph, lCyl) == ftFixpreis;
                            if (aFilter.NurFixpreise && !lFix)
                                continue;
                            // This is the same key as above: sph 2 and cyl 4 look up 2004.
                            if (!lSphCyl.contains(lSph * 1000 + lCyl))
                                continue;
                            FrameFormelGlaspreisPBDataRec lRow;
                            lRow.EdvCode = lCode;
                            lRow.Bezeichnung = lBezeichnung;
                            lRow.EinstMehrst = lEinMehr;
                            lRow.Material = lMaterial;
                            lRow.Sph = lSph;
                            lRow.Cyl = lCyl;
                            lRow.Durchmesser = lDm;

                            const CalculationLensPriceCell lCell =
                                lCatalogue.lensPriceCell(lCode, lSph, lCyl, lDm, lIdEk, lIdImportiert, lIdEmpfVk);
                            const double lEk = lCell.Ek;
                            const Tvyn6DataHkkbSimpleGlasEigenschaftenRec& lProps = lCell.EkProperties;
                            // This fills the HKKB record (material, workshop, bonus EK) from the
                            // cell's EK and its properties.
                            lHkkb.GetHkkbSimplePreisGlas(lEk, lProps, lRow.HkkbSimpleGlasDatarec);
                            // A zero price clears the record: keep the EK.
                            lRow.HkkbSimpleGlasDatarec.Ek = lEk;

                            lRow.ImportierterVK = lCell.ImportierterVK;
                            lRow.EmpfVK = lCell.EmpfVK;

                            lRow.LandCH = lLandCh;
                            const bool lBonusfaehig = lProps.IsBonusfaehig;
                            // The CH price is computed only when CH base data exists. The second
                            // argument is true for every lens that is not single-vision.
                            lRow.VkCH = lCh != nullptr ? lCh->CalcPreis(lEk, lEinMehr != emEinstaerken, true, lBonusfaehig)
                                                       : 0;
                            const double lBonusCh = lCh != nullptr ? lCh->Werte().Bonus : 0;
                            // The bonus is a percentage. EK 200 with a bonus of 10 gives 200 − 20
                            // = 180. A lens that is not bonus-eligible, or a model without CH
                            // data, keeps 200.
                            lRow.EkBonusCh = lBonusfaehig ? lEk - lEk * lBonusCh / 100 : lEk;

                            // The flag is copied into each row so HkkbMatHwlVkCHStr can blank its
                            // text without reaching the model.
                            lRow.BasispreisVisible = aFilter.BasispreisVisible;

                            if (lFix) {
                                lRow.FixPreis = true;
                                // This is the fixed value stored in the glass settings. lFix being
                                // true guarantees lGlasSettings is non-null.
                                lRow.FixPreisWert = lGlasSettings->GetVK(lDm, lSph, lCyl);
                            }
                            // A row whose EK doubZero reports as zero is dropped unless the filter
                            // asks for zero prices.
                            if (aFilter.EK0PreiseAnzeigen || !doubZero(lEk))
                                fDataArray.push_back(std::move(lRow));
                        }
                    }
                }
            }
        }
        // Prices are computed before the scale, because CalcGrafikMaxPreis reads MarktPreis.
        CalcMarktPreise(aFormel);
        CalcGrafikMaxPreis();
    } catch (...) {
        // On failure the rows built so far stay in the model, and the reset is still closed before
        // rethrowing.
        endResetModel();
        throw;
    }
    endResetModel();
}

void LensPriceTableModel::CalcMarktPreise(const TVyn6FormelSimpleMulKonst* aFormel)
{
    // A fixed price always wins. Without a formula, every other row's selling price is 0.
    for (FrameFormelGlaspreisPBDataRec& lRow : fDataArray) {
        if (lRow.FixPreis) {
            lRow.MarktPreis = lRow.FixPreisWert;
        } else if (aFormel != nullptr) {
            double lBasis = 0;
            // The formula's price source picks which row value is the basis. An unknown source
            // throws mid-loop, after the earlier rows have already been repriced.
            switch (aFormel->PreisQuelle()) {
            case pftListenEk:
                lBasis = lRow.EK();
                break;
            case pftEmpfVk:
                lBasis = lRow.EmpfVK;
                break;
            case pftBonusEk:
                lBasis = lRow.EkBonus();
                break;
            case pftImportierterVK:
                lBasis = lRow.ImportierterVK;
                break;
            case pftEvynBasispreis:
                // The base price is the CH price for CH rows, and material plus workshop
                // otherwise.
                lBasis = lRow.HkkbMatHwlVkCH();
                break;
            default:
                throw EkvException(QStringLiteral(
                    "TFrameFormelToolGlaspreis.CalcMarktPreise -> Vyn6FormelSimpleMulKonst.PreisQuelle -> Ungültiger Wert"));
            }
            lRow.MarktPreis = aFormel->CalcPreis(lBasis);
        } else {
            lRow.MarktPreis = 0;
        }
    }
}

void LensPriceTableModel::CalcGrafikMaxPreis()
{
    // The maximum starts at 0, so negative prices never lower the scale.
    double lMax = 0;
    for (const FrameFormelGlaspreisPBDataRec& lRow : fDataArray)
        lMax = std::max({lMax, lRow.EK(), lRow.HkkbMatHwlVkCH(), lRow.MarktPreis});
    FGrafikMaxPreis = GrafikScale(lMax);
}

double LensPriceTableModel::GrafikScale(double aMaxPreis)
{
    // For example, 123.4 gives ceil(2.468) × 50 = 150, exactly 100 stays 100, and 0 gives 50.
    return std::max(50.0, std::ceil(aMaxPreis / 50.0) * 50.0);
}

void LensPriceTableModel::CalcAndShowPreise(const TVyn6FormelSimpleMulKonst* aFormel)
{
    // This reprices and rescales without a reset, so the row set and any selection stay as they
    // are.
    CalcMarktPreise(aFormel);
    CalcGrafikMaxPreis();
    // The range covers EK through graph, every column that depends on prices. An empty table is
    // skipped because index(-1, …) would be invalid.
    if (!fDataArray.empty())
        emit dataChanged(index(0, ColEK), index(Count() - 1, ColGrafik));
}

void LensPriceTableModel::SetFixPreis(int aRow, bool aValue)
{
    // Only the flag changes. MarktPreis keeps its old value until CalcMarktPreise runs, for
    // example through CalcAndShowPreise.
    Row(aRow).FixPreis = aValue;
    emit dataChanged(index(aRow, ColVerkaufspreis), index(aRow, ColVerkaufspreis));
}

void LensPriceTableModel::SetFixPreisWert(int aRow, double aValue)
{
    Row(aRow).FixPreisWert = aValue;
    emit dataChanged(index(aRow, ColVerkaufspreis), index(aRow, ColVerkaufspreis));
}

// The flag is served through AktionVisibleRole and is the same for all rows, so every
// selling-price cell is signalled.
void LensPriceTableModel::SetSbAktionVisible(bool aValue)
{
    FSbAktionVisible = aValue;
    if (!fDataArray.empty())
        emit dataChanged(index(0, ColVerkaufspreis), index(Count() - 1, ColVerkaufspreis));
}

int LensPriceTableModel::rowCount(const QModelIndex& aParent) const
{
    // The table is flat: a valid parent asks for children, and there are none.
    return aParent.isValid() ? 0 : Count();
}

int LensPriceTableModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : ColumnCount;
}

QVariant LensPriceTableModel::data(const QModelIndex& aIndex, int aRole) const
{
    // An invalid or past-the-end index gives an empty QVariant for every role.
    if (!aIndex.isValid() || aIndex.row() >= Count())
        return {};
    const FrameFormelGlaspreisPBDataRec& lRow = fDataArray[size_t(aIndex.row())];
    const int lColumn = aIndex.column();
    switch (aRole) {
    case Qt::DisplayRole:
        switch (lColumn) {
        case ColEdv:
            return lRow.EdvCode;
        case ColBezeichnung:
            return lRow.Bezeichnung;
        case ColDmGruppe:
            return lRow.DmSphCylStr();
        case ColEK:
            return lRow.EKStr();
        case ColEKBonus:
            return lRow.EKBonusStr();
        case ColUVP:
            return lRow.EmpfVKStr();
        case ColBasispreis:
            return lRow.HkkbMatHwlVkCHStr();
        case ColMarge:
            return lRow.MargeStr();
        case ColVerkaufspreis:
            return lRow.MarktPreisStr();
        default:
            return {};
        }
    // The editor of the selling price starts from the stored fixed value as a number, not from the
    // formatted MarktPreis. Other columns edit their display text.
    case Qt::EditRole:
        if (lColumn == ColVerkaufspreis)
            return lRow.FixPreisWert;
        return data(aIndex, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        // Every price column from EK to the selling price, including the margin, is right-aligned.
        if (lColumn >= ColEK && lColumn <= ColVerkaufspreis)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        switch (lColumn) {
        case ColEK:
        case ColEKBonus:
        case ColUVP:
            return QColor(Qt::red);
        case ColBasispreis:
            return QColor(0, 0, 128);
        case ColVerkaufspreis:
            return QColor(0, 128, 0);
        default:
            return QColor(Qt::black);
        }
    case FixPreisRole:
        return lRow.FixPreis;
    case AktionVisibleRole:
        return FSbAktionVisible;
    case GraphRole:
        // The delegate reads seven values in this order: EK, material, workshop, base price,
        // selling price, the CH flag and the table-wide scale.
        if (lColumn == ColGrafik)
            return QVariantList{lRow.EK(), lRow.HkkbMat(), lRow.HkkbHwl(), lRow.HkkbMatHwlVkCH(), lRow.MarktPreis,
                                lRow.LandCH, FGrafikMaxPreis};
        return {};
    default:
        return {};
    }
}

bool LensPriceTableModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    // This accepts exactly what flags() makes editable: the selling price of a row whose "F"
    // switch is on.
    if (!aIndex.isValid() || aRole != Qt::EditRole || aIndex.column() != ColVerkaufspreis
        || !Row(aIndex.row()).FixPreis)
        return false;
    const double lValue = aValue.typeId() == QMetaType::QString ? StrToFloatAnySeparator(aValue.toString())
                                                                 : aValue.toDouble();
    // When a callback is set, the model itself stores nothing; the callback decides. Either way
    // the edit reports success.
    if (OnFixPreisEdited)
        OnFixPreisEdited(aIndex.row(), lValue);
    else
        SetFixPreisWert(aIndex.row(), lValue);
    return true;
}

Qt::ItemFlags LensPriceTableModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags lFlags = QAbstractTableModel::flags(aIndex);
    // The cell is editable only while the row has FixPreis, which keeps it in step with setData's
    // check.
    if (aIndex.isValid() && aIndex.column() == ColVerkaufspreis && aIndex.row() < Count()
        && fDataArray[size_t(aIndex.row())].FixPreis)
        lFlags |= Qt::ItemIsEditable;
    return lFlags;
}

namespace {

// What the diameter and groups column's text of a row is made of.
struct DiameterGroupsKey {
    int Dm1;
    int Dm2;
    bool Elliptisch;
    int Sph;
    int Cyl;
    // The defaulted equality compares all five fields, as QSet needs together with qHash below.
    bool operator==(const DiameterGroupsKey&) const = default;
};

size_t qHash(const DiameterGroupsKey& aKey, size_t aSeed = 0)
{
    // All five fields are combined, so equal keys hash alike. The function is found by argument
    // lookup inside this namespace.
    return qHashMulti(aSeed, aKey.Dm1, aKey.Dm2, aKey.Elliptisch, aKey.Sph, aKey.Cyl);
}

} // namespace

QList<int> LensPriceTableModel::WidestTextRows(int aColumn,
                                               const std::function<int(const QString&)>& aWidth) const
{
    if (fDataArray.empty())
        return {};
    // The default branch serves ColMarge. The switch below sends only the five price columns here.
    const auto lValue = [aColumn](const FrameFormelGlaspreisPBDataRec& r) {
        switch (aColumn) {
        case ColEK:
            return r.EK();
        case ColEKBonus:
            return r.EkBonus();
        case ColUVP:
            return r.EmpfVK;
        case ColBasispreis:
            return r.HkkbMatHwlVkCH();
        default:
            return r.MarktPreis - r.EkBonus(); // ColMarge
        }
    };
    switch (aColumn) {
    case ColEK:
    case ColEKBonus:
    case ColUVP:
    case ColBasispreis:
    case ColMarge: {
        // minmax_element returns the first smallest and the last largest. Values 9.5, 120, 3, 120
        // give rows 2 and 3.
        const auto [lMin, lMax] = std::minmax_element(
            fDataArray.cbegin(), fDataArray.cend(),
            [&](const FrameFormelGlaspreisPBDataRec& a, const FrameFormelGlaspreisPBDataRec& b) {
                return lValue(a) < lValue(b);
            });
        // Both indexes can name the same row, as with a single row or all-equal values.
        return {int(lMin - fDataArray.cbegin()), int(lMax - fDataArray.cbegin())};
    }
    case ColEdv:
    case ColBezeichnung:
    case ColDmGruppe: {
        // The rows of one lens follow each other with one code and name, and
        // the rows of one diameter and groups share their text: each is
        // measured once (the diameter and groups told by their numbers, as
        // forming the text of every row would take longer than the load).
        QSet<DiameterGroupsKey> lSeenCells;
        int lWidest = 0;
        // Starting at −1 lets the first measured text win even at width 0.
        int lWidth = -1;
        for (int i = 0; i < Count(); ++i) {
            const FrameFormelGlaspreisPBDataRec& r = fDataArray[size_t(i)];
            QString lText;
            if (aColumn == ColDmGruppe) {
                const DiameterGroupsKey lKey{r.Durchmesser.Dm1(), r.Durchmesser.Dm2(),
                                             r.Durchmesser.Elliptisch(), r.Sph, r.Cyl};
                // Repeated cells are recognised by their numbers, so the text is formed only for
                // new ones.
                if (lSeenCells.contains(lKey))
                    continue;
                lSeenCells.insert(lKey);
                lText = r.DmSphCylStr();
            } else {
                // Only the previous row is compared. This relies on Load placing all rows of one
                // code together, and it treats the name as fixed within a code.
                if (i > 0 && r.EdvCode == fDataArray[size_t(i) - 1].EdvCode)
                    continue;
                lText = aColumn == ColEdv ? r.EdvCode : r.Bezeichnung;
            }
            // The strict comparison keeps the first of several equally wide texts.
            if (const int w = aWidth(lText); w > lWidth) {
                lWidth = w;
                lWidest = i;
            }
        }
        return {lWidest};
    }
    default:
        return {};
    }
}

QVariant LensPriceTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    // Captions are served only for horizontal display within the list's length. Anything else
    // falls back to the base class.
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < fHeaderTexts.size())
        return fHeaderTexts[aSection];
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

void LensPriceTableModel::SetHeaderTexts(const QStringList& aTexts)
{
    fHeaderTexts = aTexts;
    // All ten sections are signalled, however many texts were given.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}
