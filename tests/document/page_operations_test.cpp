// Operations of the document's pages on a small page list built here: a
// template's page variables on every page they are shown for (screen and
// print), codes replaced by the data model's code substitutions on pages,
// templates and object groups, text items turned into price-list data
// items, and the picture of the technical drawing.
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/page_variable_item.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/pages/page_variables.h"
#include "document/records/picture_store.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_picture_data.h"
#include "layout_engine/zor_picture_list.h"
#include "model/core/data_object.h"
#include "model/substitutions/code_substitutions.h"
#include "support/model_builder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A template with a page-number item and three pages 1, 2, 3 that use it.
struct TemplateDocument {
    PriceListDocument Doc;
    TVyn6DesiSeitenVorlage* Vorlage = nullptr;
    TZorDIVYNSeitenVariable* Nummer = nullptr;
    QList<TVyn6DesiSeite*> Seiten;

    TemplateDocument()
    {
        registerDocumentClasses();
        TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(Doc);
        Vorlage = lRoot.SeitenVorlagenListe().SeitenVorlageEinfuegen(u"Vorlage"_s);
        auto lItem = std::make_unique<TZorDIVYNSeitenVariable>();
        lItem->SetAnzeigeTyp(ZorVYNSVATSeitenEigenschaften);
        lItem->SetAnzeigetypZusatz(ZorVYNSVATZSeitenEigenschaftSeitennummer);
        Nummer = lItem.get();
        Vorlage->AddDrawItemX(std::move(lItem), u"Nummer"_s);
        for (int i = 1; i <= 3; ++i) {
            TVyn6DesiSeite* lSeite = lRoot.Seitenliste().SeiteEinfuegen(u"Seite"_s);
            lSeite->SetSeitenVorlagenName(u"Vorlage"_s);
            lSeite->SetSeitennummer(QString::number(i));
            Seiten.append(lSeite);
        }
    }
};

} // namespace

// --- page variables of the template --------------------------------------------

TEST(TemplatePageVariables, TheTemplateShowsThePageItIsPaintedFor)
{
    TemplateDocument d;
    ASSERT_EQ(d.Seiten[2]->SeitenVorlage(), d.Vorlage);
    QImage lImage(200, 280, QImage::Format_RGB32);
    for (const bool lBildschirm : {true, false}) {
        for (int i = 0; i < d.Seiten.size(); ++i) {
            PageRenderOptions lOptions;
            lOptions.Bildschirm = lBildschirm;
            lOptions.Scale = 0.25;
            QPainter lPainter(&lImage);
            const PageRenderer::Result lResult = PageRenderer(d.Doc).render(lPainter, *d.Seiten[i], lOptions);
            EXPECT_TRUE(lResult) << lResult.Messages.join(u'\n').toStdString();
            EXPECT_EQ(d.Nummer->GetText(), QString::number(i + 1)) << (lBildschirm ? "screen" : "print");
        }
    }
    // The refresh alone (the page viewer's) does the same.
    PageRenderer(d.Doc).refresh(*d.Seiten[1], PageRenderOptions());
    EXPECT_EQ(d.Nummer->GetText(), u"2"_s);
}

// --- code substitutions -----------------------------------------------------------

namespace {

// A document whose model has the lens NEU1 and the coatings AR9, Z1, Z2, Z3,
// with substitutions for codes it no longer has (and one for a code it has).
struct SubstitutionDocument {
    TVyn6DesignerBaseObject Doc;

    SubstitutionDocument()
    {
        registerDocumentClasses();
        Tvyn6Dataobject& lModel = Doc.EigenesVyn6Dataobject();
        ModelBuilder lBuild(lModel);
        lBuild.AddLens(u"NEU1"_s, u"Neues Glas"_s);
        for (const QString& lCode : {u"AR9"_s, u"Z1"_s, u"Z2"_s, u"Z3"_s})
            lBuild.AddCoating(lCode, u"Schicht "_s + lCode);
        const auto lGlas = [&](const QString& aAlt, const QString& aNeu) {
            Tvyn6DataCodeSubstGlas* s = lModel.CodeSubstGlasList()->AddCodeSubstGlas();
            s->GlasEdvCodeAlt = aAlt;
            s->GlasEdvCodeNeu = aNeu;
        };
        lGlas(u"ALT1"_s, u"NEU1"_s);
        lGlas(u"NEU1"_s, u"ANDERS"_s); // the model has NEU1: not replaced
        const auto lBesch = [&](const QString& aAlt, const QString& aNeu1, const QString& aNeu2 = QString(),
                                const QString& aNeu3 = QString()) {
            Tvyn6DataCodeSubstBesch* s = lModel.CodeSubstBeschList()->AddCodeSubstBesch();
            s->BeschEdvCodeAlt = aAlt;
            s->BeschEdvCodeNeu1 = aNeu1;
            s->BeschEdvCodeNeu2 = aNeu2;
            s->BeschEdvCodeNeu3 = aNeu3;
        };
        lBesch(u"ALTAR"_s, u"AR9"_s, u"Z1"_s, u"Z2"_s); // split into three
        lBesch(u"ALTZ"_s, u"Z3"_s);
        lBesch(u"Z3"_s, u"AR9"_s); // the model has Z3: not replaced
    }

    static TZorDIVYNData* AddItem(TCustomVyn6DesiZorContainer& aPage, const QString& aGlas,
                                  const QStringList& aZuschlaege)
    {
        auto lItem = std::make_unique<TZorDIVYNData>();
        lItem->SetGlascode(aGlas);
        for (int n = 1; n <= aZuschlaege.size(); ++n)
            lItem->SetZuschlagCode(n, aZuschlaege[n - 1]);
        TZorDIVYNData* p = lItem.get();
        aPage.AddDrawItemX(std::move(lItem), u"P"_s);
        return p;
    }

    static QStringList Codes(const TZorDIVYNData& aItem)
    {
        QStringList lCodes{aItem.Glascode()};
        for (int n = 1; n <= 5; ++n)
            lCodes << aItem.GetZuschlagCode(n);
        return lCodes;
    }
};

} // namespace

TEST(CodeSubstitution, LensAndCoatingCodesOnPagesTemplatesAndObjectGroups)
{
    SubstitutionDocument d;
    TVyn6DesiSeite* lSeite = d.Doc.Seitenliste().SeiteEinfuegen(u"Seite"_s);
    TVyn6DesiSeitenVorlage* lVorlage = d.Doc.SeitenVorlagenListe().SeitenVorlageEinfuegen(u"Vorlage"_s);
    TVyn6DesiObjektGruppe* lGruppe = d.Doc.ZorObjektGruppeListe().ObjektGruppeEinfuegen(u"Gruppe"_s);

    struct Case {
        const char* What;
        TCustomVyn6DesiZorContainer* Page;
        QString Glas;
        QStringList Zuschlaege;
        QStringList Expected; // lens code, then the five surcharge codes
        TZorDIVYNData* Item = nullptr;
    };
    std::vector<Case> lCases = {
        // The first new code takes the slot; Z1 is on the item already, Z2
        // takes the first empty slot.
        {"split coating on a page", lSeite, u"ALT1"_s, {u"ALTAR"_s, QString(), u"Z1"_s},
         {u"NEU1"_s, u"AR9"_s, u"Z2"_s, u"Z1"_s, QString(), QString()}},
        {"split coating, one slot free", lSeite, u"NEU1"_s, {u"Z3"_s, u"ALTAR"_s, u"Z3"_s, u"Z3"_s},
         {u"NEU1"_s, u"Z3"_s, u"AR9"_s, u"Z3"_s, u"Z3"_s, u"Z1"_s}},
        {"codes the model has stay", lVorlage, u"NEU1"_s, {u"Z3"_s},
         {u"NEU1"_s, u"Z3"_s, QString(), QString(), QString(), QString()}},
        {"template", lVorlage, u"ALT1"_s, {u"ALTZ"_s},
         {u"NEU1"_s, u"Z3"_s, QString(), QString(), QString(), QString()}},
        {"object group", lGruppe, u"ALT1"_s, {QString(), u"ALTZ"_s},
         {u"NEU1"_s, QString(), u"Z3"_s, QString(), QString(), QString()}},
        {"no substitution", lGruppe, u"WEG"_s, {u"WEGZ"_s},
         {u"WEG"_s, u"WEGZ"_s, QString(), QString(), QString(), QString()}},
    };
    for (Case& c : lCases)
        c.Item = SubstitutionDocument::AddItem(*c.Page, c.Glas, c.Zuschlaege);

    // Every page, template and object group of the document at once.
    EXPECT_EQ(d.Doc.GlasEdvCodeErsetzen(), 3);
    EXPECT_EQ(d.Doc.BeschEdvCodeErsetzen(), 4);
    for (const Case& c : lCases)
        EXPECT_EQ(SubstitutionDocument::Codes(*c.Item), c.Expected) << c.What;
    // The changed items show their new codes.
    lCases[0].Item->SetAnzeigeTyp(ZorVynATEDV);
    lSeite->VYNElementeAktualisieren();
    EXPECT_EQ(lCases[0].Item->GetText(), u"NEU1 AR9 Z2 Z1"_s);
    // A second run finds nothing more to replace.
    EXPECT_EQ(d.Doc.GlasEdvCodeErsetzen(), 0);
    EXPECT_EQ(d.Doc.BeschEdvCodeErsetzen(), 0);

    // One page alone; a page without document replaces nothing.
    TZorDIVYNData* lNochmal = SubstitutionDocument::AddItem(*lSeite, u"ALT1"_s, {u"ALTZ"_s});
    EXPECT_EQ(lVorlage->GlasEdvCodeErsetzen(), 0);
    EXPECT_EQ(lSeite->GlasEdvCodeErsetzen(), 1);
    EXPECT_EQ(lSeite->BeschEdvCodeErsetzen(), 1);
    EXPECT_EQ(SubstitutionDocument::Codes(*lNochmal),
              (QStringList{u"NEU1"_s, u"Z3"_s, QString(), QString(), QString(), QString()}));
    TVyn6DesiSeite lOhne;
    SubstitutionDocument::AddItem(lOhne, u"ALT1"_s, {u"ALTZ"_s});
    EXPECT_EQ(lOhne.GlasEdvCodeErsetzen(), 0);
    EXPECT_EQ(lOhne.BeschEdvCodeErsetzen(), 0);
}

// --- text items into price-list data items -------------------------------------------

TEST(TextItemReplacement, PlainTextItemsBecomePriceItemsWithTheirSettings)
{
    SubstitutionDocument d;
    TVyn6DesiSeite* lSeite = d.Doc.Seitenliste().SeiteEinfuegen(u"Seite"_s);
    auto lText = std::make_unique<TZorDIText>();
    lText->Left().SetSimpleValue(2.5);
    lText->Top().SetSimpleValue(4);
    lText->Width().SetSimpleValue(3);
    lText->SetTextHight(0.6);
    lText->SetSpacing(0.1);
    lText->SetFixedTextHight(true);
    lText->SetAutoSize(false);
    lText->SetAlignment(taCenter);
    lText->SetFontStyle(1);
    lText->SetFontName(u"Times New Roman"_s);
    lText->SetTextAngel(90);
    lText->SetTextAddSpace(true);
    lText->SetColor(0x0000FF);
    lText->SetColorname(u"Rot"_s);
    lText->SetNullAusblenden(true);
    lText->SetNachkommastellenAusblenden(1);
    lText->SetZahlAufschlag(2.5);
    lText->SetText(u"alt"_s);
    const double lHoehe = lText->TextHight(); // in the font set last
    const double lPunkte = lText->TextHightPT();
    TZorDrawItem* lOld = lText.get();
    lSeite->AddDrawItemX(std::move(lText), u"Preis"_s);
    // A page-variable text is a kind of text item: it stays.
    auto lVariable = std::make_unique<TZorDIVYNSeitenVariable>();
    TZorDrawItem* lKeep = lVariable.get();
    lSeite->AddDrawItemX(std::move(lVariable), u"Variable"_s);
    auto lSecond = std::make_unique<TZorDIText>();
    lSeite->AddDrawItemX(std::move(lSecond), u"Zweiter"_s);

    TZorDrawItemSimpleList lItems = lSeite->Itemlist();
    ASSERT_EQ(lItems.size(), 3);
    lSeite->ReplaceTextItemsWithVynItems(lItems);
    EXPECT_EQ(lItems, TZorDrawItemSimpleList{lKeep});
    ASSERT_EQ(lSeite->Itemlist().size(), 3);
    EXPECT_EQ(lSeite->DrawItemByName(u"Preis"_s), nullptr);
    EXPECT_EQ(lSeite->DrawItemByName(u"Variable"_s), lKeep);
    auto* lNew = dynamic_cast<TZorDIVYNData*>(lSeite->DrawItemByName(u"VYNPreis"_s));
    ASSERT_NE(lNew, nullptr);
    EXPECT_NE(lNew, lOld);
    EXPECT_NE(dynamic_cast<TZorDIVYNData*>(lSeite->DrawItemByName(u"VYNZweiter"_s)), nullptr);
    EXPECT_DOUBLE_EQ(lNew->Left().GetSimpleValue(), 2.5);
    EXPECT_DOUBLE_EQ(lNew->Top().GetSimpleValue(), 4);
    EXPECT_DOUBLE_EQ(lNew->Width().GetSimpleValue(), 3);
    EXPECT_DOUBLE_EQ(lNew->TextHight(), lHoehe);
    EXPECT_DOUBLE_EQ(lNew->TextHightPT(), lPunkte);
    EXPECT_DOUBLE_EQ(lNew->Spacing(), 0.1);
    EXPECT_TRUE(lNew->FixedTextHight());
    EXPECT_FALSE(lNew->AutoSize());
    EXPECT_EQ(lNew->Alignment(), taCenter);
    EXPECT_EQ(lNew->FontStyle(), 1);
    EXPECT_EQ(lNew->FontName(), u"Times New Roman"_s);
    EXPECT_EQ(lNew->TextAngel(), 90);
    EXPECT_TRUE(lNew->TextAddSpace());
    EXPECT_EQ(lNew->Colorname(), u"Rot"_s);
    EXPECT_TRUE(lNew->NullAusblenden());
    EXPECT_EQ(lNew->NachkommastellenAusblenden(), 1);
    EXPECT_DOUBLE_EQ(lNew->ZahlAufschlag(), 2.5);
    // Refreshed as every added item: a price without lens.
    EXPECT_EQ(lNew->GetText(), u"0.00"_s);

    // A name that is taken gets the next free one; an item of another page
    // is left alone.
    auto lThird = std::make_unique<TZorDIText>();
    TZorDIText* lThirdItem = lThird.get();
    lSeite->AddDrawItemX(std::move(lThird), u"Preis"_s);
    TZorDrawItem* lReplaced = lSeite->ReplaceTextItemWithVynItem(lThirdItem);
    ASSERT_NE(lReplaced, nullptr);
    EXPECT_NE(lReplaced->Name(), u"VYNPreis"_s);
    EXPECT_TRUE(lReplaced->Name().startsWith(u"VYNPreis"_s));
    TVyn6DesiSeite lOther;
    auto lForeign = std::make_unique<TZorDIText>();
    TZorDIText* lForeignItem = lForeign.get();
    lOther.AddDrawItemX(std::move(lForeign), u"Fremd"_s);
    EXPECT_EQ(lSeite->ReplaceTextItemWithVynItem(lForeignItem), nullptr);
    EXPECT_EQ(lOther.DrawItemByName(u"Fremd"_s), lForeignItem);
}

// --- technical drawing --------------------------------------------------------------

TEST(TechnicalDrawing, ThePictureOfTheIdWithDocumentAndPicture)
{
    SubstitutionDocument d;
    TZorPictureListItem* lPicture = d.Doc.PictureListe()->NewPicture(u"Zeichnung"_s);
    QImage lImage(8, 6, QImage::Format_RGB32);
    lImage.fill(Qt::blue);
    lPicture->Bitmap().SetImage(lImage);
    TVyn6DesiSeite* lSeite = d.Doc.Seitenliste().SeiteEinfuegen(u"Seite"_s);
    EXPECT_EQ(lSeite->BildTechnischeZeichnung(), nullptr); // id 0
    lSeite->SetBildTechnischeZeichnungId(lPicture->Id());
    ASSERT_NE(lSeite->BildTechnischeZeichnung(), nullptr);
    EXPECT_EQ(lSeite->BildTechnischeZeichnung(), &lPicture->Bitmap());
    EXPECT_EQ(lSeite->BildTechnischeZeichnung()->Width(), 8);
    EXPECT_EQ(lSeite->BildTechnischeZeichnungName(), u"Zeichnung"_s);
    lSeite->SetBildTechnischeZeichnungId(lPicture->Id() + 1);
    EXPECT_EQ(lSeite->BildTechnischeZeichnung(), nullptr);
    TVyn6DesiSeite lOhne;
    lOhne.SetBildTechnischeZeichnungId(lPicture->Id());
    EXPECT_EQ(lOhne.BildTechnischeZeichnung(), nullptr);
}
