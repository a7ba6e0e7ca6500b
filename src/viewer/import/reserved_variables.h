#pragma once
// The document's reserved variables (the optician's name, address and
// order data that text items show through the keys "evynName" and
// following) kept in step with the settings: the table of which settings
// value each variable takes, and the routine that writes them into the
// document. The main window runs it at its set-up, after the configuration
// dialog and after an order file was read back on import.

#include "document/records/variables.h"

#include <QList>
#include <QString>

class TVyn6DesignerVariablenListe;
class TVyn6ViewerIni;

// One row of the table: the variable and the value it takes.
struct ReservedVariableRow {
    TVyn6DesignerVariableReservierteWoerterType Type;
    QString Value;
};

// The values of the settings in table order. A row whose variable the
// edition does not set (the order quantity outside the Wolkrath, Nuvik and
// Sorbel editions, the chapter outside Wolkrath) is left out.
QList<ReservedVariableRow> ReservedVariablesFromSettings(const TVyn6ViewerIni& aIni);

// The text of the PDF-order flag: 0 gives the empty text, 1 or 2
// "PDF-Bestellung", any other value "PDF-Bestellung - Fehler".
QString PdfBestellungText(int aValue);

// Writes the rows of ReservedVariablesFromSettings in table order.
void SetReservedVariablesFromSettings(TVyn6DesignerVariablenListe& aVariablen,
                                      const TVyn6ViewerIni& aIni);
