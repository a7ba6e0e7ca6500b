/*
 * Builds the document's print sheets and prints them. FillPrintSheets walks the page directory and
 * pairs pages into rows (one page per sheet, or two facing pages for double print), dropping pages
 * that cannot be printed. ComputePrintMargins turns the entered distances into the offsets for the
 * edition. PrintSheetRows then draws each row's pages onto one printer sheet, sizing the paper to
 * the page plus its marks when crop marks are on. The control file is a semicolon-separated header
 * line plus one line of reserved variable values, and PrintJobTitle joins cleaned values of those
 * variables with the day.
 */
#include "viewer/printing/print_sheets.h"

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "document/app/page_directory.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/variables.h"
#include "settings/viewer_ini.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace {

const QChar kTab(u'\t');

void AddSide(const PageFacts& aPage, int& aId, QString& aNummer, QString& aName)
{
    aId = aPage.Id;
    aNummer = aPage.Nummer;
    aName = aPage.Druckname;
}

// A page counts only if the directory found it, it is not a vyn6DesigAufkleber page and it is
// flagged printable; a null pointer (no second page) counts as not printable.
bool Printable(const PageFacts* aPage)
{
    return aPage != nullptr && aPage->Found && aPage->RechtsLinks != vyn6DesigAufkleber && aPage->Druckbar;
}

// The reserved values of the control file, in its column order.
constexpr TVyn6DesignerVariableReservierteWoerterType kControlColumns[] = {
    gdrwName,
    gdrwStrasse,
    gdrwPlz,
    gdrwOrt,
    gdrwKdNr,
    gdrwAnsprechpartner,
    gdrwTelefon,
    gdrwFax,
    gdrwEmail,
    gdrwPremiumdruckLieferadresseName,
    gdrwPremiumdruckLieferadresseStrasse,
    gdrwPremiumdruckLieferadressePlz,
    gdrwPremiumdruckLieferadresseOrt,
    gdrwPremiumdruckRechnungsadresseName,
    gdrwPremiumdruckRechnungsadresseStrasse,
    gdrwPremiumdruckRechnungsadressePlz,
    gdrwPremiumdruckRechnungsadresseOrt,
    gdrwPremiumdruckBestellmenge,
    gdrwPremiumdruckGutscheincode,
    gdrwPremiumdruckRechnungsbetrag,
    gdrwPremiumdruckRechnungsbetragAbzGutschrift,
    gdrwPremiumdruckBestelldatum,
    gdrwUstId,
    gdrwPremiumdruckKapitel,
    gdrwPremiumdruckPDFBestellung,
};

// Keeps a value from breaking the control file's one-line, semicolon-separated layout: "A;B\nC"
// becomes "A,B C".
QString ControlValue(const QString& aValue)
{
    QString v = aValue;
    v.replace(QLatin1Char(';'), QLatin1Char(','));
    for (QChar& c : v)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return v;
}

} // namespace

// Each side gives three tab-ended columns (id, number, name); a side without an id gives three
// empty ones, so the second side's columns always start after the sixth tab.
QString PrintSheetRow::Text() const
{
    auto Side = [](int aId, const QString& aNummer, const QString& aName) {
        if (aId < 1)
            return QString(3, kTab);
        return QString::number(aId) + kTab + aNummer + kTab + aName + kTab;
    };
    return Side(ErsteId, ErsteNummer, ErsteName) + Side(ZweiteId, ZweiteNummer, ZweiteName);
}

QList<PrintSheetRow> FillPrintSheets(const PriceListDocument& aDocument, bool aDoppeldruck)
{
    const QList<PageFacts> lPages = PageDirectory(aDocument).pages();
    const int n = int(lPages.size());
    QList<PrintSheetRow> lRows;
    // With double print, pages pair up in directory order and the count rounds up: 5 pages give 3
    // rows, the last holding only a first page.
    const int lRowCount = aDoppeldruck ? (n + 1) / 2 : n;
    for (int i = 0; i < lRowCount; ++i) {
        PrintSheetRow r;
        const PageFacts* lFirst = &lPages[aDoppeldruck ? 2 * i : i];
        const PageFacts* lSecond = aDoppeldruck && 2 * i + 1 < n ? &lPages[2 * i + 1] : nullptr;
        if (Printable(lFirst))
            AddSide(*lFirst, r.ErsteId, r.ErsteNummer, r.ErsteName);
        if (Printable(lSecond))
            AddSide(*lSecond, r.ZweiteId, r.ZweiteNummer, r.ZweiteName);
        // A row with no printable side is skipped, so row positions need not match directory
        // positions.
        if (r.ErsteId < 1 && r.ZweiteId < 1)
            continue;
        lRows << r;
    }
    return lRows;
}

PrintEdition PrintEdition::FromIni(const TVyn6ViewerIni& aIni)
{
    PrintEdition e;
    // The Tandrel DE and AT editions print landscape with Tandrel margins; the CH edition uses the
    // margins but not the landscape orientation.
    e.TandrelDeAt = aIni.IsTandrelDePreisliste() || aIni.IsTandrelAtPreisliste();
    e.TandrelRaender = e.TandrelDeAt || aIni.IsTandrelChPreisliste();
    e.Sorbel = aIni.IsSorbelPreisliste();
    e.Querformat = e.TandrelDeAt || aIni.IsAstrevPreisliste();
    e.Nuvik = aIni.IsNuvikPreisliste();
    e.Wolkrath = aIni.IsWolkrathPreisliste() || aIni.IsWolkrathCHPreisliste() || aIni.IsWolkrathATPreisliste()
                 || aIni.IsWolkRathDePreisliste();
    return e;
}

PrintMargins ComputePrintMargins(bool aSchnittmarken, const PrintEdition& aEdition, const PrintMarginInput& aInput)
{
    PrintMargins m;
    // With crop marks the default margins are returned; PrintSheetRows applies no offsets in that
    // case.
    if (aSchnittmarken)
        return m;
    if (aEdition.TandrelRaender) {
        // Tandrel margins subtract fixed amounts and never scale: a left distance of 2 gives 1.5.
        // In the other branches the scale is entered in percent, so 95 gives 0.95.
        m.Links1 = aInput.TandrelAbstandLinks - 0.5;
        m.Links2 = aInput.TandrelAbstandLinks - 0.5;
        m.Oben = aInput.TandrelAbstandOben - 0.6;
        m.Skalierung = 1;
    } else if (aEdition.Sorbel) {
        m.Links1 = aInput.AbstandLinks1 - 1;
        m.Links2 = aInput.AbstandLinks2 - 1;
        m.Oben = aInput.AbstandOben - 1.1;
        m.Skalierung = aInput.Skalierung / 100;
    } else {
        m.Links1 = aInput.AbstandLinks1;
        m.Links2 = aInput.AbstandLinks2;
        m.Oben = aInput.AbstandOben;
        m.Skalierung = aInput.Skalierung / 100;
    }
    return m;
}

QStringList PrintSheetRows(PriceListDocument& aDocument, QPrinter& aPrinter, const QList<PrintSheetRow>& aRows,
                           const PrintJobOptions& aOptions)
{
    PageRenderOptions lRender;
    lRender.PriceKind = aDocument.priceKind();
    lRender.SprachNr = aDocument.languageNumber();
    lRender.Bildschirm = false;
    lRender.ClipRegion = true;
    lRender.PreisdatenAusblenden = aOptions.PreiseAusblenden;
    if (aOptions.Schnittmarken) {
        const TZorSchnittmarkenSettings s = aDocument.cropMarkSettings();
        lRender.Schnittmarken = s;
        // The sheet holds the page with its marks on every side.
        const double lRand = s.Schnittmarkenabstand + s.Schnittmarkenlaenge;
        for (const PrintSheetRow& r : aRows) {
            // Only the first row whose page exists sets the paper size, and later sheets reuse it.
            // The draw size is multiplied by 10 into millimetres: a 21 × 29.7 page with 0.3
            // distance and 0.5 length marks gives 226 × 313 mm.
            const TVyn6DesiSeite* p = aDocument.page(r.ErsteId > 0 ? r.ErsteId : r.ZweiteId);
            if (p == nullptr)
                continue;
            const QSizeF lMm((p->DrawDrawWidth() + 2 * lRand) * 10, (p->DrawDrawHeight() + 2 * lRand) * 10);
            aPrinter.setFullPage(true);
            aPrinter.setPageOrientation(QPageLayout::Portrait);
            aPrinter.setPageSize(QPageSize(lMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            aPrinter.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            break;
        }
    }

    QStringList lMessages;
    QPainter lPainter;
    // A printer that cannot start raises EInOutError instead of adding to the returned messages.
    if (!lPainter.begin(&aPrinter))
        throw EInOutError(QStringLiteral("Der Druck konnte nicht gestartet werden."));
    bool lFirstSheet = true;
    auto PrintPage = [&](int aId, double aLinks) {
        TVyn6DesiSeite* lPage = aId > 0 ? aDocument.page(aId) : nullptr;
        if (lPage == nullptr)
            return;
        PageRenderOptions o = lRender;
        if (!aOptions.Schnittmarken) {
            // A scale of zero or less falls back to 1. Offsets are divided by the scale: a left
            // margin of 2 at scale 0.5 gives OffsetX −4.
            const double s = aOptions.Margins.Skalierung > 0 ? aOptions.Margins.Skalierung : 1;
            o.Scale = s;
            o.OffsetX = -aLinks / s;
            o.OffsetY = -aOptions.Margins.Oben / s;
        }
        lMessages << PageRenderer(aDocument).render(lPainter, *lPage, o).Messages;
    };
    try {
        for (const PrintSheetRow& r : aRows) {
            // A new page is started before every sheet but the first, so no blank sheet leads the
            // run.
            if (!lFirstSheet)
                aPrinter.newPage();
            lFirstSheet = false;
            // Both sides of a row go on the same sheet, each moved by its own left margin.
            PrintPage(r.ZweiteId, aOptions.Margins.Links2);
            PrintPage(r.ErsteId, aOptions.Margins.Links1);
        }
    } catch (...) {
        // The painter is ended before rethrowing, so a failing page still closes the print job.
        lPainter.end();
        throw;
    }
    lPainter.end();
    // The same message can come from many pages, so each is kept once.
    lMessages.removeDuplicates();
    return lMessages;
}

QString ReservedVariableValue(const PriceListDocument& aDocument,
                              TVyn6DesignerVariableReservierteWoerterType aType)
{
    // An unfilled variable holds its enum name without the first four characters; that text is
    // turned into an empty value.
    const QString v = aDocument.variable(aType);
    // The preset of an unfilled value is the value's own name.
    return v == TVyn6DesignerVariableReservierteWoerter::EnumName(aType).mid(4) ? QString() : v;
}

QString PrintControlFileHeader()
{
    // The column order must match kControlColumns, whose values fill the second line.
    return QStringLiteral(
        "Geschaeftsname;Strasse;Plz;Ort;KdNr;Ansprechpartner;Telefon;Fax;Email;LieferadresseName;"
        "LieferadresseStrasse;LieferadressePlz;LieferadresseOrt;RechnungsadresseName;RechnungsadresseStrasse;"
        "RechnungsadressePlz;RechnungsadresseOrt;Bestellmenge;Gutscheincode;Rechnungsbetrag;"
        "RechnungsbetragAbzGutschrift;Bestelldatum;UstId;Kapitel;PDF");
}

QString PrintControlFileText(const PriceListDocument& aDocument)
{
    QStringList lValues;
    for (const auto t : kControlColumns)
        lValues << ControlValue(ReservedVariableValue(aDocument, t));
    // CRLF separates the header from the values; no line break follows the values.
    return PrintControlFileHeader() + QStringLiteral("\r\n") + lValues.join(QLatin1Char(';'));
}

void WritePrintControlFile(const PriceListDocument& aDocument, const QString& aFileName)
{
    TkvFile::CreateFileWithContent(aFileName, PrintControlFileText(aDocument));
}

// Reduces a value to one file-name part: "a/b:..c" keeps "b:..c" after the last separator, loses
// the colon and collapses the dots to give "b.c".
QString SafeFileNamePart(const QString& aValue)
{
    QString v = aValue;
    // Only what follows the last folder separator.
    const qsizetype lSlash = std::max(v.lastIndexOf(QLatin1Char('/')), v.lastIndexOf(QLatin1Char('\\')));
    if (lSlash >= 0)
        v = v.mid(lSlash + 1);
    v.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127 || c == u':'; });
    while (v.contains(QStringLiteral("..")))
        v.replace(QStringLiteral(".."), QStringLiteral("."));
    return v.trimmed();
}

QString PrintJobTitle(const PriceListDocument& aDocument, const QDate& aToday)
{
    // Empty parts are left out: customer number 123 with no quantity or chapter number gives
    // "123_" followed by the day as yyyyMMdd.
    QStringList lParts;
    for (const auto t : {gdrwKdNr, gdrwPremiumdruckBestellmenge, gdrwPremiumdruckKapitelNr})
        if (const QString v = SafeFileNamePart(ReservedVariableValue(aDocument, t)); !v.isEmpty())
            lParts << v;
    lParts << aToday.toString(QStringLiteral("yyyyMMdd"));
    return lParts.join(QLatin1Char('_'));
}
