#pragma once
// The application layer over the price-list document: what the viewer's
// windows, the calculation pages and the services use instead of the model.
//
// Threading: the document, its data model and its pages live on the GUI
// thread and are used there only. A load reads the file into a fresh
// document root and is adopted on the GUI thread when the whole file was
// read; a failed load leaves the open document exactly as it was. Windows
// hold no page or model pointers across documentReplaced().
//
// The facade adds no behaviour of its own: open runs the document's loading
// sequence (fonts, the file, the font substitution), save the document
// writer, PriceQuery the model's price lookup and PageRenderer the pages'
// refresh and the engine's painting.
//
//   PriceListDocument doc;
//   const PriceListDocument::Result r = doc.open(QStringLiteral("vyn6viewer.kvg"));
//   if (!r) showMessages(r.Messages);

#include "base/date_tools.h"
#include "base/number_format.h"
#include "catalogue_types/price_field_types.h"
#include "layout_engine/zor_container.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TVyn6DesiSeite;
class TVyn6DesignerBaseObject;
class TVyn6DesignerVariablenListe;
class TVyn6EvynHauptregisterListe;
class TZorPictureListItem;
class Tvyn6DataAdresse;
class Tvyn6Dataobject;
class Tvyn6EvynVorgaben;

// The manufacturer edition the document was made for (the document's own
// flags) and its "TandrelCh" preset.
struct DocumentEdition {
    bool Nuvik = false;
    bool TandrelDe = false;
    bool TandrelAt = false;
    bool TandrelCh = false;
    bool Wolkrath = false;
    bool WolkrathDe = false;
    bool WolkrathAt = false;
    bool WolkrathCh = false;
    bool Astrev = false;
    bool QX = false;
    bool Sorbel = false;
    bool Parcelo = false;
    bool TandrelChPreset = false;
};

// The first address of the document's data model (the maker's), as the
// information page and the order export name it.
struct DocumentAddress {
    bool Found = false;
    QString HerstellerCode;
    QString HerstellerSubCode;
    QString Rm2Sprachversion;
    QString Land;
    // The date the price data are valid from (0: none).
    TDateTime GueltigAb = 0;
    // The manufacturer's data version (the price file's "uidmanufacturer").
    QString UidManufacturer;
};
// The plain values of an address of the model, and of the model's first one
// (Found false without a model or an address); for the document layer and
// the tests.
DocumentAddress DocumentAddressOf(const Tvyn6DataAdresse& aAdresse);
DocumentAddress FirstDocumentAddress(const Tvyn6Dataobject* aModel);
// The fixed 8-character key of the model's first address ("glhst"); empty
// without a model or an address. Raises EkvException (as the address key
// does) when the address's codes are too long for the key.
QString FirstAddressKey(const Tvyn6Dataobject* aModel);

class PriceListDocument : public QObject {
    Q_OBJECT

public:
    // The outcome of an open or a save: success and the messages of the
    // run (the error that stopped it, fonts that could not be registered).
    struct Result {
        bool Ok = false;
        QStringList Messages;
        explicit operator bool() const { return Ok; }
    };

    struct OpenOptions {
        // The reduced picture store, when the file has one.
        bool ReduzierteDpi = true;
        // An alternative price file and whether only its prices are taken.
        QString AltRm2File;
        bool AltRm2FileOnlyPriceLoad = false;
        // Where font files may be unpacked (not used: fonts load from memory).
        QString FontDir;
    };

    explicit PriceListDocument(QObject* aParent = nullptr);
    ~PriceListDocument() override;

    // Loads the document file: its fonts, the file, then its font
    // substitution. On failure the open document stays as it was.
    Result open(const QString& aFileName, const OpenOptions& aOptions);
    Result open(const QString& aFileName) { return open(aFileName, OpenOptions()); }
    // Writes the document file (the previous one kept as its backup).
    Result save(const QString& aFileName, bool aViewerExtras = false);
    // The file name of the last open.
    QString fileName() const;

    // The price kind the views show (the calculated selling price after an
    // open: the file stores none). Views take the kind from
    // priceKindChanged (and from here when a document is adopted) and hand
    // it on as a value (PageRenderOptions, the price lookups); nothing in
    // the document's records is set to it.
    Tvyn6DesiPreis priceKind() const;
    // Emits priceKindChanged once when the kind changes.
    void setPriceKind(Tvyn6DesiPreis aKind);
    // The kind itself, a Swiss level kind its base kind (dpVk or dpKalkVK).
    static Tvyn6DesiPreis basePriceKind(Tvyn6DesiPreis aKind);

    // --- what the windows read and hand on ---
    // The active document language 1..3, and setting it.
    int languageNumber() const;
    void setLanguageNumber(int aSprachNr);
    // How the document writes numbers (its presets' decimal comma and price
    // decimals), as a plain value. A successful open makes it the
    // application's display format (NumberFormat::SetDisplay), which every
    // view reads; this is the one place that sets it.
    NumberFormat numberFormat() const;
    // The edition flags of the document.
    DocumentEdition edition() const { return editionOf(*fRoot); }
    static DocumentEdition editionOf(const TVyn6DesignerBaseObject& aRoot);
    // The document settings (read only), for the routines that take them.
    const Tvyn6EvynVorgaben& settings() const;
    // The main and sub-registers, for the register list.
    const TVyn6EvynHauptregisterListe& registers() const;
    // The page of that container id (nullptr when none), for the board and the renderer.
    TVyn6DesiSeite* page(int aId) const;
    // Switches the page's layers for the screen in that language under the price kind.
    void showLayers(TZorContainer& aPage, int aSprachNr, Tvyn6DesiPreis aKind) const;
    // The picture of a speed switch (1..) in the language 1..3; null when none.
    QImage speedSwitchImage(int aNr, int aSprachNr) const;
    // The picture of that id in the document's picture store (nullptr when none).
    const TZorPictureListItem* picture(int aId) const;
    // The crop marks of the professional print (print settings, variant 1).
    TZorSchnittmarkenSettings cropMarkSettings() const;
    // A reserved document variable's value, and setting it.
    QString variable(int aReservedWord) const;
    void setVariable(int aReservedWord, const QString& aValue);
    // The document variables, for the routines that fill them.
    TVyn6DesignerVariablenListe& variables();
    // The document's formula defaults, for the formula tool's wizard.
    const std::vector<QByteArray>& formulaDefaults() const;
    // Whether one of the price fields 1..5 is assigned to that price kind.
    bool priceKindAssigned(Tvyn6DesiPreis aKind) const;
    // Whether the prices of an imported price file were taken on the last open.
    bool importedPricesUsed() const;
    // The document's first address (the maker's) as plain values; Found
    // false when the document has none.
    DocumentAddress firstAddress() const;
    // Its fixed 8-character key for the usage log (see FirstAddressKey).
    QString firstAddressKey() const;
    // The file of the manufacturer's PDF price list the document's form data
    // (XFDF) name; empty when the document has none.
    QString pdfPriceListFile() const;

    // Tells the views that the document's data changed (after an edit made
    // through the document layer).
    void notifyDataChanged() { emit dataChanged(); }

signals:
    // A new document was adopted: every page, record and model object
    // before it is gone.
    void documentReplaced();
    // The data of the open document changed (records, calculation).
    void dataChanged();
    // Another price kind was chosen: each view shows and calculates anew
    // under it, once.
    void priceKindChanged(Tvyn6DesiPreis aKind);
    // A step of a long open or save ("RM2-Daten laden", "Seiten laden", ...).
    void progress(const QString& aStep);

private:
    // The root and the model: the document layer's and the tests' way in.
    friend class DocumentAccess;

    std::unique_ptr<TVyn6DesignerBaseObject> fRoot;
    Tvyn6DesiPreis fPriceKind = dpKalkVK;
};
