#pragma once
// The RM2 import's way into the document: an RM2 container (the bytes of
// the chosen file) is read into a data model of its own, checked against
// the document's manufacturer, its imported selling prices made the selling
// prices, and only then taken over by the document. Until adoptInto the open
// document is not touched.
//
// Used on the GUI thread, like the document (see price_list_document.h).
//
//   PriceImport i;
//   QBuffer zip(&bytes);
//   if (i.read(doc, zip, errors) && i.sameManufacturer(doc)) {
//       i.useImportedSellingPrices();
//       i.adoptInto(doc);
//       doc.notifyDataChanged();
//   }

#include <QStringList>

#include <memory>

class PriceListDocument;
class QIODevice;
class Tvyn6Dataobject;

class PriceImport {
public:
    PriceImport();
    ~PriceImport();

    // Reads the container into a fresh model that carries the document's
    // program version. False with the reader's messages appended to aErrors;
    // an archive that cannot be read raises the reader's error.
    bool read(const PriceListDocument& aDocument, QIODevice& aContainer, QStringList& aErrors);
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
