// Loading the document file: LoadFromFile and the fonts.
#include "base/exceptions.h"
#include "base/text_compare.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/pages/desi_container.h"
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
void ReadStreamMember(const TZipFile& aZip, const QString& aName, TRead aRead)
{
    QByteArray lBytes = ReadMember(aZip, aName);
    try {
        QBuffer lBuffer(&lBytes);
        lBuffer.open(QIODevice::ReadOnly);
        TZorReader lReader(lBuffer, TVyn6DesignerBaseObject::StreamBufferSize);
        lReader.ReadString();
        aRead(lReader);
    } catch (const Exception& e) {
        throw EInOutError(aName + QStringLiteral(": ") + e.Message());
    }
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
    // Step 3: the data model.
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

    // Step 4: formula presets, only those present and not empty.
    fFormelvorgabenList.clear();
    for (const QString& lName : M::Formelvorgaben()) {
        const QByteArray lBytes = ReadMember(aZip, lName);
        if (!lBytes.isEmpty())
            fFormelvorgabenList.push_back(lBytes);
    }

    // Steps 5 and 6, 8, 10 to 14: the records' members.
    const QStringList lRecordLines = {M::EvynPreset(), M::Ini(), M::Kalkulationshinweise(),
                                      M::VersionsInfoFreierText(), M::EvynKonfig(), M::SeitenVerknuepfung()};
    for (const QString& lName : lRecordLines)
        if (const QByteArray lBytes = ReadMember(aZip, lName); !lBytes.isEmpty())
            fRecordMembers.insert(lName, lBytes);

    // Step 7: pictures, the reduced store when asked and present.
    Progress(QStringLiteral("Bilder laden"));
    bool lPicturesRead = false;
    if (aReduzierteDpi && !ReadMember(aZip, M::PictureListRed()).isEmpty()) {
        ReadStreamMember(aZip, M::PictureListRed(), [&](TZorReader& r) { fPictureListe->ReadListData(r); });
        lPicturesRead = true;
    }
    if (!lPicturesRead)
        ReadStreamMember(aZip, M::PictureList(), [&](TZorReader& r) { fPictureListe->ReadListData(r); });

    // Step 8: colours and variables must be value streams.
    for (const QString& lName : {M::Color(), M::Variable()}) {
        ReadStreamMember(aZip, lName, [](TZorReader&) {});
        fRecordMembers.insert(lName, ReadMember(aZip, lName));
    }

    // Step 9: object groups, then templates (pages find theirs by name).
    Progress(QStringLiteral("Seiten laden"));
    ReadStreamMember(aZip, M::ObjectGroup(), [&](TZorReader& r) { fZorObjektGruppeListe->ReadContainerListData(r, true); });
    fZorObjektGruppeListe->SetRootObjectsToAllItems();
    ReadStreamMember(aZip, M::PagesTemplate(), [&](TZorReader& r) { fSeitenVorlagenListe->ReadContainerListData(r, true); });
    fSeitenVorlagenListe->SetRootObjectsToAllItems();
    ReadStreamMember(aZip, M::Pages(), [&](TZorReader& r) { fSeitenliste->ReadContainerListData(r, true); });
    fSeitenliste->SetRootObjectsToAllItems();

    // Step 10: registers.
    ReadStreamMember(aZip, M::EvynRegister(), [](TZorReader&) {});
    fRecordMembers.insert(M::EvynRegister(), ReadMember(aZip, M::EvynRegister()));

    // Step 14: the bitmaps of the settings.
    for (int n = 1; n <= 12; ++n)
        for (int j = 1; j <= 3; ++j)
            if (const QByteArray lBytes = ReadMember(aZip, SpeedSchalterBitmapName(n, j)); !lBytes.isEmpty())
                fRecordMembers.insert(SpeedSchalterBitmapName(n, j), lBytes);
    for (const QString& lName : M::SplashBitmaps())
        if (const QByteArray lBytes = ReadMember(aZip, lName); !lBytes.isEmpty())
            fRecordMembers.insert(lName, lBytes);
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
        for (const QString& lFamily : QFontDatabase::applicationFontFamilies(lId))
            if (!fRegisteredFontFamilies.contains(lFamily))
                fRegisteredFontFamilies << lFamily;
    }
    lZip.Discard();
    return lFailed;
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
