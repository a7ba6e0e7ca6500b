/*
 * Defines the wizard's coating and lens groups, sorts catalogue coatings and lenses into them, and
 * writes the chosen groups into the formula model. Each Save function clears the model's formula
 * and assignment lists and reads the items from the catalogue built on the model's data object. It
 * then walks the groups in order: each ticked group gets a single-band formula through GroupFormel
 * and takes the items its rule selects that no earlier group took. The returned outcomes feed
 * GroupsWithoutPrice. The Sorbel table is read from a text file and parsed into "NN" + code
 * entries, which SorbelFormelzuordnungFormelgruppeFromEdvCode searches per lens. Pure functions
 * drive the page order.
 */
#include "calculation/formula_tool/wizard_groups.h"

#include "calculation/formula_tool/edition_captions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The suffix of the eco lens groups ("- ECO" unless the edition names another).
QString EcoSuffix()
{
    // The caption is read on every call, so a change of edition captions affects group lists built
    // afterwards.
    return EditionCaptionOr(FormulaToolEditionCaptionsInUse().WizardGroupSuffix, u"- ECO"_s);
}

// Offset inside a block of three groups: single vision 0, bifocal or trifocal 1, progressive or
// office 2. Every other focal kind counts as single vision.
int FocalAdd(Tvyn6Einmehrstaerken aFocal)
{
    switch (aFocal) {
    case emBifo:
    case emTrifo:
        return 1;
    case emGleitsicht:
    case emOffice:
        return 2;
    default:
        return 0;
    }
}

// Finds or adds the group's formula in the list and gives it the group's
// single band.
TVyn6FormelSimpleMulKonst* GroupFormel(TVyn6FormelSimpleMulKonstListeCustom& aList, const WizardGroupDef& aDef,
                                       const WizardGroupChoice& aChoice)
{
    // Only band 1 carries the chosen price. Band 2 is set to 0 so that no earlier values remain
    // when an existing formula is reused.
    TVyn6FormelSimpleMulKonst* f = aList.AddVyn6FormelSimpleMulKonst(aDef.FormelId, aDef.FormelName, true);
    f->SetEkSplit(false);
    f->SetMultiplikator1(aChoice.Multiplikator);
    f->SetKonstante1(aChoice.Konstante);
    f->SetMultiplikator2(0);
    f->SetKonstante2(0);
    f->SetZzglMwSt(false);
    return f;
}

// Missing choices count as unticked with price 0. For example, six coating groups with four
// choices leave groups 5 and 6 unticked unless the caller forces every group.
WizardGroupChoice ChoiceAt(const QList<WizardGroupChoice>& aChoices, int aIndex)
{
    if (aIndex < aChoices.size())
        return aChoices[aIndex];
    WizardGroupChoice c;
    c.Checked = false;
    return c;
}

// The lens walk shared by the three lens groupings.
QList<WizardGroupOutcome> SaveLensGroups(TVyn6FormelSimple& aModel, const QList<WizardGroupDef>& aDefs,
                                         const QList<WizardGroupChoice>& aChoices, bool aAllGroups,
                                         const std::function<int(const CalculationCatalogue&, const CalculationLens&)>& aGroupOf)
{
    // Both lists are emptied first, so no formula or assignment from an earlier save survives.
    // Lenses of unticked groups end up unassigned.
    aModel.GlasFormelEingeschaftenliste()->Clear();
    aModel.GlasFormeln()->Clear();
    QList<WizardGroupOutcome> lOutcomes;
    QList<CalculationLens> lLenses;
    QList<int> lGroups;
    // Without a data object there are no lenses: ticked groups still get their formula, but each
    // reports 0 members.
    if (Tvyn6Dataobject* lData = aModel.Vyn6Dataobject()) {
        const CalculationCatalogue lCatalogue(*lData);
        lLenses = lCatalogue.lenses();
        for (const CalculationLens& lLens : lLenses)
            lGroups.append(aGroupOf(lCatalogue, lLens));
    }
    // lGroups holds the 1-based group of each lens. A value of 0, or one above the number of
    // definitions, matches no group, so that lens is never assigned.
    const int n = int(lLenses.size());
    QList<bool> lTaken(n, false);
    for (int g = 0; g < aDefs.size(); ++g) {
        const WizardGroupChoice c = ChoiceAt(aChoices, g);
        WizardGroupOutcome o;
        o.FormelName = aDefs[g].FormelName;
        // aAllGroups overrides the tick. With it set, a group without a choice is still created,
        // with price 0.
        if (aAllGroups || c.Checked) {
            GroupFormel(*aModel.GlasFormeln(), aDefs[g], c);
            o.Created = true;
            // Exact comparison with 0. Any nonzero multiplier or constant counts as a price.
            o.HasNoPrice = c.Multiplikator == 0 && c.Konstante == 0;
            for (int i = 0; i < n; ++i) {
                // A lens with group 3 goes to aDefs[2]. lTaken keeps each lens in the first group
                // that claims it.
                if (lTaken[i] || lGroups[i] != g + 1)
                    continue;
                lTaken[i] = true;
                ++o.Members;
                aModel.GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(lLenses[i].Code, aDefs[g].FormelId);
            }
        }
        lOutcomes.append(o);
    }
    return lOutcomes;
}

// Group numbers 1 to 8 map to the fixed name/id table. The caption equals the formula name, and
// the defaults leave each group ticked and visible.
QList<WizardGroupDef> SorbelDefs()
{
    QList<WizardGroupDef> lDefs;
    for (int g = 1; g <= 8; ++g) {
        WizardGroupDef d;
        SorbelFormelzuordnungFormelgruppenNameIdFromType(g, d.FormelName, d.FormelId);
        d.Caption = d.FormelName;
        lDefs.append(d);
    }
    return lDefs;
}

} // namespace

// The list order is the group number that CoatingFitsGroup tests (1 to 6), and also the order in
// which groups claim coatings. The photochromic group starts unticked and hidden. The last group
// accepts every coating, so it takes whatever the ticked groups before it left.
QList<WizardGroupDef> WizardCoatingGroups(const WizardProductNames& aNames)
{
    return {
        {u"Entspiegelungen"_s, u"Entspiegelungen"_s, u"B56EA982525447CA8D87A4AAC8524328"_s, true, true},
        {u"Farben"_s, u"Farben"_s, u"D804051C4BCF47B7A25243B450A4475B"_s, true, true},
        {u"Prismen"_s, u"Prismen"_s, u"9666BD72E28B4BB68F4EB118AEF291FE"_s, true, true},
        {u"Cylinder"_s, u"Zylinder"_s, u"3EE8D99FA68945D1A3A29B54B657673C"_s, true, true},
        {aNames.PhotochromGroupName, aNames.PhotochromGroupName, u"E08C515913B64379B3CCA2755C2B7340"_s, false, false},
        {u"diverse Zuschläge"_s, u"Sonstige Zuschläge"_s, u"7817D0C30D2040FD90A75B88BFBAF797"_s, true, true},
    };
}

// Positions match StandardLensGroup: 1 to 3 silicate, 4 to 6 plastic, each single vision,
// bifocal/trifocal, progressive, and 7 to 12 the same six with the ECO suffix.
QList<WizardGroupDef> WizardStandardLensGroups()
{
    const QString lEco = EcoSuffix();
    return {
        {u"Silikat - Einstärken"_s, u"Silikat Einstärken"_s, u"1EE23B0461D247DDB43932D32E875B28"_s},
        {u"Silikat - Bifo/Trifo"_s, u"Silikat Bifo/Trifo"_s, u"4EC447FDB10B4927B61E7BB6E01264E1"_s},
        {u"Silikat - Gleitsicht"_s, u"Silikat Gleitsicht"_s, u"7904A38EDE7745D4983F7FABC2172ABC"_s},
        {u"Kunststoff - Einstärken"_s, u"Kunststoff Einstärken"_s, u"6CD0B09BE0E74AC098FB3B4630510462"_s},
        {u"Kunststoff - Bifo/Trifo"_s, u"Kunststoff Bifo/Trifo"_s, u"30FCEC951A374C1CA1A87479D9A2739E"_s},
        {u"Kunststoff - Gleitsicht"_s, u"Kunststoff Gleitsicht"_s, u"BF83E93C14D8450C9A7C0BCDD20C99C4"_s},
        {u"Silikat - Einstärken "_s + lEco, u"Silikat Einstärken "_s + lEco, u"F7D2F898CDFC49F1AD5C360B22E707DD"_s},
        {u"Silikat - Bifo/Trifo "_s + lEco, u"Silikat Bifo/Trifo "_s + lEco, u"EA2E54D403554231BE744AA98A4370F9"_s},
        {u"Silikat - Gleitsicht  "_s + lEco, u"Silikat Gleitsicht "_s + lEco, u"27FFFE8E205D4DFF9CF8970C5BA39AC6"_s},
        {u"Kunststoff - Einstärken  "_s + lEco, u"Kunststoff Einstärken "_s + lEco,
         u"12ECF3EF69934B8AA41D4601203B22BE"_s},
        {u"Kunststoff - Bifo/Trifo  "_s + lEco, u"Kunststoff Bifo/Trifo "_s + lEco,
         u"A7E6BBE4709A46BA8105DBC3178839F8"_s},
        {u"Kunststoff - Gleitsicht "_s + lEco, u"Kunststoff Gleitsicht "_s + lEco,
         u"37DB68CDB7174DA2A6BC3351B80211CB"_s},
    };
}

// Positions match WolkrathLensGroup: 1 to 3 branded plastic, 4 to 6 branded mineral, 7 and 8
// sport, 9 to 11 the unbranded line, 12 and 13 made to measure, 14 stock.
QList<WizardGroupDef> WizardWolkrathLensGroups(const WizardProductNames& aNames, bool aAT)
{
    const QString u = aNames.UnbrandedLineName;
    const QString m = aNames.MadeToMeasureGroupName;
    auto d = [](const QString& aName, const QString& aId) { return WizardGroupDef{aName, aName, aId, true, true}; };
    QList<WizardGroupDef> lDefs{
        d(u"Einstärkengläser Kunststoff Marke"_s, u"6CD0B09BE0E74AC098FB3B4630510462"_s),
        d(u"Mehrstärkengläser Kunststoff Marke"_s, u"30FCEC951A374C1CA1A87479D9A2739E"_s),
        d(u"Gleitsichtgläser Kunststoff Marke"_s, u"BF83E93C14D8450C9A7C0BCDD20C99C4"_s),
        d(u"Einstärkengläser Mineral Marke"_s, u"1EE23B0461D247DDB43932D32E875B28"_s),
        d(u"Mehrstärkengläser Mineral Marke"_s, u"4EC447FDB10B4927B61E7BB6E01264E1"_s),
        d(u"Gleitsichtgläser Mineral Marke"_s, u"7904A38EDE7745D4983F7FABC2172ABC"_s),
        d(u"Einstärkengläser Sport"_s, u"E41F2FD2EA73485E9BC87E2245CE9622"_s),
        d(u"Gleitsichtgläser Sport"_s, u"DC83DC8C33984FBAB5E656DD8FA9CF04"_s),
        d(u"Einstärkengläser "_s + u, u"B4007B7B1B01423E87B5D03C24B36A0A"_s),
        d(u"Mehrstärkengläser "_s + u, u"799C962F0E82472BB5D532FCA5C8D880"_s),
        d(u"Gleitsichtgläser "_s + u, u"173F3A0A044A451BA97ABD0F0E6D7B68"_s),
        d(u"Einstärkengläser "_s + m, u"0B8B355FF9634C6CAD9E3C49B81C0A7E"_s),
        d(u"Mehrstärkengläser "_s + m, u"6B27101C040348AC8A62CD819BF76FAB"_s),
        d(aNames.StockGroupName, u"90F3C268624445869282057841BC5ED5"_s),
    };
    // Index 13 is group 14, the stock group, which is shown only in the AT edition.
    lDefs[13].Visible = aAT;
    return lDefs;
}

QList<WizardGroupDef> WizardSorbelLensGroups()
{
    return SorbelDefs();
}

WizardLensFacts WizardLensFactsOf(const CalculationCatalogue& aCatalogue, const CalculationLens& aLens,
                                  const WizardProductNames& aNames)
{
    WizardLensFacts f;
    f.EdvCode = aLens.Code;
    f.Name = aLens.Name;
    f.Material = aLens.Material;
    f.Focal = aLens.Focal;
    f.MarkeEco = aLens.MarkeEco;
    // Membership is looked up only when a made-to-measure group name is configured; an empty name
    // means no lens is made to measure.
    f.MadeToMeasure = !aNames.MadeToMeasureGroupName.isEmpty()
                      && aCatalogue.lensInProductGroup(aLens.Index, aNames.MadeToMeasureGroupName);
    return f;
}

WizardCoatingFacts CoatingFacts(const CalculationCoating& aCoating)
{
    WizardCoatingFacts f;
    f.Name = aCoating.Name;
    f.AntiReflection = aCoating.AntiReflection;
    f.Colour = aCoating.Colour;
    f.Prism = aCoating.Prism;
    f.Cylinder = aCoating.Cylinder;
    f.Photochromic = aCoating.Photochromic;
    return f;
}

int StandardLensGroup(const WizardLensFacts& aLens, bool aStandardGlasIsEco)
{
    // Example: a plastic progressive lens marked ECO gives 4 + 2 = 6, is not standard, and becomes
    // 12. With aStandardGlasIsEco an unmarked (mgStandard) lens is also moved up by 6; without it
    // that lens stays in 6.
    int g = (aLens.Material == emSilikat ? 1 : 4) + FocalAdd(aLens.Focal);
    const bool lStandard = aStandardGlasIsEco ? aLens.MarkeEco == mgMarke : aLens.MarkeEco != mgEco;
    if (!lStandard)
        g += 6;
    return g;
}

const QStringList& WolkrathStockCodes()
{
    // Built once on first use. Codes are compared after trimming and without regard to case.
    static const QStringList lCodes{u"PIL"_s, u"PIEL"_s, u"PICBNL"_s, u"PICGYL"_s,
                                    u"COHL"_s, u"COHBNL"_s, u"COHGYL"_s};
    return lCodes;
}

int WolkrathLensGroup(const WizardLensFacts& aLens, bool aAT, const WizardProductNames& aNames)
{
    // The order of the checks decides overlaps: a stock code wins over made to measure, which wins
    // over brand and sport.
    if (aAT && WolkrathStockCodes().contains(aLens.EdvCode.trimmed(), Qt::CaseInsensitive))
        return 14;
    if (aLens.MadeToMeasure)
        return aLens.Focal == emEinstaerken ? 12 : 13;
    const int lAdd = FocalAdd(aLens.Focal);
    if (aLens.MarkeEco == mgMarke) {
        const QString lName = aLens.Name.toLower();
        const bool lSport = lName.contains(u"sport"_s)
                            || (!aNames.SportFragment.isEmpty() && lName.contains(aNames.SportFragment.toLower()));
        if (lSport)
            return lAdd == 0 ? 7 : 8;
        // Silicate maps to the mineral block 4 to 6, anything else to the plastic block 1 to 3.
        // Example: branded silicate bifocal gives 4 + 1 = 5.
        return (aLens.Material == emSilikat ? 4 : 1) + lAdd;
    }
    // Lenses not branded fall into the unbranded line: bifocal 10, progressive or office 11,
    // others 9.
    return lAdd == 1 ? 10 : lAdd == 2 ? 11 : 9;
}

bool CoatingFitsGroup(const WizardCoatingFacts& aCoating, int aGroup, const WizardProductNames& aNames)
{
    switch (aGroup) {
    case 1: return aCoating.AntiReflection;
    case 2: return aCoating.Colour;
    case 3: return aCoating.Prism;
    case 4: return aCoating.Cylinder;
    case 5:
        // A coating joins the photochromic group by its flag or by containing the brand word,
        // compared without regard to case.
        return aCoating.Photochromic
               || (!aNames.CoatingBrandWord.isEmpty()
                   && aCoating.Name.contains(aNames.CoatingBrandWord, Qt::CaseInsensitive));
    case 6: return true;
    // Numbers outside 1..6 fit nothing.
    default: return false;
    }
}

// ---- Sorbel ----------------------------------------------------------------

QString SorbelGroupTableFile(const QString& aDataDir)
{
    // The file name is joined to the data folder, so a relative folder gives a relative path.
    return QDir(aDataDir).filePath(QString::fromUtf16(kSorbelGroupTableFileName));
}

namespace {

// The largest table file read (350 entries need some 4 KB).
constexpr qint64 kMaxSorbelTableBytes = 1024 * 1024;
// Bad lines named in the message at most.
constexpr int kMaxNamedBadLines = 10;

bool IsSorbelArticleCode(const QString& aCode)
{
    // Accepts "ABC" or "SUNLG" ("lg" too). Rejects "AB" and a 5-character code not ending in LG,
    // before the characters are checked.
    if (aCode.size() != 3 && !(aCode.size() == 5 && aCode.endsWith(u"LG"_s, Qt::CaseInsensitive)))
        return false;
    for (QChar c : aCode)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

SorbelGroupTableRead ParseSorbelGroupTable(const QByteArray& aText, const QString& aFileName)
{
    SorbelGroupTableRead r;
    QString lText = QString::fromUtf8(aText);
    // A leading byte-order mark would otherwise stick to the first group number and make that line
    // bad.
    if (lText.startsWith(QChar(0xFEFF)))
        lText.remove(0, 1);
    static const QRegularExpression kBlanks(u"[ \\t]+"_s);
    QStringList lEntries;
    QSet<QString> lCodes;
    QStringList lBad;
    int lBadCount = 0;
    // Splitting on '\n' leaves a trailing '\r' from Windows line ends, which trimmed() removes.
    // Line numbers in the messages count every line, skipped ones included, from 1.
    const QStringList lLines = lText.split(u'\n');
    for (int i = 0; i < lLines.size(); ++i) {
        const QString lLine = lLines[i].trimmed();
        if (lLine.isEmpty() || lLine.startsWith(u'#'))
            continue;
        QString lProblem;
        const QStringList lFields = lLine.split(kBlanks, Qt::SkipEmptyParts);
        bool lOk = false;
        // Parsed before the field count is checked; the number is used only once the line has
        // exactly two fields.
        const int lGroup = lFields.value(0).toInt(&lOk);
        // Checks run in order and only the first problem of a line is reported.
        if (lFields.size() != 2)
            lProblem = u"erwartet werden eine Gruppennummer und ein Artikelcode"_s;
        else if (!lOk || lGroup < 1 || lGroup > 8)
            lProblem = u"die Gruppe \""_s + lFields[0] + u"\" ist keine Zahl von 1 bis 8"_s;
        else if (!IsSorbelArticleCode(lFields[1]))
            lProblem = u"der Artikelcode \""_s + lFields[1]
                       + u"\" hat nicht 3 Buchstaben oder Ziffern, oder 5 mit \"LG\" am Ende"_s;
        else if (lCodes.contains(lFields[1].toUpper()))
            lProblem = u"der Artikelcode \""_s + lFields[1] + u"\" steht schon in einer früheren Zeile"_s;
        if (!lProblem.isEmpty()) {
            // Every bad line is counted, but only the first ten are named. With 13 bad lines the
            // message names ten and adds "und 3 weitere Zeilen".
            if (++lBadCount <= kMaxNamedBadLines)
                lBad.append(u"Zeile "_s + QString::number(i + 1) + u": "_s + lProblem);
            continue;
        }
        lCodes.insert(lFields[1].toUpper());
        // The group is padded to two digits and the code kept as written: "5 sunlg" becomes
        // "05sunlg".
        lEntries.append(QStringLiteral("%1").arg(lGroup, 2, 10, QLatin1Char('0')) + lFields[1]);
    }
    // A single bad line rejects the whole file, and this takes precedence over the empty-file
    // message.
    if (lBadCount > 0) {
        if (lBadCount > kMaxNamedBadLines)
            lBad.append(u"und "_s + QString::number(lBadCount - kMaxNamedBadLines) + u" weitere Zeilen"_s);
        r.Error = u"Die Datei \""_s + aFileName + u"\" ist fehlerhaft und wurde nicht gelesen:\r\n"_s
                  + lBad.join(u"\r\n"_s);
    } else if (lEntries.isEmpty()) {
        r.Error = u"Die Datei \""_s + aFileName + u"\" enthält keine Einträge."_s;
    } else {
        r.Table.SetEntries(lEntries);
    }
    return r;
}

SorbelGroupTableRead ReadSorbelGroupTable(const QString& aDataDir)
{
    const QString lName = SorbelGroupTableFile(aDataDir);
    SorbelGroupTableRead r;
    const QFileInfo lInfo(lName);
    // The checks run in order: existence, regular file and opening, size, then read errors. Each
    // failure returns an empty table with one message.
    if (!lInfo.exists()) {
        r.Error = u"Die Datei \""_s + lName + u"\" fehlt."_s;
        return r;
    }
    QFile lFile(lName);
    if (!lInfo.isFile() || !lFile.open(QIODevice::ReadOnly)) {
        r.Error = u"Die Datei \""_s + lName + u"\" kann nicht gelesen werden: "_s + lFile.errorString();
        return r;
    }
    // The size is checked before reading, so an oversized file is never loaded.
    if (lFile.size() > kMaxSorbelTableBytes) {
        r.Error = u"Die Datei \""_s + lName + u"\" ist zu groß für eine Gruppentabelle."_s;
        return r;
    }
    const QByteArray lBytes = lFile.readAll();
    if (lFile.error() != QFileDevice::NoError) {
        r.Error = u"Die Datei \""_s + lName + u"\" kann nicht gelesen werden: "_s + lFile.errorString();
        return r;
    }
    return ParseSorbelGroupTable(lBytes, lName);
}

int SorbelFormelzuordnungFormelgruppeFromEdvCode(const QString& aEdvCode, const SorbelGroupTable& aTable)
{
    // A blank or whitespace-only code yields 0 without scanning the table.
    const QString lCode = aEdvCode.trimmed();
    if (lCode.isEmpty())
        return 0;
    for (const QString& lEntry : aTable.Entries()) {
        // Each entry is two group digits followed by the code. The first entry whose code matches,
        // ignoring case, decides.
        if (lEntry.mid(2).compare(lCode, Qt::CaseInsensitive) != 0)
            continue;
        bool lOk = false;
        const int lGroup = lEntry.left(2).toInt(&lOk);
        // Group 0 is accepted here, although the parser never writes it. A non-numeric prefix
        // raises rather than returning 0.
        if (!lOk || lGroup < 0 || lGroup > 8)
            throw EkvException(u"SorbelFormelzuordnungFormelgruppeFromEdvCode -> Ungültiger Index: "_s
                               + lEntry.left(2) + u"  Code:"_s + aEdvCode);
        return lGroup;
    }
    return 0;
}

void SorbelFormelzuordnungFormelgruppenNameIdFromType(int aGroup, QString& aName, QString& aId)
{
    static const QPair<QString, QString> kGroups[8] = {
        {u"Einstärkengläser organisch"_s, u"3ED88B48E35E4741A07823B9A9AD172B"_s},
        {u"Gleitsichtgläser organisch"_s, u"F92C88CC2DFF4963968EFE4EEA6045FA"_s},
        {u"Indoorgläser organisch"_s, u"E09D0D554E274A12B36A9694DACDB60C"_s},
        {u"Bifokal- und Sondergläser organisch"_s, u"993D36F05C4144E7ACE0DE55812317A0"_s},
        {u"Sonnenschutz"_s, u"1F8D0CDDC8FB433E9D8DE47236CF07A4"_s},
        {u"Sport & Design"_s, u"D0D4D8BA5AE24139939D617ECD2E46F9"_s},
        {u"Budget-Linie"_s, u"7B2B42D100F449DBA727E30497481033"_s},
        {u"Mineralgläser"_s, u"DC6C6768A0574AE2A7203F10025C9D93"_s},
    };
    if (aGroup == 0) {
        aName.clear();
        aId.clear();
        return;
    }
    if (aGroup < 1 || aGroup > 8)
        throw EkvException(u"SorbelFormelzuordnungFormelgruppenNameIdFromType -> Gruppe nicht definiert"_s);
    // Group g takes row g - 1 of the table.
    aName = kGroups[aGroup - 1].first;
    aId = kGroups[aGroup - 1].second;
}

// ---- writing the groups ----------------------------------------------------

QList<WizardGroupOutcome> SaveGruppenauswahlBEschichtungToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices,
                                                                 const WizardProductNames& aNames)
{
    // Unlike the lens walk, each coating's facts are computed once up front, and the codes of a
    // group are assigned in one call. The call is made even when the list is empty.
    aModel.ZuschlagsformelEingeschaftenliste()->Clear();
    aModel.BeschichtungsFormeln()->Clear();
    const QList<WizardGroupDef> lDefs = WizardCoatingGroups(aNames);
    Tvyn6Dataobject* lData = aModel.Vyn6Dataobject();
    const QList<CalculationCoating> lCoatings =
        lData != nullptr ? CalculationCatalogue(*lData).coatings() : QList<CalculationCoating>();
    const int n = int(lCoatings.size());
    QList<WizardCoatingFacts> lFacts;
    for (int i = 0; i < n; ++i)
        lFacts.append(CoatingFacts(lCoatings[i]));
    QList<bool> lTaken(n, false);
    QList<WizardGroupOutcome> lOutcomes;
    for (int g = 0; g < lDefs.size(); ++g) {
        const WizardGroupChoice c = ChoiceAt(aChoices, g);
        WizardGroupOutcome o;
        o.FormelName = lDefs[g].FormelName;
        if (c.Checked) {
            GroupFormel(*aModel.BeschichtungsFormeln(), lDefs[g], c);
            o.Created = true;
            o.HasNoPrice = c.Multiplikator == 0 && c.Konstante == 0;
            TStringList lCodes;
            for (int i = 0; i < n; ++i) {
                // An unticked group takes nothing, so a coating that fits it can fall to a later
                // group. Example: a coating that is both anti-reflective and coloured goes to
                // group 1, or to group 2 when group 1 is unticked.
                if (lTaken[i] || !CoatingFitsGroup(lFacts[i], g + 1, aNames))
                    continue;
                lTaken[i] = true;
                ++o.Members;
                lCodes.Add(lCoatings[i].Code);
            }
            aModel.ZuschlagsformelEingeschaftenliste()->ZuschlaegeEinerFormelZuweisen(lCodes, lDefs[g].FormelId);
        }
        lOutcomes.append(o);
    }
    return lOutcomes;
}

QList<WizardGroupOutcome> SaveGruppenauswahlGlasStandardToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices,
                                                                 bool aStandardGlasIsEco)
{
    // Default product names suffice here, because StandardLensGroup reads only material, focal
    // kind and the brand/ECO mark.
    const WizardProductNames lNames;
    return SaveLensGroups(aModel, WizardStandardLensGroups(), aChoices, false, [&](const CalculationCatalogue& aCatalogue, const CalculationLens& aLens) {
        return StandardLensGroup(WizardLensFactsOf(aCatalogue, aLens, lNames), aStandardGlasIsEco);
    });
}

QList<WizardGroupOutcome> SaveGruppenauswahlGlasWolkrathToFormel(TVyn6FormelSimple& aModel,
                                                                 const QList<WizardGroupChoice>& aChoices, bool aAT,
                                                                 const WizardProductNames& aNames)
{
    // The list is copied so that the caller's choices stay as they were.
    QList<WizardGroupChoice> lChoices = aChoices;
    // The stock-lens group exists only in the Austrian edition.
    if (!aAT && lChoices.size() >= 14)
        lChoices[13].Checked = false;
    return SaveLensGroups(aModel, WizardWolkrathLensGroups(aNames, aAT), lChoices, false,
                          [&](const CalculationCatalogue& aCatalogue, const CalculationLens& aLens) {
                              return WolkrathLensGroup(WizardLensFactsOf(aCatalogue, aLens, aNames), aAT, aNames);
                          });
}

QList<WizardGroupOutcome> SaveGruppenauswahlGlasSorbelToFormel(TVyn6FormelSimple& aModel,
                                                               const QList<WizardGroupChoice>& aChoices,
                                                               const SorbelGroupTable& aTable)
{
    // The return comes before SaveLensGroups clears the model, which is what leaves the existing
    // lens formulas in place.
    if (aTable.IsEmpty())
        return {};
    // Every group is created regardless of ticks. A lens whose code is absent from the table gets
    // 0 and stays unassigned.
    return SaveLensGroups(aModel, SorbelDefs(), aChoices, true, [&](const CalculationCatalogue&, const CalculationLens& aLens) {
        return SorbelFormelzuordnungFormelgruppeFromEdvCode(aLens.Code, aTable);
    });
}

QStringList GroupsWithoutPrice(const QList<WizardGroupOutcome>& aOutcomes)
{
    QStringList lNames;
    for (const WizardGroupOutcome& o : aOutcomes)
        if (o.Created && o.HasNoPrice && o.Members > 0)
            lNames.append(o.FormelName);
    return lNames;
}

bool LoadWizardPreset(TVyn6FormelSimple& aModel, const std::vector<QByteArray>* aPresets, int aItem)
{
    // Items are numbered from 1, so item 0, the first template choice, always returns false.
    if (aPresets == nullptr || aItem < 1 || int(aPresets->size()) < aItem)
        return false;
    const QByteArray& lBytes = (*aPresets)[size_t(aItem - 1)];
    if (lBytes.isEmpty())
        return false;
    // Only exceptions of type Exception are caught; any other exception passes to the caller.
    try {
        aModel.LoadFromBytes(lBytes);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

// ---- page flow -------------------------------------------------------------

WizardPage FirstWizardPage(const WizardFlowState& aState)
{
    // With presets the wizard opens on the template page. Otherwise it opens on the Swiss or the
    // general base-price page.
    if (aState.HasPresets)
        return WizardPage::Templates;
    return aState.Swiss ? WizardPage::BasispreisvorgabenCh : WizardPage::Basispreisvorgaben;
}

WizardPage NextWizardPage(WizardPage aPage, const WizardFlowState& aState)
{
    // Example without presets, not Swiss, with HkkbAusblenden: Basispreisvorgaben,
    // GruppenauswahlBeschichtungen, GruppenauswahlGlaeser, Zusammenfassung, Finished. A chosen
    // preset jumps from Templates straight to Zusammenfassung.
    switch (aPage) {
    case WizardPage::Templates:
        if (aState.PresetChosen)
            return WizardPage::Zusammenfassung;
        return aState.Swiss ? WizardPage::BasispreisvorgabenCh : WizardPage::Basispreisvorgaben;
    case WizardPage::Basispreisvorgaben:
        return aState.HkkbAusblenden ? WizardPage::GruppenauswahlBeschichtungen : WizardPage::BasispreisArbeitswerte;
    case WizardPage::BasispreisvorgabenCh:
    case WizardPage::BasispreisArbeitswerte:
        return WizardPage::GruppenauswahlBeschichtungen;
    case WizardPage::GruppenauswahlBeschichtungen:
        return WizardPage::GruppenauswahlGlaeser;
    case WizardPage::GruppenauswahlGlaeser:
        return WizardPage::Zusammenfassung;
    case WizardPage::Zusammenfassung:
    case WizardPage::Finished:
        return WizardPage::Finished;
    }
    // Reached only for a value outside the listed pages, which is returned unchanged.
    return aPage;
}

WizardPage PreviousWizardPage(WizardPage aPage, const WizardFlowState& aState)
{
    // Each case mirrors NextWizardPage, reading the same flags so that going back retraces the
    // path taken forward.
    switch (aPage) {
    case WizardPage::Templates:
        return WizardPage::Templates;
    case WizardPage::Basispreisvorgaben:
    case WizardPage::BasispreisvorgabenCh:
        // Without presets the base-price page is the first page, so going back stays on it.
        return aState.HasPresets ? WizardPage::Templates : aPage;
    case WizardPage::BasispreisArbeitswerte:
        return WizardPage::Basispreisvorgaben;
    case WizardPage::GruppenauswahlBeschichtungen:
        if (aState.Swiss)
            return WizardPage::BasispreisvorgabenCh;
        // Swiss is tested first because the Swiss path never passes through
        // BasispreisArbeitswerte.
        return aState.HkkbAusblenden ? WizardPage::Basispreisvorgaben : WizardPage::BasispreisArbeitswerte;
    case WizardPage::GruppenauswahlGlaeser:
        return WizardPage::GruppenauswahlBeschichtungen;
    case WizardPage::Zusammenfassung:
        // After a preset was chosen the group pages were skipped, so going back returns to the
        // templates.
        return aState.PresetChosen ? WizardPage::Templates : WizardPage::GruppenauswahlGlaeser;
    case WizardPage::Finished:
        return WizardPage::Finished;
    }
    return aPage;
}
