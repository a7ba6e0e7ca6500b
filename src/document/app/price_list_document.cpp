/*
 * Implements the document facade over one owned designer root: nearly every query forwards to
 * fRoot or to its data model, so callers never hold the root themselves. open registers the file's
 * fonts, loads the file, and then removes either the new fonts (on failure) or the old ones (on
 * success). After a successful load it resets the price kind, sets the display number format and
 * emits documentReplaced, and only then loads the font substitution, whose failure just adds a
 * message. The free address functions walk a null-checked chain, so a missing model or address
 * yields an empty value. DocumentAccess reaches the root and its model through friendship.
 */
#include "document/app/price_list_document.h"

#include "base/exceptions.h"
#include "document/app/document_access.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/picture_store.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <exception>

// The root is created here, so fRoot is never null for the document's lifetime. The progress
// callback forwards each step the root reports as the progress signal; the captured this stays
// valid because the root is owned by, and destroyed with, the document.
PriceListDocument::PriceListDocument(QObject* aParent)
    : QObject(aParent), fRoot(std::make_unique<TVyn6DesignerBaseObject>())
{
    fRoot->SetProgress([this](const QString& aStep) { emit progress(aStep); });
}

// Removal runs only when the application instance is a QGuiApplication; otherwise qobject_cast
// yields null and the registered fonts are left alone.
PriceListDocument::~PriceListDocument()
{
    // The fonts this document registered go with it (a document opened only
    // to check a file leaves none behind).
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        const QList<int> lFonts = fRoot->RegisteredFontIds();
        fRoot->RemoveRegisteredFonts(lFonts);
    }
}

// lResult starts with Ok false, so every early return below reports failure without further steps.
PriceListDocument::Result PriceListDocument::open(const QString& aFileName, const OpenOptions& aOptions)
{
    Result lResult;
    // The fonts of the open document; those the new file registers are
    // removed again when it fails to load, the old ones when it has loaded.
    const QList<int> lOldFonts = fRoot->RegisteredFontIds();
    // Removes only the difference between the fonts registered now and lOldFonts. For example, old
    // {3, 4} and now {3, 4, 7, 8} removes 7 and 8, so the still-open document keeps its own fonts.
    const auto lDropNewFonts = [&] {
        QList<int> lNew = fRoot->RegisteredFontIds();
        lNew.removeIf([&](int aId) { return lOldFonts.contains(aId); });
        fRoot->RemoveRegisteredFonts(lNew);
    };
    try {
        // A true return only adds a message; the load itself goes on.
        if (fRoot->LoadFontRessourceFromFile(aFileName, aOptions.FontDir))
            lResult.Messages << tr("Not every font of the document could be registered.");
        // LoadFromFile reads into a fresh document and takes it over only
        // when the whole file was read.
        fRoot->LoadFromFile(aFileName, aOptions.ReduzierteDpi, aOptions.AltRm2File, aOptions.AltRm2FileOnlyPriceLoad);
    } catch (const Exception& e) {
        // Only Exception and std::bad_alloc are caught here. Each handler drops the fonts the
        // failed file registered and returns with Ok still false.
        lDropNewFonts();
        lResult.Messages << e.Message();
        return lResult;
    } catch (const std::bad_alloc&) {
        lDropNewFonts();
        lResult.Messages << tr("Not enough memory to open %1.").arg(aFileName);
        return lResult;
    }
    // The previous document's fonts are removed only after the new file loaded, so a failed load
    // never loses them.
    fRoot->RemoveRegisteredFonts(lOldFonts);
    lResult.Ok = true;
    // The file stores no kind: the calculated selling price until one is
    // chosen.
    fPriceKind = dpKalkVK;
    // The format is set before documentReplaced is emitted, so views reacting to the signal
    // already read the new document's decimal separator and decimals.
    NumberFormat::SetDisplay(numberFormat());
    emit documentReplaced();
    // The font substitution is loaded after the document was adopted and announced. An Exception
    // here only adds a message, and Ok stays true.
    try {
        fRoot->LoadFontErsatzZuordnung(aFileName);
    } catch (const Exception& e) {
        lResult.Messages << e.Message();
    }
    return lResult;
}

// Ok is set only when SaveToFile returns normally; an Exception leaves it false and adds its
// message.
PriceListDocument::Result PriceListDocument::save(const QString& aFileName, bool aViewerExtras)
{
    Result lResult;
    try {
        fRoot->SaveToFile(aFileName, aViewerExtras);
        lResult.Ok = true;
    } catch (const Exception& e) {
        lResult.Messages << e.Message();
    }
    return lResult;
}

NumberFormat PriceListDocument::numberFormat() const
{
    // The separator comes from the root's comma switch and the decimals from the preset. For
    // example, comma off and 2 decimals gives NumberFormat('.', 2).
    return NumberFormat(fRoot->KommaStattPunkt() ? QLatin1Char(',') : QLatin1Char('.'),
                        fRoot->EvynPreset().Nachkommastellen());
}

QString PriceListDocument::fileName() const
{
    return fRoot->ActualkvgFilename();
}

Tvyn6DesiPreis PriceListDocument::priceKind() const
{
    return fPriceKind;
}

void PriceListDocument::setPriceKind(Tvyn6DesiPreis aKind)
{
    // Setting the current kind again returns here, so priceKindChanged fires only on an actual
    // change.
    if (aKind == fPriceKind)
        return;
    fPriceKind = aKind;
    emit priceKindChanged(aKind);
}

Tvyn6DesiPreis PriceListDocument::basePriceKind(Tvyn6DesiPreis aKind)
{
    return Tvyn6DesiPreiszuordnung::BasisPreis(aKind);
}

int PriceListDocument::languageNumber() const
{
    return fRoot->AktiveSprachNr();
}

void PriceListDocument::setLanguageNumber(int aSprachNr)
{
    fRoot->SetAktiveSprachNr(aSprachNr);
}

// Each flag is copied from the root's own test. TandrelChPreset comes from the preset instead, so
// it can differ from TandrelCh.
DocumentEdition PriceListDocument::editionOf(const TVyn6DesignerBaseObject& aRoot)
{
    DocumentEdition e;
    e.Nuvik = aRoot.IsNuvikPreisliste();
    e.TandrelDe = aRoot.IsTandrelDePreisliste();
    e.TandrelAt = aRoot.IsTandrelATPreisliste();
    e.TandrelCh = aRoot.IsTandrelChPreisliste();
    e.Wolkrath = aRoot.IsWolkrathPreisliste();
    e.WolkrathDe = aRoot.IsWolkrathDEPreisliste();
    e.WolkrathAt = aRoot.IsWolkrathATPreisliste();
    e.WolkrathCh = aRoot.IsWolkrathChPreisliste();
    e.Astrev = aRoot.isAstrevPreisliste();
    e.QX = aRoot.IsQXPreisliste();
    e.Sorbel = aRoot.IsSorbelPreisliste();
    e.Parcelo = aRoot.IsParceloPreisliste();
    e.TandrelChPreset = aRoot.EvynPreset().IsTandrelCh();
    return e;
}

const Tvyn6EvynVorgaben& PriceListDocument::settings() const
{
    return fRoot->EvynVorgaben();
}

const TVyn6EvynHauptregisterListe& PriceListDocument::registers() const
{
    return fRoot->EvynHauptregisterListe();
}

TVyn6DesiSeite* PriceListDocument::page(int aId) const
{
    return fRoot->Seitenliste().DesiSeiteFromId(aId);
}

void PriceListDocument::showLayers(TZorContainer& aPage, int aSprachNr, Tvyn6DesiPreis aKind) const
{
    fRoot->EvynVorgaben().SetLayerToDesignBoard(aPage, aSprachNr, true, Tvyn6DesiPreiszuordnung::BasisPreis(aKind));
}

QImage PriceListDocument::speedSwitchImage(int aNr, int aSprachNr) const
{
    return fRoot->EvynVorgaben().SpeedSchalterBitmap(aNr, aSprachNr);
}

const TZorPictureListItem* PriceListDocument::picture(int aId) const
{
    // The picture store can be absent; then every id yields nullptr.
    const TVyn6DesiPictureList* lStore = fRoot->PictureListe();
    return lStore != nullptr ? lStore->ObjectById(aId) : nullptr;
}

TZorSchnittmarkenSettings PriceListDocument::cropMarkSettings() const
{
    // Every value is read from variant 1 of the print settings.
    const Tvyn6DesiDruckeinstellungen& d = fRoot->Druckeinstellungen();
    TZorSchnittmarkenSettings s;
    s.Schnittmarkenabstand = d.GetAbstandSchnittmarkeZumBeschnitt(1);
    s.Schnittmarkenlaenge = d.GetLaengeSchnittmarke(1);
    s.LegekreuzAbstand = d.GetAbstandAnlegekreuz(1);
    s.LegekreuzDM = d.GetDurchmesserAnlegekreuz(1);
    s.SchnittmarkenImVordergrund = d.GetSchnittmarkenImVordergrund(1);
    s.FarbFlaechenUeberhangWert = d.GetFarbflaechenUeberhang(1);
    s.FarbFlaechenUeberhangDurchVergroessern = d.GetFarbflaechenUeberhangDurchVergroessern(1);
    return s;
}

QString PriceListDocument::variable(int aReservedWord) const
{
    return fRoot->VariablenListe().GetEvynVariablen(aReservedWord);
}

void PriceListDocument::setVariable(int aReservedWord, const QString& aValue)
{
    fRoot->VariablenListe().SetEvynVariablen(aReservedWord, aValue);
}

DocumentAddress PriceListDocument::firstAddress() const
{
    return FirstDocumentAddress(&fRoot->Vyn6Dataobject());
}

QString PriceListDocument::firstAddressKey() const
{
    return FirstAddressKey(&fRoot->Vyn6Dataobject());
}

QString PriceListDocument::pdfPriceListFile() const
{
    // Without XFDF data in the model the result is an empty string.
    const Tvyn6DataXFDF* lXfdf = fRoot->Vyn6Dataobject().XFDF();
    return lXfdf != nullptr ? lXfdf->PdfFilename() : QString();
}

// Found is set unconditionally because an address is given; only a default-built DocumentAddress
// has Found false.
DocumentAddress DocumentAddressOf(const Tvyn6DataAdresse& aAdresse)
{
    DocumentAddress a;
    a.Found = true;
    a.HerstellerCode = aAdresse.HerstellerCode();
    a.HerstellerSubCode = aAdresse.HerstellerSubCode();
    a.Rm2Sprachversion = aAdresse.Rm2Sprachversion();
    a.Land = aAdresse.Land();
    a.GueltigAb = aAdresse.GueltigAb();
    a.UidManufacturer = aAdresse.UidManufacturer();
    return a;
}

DocumentAddress FirstDocumentAddress(const Tvyn6Dataobject* aModel)
{
    // Each link (model, address list, item 0) is checked; any missing one returns a default
    // DocumentAddress with Found false.
    const Tvyn6DataAdressliste* lList = aModel ? aModel->Adressliste() : nullptr;
    const Tvyn6DataAdresse* lFirst = lList ? lList->ItemByIndex(0) : nullptr;
    return lFirst ? DocumentAddressOf(*lFirst) : DocumentAddress();
}

QString FirstAddressKey(const Tvyn6Dataobject* aModel)
{
    // Same null-checked chain as FirstDocumentAddress; the key comes from the address code
    // record's fixed-width string.
    const Tvyn6DataAdressliste* lList = aModel ? aModel->Adressliste() : nullptr;
    const Tvyn6DataAdresse* lFirst = lList ? lList->ItemByIndex(0) : nullptr;
    return lFirst ? lFirst->AdressCodeRec().AsFixedString() : QString();
}

TVyn6DesignerBaseObject& DocumentAccess::root(PriceListDocument& aDocument)
{
    // Dereferences fRoot, which the constructor always sets.
    return *aDocument.fRoot;
}

const TVyn6DesignerBaseObject& DocumentAccess::root(const PriceListDocument& aDocument)
{
    return *aDocument.fRoot;
}

Tvyn6Dataobject& DocumentAccess::dataModel(PriceListDocument& aDocument)
{
    return aDocument.fRoot->Vyn6Dataobject();
}

const Tvyn6Dataobject& DocumentAccess::dataModel(const PriceListDocument& aDocument)
{
    return aDocument.fRoot->Vyn6Dataobject();
}

TVyn6DesignerVariablenListe& PriceListDocument::variables()
{
    return fRoot->VariablenListe();
}

const std::vector<QByteArray>& PriceListDocument::formulaDefaults() const
{
    return fRoot->FormelvorgabenList();
}

bool PriceListDocument::priceKindAssigned(Tvyn6DesiPreis aKind) const
{
    // Checks price fields 1 to 5 and returns at the first one whose assignment for that kind is
    // not pftNichtGefuellt. For example, with only field 3 assigned, the result is true after the
    // third check.
    for (int k = 1; k <= 5; ++k)
        if (fRoot->Preiszuordnung().GetPreisfeld(k, aKind) != pftNichtGefuellt)
            return true;
    return false;
}

bool PriceListDocument::importedPricesUsed() const
{
    return fRoot->AlternativePreiseVerwendet();
}
