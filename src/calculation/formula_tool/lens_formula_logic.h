#pragma once
// What the lens pages of the formula tool do to the simple formula model,
// free of widgets: which lenses a page lists, the rows of a lens list, moving
// lenses between formulas, switching a lens to its individual formula,
// availability, deleting and raising formulas, and the fixed UVP and 1:1
// set-ups. The frames call these and report a change when one returns true.
//
// Formula ids are 32 hexadecimal characters (a GUID without braces and
// dashes) and are compared without regard to case. An id that is empty is
// never stored: an operation that would store one refuses and changes
// nothing.

#include "base/date_tools.h"
#include "catalogue_types/price_field_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonst;
class Tvyn6Dataobject;

// The id of the UVP lens formula made by "assign every lens the UVP".
QString LensUvpFormelId();
// Ids compare without regard to case; two empty ids are not the same formula.
bool SameFormelId(const QString& aA, const QString& aB);
// 32 hexadecimal characters (either case).
bool IsFormelId(const QString& aId);

// The clock of the pages ("new lenses" count back from it). Tests set their own.
using FormulaToolClock = std::function<TDateTime()>;
FormulaToolClock SystemClock();
// The first date after which a lens counts as new: 90 days before aNow.
TDateTime NeueGlaeserLimit(TDateTime aNow);

// The individual-formula entry of the formula choices ("Individuelle Formel").
QString IndividuelleFormelText();
bool IsIndividuelleFormelName(const QString& aName);

// ---- what the lists show ----

// The codes of the data model's lenses of the materials silicate, plastic,
// polycarbonate and Trivex (every focal type) that are deliverable at
// aHeute and whose code or long designation contains aFilter (without
// regard to case), in list order. With aLieferbarAb of 1 or more only the
// lenses deliverable from a date later than that. Empty without data model.
QStringList DeliverableLensCodes(Tvyn6Dataobject* aRoot, const QString& aFilter, TDateTime aHeute,
                                 TDateTime aLieferbarAb = 0);
// Of those (without date limit), the lenses whose individual formula is
// active, in list order.
QStringList IndividualFormulaLensCodes(const TVyn6FormelSimple& aModel, Tvyn6Dataobject* aRoot,
                                       const QString& aFilter, TDateTime aHeute);
// The lenses the formula prices (the standard formula every lens assigned
// nowhere else; lenses with an active individual formula on no formula),
// matching the filter, sorted, each once.
QStringList FormulaLensCodes(const TVyn6FormelSimple& aModel, const QString& aFormelId, const QString& aFilter);

// One row of a lens list.
struct LensListRow {
    QString EdvCode;
    QString Bezeichnung;
    QString Formelname;
    QString Gruppe;
    QString Verfuegbar;
    bool selected = false;
    int HerstellerSortierung = 0;
};

// The name shown in a lens row's formula column: "individuelle Formel" for
// an active individual formula, the name of the lens's formula, the
// standard formula's without settings, "xxx" when that formula is missing.
QString LensFormelname(const TVyn6FormelSimple& aModel, const QString& aEdvCode);
// "Nicht verfügbar" for a deactivated lens, else empty.
QString LensVerfuegbarText(const TVyn6FormelSimple& aModel, const QString& aEdvCode);
// Rows for the codes (designation, type and sort order from the data model
// when it has the lens); formula and availability columns filled.
QList<LensListRow> BuildLensRows(const TVyn6FormelSimple& aModel, Tvyn6Dataobject* aRoot,
                                 const QStringList& aCodes);
void RefreshLensRow(const TVyn6FormelSimple& aModel, LensListRow& aRow);

// ---- changes (true when the model changed) ----

// The lenses go to the formula of that display name, or to their individual
// formula for the individual-formula entry. A name no formula has is refused.
bool MoveLensesToFormula(TVyn6FormelSimple& aModel, const QStringList& aCodes, const QString& aFormelname);
// "andere Formel wählen": the lens (settings made when missing) takes the
// formula of that name while its individual formula is off. The
// individual-formula entry and unknown names resolve to no id and are
// refused before anything is made.
bool AssignLensFormula(TVyn6FormelSimple& aModel, const QString& aEdvCode, const QString& aFormelname);
// The lens's individual formula on or off (settings made when missing).
bool SetLensIndividual(TVyn6FormelSimple& aModel, const QString& aEdvCode, bool aIndividuell);
// Available lenses leave the model's deactivated list, the others join it.
bool SetLensesAvailable(TVyn6FormelSimple& aModel, const QStringList& aCodes, bool aVerfuegbar);
// Deletes a lens formula (never the standard one): its lenses fall back to
// the standard formula. A lens whose individual formula is active keeps it.
bool DeleteLensFormula(TVyn6FormelSimple& aModel, const QString& aFormelId);
// Raises every lens formula by the percentage (0 changes nothing).
bool RaiseAllLensFormulas(TVyn6FormelSimple& aModel, double aProzent);
// The formula with the id, or a new one with that id and name (a new id
// when empty). Returns the formula.
TVyn6FormelSimpleMulKonst* FindOrAddLensFormula(TVyn6FormelSimple& aModel, QString aFormelId,
                                                const QString& aName);
// The UVP formula ("UVP": recommended retail price x 1 + 0, no split) is
// made or reset and every lens of the data model is assigned to it.
TVyn6FormelSimpleMulKonst* AssignAllLensesToUvp(TVyn6FormelSimple& aModel);
// Every per-lens setting is dropped (standard formula for every lens, no
// individual formulas or fixed prices) and the standard formula takes the
// imported selling price 1:1 without VAT.
TVyn6FormelSimpleMulKonst* AllLensesStandardImportedVk1To1(TVyn6FormelSimple& aModel);
// Sets a formula to "price source x 1 + 0", no split, no VAT.
void SetFormulaOneToOne(TVyn6FormelSimpleMulKonst& aFormel, Tvyn6PreisFeldTyp aPreisQuelle);
