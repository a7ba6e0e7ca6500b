// Loading the document file: LoadFromFile and the fonts.
#include "base/exceptions.h"
#include "base/text_compare.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/pages/desi_container.h"
#include "document/records/colours.h"
#include "document/records/document_settings.h"
#include "document/records/line_member.h"
#include "document/records/picture_store.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_stream.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <utility>

namespace {

// The member's bytes; empty when the archive has none. A member the archive
// can't unpack (damaged, too large) raises naming the member.
QByteArray ReadMember(const TZipFile& aZip, const QString& aName)
{
    const int lIndex = aZip.IndexOf(aName);
    if (lIndex < 0)
        return QByteArray();
    try {
        return aZip.Read(lIndex);
    } catch (const Exception& e) {
        throw EInOutError(aName + QStringLiteral(": ") + e.Message());
    }
}

// A value-stream member: the class name of the list that wrote it, then the
// list's record. An absent or short member fails with the read error,
// named after the member.
template <class TRead>
void ReadStreamBytes(QByteArray aBytes, const QString& aName, TRead aRead)
{
    try {
        QBuffer lBuffer(&aBytes);
        lBuffer.open(QIODevice::ReadOnly);
        TZorReader lReader(lBuffer, TVyn6DesignerBaseObject::StreamBufferSize);
        lReader.ReadString();
        aRead(lReader);
    } catch (const Exception& e) {
        throw EInOutError(aName + QStringLiteral(": ") + e.Message());
    }
}

// The same, unpacked as it is read: the member never lies in memory whole
// (the pages are the largest part of a document). A damaged member fails
// with the archive's message, also when the reader met a value the damage
// had cut or spoiled: what is left of the member is read for the check.
template <class TRead>
void ReadStreamMember(const TZipFile& aZip, const QString& aName, TRead aRead)
{
    const int lIndex = aZip.IndexOf(aName);
    if (lIndex < 0) {
        ReadStreamBytes(QByteArray(), aName, aRead);
        return;
    }
    std::unique_ptr<TZipEntryStream> lStream;
    try {
        lStream = std::make_unique<TZipEntryStream>(aZip, lIndex);
        {
            TZorReader lReader(*lStream, TVyn6DesignerBaseObject::StreamBufferSize);
            lReader.ReadString();
            aRead(lReader);
        }
        lStream->Finish();
    } catch (const Exception& e) {
        QString lMessage = e.Message();
        if (lStream != nullptr) {
            try {
                lStream->Finish();
            } catch (const Exception& lDamage) {
                lMessage = lDamage.Message();
            }
        }
        throw EInOutError(aName + QStringLiteral(": ") + lMessage);
    }
}

// A stream member read by a record list (which reads the class name itself);
// its errors name the member.
template <class TLoad>
void LoadRecordMember(const TZipFile& aZip, const QString& aName, TLoad aLoad)
{
    const QByteArray lBytes = ReadMember(aZip, aName);
    try {
        aLoad(lBytes);
    } catch (const Exception& e) {
        throw EInOutError(aName + QStringLiteral(": ") + e.Message());
    }
}

// A text member: every line followed by CR LF.
QString TextMember(const QByteArray& aBytes)
{
    const TStringList lLines = LineMemberFromBytes(aBytes);
    QString lText;
    for (int i = 0; i < lLines.Count(); ++i)
        lText += lLines[i] + QStringLiteral("\r\n");
    return lText;
}

// A bitmap member; an absent or unreadable one leaves an empty bitmap.
QImage BitmapMember(const QByteArray& aBytes)
{
    QImage lImage;
    if (!aBytes.isEmpty())
        lImage.loadFromData(aBytes, "BMP");
    return lImage;
}

} // namespace

int TVyn6DesignerBaseObject::LoadFromFile(const QString& aFilename, bool aReduzierteDpi, const QString& aAltRm2File,
                                          bool aAltRm2FileOnlyProceLoad)
{
    // Read into a fresh document: a failure leaves this one as it was.
    registerDocumentClasses();
    TVyn6DesignerBaseObject lFresh;
    lFresh.fProgress = fProgress;
    lFresh.fActualkvgFilename = aFilename;
    Progress(QStringLiteral("Laden"));
    lFresh.fVariablenListe->PresetEvynVariablen();
    TZipFile lZip;
    lZip.SetMemberSizeLimit(MemberSizeLimit);
    try {
        lZip.Open(aFilename, TZipMode::zmRead);
    } catch (const Exception& e) {
        throw EInOutError(aFilename + QStringLiteral(": ") + e.Message());
    }
    lFresh.ReadFromArchive(lZip, aReduzierteDpi, aAltRm2File, aAltRm2FileOnlyProceLoad);
    lZip.Discard();
    SwapContents(lFresh);
    return 0;
}

void TVyn6DesignerBaseObject::ReadFromArchive(TZipFile& aZip, bool aReduzierteDpi, const QString& aAltRm2File,
                                              bool aAltRm2FileOnlyProceLoad)
{
    namespace M = DocumentMembers;
    // The data model.
    Progress(QStringLiteral("RM2-Daten laden"));
    TStringList lErrors;
    bool lLoaded = false;
    if (!aAltRm2File.isEmpty() && QFileInfo::exists(aAltRm2File)) {
        if (aAltRm2FileOnlyProceLoad)
            lLoaded = TRm2Files::LoadRm2ZIPAltPriceToDataobject(*fVyn6Dataobject, fActualkvgFilename, aAltRm2File,
                                                                &lErrors);
        else
            lLoaded = TRm2Files::LoadRm2ZIPToDataobject(*fVyn6Dataobject, aAltRm2File, &lErrors);
        fVyn6Dataobject->Preisbezeichnungsliste()->SetVkPreiseToImportVKPreise();
        FAlternativePreiseVerwendet = true;
    } else {
        lLoaded = TRm2Files::LoadRm2ZIPToDataobject(*fVyn6Dataobject, fActualkvgFilename, &lErrors);
        FAlternativePreiseVerwendet = false;
    }
    if (!lLoaded && lErrors.Count() > 0)
        throw EInOutError(QStringLiteral("RM2: ") + lErrors[0]);

    // Formula presets, only those present and not empty.
    fFormelvorgabenList.clear();
    for (const QString& lName : M::Formelvorgaben()) {
        const QByteArray lBytes = ReadMember(aZip, lName);
        if (!lBytes.isEmpty())
            fFormelvorgabenList.push_back(lBytes);
    }

    // Presets, the price assignment, then the print settings.
    {
        const TStringList lPresets = LineMemberFromBytes(ReadMember(aZip, M::EvynPreset()));
        fEvynPreset->LoadFromIniStrings(lPresets);
        const TStringList lIni = LineMemberFromBytes(ReadMember(aZip, M::Ini()));
        fPreiszuordnung->LoadFromIniStrings(lIni);
        fDruckeinstellungen->LoadFromIniStrings(lIni);
    }

    // Pictures, the reduced store when asked and present.
    Progress(QStringLiteral("Bilder laden"));
    const auto lReadPictures = [&](TZorReader& r) { fPictureListe->ReadListData(r); };
    QByteArray lReduced = aReduzierteDpi ? ReadMember(aZip, M::PictureListRed()) : QByteArray();
    if (!lReduced.isEmpty())
        ReadStreamBytes(std::move(lReduced), M::PictureListRed(), lReadPictures);
    else
        ReadStreamMember(aZip, M::PictureList(), lReadPictures);

    // Colours, then variables.
    LoadRecordMember(aZip, M::Color(), [&](const QByteArray& b) { fFarbenliste->LoadFromMemberBytes(b); });
    LoadRecordMember(aZip, M::Variable(), [&](const QByteArray& b) { fVariablenListe->LoadFromMemberBytes(b); });

    // Object groups, then templates (pages find theirs by name).
    Progress(QStringLiteral("Seiten laden"));
    ReadStreamMember(aZip, M::ObjectGroup(), [&](TZorReader& r) { fZorObjektGruppeListe->ReadContainerListData(r, true); });
    fZorObjektGruppeListe->SetRootObjectsToAllItems();
    ReadStreamMember(aZip, M::PagesTemplate(), [&](TZorReader& r) { fSeitenVorlagenListe->ReadContainerListData(r, true); });
    fSeitenVorlagenListe->SetRootObjectsToAllItems();
    ReadStreamMember(aZip, M::Pages(), [&](TZorReader& r) { fSeitenliste->ReadContainerListData(r, true); });
    fSeitenliste->SetRootObjectsToAllItems();

    // Registers with their sub-registers.
    LoadRecordMember(aZip, M::EvynRegister(),
                     [&](const QByteArray& b) { fVyn6EvynHauptregisterListe->LoadFromMemberBytes(b); });

    // The two texts of the settings.
    fvyn6EvynVorgaben->SetKalkulationsHinweise(TextMember(ReadMember(aZip, M::Kalkulationshinweise())));
    fvyn6EvynVorgaben->SetVersionsInfoFreierText(TextMember(ReadMember(aZip, M::VersionsInfoFreierText())));

    // The settings (they ask the edition, so after the RM2 data),
    // then the surcharges' bonus eligibility.
    fvyn6EvynVorgaben->LoadFromIniStrings(LineMemberFromBytes(ReadMember(aZip, M::EvynKonfig())));
    ApplyBonusfaehigkeit();

    // Page links.
    fEvynSeitenverknuepfung->LoadFromMemberBytes(ReadMember(aZip, M::SeitenVerknuepfung()));

    // The bitmaps of the settings.
    for (int n = 1; n <= Tvyn6EvynVorgaben::SpeedSchalterCount; ++n)
        for (int j = 1; j <= Tvyn6EvynVorgaben::SprachenCount; ++j)
            fvyn6EvynVorgaben->SpeedSchalterBitmap(n, j) = BitmapMember(ReadMember(aZip, SpeedSchalterBitmapName(n, j)));
    for (int v = 1; v <= Tvyn6EvynVorgaben::VariantenCount; ++v)
        fvyn6EvynVorgaben->SplashBitmapVariante(v) = BitmapMember(ReadMember(aZip, Tvyn6EvynVorgaben::SplashBitmapFilename(v)));
}

bool TVyn6DesignerBaseObject::LoadFontRessourceFromFile(const QString& aFilename, const QString&)
{
    bool lFailed = false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    TZipFile lZip;
    lZip.SetMemberSizeLimit(MemberSizeLimit);
    try {
        lZip.Open(aFilename, TZipMode::zmRead);
    } catch (const Exception&) {
        return true;
    }
    for (const QString& lName : DocumentMembers::FontFiles()) {
        QByteArray lBytes;
        try {
            lBytes = ReadMember(lZip, lName);
        } catch (const Exception&) {
            lFailed = true;
            continue;
        }
        if (lBytes.isEmpty())
            continue;
        const int lId = QFontDatabase::addApplicationFontFromData(lBytes);
        if (lId < 0) {
            lFailed = true;
            continue;
        }
        fRegisteredFontIds << lId;
        for (const QString& lFamily : QFontDatabase::applicationFontFamilies(lId))
            if (!fRegisteredFontFamilies.contains(lFamily))
                fRegisteredFontFamilies << lFamily;
    }
    lZip.Discard();
    return lFailed;
}

void TVyn6DesignerBaseObject::RemoveRegisteredFonts(const QList<int>& aIds)
{
    for (const int lId : aIds)
        if (fRegisteredFontIds.removeAll(lId) > 0)
            QFontDatabase::removeApplicationFont(lId);
    fRegisteredFontFamilies.clear();
    if (fRegisteredFontIds.isEmpty())
        return;
    // A removal leaves the other application fonts without their families
    // until the database is filled again, which asking for families does.
    QFontDatabase::families();
    for (const int lId : std::as_const(fRegisteredFontIds))
        for (const QString& lFamily : QFontDatabase::applicationFontFamilies(lId))
            if (!fRegisteredFontFamilies.contains(lFamily))
                fRegisteredFontFamilies << lFamily;
}

int TVyn6DesignerBaseObject::LoadFontErsatzZuordnung(const QString& aFilename)
{
    TZipFile lZip;
    lZip.SetMemberSizeLimit(MemberSizeLimit);
    lZip.Open(aFilename, TZipMode::zmRead);
    TStringList lLines;
    lLines.LoadFromBytes(ReadMember(lZip, DocumentMembers::Fontersatz()));
    lZip.Discard();
    fSeitenVorlagenListe->SetFontersatzToPages(lLines);
    fSeitenliste->SetFontersatzToPages(lLines);
    fZorObjektGruppeListe->SetFontersatzToPages(lLines);
    return 0;
}

void TVyn6DesignerBaseObject::UnzipFontFiles(const QString& aKvgFilename, const QString& aDestDir)
{
    TZipFile lZip;
    lZip.SetMemberSizeLimit(MemberSizeLimit);
    lZip.Open(aKvgFilename, TZipMode::zmRead);
    for (const QString& lName : DocumentMembers::FontFiles()) {
        const int lIndex = lZip.IndexOf(lName);
        if (lIndex >= 0)
            lZip.ExtractToFile(lIndex, QDir(aDestDir).filePath(lName));
    }
    lZip.Discard();
}
