#pragma once
// Filling the form data (XFDF) of the manufacturer's PDF price list with
// the optician's data and with the lens and coating prices of the document
// (OrderFormPrices).
//
// Field names: a name containing ".K" is a customer field (codes KC firm,
// KR contact, KN customer number, KS street, KP postcode, KL town,
// KT telephone, KE e-mail, KD date); every other name is a price term list
// ("+L<lens code>.S1.C1.-O<coating code>" ...). The file is changed by a
// string scan: only the text between "<value>" and "</value>" of each
// "<field name=...>" element (the first one after the name) is replaced,
// every other byte stays; a field whose name or value is not closed inside
// the element is left as it is.

#include <QDateTime>
#include <QString>
#include <QStringList>

class OrderFormPrices;

struct TXfdfKundeRec {
    QString Firma;
    QString Ansprechpartner;
    QString KdNr;
    QString Strasse;
    QString Plz;
    QString Ort;
    QString Telefon;
    QString Email;
    QDateTime Datum;
};

// The XML-escaped value of a customer field; false when the value is empty.
bool XfdfCustomerValue(const TXfdfKundeRec& aKunde, const QString& aFieldName, QString& aText);
// The total of the price terms with two decimals and "."; false when it is 0.
bool XfdfPriceValue(const OrderFormPrices& aPrices, int aPreisbezeichnungsId,
                    const QString& aFieldName, QString& aText);
// Rewrites the field values of the text (the lines joined).
QString FillXfdfText(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                     int aPreisbezeichnungsId, QStringList* aMissingFields, const QString& aText);
void FillXfdfFields(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                    int aPreisbezeichnungsId, QStringList* aMissingFields, QStringList& aLines);
// Fills the file in place when it exists and its first line is
// "<?xml version='1.0' encoding='UTF-8'?>" (case ignored; a byte-order mark
// before it is kept) and it is UTF-8 throughout; returns whether it was
// written. Saved through a temporary file and a rename.
bool FillXfdfFile(const OrderFormPrices& aPrices, const TXfdfKundeRec& aKunde,
                  int aPreisbezeichnungsId, QStringList* aMissingFields, const QString& aFileName);

// The path in the XFDF folder of a file the document names: its file-name
// part only (a name with folders, "..", or "\" never leaves the folder);
// empty when no name is left.
QString XfdfFolderFile(const QString& aXfdfDir, const QString& aDocumentName);
