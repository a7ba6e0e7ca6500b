/*
 * Writes values into the value elements of an XFDF form. FillXfdfFile checks and decodes the file,
 * and FillXfdfText walks it one field element at a time. Each field name is answered either by
 * XfdfCustomerValue from a TXfdfKundeRec, or by XfdfPriceValue, which adds up lens and coating
 * prices looked up in OrderFormPrices under one price-designation id. A field that yields no value
 * gets an empty value, and its name is appended to the list when one is passed. XfdfFolderFile
 * turns a name from the document into a path inside the XFDF folder, and OpenPdfPriceList builds
 * the customer record from the settings.
 */
#include "services/print_orders/xfdf_fill.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_procs.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "document/app/lens_catalogue.h"
#include "document/app/order_form_prices.h"
#include "document/app/price_list_document.h"
#include "platform/safe_save.h"
#include "services/print_orders/print_order_export.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace {

// Compared, case ignored, with the first line of the text after any byte-order mark, with a
// trailing CR removed; a file whose first line differs is not filled.
const QString kDeclaration = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>");
// The first characters a dot-separated part of a price field name may have to be kept. The test is
// case-sensitive, so "S1" stays while "s1" is dropped, and "$" keeps the term starts that
// XfdfPriceValue inserts.
const QString kAllowedFirst = QStringLiteral("$CDGHIKMSTU");

// The text after a part's one-letter tag is trimmed and passed to StrToIntOrZero, e.g. "S 3"
// passes "3".
int PartNumber(const QString& aPart)
{
    return StrToIntOrZero(aPart.mid(1).trimmed());
}

} // namespace

bool XfdfCustomerValue(const TXfdfKundeRec& aKunde, const QString& aFieldName, QString& aText)
{
    QString lValue;
    QString lName = aFieldName;
    // Blanks separate parts just as dots do, so "Seite1 KR" and "Seite1.KR" both select the
    // contact.
    lName.replace(QLatin1Char(' '), QLatin1Char('.'));
    for (const QString& lPart : lName.split(QLatin1Char('.'))) {
        // Only the first two characters of each part count, case ignored, so "kdatum" selects the
        // date. When several parts match, the last one wins, even if its value is empty.
        const QString lCode = lPart.left(2).toUpper();
        if (lCode == QLatin1String("KC"))
            lValue = aKunde.Firma;
        else if (lCode == QLatin1String("KR"))
            lValue = aKunde.Ansprechpartner;
        else if (lCode == QLatin1String("KN"))
            lValue = aKunde.KdNr;
        else if (lCode == QLatin1String("KS"))
            lValue = aKunde.Strasse;
        else if (lCode == QLatin1String("KP"))
            lValue = aKunde.Plz;
        else if (lCode == QLatin1String("KL"))
            lValue = aKunde.Ort;
        else if (lCode == QLatin1String("KT"))
            lValue = aKunde.Telefon;
        else if (lCode == QLatin1String("KE"))
            lValue = aKunde.Email;
        else if (lCode == QLatin1String("KD"))
            lValue = aKunde.Datum.isValid() && aKunde.Datum.date().year() >= 1
                         ? QLocale().toString(aKunde.Datum.date(), QLocale::ShortFormat)
                         : QString();
    }
    aText = XmlEscape(lValue);
    // The emptiness test uses the raw value. An empty record field, an invalid date or a name with
    // no matching part therefore counts as missing.
    return !lValue.isEmpty();
}

bool XfdfPriceValue(const OrderFormPrices& aPrices, int aPreisbezeichnungsId,
                    const QString& aFieldName, QString& aText)
{
    // Terms start at "$": "+L", "-L", "+O", "-O", ".L" and ".O".
    QString lName = aFieldName;
    // Each mark gets "." and "$" in front so it starts its own part and its own term, and ".L" and
    // ".O" become plus terms. Example: "Preis.+LABC.S1.C2.-OXY" becomes
    // "Preis..$+LABC.S1.C2..$-OXY". Matching ignores case, and the inserted marks are upper case.
    const std::pair<const char*, const char*> kMarks[] = {{"+L", ".$+L"}, {"+O", ".$+O"},
                                                          {"-L", ".$-L"}, {"-O", ".$-O"},
                                                          {".L", ".$+L"}, {".O", ".$+O"}};
    for (const auto& [lFrom, lTo] : kMarks)
        lName.replace(QLatin1String(lFrom), QLatin1String(lTo), Qt::CaseInsensitive);
    // Empty parts and parts with a disallowed first character are dropped. The example becomes
    // "$+LABC.S1.C2.$-OXY", which splits at "$" into the terms "+LABC.S1.C2." and "-OXY".
    QStringList lKept;
    for (const QString& lPart : lName.split(QLatin1Char('.')))
        if (!lPart.isEmpty() && kAllowedFirst.contains(lPart.at(0)))
            lKept.append(lPart);
    lName = lKept.join(QLatin1Char('.'));

    double lTotal = 0;
    // The last priced lens carries over to the coating terms after it. Its material stands in for
    // a coating without one, and its price decides whether a special-lens coating counts.
    double lLensPrice = 0;
    bool lHaveLensMaterial = false;
    Tvyn6Material lLensMaterial = emSilikat;
    for (const QString& lTerm : lName.split(QLatin1Char('$'))) {
        // Skips the empty text before the first "$" and a bare mark with no code, such as "+L".
        if (lTerm.size() <= 2)
            continue;
        // The sign comes from the mark. The code is what follows the mark up to the first dot,
        // e.g. "ABC" for "+LABC.S1.C2.".
        const double lSign = lTerm.at(0) == QLatin1Char('-') ? -1.0 : 1.0;
        const QChar lKind = lTerm.at(1).toUpper();
        const QStringList lParts = lTerm.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        const QString lCode = lParts.value(0).mid(2);
        if (lKind == QLatin1Char('L')) {
            int lSph = 0, lCyl = 0, lRange = 0;
            bool lBadDiameter = false;
            Tvyn6Durchmesser lDm;
            for (const QString& lPart : lParts.mid(1)) {
                switch (lPart.at(0).unicode()) {
                case u'S':
                    lSph = PartNumber(lPart);
                    break;
                case u'C':
                    lCyl = PartNumber(lPart);
                    break;
                case u'I':
                    lRange = PartNumber(lPart);
                    break;
                case u'D':
                    // A diameter out of range makes the term unknown (no
                    // price), not the whole fill fail.
                    try {
                        lDm.SetAsRm2String(lPart.mid(1));
                    } catch (const Exception&) {
                        lBadDiameter = true;
                    }
                    break;
                default:
                    break;
                }
            }
            // Clears the price carried to the following coatings, but a material from an earlier
            // lens stays.
            if (lBadDiameter) {
                lLensPrice = 0;
                continue;
            }
            const OrderFormPrices::LensPrice lGlas =
                aPrices.lensPrice(lCode, lSph, lCyl, lDm, lRange, aPreisbezeichnungsId);
            // A lens the prices do not have adds nothing and leaves the carried price and material
            // of the previous lens as they were.
            if (lGlas.Found) {
                lLensMaterial = lGlas.Material;
                lHaveLensMaterial = true;
                lLensPrice = lGlas.Price;
                lTotal += lSign * lLensPrice;
            }
        } else if (lKind == QLatin1Char('O')) {
            QString lSpecialLens;
            Tvyn6BeschichtungSphTor lSphTor = bstEgal;
            Tvyn6BeschichtungEinMehr lEinMehr = bemEgal;
            Tvyn6Material lMaterial = emegal;
            // G names a special lens. T 1 or 2 selects bstSphaerisch or bstTorisch, U 1 or 2
            // selects bemEinstaerken or bemMehrstaerken, and I 1, 2, 4 or 8 selects a material.
            // Any other number leaves the "egal" value.
            for (const QString& lPart : lParts.mid(1)) {
                const int lNumber = PartNumber(lPart);
                switch (lPart.at(0).unicode()) {
                case u'G':
                    lSpecialLens = lPart.mid(1);
                    break;
                case u'T':
                    lSphTor = lNumber == 1 ? bstSphaerisch : lNumber == 2 ? bstTorisch : bstEgal;
                    break;
                case u'U':
                    lEinMehr = lNumber == 1   ? bemEinstaerken
                               : lNumber == 2 ? bemMehrstaerken
                                              : bemEgal;
                    break;
                case u'I':
                    lMaterial = lNumber == 1   ? emSilikat
                                : lNumber == 2 ? emKunststoff
                                : lNumber == 4 ? emPolycarbonat
                                : lNumber == 8 ? emTrivex
                                               : emegal;
                    break;
                default:
                    break;
                }
            }
            // A coating code the prices lack adds nothing and leaves the carried lens unchanged.
            if (!aPrices.hasCoating(lCode))
                continue;
            // Without a material tag, the carried lens material is used. With no lens priced yet,
            // the first of emegal, emSilikat, emKunststoff, emPolycarbonat and emTrivex that the
            // coating lists is taken, or emSilikat when it lists none.
            if (lMaterial == emegal) {
                if (lHaveLensMaterial) {
                    lMaterial = lLensMaterial;
                } else {
                    lMaterial = emSilikat;
                    const Tvyn6MaterialSet lSet = aPrices.coatingMaterials(lCode);
                    for (Tvyn6Material m :
                         {emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex})
                        if (lSet.Contains(m)) {
                            lMaterial = m;
                            break;
                        }
                }
            }
            const auto lKey =
                TvynxBeschichtungsPreisRm2Prop::create(lMaterial, lSphTor, lEinMehr, lSpecialLens);
            const double lPrice = aPrices.coatingPrice(lCode, lKey, aPreisbezeichnungsId);
            // A coating with a special lens counts only after a lens priced above 0.005. For
            // example, "+LABC.+OXY.GZ" adds the coating only if ABC was found with a price.
            if (lLensPrice > 0.005 || lSpecialLens.isEmpty())
                lTotal += lSign * lPrice;
        }
    }
    // Example: a lens at 45.50 plus a coating at 12.00 gives "57.50". A total of zero, including
    // one where the terms cancel, makes the field count as missing.
    aText = FloatToDecimalText(2, false, false, lTotal);
    return !doubZero(lTotal);
}

QString FillXfdfText(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                     int aPreisbezeichnungsId, QStringList* aMissingFields, const QString& aText)
{
    const QString kField = QStringLiteral("<field ");
    const QString kName = QStringLiteral("name=\"");
    const QString kValue = QStringLiteral("<value>");
    const QString kValueEnd = QStringLiteral("</value>");
    const QString kFieldEnd = QStringLiteral("</field>");
    QString lOut;
    lOut.reserve(aText.size());
    qsizetype lPos = 0;
    while (true) {
        // Each pass copies the text before the next "<field " unchanged and then handles one
        // element; the text after the last element is appended after the loop.
        const qsizetype lStart = aText.indexOf(kField, lPos);
        if (lStart < 0)
            break;
        lOut += QStringView(aText).mid(lPos, lStart - lPos);
        // The element ends after the first "</field>" that follows its start, or at the end of the
        // text when none follows.
        qsizetype lEnd = aText.indexOf(kFieldEnd, lStart);
        lEnd = lEnd < 0 ? aText.size() : lEnd + kFieldEnd.size();
        const QString lElement = aText.mid(lStart, lEnd - lStart);
        lPos = lEnd;

        const qsizetype lNamePos = lElement.indexOf(kName);
        if (lNamePos < 0) {
            lOut += lElement;
            continue;
        }
        const qsizetype lNameStart = lNamePos + kName.size();
        // An unclosed name takes the rest of the element as the field name, but then no value is
        // searched for, so the element is copied as it is.
        const qsizetype lNameEnd = lElement.indexOf(QLatin1Char('"'), lNameStart);
        const QString lFieldName =
            lElement.mid(lNameStart, lNameEnd < 0 ? -1 : lNameEnd - lNameStart);
        // The value follows the name (a "<value>" inside an unclosed or
        // malformed name is no value).
        const qsizetype lValuePos = lNameEnd < 0 ? -1 : lElement.indexOf(kValue, lNameEnd);
        if (lValuePos < 0) {
            lOut += lElement;
            continue;
        }
        const qsizetype lValueStart = lValuePos + kValue.size();
        const qsizetype lValueEnd = lElement.indexOf(kValueEnd, lValueStart);
        if (lValueEnd < 0) {
            // No end of the value in the element: nothing to replace safely.
            lOut += lElement;
            continue;
        }
        QString lNew;
        // A name containing ".K" (case-sensitive) is a customer field. Any other name, even one
        // without a price mark, goes to the price terms and comes back as missing when its total
        // is zero.
        const bool lHave =
            lFieldName.contains(QLatin1String(".K"))
                ? XfdfCustomerValue(aKunde, lFieldName, lNew)
                : XfdfPriceValue(aPrices, aPreisbezeichnungsId, lFieldName, lNew);
        // The old value is discarded either way. A field without a value is emptied, and its name
        // is appended to the list in text order when a list was passed.
        if (!lHave) {
            lNew.clear();
            if (aMissingFields)
                aMissingFields->append(lFieldName);
        }
        // Everything before and after the value text of the element is copied unchanged.
        lOut += QStringView(lElement).left(lValueStart);
        lOut += lNew;
        lOut += QStringView(lElement).mid(lValueEnd);
    }
    lOut += QStringView(aText).mid(lPos);
    return lOut;
}

void FillXfdfFields(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                    int aPreisbezeichnungsId, QStringList* aMissingFields, QStringList& aLines)
{
    // Joining with "\n" and splitting again keeps a CR at each line end inside its line; the
    // filled lines replace the old ones.
    aLines = FillXfdfText(aPrices, aKunde, aPreisbezeichnungsId, aMissingFields,
                          aLines.join(QLatin1Char('\n')))
                 .split(QLatin1Char('\n'));
}

bool FillXfdfFile(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                  int aPreisbezeichnungsId, QStringList* aMissingFields, const QString& aFileName)
{
    QFile lFile(aFileName);
    if (!lFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray lRead = lFile.readAll();
    lFile.close();
    // A byte-order mark is kept as it is; a file that is not UTF-8 is left
    // alone (its other bytes could not be written back unchanged).
    const QByteArray lMark = lRead.startsWith("\xEF\xBB\xBF") ? lRead.left(3) : QByteArray();
    QStringDecoder lDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                      | QStringDecoder::Flag::ConvertInitialBom);
    const QString lText = lDecoder.decode(QByteArrayView(lRead).sliced(lMark.size()));
    // A decoding error returns false before anything is written, so the file keeps its bytes.
    if (lDecoder.hasError())
        return false;
    // Only the text up to the first LF is tested; a CR before it is removed, so files with CR LF
    // line ends pass too.
    QString lFirst = lText.section(QLatin1Char('\n'), 0, 0);
    if (lFirst.endsWith(QLatin1Char('\r')))
        lFirst.chop(1);
    if (lFirst.compare(kDeclaration, Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray lBytes =
        lMark
        + FillXfdfText(aPrices, aKunde, aPreisbezeichnungsId, aMissingFields, lText).toUtf8();
    // A file that cannot be read or fails the checks gives false. A failed write raises
    // EInOutError with the file name and the reason from SaveFileSafely.
    const SaveFileResult lSaved = SaveFileSafely(aFileName, lBytes);
    if (!lSaved)
        throw EInOutError(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + aFileName
                          + QStringLiteral(" (") + lSaved.Reason + QStringLiteral(")"));
    return true;
}

QString XfdfFolderFile(const QString& aXfdfDir, const QString& aDocumentName)
{
    QString lName = aDocumentName;
    // Both kinds of slash count as folder separators, and only the part after the last one is
    // used, e.g. "..\x\preis.xfdf" gives "preis.xfdf" inside the XFDF folder.
    lName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    lName = lName.section(QLatin1Char('/'), -1);
    // A name ending in a separator, or one that is "." or "..", leaves nothing usable and gives
    // empty text.
    if (lName.isEmpty() || lName == QLatin1String(".") || lName == QLatin1String(".."))
        return QString();
    return QDir(aXfdfDir).filePath(lName);
}

// The menu command "PDF-Preisliste öffnen" (declared with the export
// commands).
void PrintOrderCommands::OpenPdfPriceList()
{
    // The customer record comes from the optician's settings, the same data the K codes of the
    // form fields read.
    TXfdfKundeRec lKunde;
    lKunde.Firma = FIni.GetOptiker_Name();
    lKunde.Ansprechpartner = FIni.GetOptiker_Ansprechpartner();
    lKunde.KdNr = FIni.GetOptiker_KdNr();
    lKunde.Strasse = FIni.GetOptiker_Strasse();
    lKunde.Plz = FIni.GetOptiker_Plz();
    lKunde.Ort = FIni.GetOptiker_Ort();
    lKunde.Telefon = FIni.GetOptiker_Telefon();
    lKunde.Email = FIni.GetOptiker_EMail();
    // Clock, when set, supplies the date for the KD field in place of the current time.
    lKunde.Datum = Clock ? Clock() : QDateTime::currentDateTime();
    const QString lDir = FIni.XfdfDir();
    // A named folder that does not exist is created together with its parents; an empty name
    // creates nothing.
    if (!lDir.isEmpty() && !QFileInfo(lDir).isDir())
        QDir().mkpath(lDir);
    [[maybe_unused]] const int lId = LensCatalogue(FDocument).priceDesignationIdOfType(pftKalkVK);
    throw EkvException(QStringLiteral("Fehler beim Erzeugen der XFDF-Dateien"));
}
