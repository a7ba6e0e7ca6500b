#pragma once
// The order file "printorder.dat" of an order ZIP: the optician's data and
// the order parameters of the edition, one "key=value" line each, CR LF line
// ends, Windows-1252, no byte-order mark. Which lines are written depends on
// the edition flags of the settings object only; the import of an RM2 ZIP
// reads the file back into the settings.
//
// Values are written as stored, except that a CR or LF inside a value (a
// remark or an address typed over several lines) becomes a blank: a value
// can never start a line of its own. A character that Windows-1252 lacks is
// written as "?".

#include <QByteArray>
#include <QString>
#include <QStringList>

class TVyn6ViewerIni;

enum class PrintOrderSupplier { None, Tandrel, Wolkrath, Nuvik, Sorbel };

// The edition whose order lines are written (a later edition in the order
// Tandrel, Wolkrath, Nuvik, Sorbel wins, as the order file is built).
PrintOrderSupplier PrintOrderSupplierOf(const TVyn6ViewerIni& aIni);

// The lines of the order file; empty in an edition without one.
QStringList BuildPrintOrderFile(const TVyn6ViewerIni& aIni);

// The member's bytes: each line in Windows-1252 followed by CR LF.
QByteArray PrintOrderFileBytes(const QStringList& aLines);

// A value as written into the order file (CR and LF become blanks).
QString PrintOrderValue(const QString& aValue);

// Reads "printorder.dat" of the RM2 ZIP back into the settings (customer
// data, the order parameters of the supplier it names, the order date).
// A key the file does not carry stores the empty text (0 for a number). Returns
// true when the file named a supplier, so the caller refreshes the
// document's reserved variables from the settings; a ZIP without the member
// (or without a supplier line) changes nothing and gives false. A missing or
// damaged archive raises EInOutError.
bool ReadPrintOrderFromZip(const QString& aZipFile, TVyn6ViewerIni& aIni);
// The same on the bytes of the ZIP (read by the caller already).
bool ReadPrintOrderFromZipData(const QByteArray& aZipBytes, TVyn6ViewerIni& aIni);

// The same on the lines of an order file.
bool ReadPrintOrderLines(const QStringList& aLines, TVyn6ViewerIni& aIni);
