#include "demo_document/demo_document.h"
#include "demo_document/demo_price_pages.h"
#include "demo_document/demo_product_pages.h"
#include "demo_document/demo_style.h"

#include "base/exceptions.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/root/designer_base_object.h"
#include "document/records/colours.h"
#include "document/records/document_settings.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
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
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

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

TZorDIText* PlaceText(TZorContainer& aPage, const QString& aName, const QString& aText, double aLeft, double aTop,
                      double aWidth = 6)
{
    TZorDIText* lText = Place<TZorDIText>(aPage, aName, aLeft, aTop, aWidth, 0.5);
    lText->SetText(aText);
    return lText;
}

TZorDIRectangle* PlaceBox(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth,
                          double aHeight, TColor aFill, TColor aBorder)
{
    TZorDIRectangle* lBox = Place<TZorDIRectangle>(aPage, aName, aLeft, aTop, aWidth, aHeight);
    lBox->SetColor(aFill);
    lBox->SetBorderColor(aBorder);
    lBox->SetBorderPosition(bpInner);
    return lBox;
}

// The splash picture of one document variant, the size that fills the
// splash window's picture area: the maker's name under a pair of spectacle
// lenses on house blue, the list's name and the variant's name below.
QImage DemoSplashPicture(const QString& aMaker, const QString& aVariant)
{
    using namespace demostyle;
    const auto lQColor = [](TColor c) { return QColor(GetRed(c), GetGreen(c), GetBlue(c)); };
    const QColor lBlue = lQColor(HouseBlue());
    QImage lImage(476, 348, QImage::Format_RGB32);
    QPainter lPainter(&lImage);
    lPainter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient lBackground(0, 0, 0, lImage.height());
    lBackground.setColorAt(0, lBlue.lighter(130));
    lBackground.setColorAt(1, lBlue.darker(160));
    lPainter.fillRect(lImage.rect(), lBackground);

    // The lenses: two rounded glasses joined by a bridge, each with a light
    // reflex.
    const QColor lFrame(255, 255, 255);
    for (const double lCentre : {166.0, 310.0}) {
        const QRectF lGlass(lCentre - 62, 52, 124, 96);
        QRadialGradient lTint(lGlass.center() - QPointF(20, 18), 80);
        lTint.setColorAt(0, QColor(235, 245, 255));
        lTint.setColorAt(1, QColor(120, 170, 230));
        lPainter.setBrush(lTint);
        lPainter.setPen(QPen(lFrame, 7));
        lPainter.drawRoundedRect(lGlass, 42, 42);
        lPainter.setPen(QPen(QColor(255, 255, 255, 200), 5, Qt::SolidLine, Qt::RoundCap));
        lPainter.setBrush(Qt::NoBrush);
        lPainter.drawArc(lGlass.adjusted(18, 14, -18, -14), 100 * 16, 60 * 16);
    }
    lPainter.setPen(QPen(lFrame, 7, Qt::SolidLine, Qt::RoundCap));
    lPainter.drawArc(QRectF(220, 70, 36, 40), 20 * 16, 140 * 16);
    lPainter.drawLine(QPointF(104, 82), QPointF(72, 74));
    lPainter.drawLine(QPointF(372, 82), QPointF(404, 74));

    // The maker's name on an accent rule, the list and the variant below.
    QFont lFont(QStringLiteral("Sans Serif"));
    lFont.setBold(true);
    lFont.setPixelSize(38);
    lPainter.setFont(lFont);
    lPainter.setPen(Qt::white);
    lPainter.drawText(QRect(0, 168, lImage.width(), 50), Qt::AlignCenter, aMaker);
    lPainter.fillRect(QRect(118, 224, 240, 4), lQColor(Accent()));
    lFont.setBold(false);
    lFont.setPixelSize(22);
    lPainter.setFont(lFont);
    lPainter.drawText(QRect(0, 238, lImage.width(), 34), Qt::AlignCenter, QStringLiteral("Elektronische Preisliste 2024"));
    lFont.setPixelSize(16);
    lPainter.setFont(lFont);
    lPainter.setPen(QColor(200, 215, 240));
    lPainter.drawText(QRect(0, 290, lImage.width(), 30), Qt::AlignCenter, aVariant);
    return lImage;
}

// What sets a lens apart from others of the same name, as words for its
// name: the segment of a bifocal or trifocal lens ("gebogen", "gerade"), the
// progression length of a progressive or office lens ("Kanal 14 mm"), its
// diameters ("Ø 55-60"); empty when the lens has no such feature.
using LensFeature = QString (*)(const Rm2GeneratedLens&);

QString SegmentOf(const Rm2GeneratedLens& aLens)
{
    const Tvyn6Einmehrstaerken lTyp = aLens.Type.EinMehrstaerken;
    if ((lTyp != emBifo && lTyp != emTrifo) || aLens.Geometries.isEmpty())
        return QString();
    switch (aLens.Geometries.first().Nahteiltyp) {
    case ntCurved:
        return QStringLiteral("gebogen");
    case ntStraight:
        return QStringLiteral("gerade");
    default:
        return QString();
    }
}

QString ProgressionOf(const Rm2GeneratedLens& aLens)
{
    const Tvyn6Einmehrstaerken lTyp = aLens.Type.EinMehrstaerken;
    if ((lTyp != emGleitsicht && lTyp != emOffice) || aLens.Geometries.isEmpty())
        return QString();
    const double lLength = aLens.Geometries.first().MinVertAbstNahbezugspunkt;
    return lLength > 0 ? QStringLiteral("Kanal %1 mm").arg(lLength) : QString();
}

QString DiametersOf(const Rm2GeneratedLens& aLens)
{
    if (aLens.Diameters.isEmpty())
        return QString();
    const int lFrom = aLens.Diameters.first().Dm1();
    const int lTo = aLens.Diameters.last().Dm1();
    return QStringLiteral("Ø ") + QString::number(lFrom)
           + (lTo != lFrom ? QStringLiteral("-") + QString::number(lTo) : QString());
}

QString CodeOf(const Rm2GeneratedLens& aLens)
{
    return aLens.Code();
}

// The catalogue draws focal type, design, material and variant of each lens
// at random, so two lenses can come out with the same name. Every group of
// lenses that share a name gets the first feature that tells all of them
// apart added to the name (the code when none does); a lens's information
// lines that begin with its name follow. Codes, ranges and prices stay.
void GiveEveryLensANameOfItsOwn(Rm2GeneratedRecord& aRecord)
{
    constexpr int kNameLength = 40; // the name's column in LensType.Dat
    QHash<QString, QList<Rm2GeneratedLens*>> lByName;
    for (Rm2GeneratedLens& l : aRecord.Lenses)
        lByName[l.Type.Bezeichnung.trimmed()].append(&l);
    QHash<QString, QString> lRenamed; // code -> old name
    for (auto it = lByName.cbegin(); it != lByName.cend(); ++it) {
        const QList<Rm2GeneratedLens*>& lGroup = it.value();
        if (lGroup.size() < 2)
            continue;
        for (const LensFeature lFeature : {&SegmentOf, &ProgressionOf, &DiametersOf, &CodeOf}) {
            QStringList lWords;
            for (const Rm2GeneratedLens* l : lGroup)
                lWords.append(lFeature(*l));
            if (lWords.contains(QString())
                || QSet<QString>(lWords.begin(), lWords.end()).size() != lWords.size())
                continue;
            for (int i = 0; i < lGroup.size(); ++i) {
                const QString lBase = it.key().left(kNameLength - 1 - lWords[i].size()).trimmed();
                lRenamed.insert(lGroup[i]->Code(), it.key());
                lGroup[i]->Type.Bezeichnung = lBase + QLatin1Char(' ') + lWords[i];
            }
            break;
        }
    }
    for (TRm2DataInformation& i : aRecord.Information) {
        const auto lOld = lRenamed.constFind(i.EDVCode);
        if (i.ProduktTypGlasBesch == 0 && lOld != lRenamed.cend()
            && i.InfoZeile.startsWith(*lOld + QLatin1Char(',')))
            i.InfoZeile =
                (aRecord.Lens(i.EDVCode)->Type.Bezeichnung + i.InfoZeile.mid(lOld->size()))
                    .left(250);
    }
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
    Rm2GeneratedRecord lRecord = Rm2GenerateRecord(lRm2);
    GiveEveryLensANameOfItsOwn(lRecord);
    Rm2WriteContainer(lRecord, lRm2File);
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

    // An object group: the header band, house blue with the maker's name in
    // white and a thin yellow accent below. The group item takes the size
    // of what the group holds, so the band's width is the header's.
    using namespace demostyle;
    TVyn6DesiObjektGruppe* lGroup = lDoc.ZorObjektGruppeListe().ObjektGruppeEinfuegen(QStringLiteral("Kopfzeile"));
    PlaceBox(*lGroup, QStringLiteral("Band"), 0, 0, ContentWidth, 1.2, HouseBlue(), HouseBlue());
    PlaceBox(*lGroup, QStringLiteral("Akzent"), 0, 1.2, ContentWidth, 0.12, Accent(), Accent());
    TZorDIText* lMaker = PlaceText(*lGroup, QStringLiteral("Hersteller"), QStringLiteral("Musterglas Optik"), 0.5, 0.35, 8);
    lMaker->SetColor(HeaderText());
    lMaker->SetFontStyle(1);

    // The template: logo, a rule and the header group.
    TVyn6DesiSeitenVorlage* lVorlage = lDoc.SeitenVorlagenListe().SeitenVorlageEinfuegen(QStringLiteral("Standardseite"));
    TZorDIObjektGruppe* lGroupItem =
        Place<TZorDIObjektGruppe>(*lVorlage, QStringLiteral("Kopf"), MarginLeft, 1, ContentWidth, 1.32);
    lGroupItem->SetObjektgruppeId(lGroup->ContainerId());
    TZorDIPng* lLogoItem = Place<TZorDIPng>(*lVorlage, QStringLiteral("Logo"), 15, 27, 4, 1.3);
    lLogoItem->SetPictureListId(lPicture->Id());
    TZorDILine* lFootRule = Place<TZorDILine>(*lVorlage, QStringLiteral("Fusslinie"), MarginLeft, 26.5, ContentWidth, 0.01);
    lFootRule->SetColor(FrameBorder());

    // The pages: the cover, then the product pages, their chapters in turn.
    Tvyn6Dataobject& lModel = lDoc.EigenesVyn6Dataobject();
    const int lLensCount = lModel.Glasliste()->Count();
    const QStringList lKapitel = DemoChapters();
    QList<DemoPageSubject> lSubjects;
    for (int p = 1; p <= aOptions.Pages; ++p) {
        TVyn6DesiSeite* lPage = lDoc.Seitenliste().SeiteEinfuegen(QStringLiteral("Seite ") + QString::number(p));
        lPage->SetSeitenVorlagenName(lVorlage->ContainerName());
        lPage->SetSeitennummer(QString::number(p));
        lPage->SetRechtsLinks(p % 2 == 1 ? vyn6DesigRechts : vyn6DesigLinks);
        lPage->SetBearbeitetAm(45292.0 + p);
        lPage->SetDruckName(QStringLiteral("Preisliste Seite ") + QString::number(p));
        const int lChapterIndex = (p - 1) % int(lKapitel.size());
        TStringList lChapter;
        lChapter.Add(lKapitel[lChapterIndex]);
        lPage->KapitelnamenZufuegen(lChapter);
        if (p == 1)
            lPage->SetNotizen(QStringLiteral("Preise ab 1.1.2024 geprüft"));

        // The light frame, the page's title in its top strip above the rule.
        PlaceBox(*lPage, QStringLiteral("Rahmen"), MarginLeft, 4, ContentWidth, 20, FrameFill(), FrameBorder())
            ->SetBorderWidth(0.03);
        TZorDIText* lTitle = PlaceText(*lPage, QStringLiteral("Titel"), QString(), MarginLeft + 0.3, 4.15, ContentWidth - 0.6);
        lTitle->SetColor(TitleText());
        lTitle->SetFontStyle(1);
        Place<TZorDILine>(*lPage, QStringLiteral("Trenner"), MarginLeft, 4.8, ContentWidth, 0.01)->SetColor(FrameBorder());
        TZorDIStrings* lNotes = Place<TZorDIStrings>(*lPage, QStringLiteral("Hinweise"), MarginLeft, 24.5, ContentWidth, 1.5);
        lNotes->Lines().Clear();  // a new item's placeholder line
        lNotes->Lines().Add(QStringLiteral("Alle Preise in EUR."));
        lNotes->Lines().Add(QStringLiteral("Lieferung innerhalb von 5 Werktagen."));
        TZorDIPng* lPagePicture = Place<TZorDIPng>(*lPage, QStringLiteral("Bild"), 15, 2.5, 3, 1);
        lPagePicture->SetPictureListId(lPicture->Id());
        Place<TZorDIAction>(*lPage, QStringLiteral("Weiter"), 17, 28, 2, 1);
        // What the page presents: the cover the maker, the validity and the
        // chapters; a product page a subject of its chapter with the list
        // of its lenses or surcharges.
        const int lProductPage = (p - 1) / int(lKapitel.size()) - (lChapterIndex == 0 ? 1 : 0);
        lSubjects.append(p == 1 ? AddDemoCover(*lPage, aOptions.PricePages > 0)
                                : AddDemoProductPage(*lPage, lModel, lChapterIndex, lProductPage,
                                                     aOptions.ItemsPerPage - 6));
        lTitle->SetText(p == 1 ? QStringLiteral("Preisliste 2024") : lSubjects.last().Title[0]);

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

    // Colours: the house colours the register tabs and pages name.
    struct Colour {
        const char* Name;
        int C, M, Y, K;
    };
    for (const Colour& c : {Colour{"Hausblau", 100, 60, 0, 10}, Colour{"Sonnengelb", 0, 25, 100, 0},
                            Colour{"Grau 40", 0, 0, 0, 40}, Colour{"Signalrot", 0, 100, 100, 0}}) {
        TVyn6DesignerFarbe* lFarbe = lDoc.Farbenliste().FarbeEinfuegen(QString::fromLatin1(c.Name));
        lFarbe->SetC(c.C);
        lFarbe->SetM(c.M);
        lFarbe->SetY(c.Y);
        lFarbe->SetK(c.K);
    }

    // Document variables that text items show by id.
    for (const auto& [lName, lWert] : {std::pair<const char*, const char*>{"Firma", "Musterglas Optik GmbH"},
                                       {"Gueltigkeit", "gültig ab 1. Januar 2024"},
                                       {"Hotline", "0800 123 456"}}) {
        TVyn6DesignerVariable* lVariable = lDoc.VariablenListe().NeueVariable();
        lVariable->SetVarName(QString::fromLatin1(lName));
        lVariable->SetWert(QString::fromUtf8(lWert));
    }

    // Registers: one main register per chapter with a sub-register per page
    // of that chapter, named after what the page presents (the cover first);
    // the surcharges' register shows in "Fachhandel" only.
    for (int k = 0; k < lKapitel.size(); ++k) {
        TVyn6EvynHauptregister* lRegister = lDoc.EvynHauptregisterListe().NeuesHauptregister();
        lRegister->SetBezeichnung(kvLtDe, lKapitel[k]);
        lRegister->SetBezeichnung(kvLtFr, lKapitel[k] + QStringLiteral(" (fr)"));
        lRegister->SetBezeichnung(kvLtIt, lKapitel[k] + QStringLiteral(" (it)"));
        lRegister->SetFarbgruppe(k + 1);
        lRegister->SetInAlleSeitenAnzeigen(true);
        for (int v = 1; v <= 3; ++v)
            lRegister->SetEvynVariante(v, DemoChapterInVariant(k, v));
        for (int p = k + 1; p <= aOptions.Pages; p += int(lKapitel.size())) {
            TVyn6EvynUnterregister* lSub = lRegister->UnterregisterListe().NeuesUnterregister();
            for (int n = 1; n <= 3; ++n)
                lSub->SetBezeichnung(n, lSubjects[p - 1].Title[n - 1]);
            lSub->SetDesiSeiteId(lDoc.Seitenliste().ContObjectByIndex(p - 1)->ContainerId());
        }
    }

    // Presets: decimal comma, two decimals, plus cylinders shown.
    Tvyn6DesignerPresetObject& lPresets = lDoc.EvynPreset();
    lPresets.SetKommaSeparatorKommaStattPunkt(true);
    lPresets.SetNachkommastellen(2);
    lPresets.SetPlusCylZeigen(true);

    // Price assignment: field 1 the purchase price (the calculated selling
    // price under the calculated kind, so that the calculation shows on the
    // pages), field 2 the retail price.
    Tvyn6DesiPreiszuordnung& lZuordnung = lDoc.Preiszuordnung();
    lZuordnung.SetPreisfeldName(1, QStringLiteral("Einkaufspreis"));
    lZuordnung.SetPreisfeldName(2, QStringLiteral("Verkaufspreis"));
    for (Tvyn6DesiPreis k : {dpEK, dpEkBonus, dpVk, dpVkInklVers, dpKalkVK}) {
        lZuordnung.SetPreisfeld(1, k, k == dpEK || k == dpEkBonus ? pftListenEk : k == dpKalkVK ? pftKalkVK : pftEmpfVk);
        lZuordnung.SetPreisfeld(2, k, pftEmpfVk);
    }
    lZuordnung.SetAktiverDesiPreis(dpEK);
    lDoc.Druckeinstellungen().SetLaengeSchnittmarke(1, 5);
    lDoc.Druckeinstellungen().SetAbstandSchnittmarkeZumBeschnitt(1, 3);

    // Settings: languages, variants, validity, bonus flags and the notes.
    Tvyn6EvynVorgaben& lVorgaben = lDoc.EvynVorgaben();
    lVorgaben.SetSprache(1, kvLtDe);
    lVorgaben.SetSprache(2, kvLtFr);
    lVorgaben.SetSprache(3, kvLtIt);
    const QStringList lVariants = DemoVariants();
    for (int v = 1; v <= lVariants.size(); ++v)
        lVorgaben.SetEvynVariante(v, lVariants[v - 1]);
    lVorgaben.SetKVgVersion(3);
    lVorgaben.SetKalkulationsSchemaFormelToolEnabled(aOptions.CalculationScheme
                                                     == DemoDocumentOptions::Scheme::FormulaTool);
    lVorgaben.SetKalkulationsSchemaEinfacheKalkulationEnabled(aOptions.CalculationScheme
                                                              == DemoDocumentOptions::Scheme::Simple);
    if (!aOptions.UpdateAddress.isEmpty()) {
        lVorgaben.SetEvynUpdateType(EutDirect);
        lVorgaben.SetUrlUpdateDatei(aOptions.UpdateAddress + QStringLiteral("/kvg.zip"));
        lVorgaben.SetUrlkvgUpdateDatei(aOptions.UpdateAddress + QStringLiteral("/kvg.zip"));
        lVorgaben.SetUrlkvgUpdateVersionDatei(aOptions.UpdateAddress + QStringLiteral("/kvg.ver"));
    }
    lVorgaben.SetVersionsInfoGueltigAb(45292.0);
    lVorgaben.SetVersionsInfoGueltigBis(45657.0);
    lVorgaben.SetBonusfaehigPrisma(true);
    lVorgaben.SetBonusfaehigCylinder(false);
    lVorgaben.SetRegisterFarbe1Hintergrund(1, lDoc.Farbenliste().ColorFromFarbname(QStringLiteral("Hausblau")));
    lVorgaben.SetKalkulationsHinweise(QStringLiteral("Preise sind unverbindliche Empfehlungen.\r\n"));
    lVorgaben.SetVersionsInfoFreierText(QStringLiteral("Demopreisliste\r\n"));
    lVorgaben.SpeedSchalterBitmap(1, 1) = lLogo.scaled(24, 24).convertToFormat(QImage::Format_RGB32);
    lVorgaben.SetSpeedSchalterEnabled(1, 1, true);
    // The splash pictures of the three variants, shown by the splash window
    // at start-up and as the about box, with a progress bar in the accent.
    for (int v = 1; v <= Tvyn6EvynVorgaben::VariantenCount; ++v)
        lVorgaben.SplashBitmapVariante(v) = DemoSplashPicture(QStringLiteral("Musterglas Optik"), lVorgaben.EvynVariante(v));
    lVorgaben.SetSplashBitmapVerwenden(true);
    lVorgaben.SetSplashProgressbarColor(Accent());

    // The price pages, once presets and price assignment are set.
    QList<QStringList> lListedCodes;
    for (const DemoPageSubject& lSubject : std::as_const(lSubjects))
        lListedCodes.append(lSubject.Codes);
    AddDemoPricePages(lDoc, *lVorlage, aOptions.PricePages, lListedCodes);

    // Page links: page 1 leads to page 2.
    if (aOptions.Pages >= 2)
        lDoc.EvynSeitenverknuepfung().SetVerknuepfteSeiten(
            QString::number(lDoc.Seitenliste().ContObjectByIndex(0)->ContainerId()),
            {QString::number(lDoc.Seitenliste().ContObjectByIndex(1)->ContainerId())});

    if (aOptions.NestedGroups > 0) {
        TVyn6DesiObjektGruppeListe& lGroups = lDoc.ZorObjektGruppeListe();
        QList<TZorContainer*> lChain;
        for (int i = 1; i <= aOptions.NestedGroups; ++i) {
            auto lOwned = std::make_unique<TVyn6DesiObjektGruppe>();
            lOwned->SetContainerName(QStringLiteral("Gruppe ") + QString::number(i));
            TZorContainer* lGroupPage = lGroups.AddCont(std::move(lOwned), true);
            Place<TZorDIRectangle>(*lGroupPage, QStringLiteral("Kasten"), 0, 0, 2, 1);
            lChain.append(lGroupPage);
        }
        for (int i = 0; i < lChain.size(); ++i) {
            TZorContainer& lShowing = i == 0 ? *lDoc.Seitenliste().ContObjectByIndex(0) : *lChain[i - 1];
            Place<TZorDIObjektGruppe>(lShowing, QStringLiteral("Verschachtelt"), i == 0 ? 1 : 0.2, i == 0 ? 6 : 0.2,
                                      2, 1)
                ->SetObjektgruppeId(lChain[i]->ContainerId());
        }
    }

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
