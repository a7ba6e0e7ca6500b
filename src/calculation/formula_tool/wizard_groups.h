#pragma once
// What the formula wizard does without its window: the coating and lens
// groups with their fixed formula ids, the rules that put a coating or a
// lens into a group, the writing of the chosen groups into the formula
// model, the Sorbel group table, the presets and the page flow.
//
// Groups are processed in their order; a lens or coating taken by an
// earlier (ticked) group is not taken again; an unticked group creates no
// formula and takes nothing, so its lenses stay with the standard formula.

#include "catalogue_types/code_tables.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class TVyn6FormelSimple;
class CalculationCatalogue;
struct CalculationCoating;
struct CalculationLens;

enum TWizardHerstellerTyp { whtStandard, whtWolkrath, whtWolkrathAT, whtSorbel };

// Product names of the manufacturers that the wizard's groups and tests
// use; configured per installation, neutral words by default.
struct WizardProductNames {
    // The name of the photochromic coating group (hidden, unticked).
    QString PhotochromGroupName = QStringLiteral("Phototrop");
    // A word in a coating's long designation that puts it into the
    // photochromic group; empty: none.
    QString CoatingBrandWord;
    // The manufacturer's unbranded line (group names 9 to 11).
    QString UnbrandedLineName = QStringLiteral("Basislinie");
    // The made-to-measure product group (names 12 and 13, and the product
    // group a lens must be assigned to).
    QString MadeToMeasureGroupName = QStringLiteral("Maßanfertigung");
    // The stock-lens group (14).
    QString StockGroupName = QStringLiteral("Lagergläser");
    // A second fragment of the sport line's designation, beside "sport";
    // empty: only "sport".
    QString SportFragment;
};

// One group of the wizard: check-box caption, formula name and id, whether
// it starts ticked.
struct WizardGroupDef {
    QString Caption;
    QString FormelName;
    QString FormelId;
    bool DefaultChecked = true;
    bool Visible = true;
};

QList<WizardGroupDef> WizardCoatingGroups(const WizardProductNames& aNames);  // 6
QList<WizardGroupDef> WizardStandardLensGroups();                            // 12
QList<WizardGroupDef> WizardWolkrathLensGroups(const WizardProductNames& aNames, bool aAT);  // 14
QList<WizardGroupDef> WizardSorbelLensGroups();                              // 8

// What the rules read of a lens or a coating.
struct WizardLensFacts {
    QString EdvCode;
    QString Name;  // long designation 1
    Tvyn6Material Material = emKunststoff;
    Tvyn6Einmehrstaerken Focal = emEinstaerken;
    Tvyn6MarkeEco MarkeEco = mgStandard;
    bool MadeToMeasure = false;
};
WizardLensFacts WizardLensFactsOf(const CalculationCatalogue& aCatalogue, const CalculationLens& aLens,
                                  const WizardProductNames& aNames);

struct WizardCoatingFacts {
    QString Name;  // long designation 1
    bool AntiReflection = false;
    bool Colour = false;
    bool Prism = false;
    bool Cylinder = false;
    bool Photochromic = false;
};
WizardCoatingFacts CoatingFacts(const CalculationCoating& aCoating);

// The standard group 1..12: silicate 1, else 4; + 1 bifocal/trifocal, + 2
// progressive/office; + 6 (ECO) unless the lens counts as standard (with
// aStandardGlasIsEco only branded lenses do, else every lens not marked ECO).
int StandardLensGroup(const WizardLensFacts& aLens, bool aStandardGlasIsEco);
// The Wolkrath group 1..14 (14 only for aAT).
int WolkrathLensGroup(const WizardLensFacts& aLens, bool aAT, const WizardProductNames& aNames);
// Whether a coating fits the coating group 1..6 (6 fits every coating).
bool CoatingFitsGroup(const WizardCoatingFacts& aCoating, int aGroup, const WizardProductNames& aNames);

// The stock EDV codes of the Austrian Wolkrath edition.
const QStringList& WolkrathStockCodes();

// ---- the Sorbel group table ----
// Entries are a two-digit group number followed by the article code
// ("05SUNLG"). The maker ships the table beside the document: the file
// kSorbelGroupTableFileName in the data folder, one entry a line, the group
// number (1 to 8) and the article code separated by blanks or a tab
// ("5 SUNLG"); empty lines and lines beginning with "#" are skipped. An
// article code is 3 letters or digits, or 5 ending in "LG", and occurs once.
class SorbelGroupTable {
public:
    void SetEntries(const QStringList& aEntries) { fEntries = aEntries; }
    const QStringList& Entries() const { return fEntries; }
    bool IsEmpty() const { return fEntries.isEmpty(); }

private:
    QStringList fEntries;
};

inline constexpr char16_t kSorbelGroupTableFileName[] = u"sorbel_groups.txt";
QString SorbelGroupTableFile(const QString& aDataDir);

// A table read from its file. A missing, unreadable, empty or damaged file
// gives an empty table and a readable message (a damaged file is not used
// in part: every bad line is named).
struct SorbelGroupTableRead {
    SorbelGroupTable Table;
    QString Error;
};
// The text of a table file; aFileName only names it in the message.
SorbelGroupTableRead ParseSorbelGroupTable(const QByteArray& aText, const QString& aFileName);
SorbelGroupTableRead ReadSorbelGroupTable(const QString& aDataDir);

// Group 0..8 of a lens code (0 when not in the table); codes compare
// without regard to case. A table number outside 0..8 raises.
int SorbelFormelzuordnungFormelgruppeFromEdvCode(const QString& aEdvCode, const SorbelGroupTable& aTable);
// Group 0 gives empty name and id; 1..8 the table; others raise.
void SorbelFormelzuordnungFormelgruppenNameIdFromType(int aGroup, QString& aName, QString& aId);

// ---- writing the groups ----
struct WizardGroupChoice {
    bool Checked = true;
    double Multiplikator = 0;
    double Konstante = 0;
};
// What one group became: its name, whether its formula was made and how
// many lenses or coatings it took.
struct WizardGroupOutcome {
    QString FormelName;
    bool Created = false;
    int Members = 0;
    bool HasNoPrice = false;  // created with multiplier and constant 0
};

QList<WizardGroupOutcome> SaveGruppenauswahlBEschichtungToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices,
                                                                 const WizardProductNames& aNames);
QList<WizardGroupOutcome> SaveGruppenauswahlGlasStandardToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices,
                                                                 bool aStandardGlasIsEco);
QList<WizardGroupOutcome> SaveGruppenauswahlGlasWolkrathToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices, bool aAT,
                                                                 const WizardProductNames& aNames);
// Every group 1..8 is written (the check marks are not read). With an empty
// table no group is known: nothing is written and the lens formulas stay.
QList<WizardGroupOutcome> SaveGruppenauswahlGlasSorbelToFormel(TVyn6FormelSimple& aModel,
                                                               const QList<WizardGroupChoice>& aChoices,
                                                               const SorbelGroupTable& aTable);

// The names of groups that took lenses or coatings but have no price
// (multiplier and constant 0): every member would cost 0.
QStringList GroupsWithoutPrice(const QList<WizardGroupOutcome>& aOutcomes);

// ---- presets ----
// Item k > 0 of the template choice loads preset stream k - 1 into the
// model; false (model unchanged) when there is no such preset or it is not
// a formula document.
bool LoadWizardPreset(TVyn6FormelSimple& aModel, const std::vector<QByteArray>* aPresets, int aItem);

// ---- page flow ----
enum class WizardPage {
    Templates,
    Basispreisvorgaben,
    BasispreisvorgabenCh,
    BasispreisArbeitswerte,
    GruppenauswahlBeschichtungen,
    GruppenauswahlGlaeser,
    Zusammenfassung,
    Finished,  // the form closes with OK
};
struct WizardFlowState {
    bool HasPresets = false;
    bool PresetChosen = false;  // an item other than the first
    bool Swiss = false;
    bool HkkbAusblenden = false;
};
WizardPage FirstWizardPage(const WizardFlowState& aState);
WizardPage NextWizardPage(WizardPage aPage, const WizardFlowState& aState);
// The same page means: stay and only refocus.
WizardPage PreviousWizardPage(WizardPage aPage, const WizardFlowState& aState);
