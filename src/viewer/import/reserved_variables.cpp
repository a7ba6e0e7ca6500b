/*
 * Turns the settings object's optician data and order parameters into an ordered table of
 * reserved-variable rows, then writes that table into a document variable list.
 * ReservedVariablesFromSettings builds fixed rows plus rows that depend on the edition.
 * SetReservedVariablesFromSettings hands each row to SetEvynVariablen, so the table order is also
 * the write order.
 */
#include "viewer/import/reserved_variables.h"

#include "settings/viewer_ini.h"

QString PdfBestellungText(int aValue)
{
    // Values 1 and 2 give the same text. Anything outside 0 to 2, negatives included, gives the
    // error text; for example, 3 yields "PDF-Bestellung - Fehler".
    switch (aValue) {
    case 0:
        return QString();
    case 1:
    case 2:
        return QStringLiteral("PDF-Bestellung");
    default:
        return QStringLiteral("PDF-Bestellung - Fehler");
    }
}

QList<ReservedVariableRow> ReservedVariablesFromSettings(const TVyn6ViewerIni& aIni)
{
    // These eighteen rows are always present: ten optician fields, then the four Wolkrath
    // delivery-address parts and four invoice-address parts, whatever the edition.
    QList<ReservedVariableRow> lRows = {
        {gdrwName, aIni.GetOptiker_Name()},
        {gdrwStrasse, aIni.GetOptiker_Strasse()},
        {gdrwPlz, aIni.GetOptiker_Plz()},
        {gdrwOrt, aIni.GetOptiker_Ort()},
        {gdrwKdNr, aIni.GetOptiker_KdNr()},
        {gdrwAnsprechpartner, aIni.GetOptiker_Ansprechpartner()},
        {gdrwTelefon, aIni.GetOptiker_Telefon()},
        {gdrwFax, aIni.GetOptiker_Fax()},
        {gdrwEmail, aIni.GetOptiker_EMail()},
        {gdrwUstId, aIni.GetOptiker_UstId()},
        {gdrwPremiumdruckLieferadresseName, aIni.GetBestellparameterWolkrathLieferadresseName()},
        {gdrwPremiumdruckLieferadresseStrasse,
         aIni.GetBestellparameterWolkrathLieferadresseStrasse()},
        {gdrwPremiumdruckLieferadressePlz, aIni.GetBestellparameterWolkrathLieferadressePlz()},
        {gdrwPremiumdruckLieferadresseOrt, aIni.GetBestellparameterWolkrathLieferadresseOrt()},
        {gdrwPremiumdruckRechnungsadresseName,
         aIni.GetBestellparameterWolkrathRechnungsadresseName()},
        {gdrwPremiumdruckRechnungsadresseStrasse,
         aIni.GetBestellparameterWolkrathRechnungsadresseStrasse()},
        {gdrwPremiumdruckRechnungsadressePlz,
         aIni.GetBestellparameterWolkrathRechnungsadressePlz()},
        {gdrwPremiumdruckRechnungsadresseOrt,
         aIni.GetBestellparameterWolkrathRechnungsadresseOrt()},
    };
    // The quantity comes from the first edition flag that is set, checked in the order Wolkrath,
    // Nuvik, Sorbel. If Wolkrath and Sorbel are both set, the Wolkrath count wins; if none is set,
    // the row is left out.
    if (aIni.IsWolkrathPreisliste())
        lRows.append({gdrwPremiumdruckBestellmenge,
                      QString::number(aIni.GetBestellparameterWolkrathAnzahlDerAusdrucke())});
    else if (aIni.IsNuvikPreisliste())
        lRows.append({gdrwPremiumdruckBestellmenge,
                      QString::number(aIni.GetBestellparameterNuvikAnzahlDerAusdrucke())});
    else if (aIni.IsSorbelPreisliste())
        lRows.append({gdrwPremiumdruckBestellmenge,
                      QString::number(aIni.GetBestellparameterSorbelAnzahlDerAusdrucke())});
    // Chapter text and chapter number are added only for Wolkrath. The table therefore holds 18
    // fixed rows, up to one quantity row, up to two chapter rows and five trailing rows: 23 to 26
    // rows in all.
    if (aIni.IsWolkrathPreisliste()) {
        lRows.append({gdrwPremiumdruckKapitel, aIni.BestellparameterWolkrathKapitelStr()});
        lRows.append({gdrwPremiumdruckKapitelNr,
                      QString::number(aIni.GetBestellparameterWolkrathKapitel())});
    }
    lRows.append({gdrwPremiumdruckGutscheincode, aIni.GetBestellparameterWolkrathGutscheincodes()});
    lRows.append(
        {gdrwPremiumdruckRechnungsbetrag, aIni.GetBestellparameterWolkrathRechnungsbetrag()});
    lRows.append({gdrwPremiumdruckRechnungsbetragAbzGutschrift,
                  aIni.GetBestellparameterWolkrathRechnungsbetragAbzGutschrift()});
    lRows.append({gdrwPremiumdruckBestelldatum, aIni.GetBestellparameterBestelldatum()});
    lRows.append({gdrwPremiumdruckPDFBestellung,
                  PdfBestellungText(aIni.GetBestellparameterSorbelPDFBestellung())});
    return lRows;
}

void SetReservedVariablesFromSettings(TVyn6DesignerVariablenListe& aVariablen,
                                      const TVyn6ViewerIni& aIni)
{
    for (const ReservedVariableRow& lRow : ReservedVariablesFromSettings(aIni))
        aVariablen.SetEvynVariablen(lRow.Type, lRow.Value);
}
