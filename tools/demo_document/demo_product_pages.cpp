/*
 * Builds the demo document's cover and its product pages from the model's lens list and coating
 * list. SubjectsOf maps each chapter to fixed subjects, and each subject lists lenses by kind or
 * surcharges by the first letter of their codes. AddDemoProductPage gathers a subject's "code =
 * name" entries and purpose lines and picks the part of the entries that belongs to the page's
 * ordinal. It lays out a paragraph, a section title and a list in columns through the local Text,
 * Box, Section and Paragraph helpers, which all place items with PlaceItem. It returns the page's
 * three titles and the codes it lists. AddDemoCover builds a table of contents from the chapters
 * that every named variant holding chapter 0 also holds.
 */
#include "demo_document/demo_product_pages.h"
#include "demo_document/demo_style.h"

#include "catalogue_types/code_tables.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <QMap>

#include <algorithm>

namespace {

using namespace demostyle;

// Dark grey text.
TColor Ink() { return PackRGB(30, 30, 30); }

// One subject of a chapter: its title in the three languages and the
// lenses (by kind) or the surcharges (by the letter their codes begin with)
// it lists.
struct Subject {
    // UTF-8 C strings, turned into QString with fromUtf8; index 0 is the one the cover lists, and
    // a product page copies all three in this order.
    const char* Title[3];
    QList<Tvyn6Einmehrstaerken> LensKinds;  // empty: a subject of surcharges
    // Compared with the first character of each coating's code; only read when LensKinds is empty.
    QString SurchargeLetters;
};

// What each kind of lens is for.
QString PurposeOf(Tvyn6Einmehrstaerken aKind)
{
    // Each enumerator shown here has a case; any other value falls through to the empty string
    // below.
    switch (aKind) {
    case emEinstaerken:
        return QStringLiteral("Einstärkengläser korrigieren für eine Sehentfernung: für die Ferne oder zum Lesen.");
    case emEinstaerkenExtended:
        return QStringLiteral("Nahkomfortgläser entlasten die Augen bei langer Arbeit in der Nähe.");
    case emGleitsicht:
        return QStringLiteral("Gleitsichtgläser geben scharfes Sehen in jeder Entfernung, stufenlos von der Ferne "
                              "bis zur Nähe.");
    case emOffice:
        return QStringLiteral("Officegläser sind für den Arbeitsplatz gemacht: für die Nähe und den Raum bis etwa "
                              "vier Meter.");
    case emBifo:
        return QStringLiteral("Bifokalgläser haben zwei Sehbereiche: die Ferne und ein Nahteil zum Lesen.");
    case emTrifo:
        return QStringLiteral("Trifokalgläser haben zwischen Fern- und Nahteil einen Bereich für mittlere "
                              "Entfernungen.");
    }
    return QString();
}

// What each kind of surcharge is for, by the letter its codes begin with.
QString PurposeOf(QChar aLetter)
{
    // Every letter used in the subject tables of SubjectsOf has a case, so only unlisted letters
    // get the empty string.
    switch (aLetter.unicode()) {
    case u'A':
        return QStringLiteral("Entspiegelungen mindern störende Reflexe auf dem Glas und lassen mehr Licht zum Auge.");
    case u'H':
        return QStringLiteral("Hartschichten schützen Gläser aus Kunststoff vor Kratzern.");
    case u'F':
        return QStringLiteral("Tönungen und Kantenfilter dämpfen helles Licht und schützen vor Blendung.");
    case u'V':
        return QStringLiteral("Verspiegelungen schützen vor Blendung und geben dem Glas eine farbige Note.");
    case u'C':
        return QStringLiteral("Phototrope Gläser dunkeln im Sonnenlicht ab und hellen in Räumen wieder auf.");
    case u'L':
        return QStringLiteral("Polarisierende Gläser löschen Spiegelungen auf Wasser und nassen Straßen.");
    case u'S':
        return QStringLiteral("Zusatzleistungen erfüllen besondere Wünsche an Glas und Fertigung.");
    case u'Z':
        return QStringLiteral("Zylinderzuschläge gelten für hohe Zylinderwerte, gestaffelt nach ihrer Stärke.");
    case u'P':
        return QStringLiteral("Prismenzuschläge gelten für prismatische Gläser, gestaffelt nach der Prismenstärke.");
    default:
        return QString();
    }
}

// The lists are function-local statics, so the returned reference stays valid after the call; any
// chapter other than 0 or 1, negative ones included, gets the surcharge subjects.
const QList<Subject>& SubjectsOf(int aChapter)
{
    static const QList<Subject> kSingle = {
        {{"Einstärkengläser", "Verres unifocaux", "Lenti monofocali"}, {emEinstaerken, emEinstaerkenExtended}, {}},
    };
    static const QList<Subject> kMulti = {
        {{"Gleitsicht- und Officegläser", "Verres progressifs et de bureau", "Lenti progressive e da ufficio"},
         {emGleitsicht, emOffice},
         {}},
        {{"Bi- und Trifokalgläser", "Verres bifocaux et trifocaux", "Lenti bifocali e trifocali"}, {emBifo, emTrifo}, {}},
    };
    static const QList<Subject> kSurcharges = {
        {{"Veredelungen", "Traitements", "Trattamenti"}, {}, QStringLiteral("AH")},
        {{"Tönungen und Zuschläge", "Teintes et suppléments", "Colorazioni e supplementi"}, {}, QStringLiteral("FVCLSZP")},
    };
    switch (aChapter) {
    case 0:
        return kSingle;
    case 1:
        return kMulti;
    default:
        return kSurcharges;
    }
}

// "1,5 / 1,6 / 1,67": the indices in ascending order, decimal comma, no
// line break before a slash.
QString IndexTexts(QList<double> aIndices)
{
    // The list is taken by value, so sorting leaves the caller's list untouched.
    std::sort(aIndices.begin(), aIndices.end());
    QStringList lTexts;
    for (const double i : aIndices) {
        // QString::number writes no trailing zeros, so 1.50 gives "1.5" and then "1,5"; the
        // duplicate check below works on this formatted text, so two lenses of 1.6 show it once.
        const QString t = QString::number(i).replace(QLatin1Char('.'), QLatin1Char(','));
        if (!lTexts.contains(t))
            lTexts.append(t);
    }
    // The no-break space keeps each slash on the line of the number before it; {1.6, 1.5, 1.6}
    // gives "1,5 / 1,6".
    return lTexts.join(QStringLiteral("\u00A0/ "));
}

// "Silikat 1,525, Kunststoff 1,5 / 1,6 und Polycarbonat 1,59": the materials
// of the lenses with their refractive indices, in the order of the material
// table.
QString MaterialsOf(const QList<const Tvyn6DataGlas*>& aLenses)
{
    // QMap keeps its keys sorted, so the materials come out in ascending value of the material
    // enum, however the lenses are ordered.
    QMap<int, QList<double>> lIndices;
    for (const Tvyn6DataGlas* l : aLenses)
        lIndices[int(l->Material())].append(l->BrechungsIndex());
    QStringList lParts;
    for (auto it = lIndices.cbegin(); it != lIndices.cend(); ++it)
        lParts.append(vyn6MaterialNameFromTyp(Tvyn6Material(it.key())) + QChar(0x00A0) + IndexTexts(it.value()));
    // No lenses give an empty string and one material gives its part alone, so the " und " form
    // only starts from two parts.
    if (lParts.size() < 2)
        return lParts.join(QString());
    // With parts A, B and C this yields "A, B und C".
    const QString lLast = lParts.takeLast();
    return lParts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + lLast;
}

// The frame is 0.15 taller than the text height to leave room below the glyphs; font style 1 is
// set only when aBold is true.
TZorDIText* Text(TZorContainer& aPage, const QString& aName, const QString& aText, double aLeft, double aTop,
                 double aWidth, double aHeight = 0.35, TColor aColour = Ink(), bool aBold = false)
{
    return PlaceItem<TZorDIText>(aPage, aName, aLeft, aTop, aWidth, aHeight + 0.15, [&](TZorDIText& i) {
        i.SetText(aText);
        i.SetTextHight(aHeight);
        i.SetColor(aColour);
        if (aBold)
            i.SetFontStyle(1);
    });
}

// Fill and border share one colour, and the border is placed on the inner side, so the box shows
// as one solid area of the given size.
TZorDIRectangle* Box(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth,
                     double aHeight, TColor aColour)
{
    return PlaceItem<TZorDIRectangle>(aPage, aName, aLeft, aTop, aWidth, aHeight, [&](TZorDIRectangle& i) {
        i.SetColor(aColour);
        i.SetBorderColor(aColour);
        i.SetBorderPosition(bpInner);
    });
}

// A section title in house blue.
void Section(TZorContainer& aPage, const QString& aText, double aTop)
{
    Text(aPage, QStringLiteral("Abschnitt"), aText, MarginLeft + 0.3, aTop, ContentWidth - 0.6, 0.42, TitleText(), true);
}

// Lines of text that wrap at the frame's width.
void Paragraph(TZorContainer& aPage, const QStringList& aLines, double aTop, double aHeight)
{
    PlaceItem<TZorDIStrings>(aPage, QStringLiteral("Beschreibung"), MarginLeft + 0.3, aTop, ContentWidth - 0.6, aHeight,
                             [&](TZorDIStrings& i) {
                                 i.Lines().Clear();  // a new item's placeholder line
                                 for (const QString& l : aLines)
                                     i.Lines().Add(l);
                                 // Auto size is off so the frame keeps the height the caller
                                 // computed, which AddDemoProductPage uses to place the list below
                                 // it.
                                 i.SetAutoSize(false);
                                 i.SetTextHight(0.4);
                                 i.SetColor(Ink());
                             });
}

} // namespace

QStringList DemoChapters()
{
    return {QStringLiteral("Einstärken"), QStringLiteral("Mehrstärken"), QStringLiteral("Zuschläge")};
}

QStringList DemoVariants()
{
    return {QStringLiteral("Standardvariante"), QStringLiteral("Fachhandel")};
}

// Variant 1 holds chapters 0 and 1, variant 2 holds every chapter, and any other variant number, 0
// included, holds only chapter 0.
bool DemoChapterInVariant(int aChapter, int aVariant)
{
    switch (aVariant) {
    case 1:
        return aChapter < 2;
    case 2:
        return true;
    default:
        return aChapter == 0;
    }
}

DemoPageSubject AddDemoCover(TZorContainer& aPage, bool aWithPricePages)
{
    const double x = MarginLeft + 0.3;
    const double lWidth = ContentWidth - 0.6;
    Text(aPage, QStringLiteral("Sortiment"), QStringLiteral("Brillengläser und Veredelungen"), x, 6.0, lWidth, 1.0,
         TitleText(), true);
    Text(aPage, QStringLiteral("Firma"), QStringLiteral("Musterglas Optik GmbH"), x, 8.0, lWidth, 0.6);
    Text(aPage, QStringLiteral("Gueltigkeit"), QStringLiteral("Gültig ab 1. Januar 2024"), x, 8.9, lWidth, 0.5);
    Box(aPage, QStringLiteral("Akzent"), x, 9.8, 6, 0.12, Accent());

    // The chapters with the subjects of their pages: a header band, a row
    // each with a band under every other one.
    struct Chapter {
        QString Name;
        QString Holds;
    };
    QList<Chapter> lChapters;
    const QStringList lNames = DemoChapters();
    // Checks the named variants 1 to 2 (the size of DemoVariants). Chapters 0 and 1 pass; chapter
    // 2 fails because variant 1 holds chapter 0 but not chapter 2, so the cover lists only the
    // first two chapters.
    const auto lOfferedWithTheCover = [lNamed = int(DemoVariants().size())](int aChapter) {
        for (int v = 1; v <= lNamed; ++v)
            if (DemoChapterInVariant(0, v) && !DemoChapterInVariant(aChapter, v))
                return false;
        return true;
    };
    for (int c = 0; c < lNames.size(); ++c) {
        if (!lOfferedWithTheCover(c))
            continue;
        QStringList lTopics;
        // A chapter's topics are its subjects' first titles, joined by commas.
        for (const Subject& s : SubjectsOf(c))
            lTopics.append(QString::fromUtf8(s.Title[0]));
        lChapters.append({lNames[c], lTopics.join(QStringLiteral(", "))});
    }
    // The price row comes last, after the chapter rows.
    if (aWithPricePages)
        lChapters.append({QStringLiteral("Preise"), QStringLiteral("Preistabellen mit Zuschlägen und Lieferbereichen")});
    Section(aPage, QStringLiteral("Inhalt"), 10.6);
    constexpr double kBandTop = 11.3;
    constexpr double kRow = 0.75;
    Box(aPage, QStringLiteral("Kopfband"), MarginLeft + 0.2, kBandTop, ContentWidth - 0.4, 0.7, HouseBlue());
    for (int r = 1; r < lChapters.size(); r += 2)
        Box(aPage, QStringLiteral("Zeilenband"), MarginLeft + 0.2, kBandTop + 0.75 + r * kRow, ContentWidth - 0.4, kRow,
            RowBand());
    Text(aPage, QStringLiteral("Spalte"), QStringLiteral("Kapitel"), x, kBandTop + 0.12, 4, 0.38, HeaderText(), true);
    Text(aPage, QStringLiteral("Spalte"), QStringLiteral("Themen"), x + 4.3, kBandTop + 0.12, 10, 0.38, HeaderText(),
         true);
    for (int r = 0; r < lChapters.size(); ++r) {
        const double y = kBandTop + 0.75 + r * kRow + 0.15;
        Text(aPage, QStringLiteral("Kapitel"), lChapters[r].Name, x, y, 4, 0.4, Ink(), true);
        Text(aPage, QStringLiteral("Kapitelinhalt"), lChapters[r].Holds, x + 4.3, y, lWidth - 4.3, 0.4);
    }
    // How to reach the maker, on a band at the frame's foot.
    Box(aPage, QStringLiteral("Kontaktband"), MarginLeft + 0.2, 22.4, ContentWidth - 0.4, 1.3, RowBand());
    Text(aPage, QStringLiteral("Bestellung"), QStringLiteral("Bestellannahme und Beratung: 0800 123 456"), x, 22.8,
         lWidth, 0.45, Ink(), true);
    // The cover returns its three titles and no codes.
    return {{QStringLiteral("Titelseite"), QStringLiteral("Couverture"), QStringLiteral("Copertina")}, {}};
}

DemoPageSubject AddDemoProductPage(TZorContainer& aPage, const Tvyn6Dataobject& aModel, int aChapter, int aOrdinal,
                                   int aRows)
{
    const QList<Subject>& lSubjects = SubjectsOf(aChapter);
    // The ordinal cycles through the subjects: in chapter 1, with two subjects, ordinals 0, 2, 4
    // show the first and 1, 3 the second.
    const Subject& lSubject = lSubjects[aOrdinal % lSubjects.size()];

    // The subject's entries, "code = name", in the lists' order, and what
    // the page says about them: what each kind present is for, the lenses'
    // materials.
    QStringList lEntries;
    QStringList lLines;
    if (!lSubject.LensKinds.isEmpty()) {
        QList<const Tvyn6DataGlas*> lLenses;
        const Tvyn6DataGlasliste& lList = *aModel.Glasliste();
        for (int i = 0; i < lList.Count(); ++i)
            if (const Tvyn6DataGlas* l = lList.GlasObjectByIndex(i); lSubject.LensKinds.contains(l->EinMehrstaerken()))
                lLenses.append(l);
        for (const Tvyn6DataGlas* l : lLenses)
            lEntries.append(l->GetEDVCode(1) + QStringLiteral(" = ") + l->GetBezeichnung(1, blkLang));
        // A purpose line is written only for kinds that have at least one lens, in the subject's
        // order of kinds.
        for (const Tvyn6Einmehrstaerken k : lSubject.LensKinds)
            if (std::any_of(lLenses.begin(), lLenses.end(), [k](const auto* l) { return l->EinMehrstaerken() == k; }))
                lLines.append(PurposeOf(k));
        if (!lLenses.isEmpty()) {
            lLines.append(QStringLiteral("Materialien mit Brechungsindex: ") + MaterialsOf(lLenses) + QLatin1Char('.'));
            lLines.append(QStringLiteral("Je höher der Brechungsindex, desto dünner und leichter das Glas bei gleicher "
                                         "Stärke."));
        }
    } else {
        const Tvyn6DataBeschichtungsliste& lList = *aModel.Beschichtungsliste();
        QString lLetters;
        for (int i = 0; i < lList.Count(); ++i) {
            const Tvyn6DataBeschichtung& c = *lList.BeschichtungsObjectByIndex(i);
            const QString lCode = c.GetEDVCode(1);
            // Empty codes are skipped before lCode[0] is read.
            if (lCode.isEmpty() || !lSubject.SurchargeLetters.contains(lCode[0]))
                continue;
            lEntries.append(lCode + QStringLiteral(" = ") + c.GetBezeichnung(1, blkLang));
            // lLetters collects each first letter once, so a purpose line appears only for letters
            // whose codes were listed.
            if (!lLetters.contains(lCode[0]))
                lLetters += lCode[0];
        }
        for (const QChar k : lSubject.SurchargeLetters)
            if (lLetters.contains(k))
                lLines.append(PurposeOf(k));
        if (!lLetters.isEmpty())
            lLines.append(QStringLiteral("Jede Veredelung und jeder Zuschlag wird je Glas zum Glaspreis berechnet."));
    }

    // The part of the entries this page lists: a subject with more entries
    // than rows goes on part by part on the chapter's further pages.
    const int lRows = std::max(0, aRows);
    // Ceiling division: 7 entries over 3 rows give 3 parts. No entries, or no rows, still give 1
    // part, which keeps the modulo below from dividing by zero.
    const int lParts = lRows > 0 ? std::max(1, int((lEntries.size() + lRows - 1) / lRows)) : 1;
    // With 2 subjects and 3 parts, ordinals 0 and 1 show part 0, 2 and 3 part 1, and 4 and 5 part
    // 2; ordinal 6 wraps back to part 0.
    const int lPart = (aOrdinal / int(lSubjects.size())) % lParts;
    // With lRows at 0 this takes no entries, so the page lists no codes.
    const QStringList lShown = lEntries.mid(qsizetype(lPart) * lRows, lRows);

    DemoPageSubject lResult;
    for (int k = 0; k < 3; ++k) {
        lResult.Title[k] = QString::fromUtf8(lSubject.Title[k]);
        // Only split subjects get a suffix such as " (2/3)".
        if (lParts > 1)
            lResult.Title[k] += QStringLiteral(" (%1/%2)").arg(lPart + 1).arg(lParts);
    }
    for (const QString& lEntry : lShown)
        lResult.Codes.append(lEntry.section(QStringLiteral(" = "), 0, 0));

    // The text, room for one line more than it has (a line may wrap), then
    // the list.
    constexpr double kTextTop = 5.1;
    constexpr double kLine = 0.42;
    // Three lines give (3 + 1) × 0.42 = 1.68 for the paragraph, so the list starts at 5.1 + 1.68 +
    // 0.3 = 7.08.
    const double lListTop = kTextTop + (lLines.size() + 1) * kLine + 0.3;
    Paragraph(aPage, lLines, kTextTop, (lLines.size() + 1) * kLine);
    // With no rows, only the paragraph is placed: no section, header band or list.
    if (lRows == 0)
        return lResult;
    const bool lLenses = !lSubject.LensKinds.isEmpty();
    Section(aPage, lLenses ? QStringLiteral("Die Gläser mit ihren Artikelnummern")
                           : QStringLiteral("Die Zuschläge mit ihren Codes"),
            lListTop);
    // The list in as many columns as it needs, each under a head on house
    // blue, a light band under every other row, the rows down to the
    // frame's foot (24 cm).
    const double lBandTop = lListTop + 0.65;
    const double lRowsTop = lBandTop + 0.8;
    constexpr double kRow = 0.6;
    // With the list at 7.08, rows start at 8.53, and (23.9 − 8.53) / 0.6 ≈ 25.6 gives 25 rows per
    // column.
    const int lRowsPerColumn = std::max(1, int((23.9 - lRowsTop) / kRow));
    // Ceiling division, at least 1, so an empty list still gets one column head above the
    // placeholder line.
    const int lColumns = std::max(1, int((lShown.size() + lRowsPerColumn - 1) / lRowsPerColumn));
    const double lColumnWidth = (ContentWidth - 0.4) / lColumns;
    Box(aPage, QStringLiteral("Kopfband"), MarginLeft + 0.2, lBandTop, ContentWidth - 0.4, 0.7, HouseBlue());
    for (int c = 0; c < lColumns; ++c)
        Text(aPage, QStringLiteral("Spalte"),
             lLenses ? QStringLiteral("Art.-Nr. = Glas") : QStringLiteral("Code = Zuschlag"),
             MarginLeft + 0.5 + lColumnWidth * c, lBandTop + 0.12, lColumnWidth - 0.4, 0.38, HeaderText(), true);
    if (lShown.isEmpty())
        Text(aPage, QStringLiteral("Leer"), QStringLiteral("Zurzeit nicht im Programm."), MarginLeft + 0.5,
             lRowsTop + 0.1, ContentWidth - 1);
    for (int r = 0; r < lShown.size(); ++r) {
        const int lRow = r % lRowsPerColumn;
        // Entries fill a column top to bottom and then move to the next; the row band restarts
        // with each column, on its odd rows.
        const double x = MarginLeft + 0.2 + lColumnWidth * (r / lRowsPerColumn);
        const double y = lRowsTop + kRow * lRow;
        if (lRow % 2 == 1)
            Box(aPage, QStringLiteral("Zeilenband"), x, y, lColumnWidth, kRow, RowBand());
        Text(aPage, QStringLiteral("Zeile"), lShown[r], x + 0.3, y + 0.1, lColumnWidth - 0.4);
    }
    return lResult;
}
