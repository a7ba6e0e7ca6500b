#pragma once
// The RM2 import's way into the document: an RM2 container (the bytes of
// the chosen file) is read into a data model of its own, checked against
// the document's manufacturer, its imported selling prices made the selling
// prices, and only then taken over by the document. Until adoptInto the open
// document is not touched. A container is taken only when it was read
// whole: one faulty line refuses it, as does an archive that can't be read.
//
// Used on the GUI thread, like the document (see price_list_document.h).
//
//   PriceImport i;
//   PriceImportFaults faults;
//   if (!i.read(doc, bytes, faults))
//       show("Fehler beim laden der RM2-Datei\r\n\r\n" + faults.Text());
//   else if (i.sameManufacturer(doc)) {
//       i.useImportedSellingPrices();
//       i.adoptInto(doc);
//       doc.notifyDataChanged();
//   }

#include <QByteArray>
#include <QStringList>

#include <memory>

class PriceListDocument;
class Tvyn6Dataobject;

// Why a container was not read, in German sentences for the user: either
// what is wrong with the file as a whole ("Die Datei ist leer.") or the
// faulty lines, each with its member and line number. Library texts go to
// the debug output, never here.
struct PriceImportFaults {
    // The faults named, in the order found.
    QStringList Messages;
    // Faults found beyond those named.
    int More = 0;

    // The first aShown messages, one a line, each ending with a full stop,
    // then how many more there are ("… und 12 weitere Fehler.").
    QString Text(int aShown = 10) const;
};

class PriceImport {
public:
    PriceImport();
    ~PriceImport();

    // Reads the container into a fresh model that carries the document's
    // program version and keeps it when the reading reported no fault.
    // False with the faults in aFaults: an empty file, a file that is no
    // ZIP archive or a damaged one, or the faulty lines of its members.
    bool read(const PriceListDocument& aDocument, const QByteArray& aContainer, PriceImportFaults& aFaults);
    // Whether the first address of the read model and of the document name
    // the same manufacturer code (ignoring case); false when either has no
    // address or nothing was read.
    bool sameManufacturer(const PriceListDocument& aDocument) const;
    // The imported selling prices of the read model become its selling prices.
    void useImportedSellingPrices();
    // The document takes over the read model; the import is empty
    // afterwards. The views are not told here: the caller tells them
    // (PriceListDocument::notifyDataChanged) once, when everything that
    // belongs to the import is done, so that no view prices the new data
    // half set up.
    void adoptInto(PriceListDocument& aDocument);

private:
    std::unique_ptr<Tvyn6Dataobject> fModel;
};
