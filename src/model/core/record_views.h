#pragma once
// What objects of the model ask of the lens or coating record that owns
// them (geometries, base curves, info texts, price rows). The lens and
// coating record classes implement these views; an owner that does not is
// treated as "no lens" / "no coating".

#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "catalogue_types/diameter.h"

#include <QList>
#include <QString>

class TvynxDataOrderOptionAssignment;
class TvynxDataOrderOptionRangeAssignment;
class DeprecatedOrderOptionRangeView;
class Tvyn6DataOrderOptionsRm2;

class LensRecordView {
public:
    virtual ~LensRecordView() = default;
    // EDV code number 1.
    virtual QString GlasEdvCode1() const = 0;
    // Long designation number 1.
    virtual QString GlasBezeichnungLang1() const = 0;
    virtual Tvyn6Einmehrstaerken GlasEinmehrstaerken() const = 0;
    // Some effect range of the lens has the diameter as its main diameter.
    virtual bool HasEffectRangeMainDiameter(const Tvyn6Durchmesser& aDM) const = 0;
};

class CoatingRecordView {
public:
    virtual ~CoatingRecordView() = default;
    // EDV code number 1.
    virtual QString BeschichtungEdvCode1() const = 0;
};

// What the order-option model asks of a lens or coating: its code and name
// and the order-option objects it owns.
class OrderOptionProductView {
public:
    virtual ~OrderOptionProductView() = default;
    // EDV code number 1 and long designation number 1.
    virtual QString OrderOptionProductCode() const = 0;
    virtual QString OrderOptionProductName() const = 0;
    // The TJ9 order-option assignment ("OOIDS").
    virtual TvynxDataOrderOptionAssignment* OrderOptionsTJ9() const = 0;
    // The value-range assignment ("OORAS").
    virtual TvynxDataOrderOptionRangeAssignment* OrderOptionRanges() const = 0;
    // The deprecated per-option value ranges of its RM2 order options;
    // nullptr when the product has none (by default those of OrderOptionsRm2).
    virtual DeprecatedOrderOptionRangeView* OrderOptionsRangeRm2Deprecated() const;
    // Its RM2 order options ("OROP"); nullptr when the product has none.
    virtual Tvyn6DataOrderOptionsRm2* OrderOptionsRm2() const { return nullptr; }
};

// The products of a list of lenses or coatings, in list order.
template <class TList>
QList<OrderOptionProductView*> vynxOrderOptionProductsOf(const TList& aList)
{
    QList<OrderOptionProductView*> result;
    result.reserve(aList.Count());
    for (int i = 0; i < aList.Count(); ++i)
        result.append(aList.Items(i));
    return result;
}

// What the combination helpers ask of an RM2 combination rule.
class CombinationRuleView {
public:
    virtual ~CombinationRuleView() = default;
    // Deliverability, lens code, three coating codes, colour code.
    virtual Tvyn6DataRm2KombinationRec AsRm2KombinationRec() const = 0;
    // The rule (or a child) has error texts.
    virtual bool RuleHasErrorInfo() const = 0;
};
