#include "demo_document/demo_document.h"

#include "base/exceptions.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/root/designer_base_object.h"
#include "document/root/document_members.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_stream.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

template <class TItem>
TItem* Place(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth, double aHeight)
{
    auto lItem = std::make_unique<TItem>();
    TItem* lRaw = lItem.get();
    aPage.AddDrawItemX(std::move(lItem), aName);
    lRaw->Left().SetSimpleValue(aLeft);
    lRaw->Top().SetSimpleValue(aTop);
    lRaw->Width().SetSimpleValue(aWidth);
    lRaw->Height().SetSimpleValue(aHeight);
    return lRaw;
}

TZorDIText* PlaceText(TZorContainer& aPage, const QString& aName, const QString& aText, double aLeft, double aTop)
{
    TZorDIText* lText = Place<TZorDIText>(aPage, aName, aLeft, aTop, 6, 0.5);
    lText->SetText(aText);
    return lText;
}

// An empty record list of the document records (class name, version, no
// entries), as the records' lists write it.
QByteArray EmptyRecordList(const QString& aClassName)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, 1000);
    lWriter.WriteString(aClassName);
    lWriter.WriteInteger(1);
    lWriter.WriteListBegin();
    lWriter.WriteString(cZorContainerListEnd);
    lWriter.WriteListEnd();
    lWriter.Close();
    lBytes.append('\0');
    return lBytes;
}

QByteArray AnsiLines(const QStringList& aLines)
{
    return (aLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace

void BuildDemoDocument(const DemoDocumentOptions& aOptions, const QString& aFileName)
{
    registerDocumentClasses();
    // Fixed GUIDs: the time of the options and a seeded random source.
    auto lRandom = std::make_shared<QRandomGenerator>(quint32(aOptions.Seed));
    SetZorGuidSource({[t = aOptions.Time]() { return t; },
                      [lRandom](int aBound) { return int(lRandom->bounded(aBound)); }});
    struct ResetGuids {
        ~ResetGuids() { ResetZorGuidSource(); }
    } lResetGuids;

    QTemporaryDir lTemp;
    if (!lTemp.isValid())
        throw EInOutError(QStringLiteral("BuildDemoDocument: no temporary folder"));

    // The data model from the container generator.
    Rm2GeneratorOptions lRm2;
    lRm2.Lenses = aOptions.Lenses;
    lRm2.Coatings = aOptions.Coatings;
    lRm2.Seed = aOptions.Seed;
    lRm2.HerstellerCode = aOptions.HerstellerCode;
    lRm2.Land = aOptions.Land;
    const QString lRm2File = lTemp.filePath(QStringLiteral("data.zip"));
    Rm2WriteContainer(Rm2GenerateRecord(lRm2), lRm2File);
    TVyn6DesignerBaseObject lDoc;
    TStringList lErrors;
    if (!TRm2Files::LoadRm2ZIPToDataobject(lDoc.EigenesVyn6Dataobject(), lRm2File, &lErrors))
        throw EInOutError(QStringLiteral("BuildDemoDocument: ") + lErrors.Text());

    // The picture store: a logo drawn here.
    QImage lLogo(120, 40, QImage::Format_RGB32);
    lLogo.fill(QColor(20, 60, 140));
    {
        QPainter lPainter(&lLogo);
        lPainter.fillRect(10, 10, 30, 20, Qt::white);
        lPainter.fillRect(50, 15, 60, 10, QColor(240, 180, 0));
    }
    const QString lLogoFile = lTemp.filePath(QStringLiteral("Logo.png"));
    lLogo.save(lLogoFile);
    TZorPictureListItem* lPicture = lDoc.PictureListe()->NewPicture(QStringLiteral("Logo"));
    lPicture->LoadFromFile(lLogoFile);
    lPicture->SetPictureName(QStringLiteral("Logo"));
    lPicture->SetDatum(45292.0); // 1.1.2024

    // An object group: the header band.
    TVyn6DesiObjektGruppe* lGroup = lDoc.ZorObjektGruppeListe().ObjektGruppeEinfuegen(QStringLiteral("Kopfzeile"));
    Place<TZorDIRectangle>(*lGroup, QStringLiteral("Band"), 0, 0, 19, 1.2);
    PlaceText(*lGroup, QStringLiteral("Hersteller"), QStringLiteral("Musterglas Optik"), 0.5, 0.3);

    // The template: logo, a rule and the header group.
    TVyn6DesiSeitenVorlage* lVorlage = lDoc.SeitenVorlagenListe().SeitenVorlageEinfuegen(QStringLiteral("Standardseite"));
    TZorDIObjektGruppe* lGroupItem = Place<TZorDIObjektGruppe>(*lVorlage, QStringLiteral("Kopf"), 1, 1, 19, 1.2);
    lGroupItem->SetObjektgruppeId(lGroup->ContainerId());
    TZorDIPng* lLogoItem = Place<TZorDIPng>(*lVorlage, QStringLiteral("Logo"), 15, 27, 4, 1.3);
    lLogoItem->SetPictureListId(lPicture->Id());
    Place<TZorDILine>(*lVorlage, QStringLiteral("Fusslinie"), 1, 26.5, 18, 0.01);

    // The pages.
    Tvyn6Dataobject& lModel = lDoc.EigenesVyn6Dataobject();
    const int lLensCount = lModel.Glasliste()->Count();
    const QStringList lKapitel = {QStringLiteral("Einstaerken"), QStringLiteral("Mehrstaerken"),
                                  QStringLiteral("Zuschlaege")};
    for (int p = 1; p <= aOptions.Pages; ++p) {
        TVyn6DesiSeite* lPage = lDoc.Seitenliste().SeiteEinfuegen(QStringLiteral("Seite ") + QString::number(p));
        lPage->SetSeitenVorlagenName(lVorlage->ContainerName());
        lPage->SetSeitennummer(QString::number(p));
        lPage->SetRechtsLinks(p % 2 == 1 ? vyn6DesigRechts : vyn6DesigLinks);
        lPage->SetBearbeitetAm(45292.0 + p);
        lPage->SetDruckName(QStringLiteral("Preisliste Seite ") + QString::number(p));
        TStringList lChapter;
        lChapter.Add(lKapitel[(p - 1) % lKapitel.size()]);
        lPage->KapitelnamenZufuegen(lChapter);
        if (p == 1)
            lPage->SetNotizen(QStringLiteral("Preise ab 1.1.2024 geprüft"));

        PlaceText(*lPage, QStringLiteral("Titel"), QStringLiteral("Preisliste ") + QString::number(p), 1, 3);
        Place<TZorDIRectangle>(*lPage, QStringLiteral("Rahmen"), 1, 4, 18, 20);
        Place<TZorDILine>(*lPage, QStringLiteral("Trenner"), 1, 4.8, 18, 0.01);
        TZorDIStrings* lNotes = Place<TZorDIStrings>(*lPage, QStringLiteral("Hinweise"), 1, 24.5, 18, 1.5);
        lNotes->Lines().Add(QStringLiteral("Alle Preise in EUR."));
        lNotes->Lines().Add(QStringLiteral("Lieferung innerhalb von 5 Werktagen."));
        TZorDIPng* lPagePicture = Place<TZorDIPng>(*lPage, QStringLiteral("Bild"), 15, 2.5, 3, 1);
        lPagePicture->SetPictureListId(lPicture->Id());
        Place<TZorDIAction>(*lPage, QStringLiteral("Weiter"), 17, 28, 2, 1);
        for (int i = 6; i < aOptions.ItemsPerPage; ++i)
            PlaceText(*lPage, QStringLiteral("Zeile"), QStringLiteral("Position ") + QString::number(i - 5),
                      1.5, 5 + 0.6 * (i - 6));

        // Page variables: the lenses the page presents.
        TVyn6DesignerSeitenVariablenObject& lVars = lPage->SeitenVariablen();
        for (int n = 1; n <= 4 && lLensCount > 0; ++n) {
            const Tvyn6DataGlas* lGlas = lModel.Glasliste()->GlasObjectByIndex(((p - 1) * 4 + n - 1) % lLensCount);
            lVars.SetGlasEDV(n, lGlas->GetEDVCode(1));
            lVars.SetGlasTitel(n, 1, QStringLiteral("Glas ") + QString::number(n));
            lVars.SetGlasDurchmesserStr(n, QStringLiteral("65"));
        }
        lVars.SetFreiText(1, 1, QStringLiteral("Seite ") + QString::number(p));
        lVars.SetDurchmesserVorgabeTextNurRund(QStringLiteral("rund"));
        lVars.SetLieferbereichsbalkenMin(-10);
        lVars.SetLieferbereichsbalkenMax(10);
        lVars.AusgeblendeteItems().Add(QStringLiteral("Weiter"));
    }

    // The document records' members.
    lDoc.SetRecordMember(DocumentMembers::Color(), EmptyRecordList(QStringLiteral("TVyn6DesignerFarbenliste")));
    lDoc.SetRecordMember(DocumentMembers::Variable(), EmptyRecordList(QStringLiteral("TVyn6DesignerVariablenListe")));
    lDoc.SetRecordMember(DocumentMembers::EvynRegister(),
                         EmptyRecordList(QStringLiteral("TVyn6EvynHauptregisterListe")));
    lDoc.SetRecordMember(DocumentMembers::EvynPreset(),
                         AnsiLines({QStringLiteral("Nachkommastellen=2"), QStringLiteral("PlusCylZeigen=1")}));
    lDoc.SetRecordMember(DocumentMembers::EvynKonfig(), AnsiLines({QStringLiteral("Sprache1=1")}));
    lDoc.SetRecordMember(DocumentMembers::Kalkulationshinweise(),
                         AnsiLines({QStringLiteral("Preise sind unverbindliche Empfehlungen.")}));

    // Item uids are random GUIDs: numbered here so the file is the same each time.
    QList<TZorContainer*> lAll;
    lDoc.AllZorContainerToList(lAll);
    quint64 lUid = 0;
    for (TZorContainer* lPage : lAll)
        for (TZorDrawItem* lItem : lPage->Itemlist())
            lItem->ChangeUid(QStringLiteral("%1").arg(++lUid, 32, 16, QLatin1Char('0')).toUpper(), lPage);

    lDoc.SetClock([t = aOptions.Time]() { return t; });
    // A fresh file: no backup of an earlier build.
    QFile::remove(aFileName);
    lDoc.SaveToFile(aFileName, aOptions.ViewerExtras);
}
