// Saving the document file and merging a second document into this one.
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
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "platform/safe_save.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// A value-stream member: the writer's bytes and one byte after the record.
template <class TWrite>
QByteArray StreamMember(TWrite aWrite, int aBufferSize = TVyn6DesignerBaseObject::StreamBufferSize)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, aBufferSize);
    aWrite(lWriter);
    lWriter.Close();
    lBuffer.close();
    // Close flushes what the writer still buffers, so the record is whole in lBytes before the
    // trailing byte is added after it.
    lBytes.append('\0');
    return lBytes;
}

// A record list's stream member and the one byte after the record.
QByteArray RecordMember(QByteArray aBytes)
{
    // The bytes come in by value, so the append changes only this copy and not the list's own
    // bytes.
    aBytes.append('\0');
    return aBytes;
}

// A text member: the text's lines, each followed by CR LF.
QByteArray TextMember(const QString& aText)
{
    TStringList lLines;
    lLines.SetText(aText);
    return LineMemberToBytes(lLines);
}

// A bitmap as it saves itself: BMP, nothing for an empty one.
QByteArray BitmapMember(const QImage& aImage)
{
    QByteArray lBytes;
    // A null image gives an empty member, and the loader turns an empty member back into a null
    // image, so empty bitmaps stay empty across a save and a load.
    if (aImage.isNull())
        return lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aImage.save(&lBuffer, "BMP");
    return lBytes;
}

// Copies each of the five font members that the source has into the destination, keeping the
// source's modification time, and skips the ones it lacks. An error while reading is passed on to
// the caller.
void CopyFontMembers(const TZipFile& aSource, TZipFile& aDest)
{
    for (const QString& lName : DocumentMembers::FontFiles()) {
        const int lIndex = aSource.IndexOf(lName);
        if (lIndex >= 0)
            aDest.Add(aSource.Read(lIndex), lName, aSource.Info(lIndex).Modified);
    }
}

} // namespace

// Writes every member into an archive held in memory and returns its bytes; the target file is not
// touched here. With aExtras it also adds the reduced picture store and one member per page. The
// loader finds each member by name, so the order of the adds below is not something loading relies
// on.
QByteArray TVyn6DesignerBaseObject::BuildArchive(bool aExtras)
{
    namespace M = DocumentMembers;
    QByteArray lArchive;
    QBuffer lBuffer(&lArchive);
    lBuffer.open(QIODevice::ReadWrite);
    TZipFile lZip;
    lZip.Open(&lBuffer, TZipMode::zmWrite);
    // One time for every entry: the clock's (a fixed one makes equal bytes).
    const QDateTime lTime = fClock ? fClock() : QDateTime::currentDateTime();
    const auto lAdd = [&](const QString& aName, const QByteArray& aBytes) { lZip.Add(aBytes, aName, lTime); };

    // The RM2 members of the document's own model.
    if (Tvyn6DataAdresse* lAddress = fVyn6Dataobject->Adressliste()->FirstAdresseObject()) {
        const auto lOptions = TRm2Files::TSaveOptionsRec::Create(
            lAddress, false, 1, No1, 1, 2, 3, 4, 5, QString(), lAddress->UidManufacturer(), true, false, rm2_6_10_2);
        QByteArray lRm2;
        QBuffer lRm2Buffer(&lRm2);
        lRm2Buffer.open(QIODevice::ReadWrite);
        TZipFile lRm2Zip;
        // The RM2 files are saved into a separate zip in memory, which is then read back and
        // copied entry by entry into the document archive. The RM2 members therefore sit at the
        // top level, where the loader reads them from the same .kvg file.
        lRm2Zip.Open(&lRm2Buffer, TZipMode::zmWrite);
        TRm2Files::SaveDataobjectToRm2ZIP(*fVyn6Dataobject, lOptions, lRm2Zip);
        // Close finishes the zip in lRm2Buffer, so reopening the same buffer for reading finds a
        // complete archive.
        lRm2Zip.Close();
        lRm2Zip.Open(&lRm2Buffer, TZipMode::zmRead);
        for (int i = 0; i < lRm2Zip.FileCount(); ++i)
            lAdd(lRm2Zip.FileName(i), lRm2Zip.Read(i));
        lRm2Zip.Discard();
    }
    Progress(QStringLiteral("Bilder speichern"));
    if (aExtras) {
        // The width 120 is set on every picture before the reduced write, which is WriteListData
        // with true; the full store below is written with false.
        fPictureListe->SetWidthBeimReduziertenSpeichernToAllPictureListItem(120);
        lAdd(M::PictureListRed(), StreamMember([&](TZorWriter& w) {
                 fPictureListe->WriteListData(w, true);
             }));
    }
    // The full picture store is written with a 4000000 buffer in place of StreamBufferSize.
    lAdd(M::PictureList(), StreamMember([&](TZorWriter& w) {
             fPictureListe->WriteListData(w, false);
         }, 4000000));
    {
        // One ini member holds the price assignment's lines followed by the print settings' lines.
        // The loader hands the whole list to both records.
        TStringList lIni;
        fPreiszuordnung->SaveToIniStrings(lIni);
        fDruckeinstellungen->SaveToIniStrings(lIni);
        lAdd(M::Ini(), LineMemberToBytes(lIni));
    }
    // No class name is written here because the list's own bytes already carry it. The loader
    // likewise leaves reading it to LoadFromMemberBytes.
    lAdd(M::Color(), RecordMember(fFarbenliste->MemberBytes()));
    lAdd(M::Variable(), RecordMember(fVariablenListe->MemberBytes()));
    Progress(QStringLiteral("Seiten speichern"));
    // The three container lists share one writer; each pair names the member and the list that is
    // written into it.
    for (const auto& lMember :
         {std::pair<QString, TZorContainerList*>{M::ObjectGroup(), fZorObjektGruppeListe.get()},
          {M::PagesTemplate(), fSeitenVorlagenListe.get()},
          {M::Pages(), fSeitenliste.get()}}) {
        TZorContainerList* lList = lMember.second;
        lAdd(lMember.first, StreamMember([lList](TZorWriter& w) { lList->WriteContainerListData(w); }));
    }
    if (aExtras)
        for (int i = 0; i < fSeitenliste->Count(); ++i) {
            TZorContainer* lPage = fSeitenliste->ContObjectByIndex(i);
            lAdd(M::TempPage(lPage->ContainerId()), StreamMember([&](TZorWriter& w) { lPage->WriteContainerData(w); }));
        }
    lAdd(M::EvynRegister(), RecordMember(fVyn6EvynHauptregisterListe->MemberBytes()));
    lAdd(M::Kalkulationshinweise(), TextMember(fvyn6EvynVorgaben->KalkulationsHinweise()));
    lAdd(M::VersionsInfoFreierText(), TextMember(fvyn6EvynVorgaben->VersionsInfoFreierText()));
    {
        TStringList lKonfig;
        fvyn6EvynVorgaben->SaveToIniStrings(lKonfig);
        lAdd(M::EvynKonfig(), LineMemberToBytes(lKonfig));
        TStringList lPresets;
        fEvynPreset->SaveToIniStrings(lPresets);
        lAdd(M::EvynPreset(), LineMemberToBytes(lPresets));
    }
    // Page links go in as they are, without the trailing byte that RecordMember adds to the other
    // record lists.
    lAdd(M::SeitenVerknuepfung(), fEvynSeitenverknuepfung->MemberBytes());
    // Every switch and language pair and every splash variant gets a member, including those whose
    // bitmap is empty.
    for (int n = 1; n <= Tvyn6EvynVorgaben::SpeedSchalterCount; ++n)
        for (int j = 1; j <= Tvyn6EvynVorgaben::SprachenCount; ++j)
            lAdd(SpeedSchalterBitmapName(n, j), BitmapMember(fvyn6EvynVorgaben->SpeedSchalterBitmap(n, j)));
    for (int v = 1; v <= Tvyn6EvynVorgaben::VariantenCount; ++v)
        lAdd(Tvyn6EvynVorgaben::SplashBitmapFilename(v), BitmapMember(fvyn6EvynVorgaben->SplashBitmapVariante(v)));
    // The formula presets travel with the document.
    const QStringList lPresetNames = M::Formelvorgaben();
    // Presets are paired with names by position and stop when either runs out: eight stored
    // presets write only the first six, and two write only KundeA and KundeB. Loading keeps only
    // the non-empty presets, in name order, so a document whose one preset was KundeC saves it as
    // KundeA.
    for (size_t i = 0; i < fFormelvorgabenList.size() && int(i) < lPresetNames.size(); ++i)
        lAdd(lPresetNames[int(i)], fFormelvorgabenList[i]);
    // The fonts of the file being replaced.
    if (QFileInfo::exists(fActualkvgFilename)) {
        try {
            TZipFile lOld;
            lOld.Open(fActualkvgFilename, TZipMode::zmRead);
            CopyFontMembers(lOld, lZip);
            lOld.Discard();
        } catch (const Exception&) {
            // A previous file that is no archive carries no fonts.
        }
    }
    // Close writes the archive's directory into lArchive; only after this are the bytes a complete
    // zip.
    lZip.Close();
    return lArchive;
}

// Builds the whole archive in memory first, so a failure during the build leaves the file on disk
// as it was. SaveFileSafely then writes the archive, and the hook below moves an existing target
// aside to a backup. If the save fails and the target is gone, the backup is put back.
int TVyn6DesignerBaseObject::SaveToFile(const QString& aFilename, bool avynViewerZusaetzeSpeichern)
{
    Progress(QStringLiteral("Speichern"));
    const QString lOldActual = fActualkvgFilename;
    // With an existing target, the fonts come from the file being overwritten. With a new target
    // they come from the file the document was loaded from.
    if (QFileInfo::exists(aFilename))
        fActualkvgFilename = aFilename; // its fonts are carried over
    QByteArray lArchive;
    try {
        lArchive = BuildArchive(avynViewerZusaetzeSpeichern);
    } catch (...) {
        // It is restored after a throw as well as after success, so a save never changes
        // fActualkvgFilename.
        fActualkvgFilename = lOldActual;
        throw;
    }
    fActualkvgFilename = lOldActual;

    // The new file is complete on disk before the old one is moved aside.
    QString lBackup;
    SaveFileOptions lOptions;
    // Renames an existing target to the target's name plus ".bak" and the clock's time as
    // yyyyMMddhhmmss. If that name is taken, "-2", "-3" and so on are appended until a free name
    // is found, so two saves within one second don't clash.
    lOptions.BeforeReplace = [&](QString& aError) {
        if (!QFileInfo::exists(aFilename))
            return true;
        const QDateTime lNow = fClock ? fClock() : QDateTime::currentDateTime();
        const QString lBase = aFilename + QStringLiteral(".bak") + lNow.toString(QStringLiteral("yyyyMMddhhmmss"));
        QString lName = lBase;
        for (int n = 2; QFileInfo::exists(lName); ++n)
            lName = lBase + QLatin1Char('-') + QString::number(n);
        // A failed rename returns false with its message in aError and leaves lBackup empty, so
        // the restore further down is skipped.
        if (!QFile::rename(aFilename, lName)) {
            aError = QStringLiteral("Sicherung nicht möglich");
            return false;
        }
        lBackup = lName;
        return true;
    };
    const SaveFileResult lSaved = SaveFileSafely(aFilename, lArchive, lOptions);
    if (!lSaved) {
        // The backup is moved back only when no target exists, so a target left in place is never
        // overwritten. A failed move back is ignored and the save error is raised.
        if (!lBackup.isEmpty() && !QFileInfo::exists(aFilename))
            QFile::rename(lBackup, aFilename);
        throw EInOutError(QStringLiteral("TVyn6DesignerBaseObject.SaveToFile: ") + aFilename + QStringLiteral(": ")
                          + lSaved.Reason);
    }
    return 0;
}

// Copies the font members from one existing archive into another, which is opened for reading and
// writing. The method does nothing when either file is missing.
void TVyn6DesignerBaseObject::CopyFontFilesInZip(const QString& aSourceZipFilename, const QString& aDestZipFilename)
{
    if (!QFileInfo::exists(aSourceZipFilename) || !QFileInfo::exists(aDestZipFilename))
        return;
    TZipFile lSource;
    lSource.Open(aSourceZipFilename, TZipMode::zmRead);
    TZipFile lDest;
    lDest.Open(aDestZipFilename, TZipMode::zmReadWrite);
    CopyFontMembers(lSource, lDest);
    lDest.Close();
    lSource.Discard();
}

// --- merging -------------------------------------------------------------------

namespace {

// Collects the list's containers in index order so that the range loops below can walk them.
QList<TZorContainer*> PagesOf(const TZorContainerList& aList)
{
    QList<TZorContainer*> lPages;
    for (int i = 0; i < aList.Count(); ++i)
        lPages << aList.ContObjectByIndex(i);
    return lPages;
}

bool HasPageName(const TZorContainerList& aList, const QString& aName)
{
    return aList.ContObjectByName(aName) != nullptr;
}

} // namespace

// Prefixes names in this document that also occur in aBaseObjectWithExistingNames. With "Neu-", a
// colour "Rot" present in both becomes "Neu-Rot". Pictures, object groups, templates, pages,
// colours and variables are prefixed only when they clash. Register titles in all three languages
// are always prefixed.
void TVyn6DesignerBaseObject::AddPraefixToNames(const QString& aPraefix,
                                                const TVyn6DesignerBaseObject& aBaseObjectWithExistingNames)
{
    const TVyn6DesignerBaseObject& lOther = aBaseObjectWithExistingNames;
    for (int i = 0; i < fPictureListe->Count(); ++i) {
        TZorPictureListItem* lPicture = fPictureListe->ItemByIndex(i);
        if (lOther.PictureListe()->ObjectByName(lPicture->PictureName()) != nullptr)
            lPicture->SetPictureName(aPraefix + lPicture->PictureName());
    }
    for (const auto& [lMine, lTheirs] :
         {std::pair<const TZorContainerList*, const TZorContainerList*>{fZorObjektGruppeListe.get(),
                                                                        lOther.fZorObjektGruppeListe.get()},
          {fSeitenVorlagenListe.get(), lOther.fSeitenVorlagenListe.get()},
          {fSeitenliste.get(), lOther.fSeitenliste.get()}})
        for (TZorContainer* lPage : PagesOf(*lMine))
            if (HasPageName(*lTheirs, lPage->ContainerName()))
                lPage->SetContainerName(aPraefix + lPage->ContainerName());
    for (int i = 0; i < fFarbenliste->Count(); ++i) {
        TVyn6DesignerFarbe* lFarbe = fFarbenliste->FarbeFromIndex(i);
        if (lOther.fFarbenliste->IndexFromFarbname(lFarbe->Farbname()) >= 0)
            lFarbe->SetFarbname(aPraefix + lFarbe->Farbname());
    }
    for (int i = 0; i < fVariablenListe->Count(); ++i) {
        TVyn6DesignerVariable* lVariable = fVariablenListe->VariableByIndex(i);
        if (lOther.fVariablenListe->VariableByVarName(lVariable->VarName()) != nullptr)
            lVariable->SetVarName(aPraefix + lVariable->VarName());
    }
    for (int i = 0; i < fVyn6EvynHauptregisterListe->Count(); ++i) {
        TVyn6EvynHauptregister* lRegister = fVyn6EvynHauptregisterListe->HauptregisterObjectByIndex(i);
        for (TkvLanguageType lLanguage : {kvLtDe, kvLtFr, kvLtIt})
            lRegister->SetBezeichnung(lLanguage, aPraefix + lRegister->Bezeichnung(lLanguage));
    }
}

// Appends '*' until a name no longer clashes, logging each name into aProtokoll before it changes.
// A colour "Rot", where the source has "Rot" and "Rot*", logs both names and ends as "Rot**".
void TVyn6DesignerBaseObject::RenameDoubleNamesExistingInSource(const TVyn6DesignerBaseObject& aSource,
                                                                TStringList& aProtokoll)
{
    for (int i = 0; i < fPictureListe->Count(); ++i) {
        TZorPictureListItem* lPicture = fPictureListe->ItemByIndex(i);
        while (aSource.PictureListe()->ObjectByName(lPicture->PictureName()) != nullptr) {
            aProtokoll.Add(QStringLiteral("Picturename: ") + lPicture->PictureName());
            lPicture->SetPictureName(lPicture->PictureName() + QLatin1Char('*'));
        }
    }
    for (const auto& [lMine, lTheirs, lLabel] :
         {std::tuple<const TZorContainerList*, const TZorContainerList*, QString>{
              fZorObjektGruppeListe.get(), aSource.fZorObjektGruppeListe.get(), QStringLiteral("Objektgruppe: ")},
          {fSeitenVorlagenListe.get(), aSource.fSeitenVorlagenListe.get(), QStringLiteral("SeitenVorlagen: ")},
          {fSeitenliste.get(), aSource.fSeitenliste.get(), QStringLiteral("Seite: ")}})
        for (TZorContainer* lPage : PagesOf(*lMine))
            while (HasPageName(*lTheirs, lPage->ContainerName())) {
                aProtokoll.Add(lLabel + lPage->ContainerName());
                lPage->SetContainerName(lPage->ContainerName() + QLatin1Char('*'));
            }
    // Renaming a colour renames it in the items of this document's pages.
    for (int i = 0; i < fFarbenliste->Count(); ++i) {
        TVyn6DesignerFarbe* lFarbe = fFarbenliste->FarbeFromIndex(i);
        while (aSource.fFarbenliste->IndexFromFarbname(lFarbe->Farbname()) >= 0) {
            aProtokoll.Add(QStringLiteral("Farbname: ") + lFarbe->Farbname());
            lFarbe->SetFarbname(lFarbe->Farbname() + QLatin1Char('*'));
        }
    }
    for (int i = 0; i < fVariablenListe->Count(); ++i) {
        TVyn6DesignerVariable* lVariable = fVariablenListe->VariableByIndex(i);
        while (aSource.fVariablenListe->VariableByVarName(lVariable->VarName()) != nullptr) {
            aProtokoll.Add(QStringLiteral("Variable: ") + lVariable->VarName());
            lVariable->SetVarName(lVariable->VarName() + QLatin1Char('*'));
        }
    }
    for (int i = 0; i < fVyn6EvynHauptregisterListe->Count(); ++i) {
        TVyn6EvynHauptregister* lRegister = fVyn6EvynHauptregisterListe->HauptregisterObjectByIndex(i);
        // Each language's title is checked and renamed on its own, against the source registers
        // found by that same language.
        for (TkvLanguageType lLanguage : {kvLtDe, kvLtFr, kvLtIt})
            while (aSource.fVyn6EvynHauptregisterListe->HauptregisterObjectByName(lRegister->Bezeichnung(lLanguage),
                                                                                 lLanguage)
                   != nullptr) {
                aProtokoll.Add(QStringLiteral("Hauptregister: ") + lRegister->Bezeichnung(lLanguage));
                lRegister->SetBezeichnung(lLanguage, lRegister->Bezeichnung(lLanguage) + QLatin1Char('*'));
            }
    }
}

// Gives this document's pictures and containers new ids wherever the source already uses the same
// id. New ids count up from the larger of the two lists' next free ids: with 10 here and 15 in the
// source, the first clashing picture gets 15 and the next gets 16. Renumbered pictures and object
// groups have their references in all three container lists updated.
void TVyn6DesignerBaseObject::ChangeIdExistingInSource(const TVyn6DesignerBaseObject& aSource, TStringList&)
{
    // Pictures: their items on every page of this (the added) document follow.
    {
        int lNext = std::max(fPictureListe->NextFreeId(), aSource.PictureListe()->NextFreeId());
        for (int i = 0; i < fPictureListe->Count(); ++i) {
            TZorPictureListItem* lPicture = fPictureListe->ItemByIndex(i);
            if (aSource.PictureListe()->ObjectById(lPicture->Id()) == nullptr)
                continue;
            const int lOld = lPicture->Id();
            lPicture->SetId(lNext++);
            fSeitenVorlagenListe->CangePictureListItemIdInZorDrawItem(lOld, lPicture->Id());
            fSeitenliste->CangePictureListItemIdInZorDrawItem(lOld, lPicture->Id());
            fZorObjektGruppeListe->CangePictureListItemIdInZorDrawItem(lOld, lPicture->Id());
        }
    }
    // The three container lists share this; when aChanged is set, it rewrites references from each
    // old id to its new one.
    const auto lRenumber = [](TZorContainerList& aMine, const TZorContainerList& aTheirs,
                              const std::function<void(int, int)>& aChanged) {
        int lNext = std::max(aMine.NextFreeContainerId(), aTheirs.NextFreeContainerId());
        for (TZorContainer* lPage : PagesOf(aMine)) {
            if (aTheirs.ContObjectByID(lPage->ContainerId()) == nullptr)
                continue;
            const int lOld = lPage->ContainerId();
            lPage->SetContainerId(lNext++);
            if (aChanged)
                aChanged(lOld, lPage->ContainerId());
        }
    };
    lRenumber(*fZorObjektGruppeListe, *aSource.fZorObjektGruppeListe, [this](int aOld, int aNew) {
        fSeitenVorlagenListe->CangeZorObjektGruppeIdInZorDrawItem(aOld, aNew);
        fSeitenliste->CangeZorObjektGruppeIdInZorDrawItem(aOld, aNew);
        fZorObjektGruppeListe->CangeZorObjektGruppeIdInZorDrawItem(aOld, aNew);
    });
    // Templates and pages are renumbered without any reference update.
    lRenumber(*fSeitenVorlagenListe, *aSource.fSeitenVorlagenListe, nullptr);
    lRenumber(*fSeitenliste, *aSource.fSeitenliste, nullptr);
}

// Copies aSource's pictures, colours and containers into this document. Each item is inserted
// under the source's name and then assigned from the source item.
void TVyn6DesignerBaseObject::AddFromDocument(TVyn6DesignerBaseObject& aSource)
{
    for (int i = 0; i < aSource.PictureListe()->Count(); ++i) {
        TZorPictureListItem* lSource = aSource.PictureListe()->ItemByIndex(i);
        TZorPictureListItem* lNew = fPictureListe->NewPicture(lSource->PictureName());
        lNew->Assign(*lSource);
    }
    for (int i = 0; i < aSource.fFarbenliste->Count(); ++i)
        fFarbenliste->FarbeEinfuegen(*aSource.fFarbenliste->FarbeFromIndex(i));
    const auto lCopyPages = [](TZorContainerList& aFrom, const std::function<TZorContainer*(const QString&)>& aInsert) {
        for (TZorContainer* lSource : PagesOf(aFrom)) {
            TZorContainer* lNew = aInsert(lSource->ContainerName());
            lNew->Assign(*lSource);
        }
    };
    lCopyPages(*aSource.fZorObjektGruppeListe,
               [this](const QString& aName) { return fZorObjektGruppeListe->ObjektGruppeEinfuegen(aName); });
    lCopyPages(*aSource.fSeitenVorlagenListe,
               [this](const QString& aName) { return fSeitenVorlagenListe->SeitenVorlageEinfuegen(aName); });
    lCopyPages(*aSource.fSeitenliste, [this](const QString& aName) { return fSeitenliste->SeiteEinfuegen(aName); });
}

// Merges another document file into this one. A load failure throws before this document is
// touched. The prefix pass runs before the '*' pass, so a name that still clashes after "Neu-"
// gets stars: "Neu-Rot" present in both becomes "Neu-Rot*". Names and ids are settled before
// anything is copied.
int TVyn6DesignerBaseObject::LoadAndAddFromFile(const QString& aFilename)
{
    TVyn6DesignerBaseObject lAdded;
    // The reduced-dpi flag is false, so the full picture store is read.
    lAdded.LoadFromFile(aFilename, false);
    lAdded.AddPraefixToNames(QStringLiteral("Neu-"), *this);
    TStringList lProtokoll;
    lAdded.RenameDoubleNamesExistingInSource(*this, lProtokoll);
    lAdded.ChangeIdExistingInSource(*this, lProtokoll);
    AddFromDocument(lAdded);
    return 0;
}
