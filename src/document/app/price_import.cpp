#include "document/app/price_import.h"

#include "base/string_list.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "base/exceptions.h"
#include "document/app/document_access.h"
#include "document/app/document_file_check.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"

#include <QBuffer>
#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <new>

namespace {

// The first address's manufacturer code; false without an address.
bool FirstHerstellerCode(const Tvyn6Dataobject& aModel, QString& aCode)
{
    const Tvyn6DataAdresse* lAddress = aModel.Adressliste()->FirstAdresseObject();
    if (lAddress == nullptr)
        return false;
    aCode = lAddress->HerstellerCode();
    return true;
}

// A fault as one line: an error raised by the library's raise routines
// sets the routine's name and its text apart by empty lines; the line keeps
// the text ("LensRange.Dat, Zeile 2: nur Positive Werte ...").
QString OneLine(const QString& aMessage)
{
    static const QRegularExpression kRoutine(QStringLiteral("^[A-Za-z_]\\w*(\\.[A-Za-z_]\\w*)+$"));
    QStringList lParts;
    for (const QString& lPart : aMessage.split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
        const QString lText = lPart.trimmed();
        if (!lText.isEmpty() && !kRoutine.match(lText).hasMatch())
            lParts << lText;
    }
    return lParts.join(QLatin1Char(' '));
}

} // namespace

PriceImport::PriceImport() = default;
PriceImport::~PriceImport() = default;

QString PriceImportFaults::Text(int aShown) const
{
    QStringList lLines = Messages.mid(0, aShown);
    for (QString& lLine : lLines) {
        if (!lLine.endsWith(QLatin1Char('.')))
            lLine += QLatin1Char('.');
    }
    const int lMore = int(Messages.size() - lLines.size()) + More;
    if (lMore > 0)
        lLines << QStringLiteral("… und %1 weitere Fehler.").arg(lMore);
    return lLines.join(QStringLiteral("\r\n"));
}

bool PriceImport::read(const PriceListDocument& aDocument, const QByteArray& aContainer, PriceImportFaults& aFaults)
{
    fModel.reset();
    aFaults = PriceImportFaults();
    // The file as a whole first: libzip takes an empty file for an empty
    // archive, which would read as a price list of nobody.
    if (aContainer.isEmpty()) {
        aFaults.Messages << QStringLiteral("Die Datei ist leer.");
        return false;
    }
    auto lFresh = std::make_unique<Tvyn6Dataobject>();
    lFresh->SetProgrammVersion(DocumentAccess::root(aDocument).Vyn6Dataobject().ProgrammVersion());
    TStringList lErrors;
    int lFaultyLines = 0;
    bool lLoaded = false;
    try {
        QByteArray lBytes = aContainer;
        QBuffer lContainer(&lBytes);
        lContainer.open(QIODevice::ReadOnly);
        lLoaded = TRm2Files::LoadRm2ZIPStreamToDataobject(*lFresh, lContainer, &lErrors, &lFaultyLines);
    } catch (const std::bad_alloc&) {
        aFaults.Messages << QStringLiteral("Nicht genug Speicher zum Lesen der RM2-Daten.");
        return false;
    } catch (const std::exception& e) {
        // The archive could not be opened or a member not unpacked: the
        // ZIP layer's text goes to the debug output, the user reads why.
        qWarning().noquote() << QStringLiteral("RM2-Import: Archiv nicht gelesen:") << QString::fromUtf8(e.what());
        if (!StartsAsZipArchive(aContainer))
            aFaults.Messages << QStringLiteral("Die Datei ist kein ZIP-Archiv.");
        else if (dynamic_cast<const EZipTooManyEntries*>(&e) != nullptr)
            aFaults.Messages << QStringLiteral("Die Datei hat zu viele Einträge.");
        else
            aFaults.Messages << QStringLiteral("Die Datei ist beschädigt.");
        return false;
    }
    for (const QString& lError : lErrors.ToQStringList())
        aFaults.Messages << OneLine(lError);
    // A read that stopped adds its cause after the lines it named.
    const int lNamedLines = int(aFaults.Messages.size()) - (lLoaded ? 0 : 1);
    aFaults.More = std::max(0, lFaultyLines - lNamedLines);
    if (!lLoaded || !aFaults.Messages.isEmpty() || aFaults.More > 0)
        return false;
    fModel = std::move(lFresh);
    return true;
}

bool PriceImport::sameManufacturer(const PriceListDocument& aDocument) const
{
    QString lImported;
    QString lOpen;
    return fModel != nullptr && FirstHerstellerCode(*fModel, lImported)
           && FirstHerstellerCode(DocumentAccess::root(aDocument).Vyn6Dataobject(), lOpen)
           && lImported.compare(lOpen, Qt::CaseInsensitive) == 0;
}

void PriceImport::useImportedSellingPrices()
{
    if (fModel != nullptr)
        fModel->Preisbezeichnungsliste()->SetVkPreiseToImportVKPreise();
}

void PriceImport::adoptInto(PriceListDocument& aDocument)
{
    if (fModel == nullptr)
        return;
    DocumentAccess::root(aDocument).Vyn6Dataobject().AdoptContent(*fModel);
    fModel.reset();
}
