// The formula pages on the demo document: formulas are created, assigned,
// raised, renamed and deleted through the pages, each change is reported,
// the model written and read back keeps it, and the price page's calculated
// selling prices follow the formulas.
#include "calculation/formula_tool/lens_formula_selection.h"

#include "base/controls/multi_row_tab_widget.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/number_format.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/lens_price_formula_frame.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "pricing/formel_simple.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

class FormulaPagesOnDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        DemoDocumentOptions lOptions;
        lOptions.PricePages = 1;
        const QString lFile = fDir.filePath(u"demo.kvg"_s);
        BuildDemoDocument(lOptions, lFile);
        ASSERT_TRUE(fDoc.open(lFile));
        fPageNr = DocumentAccess::root(fDoc).Seitenliste().Count() - 1;
        fModel = TVyn6FormelSimple::Create();
        fModel->SetVyn6Dataobject(&DocumentAccess::root(fDoc).Vyn6Dataobject());
        fPage.resize(1400, 700);
        fPage.SetVyn6FormelSimple(fModel.get());
        fPage.SetOnFormelChange([this](QObject*) { ++fReported; });
        fPage.CreatePages();
        fPage.SetVyn6Data(&DocumentAccess::root(fDoc).Vyn6Dataobject());
    }
    // Opening the document made its number format the display format; the
    // tests after this one start from the default again.
    void TearDown() override { NumberFormat::SetDisplay(NumberFormat()); }

    // The calculated selling prices the page shows, by lens code, after the
    // model was written into the data model.
    QMap<QString, QString> ShownPrices()
    {
        fModel->CopyToVyn6Dataobject(false);
        QImage lImage(800, 1130, QImage::Format_RGB32);
        QPainter lPainter(&lImage);
        PageRenderOptions lOptions;
        lOptions.PriceKind = dpKalkVK;
        PageRenderer(fDoc).render(lPainter, fPageNr, lOptions);
        QMap<QString, QString> lTexts;
        for (int i = 1; i <= 8; ++i)
            if (auto* lItem = dynamic_cast<TZorDIVYNData*>(
                    DocumentAccess::root(fDoc).Seitenliste().ContObjectByIndex(fPageNr)->DrawItemByName(u"Preis1_%1"_s.arg(i))))
                lTexts.insert(lItem->Glascode(), lItem->text());
        return lTexts;
    }

    // The price text of a formula's price for a purchase price, as the page writes it.
    static QString Expected(const TVyn6FormelSimpleMulKonst& aFormel, double aEk)
    {
        return QString::number(aFormel.CalcPreis(aEk), 'f', 2).replace(u'.', u',');
    }

    QTemporaryDir fDir;
    PriceListDocument fDoc;
    int fPageNr = 0;
    std::unique_ptr<TVyn6FormelSimple> fModel;
    TFrameFormelGlaspreisPBAuswahl fPage;
    ScriptedDialogAnswerer fAnswers;
    ScopedDialogAnswerer fScope{fAnswers};
    int fReported = 0;
};

} // namespace

TEST_F(FormulaPagesOnDocument, FormulasMadeOnThePagesPriceTheDemoLenses)
{
    // New formula "Mehrstärken" for the two bifocal lenses: x 2 + 10.
    fAnswers.Then([](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).EditInput->setText(u"Mehrstärken"_s);
        return int(kvMrOk);
    });
    named<QAction>(fPage, "MiNeueFormel")->trigger();
    auto* lMehr = qobject_cast<TFrameFormelGlaspreisPB*>(fPage.ActiveLensFrame());
    ASSERT_NE(lMehr, nullptr);
    lMehr->FrameMulKonstSchieber->SetMultiplikator1(2);
    lMehr->FrameMulKonstSchieber->SetKonstante1(10);

    TFrameFormelGlaspreisPB* lStandard = fPage.FormelGlaspreisPBFromFormelId(StandardformelIdGlas());
    named<MultiRowTabWidget>(fPage, "PageControl")->setCurrentWidget(lStandard->parentWidget());
    lStandard->FrameMulKonstSchieber->SetMultiplikator1(3);
    auto* lList = named<LensListView>(*lStandard, "ListGlaeser");
    lList->ClearMarks();
    for (const QString& lCode : {u"BK5001"_s, u"BK6701"_s})
        lList->selectionModel()->select(lList->Model()->index(lList->Model()->RowOfCode(lCode), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fAnswers.Then([](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormBtStringauswahl&>(aDialog);
        lForm.LbStrings->findItems(u"Mehrstärken"_s, Qt::MatchFixedString).first()->setSelected(true);
        return int(kvMrOk);
    });
    named<QAction>(fPage, "MiGlaeserFormelVerschieben")->trigger();
    EXPECT_TRUE(fAnswers.AllStepsUsed());
    EXPECT_EQ(fReported, 5) << "new formula, two slider edits on it, one on the standard, the move";

    const TVyn6FormelSimpleMulKonst& lMehrFormel = *lMehr->Vyn6FormelSimpleMulKonst();
    const TVyn6FormelSimpleMulKonst& lStandardFormel = *lStandard->Vyn6FormelSimpleMulKonst();
    QMap<QString, QString> lShown = ShownPrices();
    EXPECT_EQ(lShown.value(u"BK5001"_s), Expected(lMehrFormel, 44.60));
    EXPECT_EQ(lShown.value(u"BK6701"_s), Expected(lMehrFormel, 120.80));
    EXPECT_EQ(lShown.value(u"EK5001"_s), Expected(lStandardFormel, 11.70));
    EXPECT_NE(lShown.value(u"BK5001"_s), Expected(lStandardFormel, 44.60));

    // Raised by 10 %: every formula, and the prices with them.
    fAnswers.Then([](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).NumEditInput->SetValue(10);
        return int(kvMrOk);
    });
    named<QAction>(fPage, "MiPreisePauschalErhoehen")->trigger();
    EXPECT_EQ(fReported, 6);
    EXPECT_DOUBLE_EQ(lMehrFormel.Multiplikator1(), 2.2);
    lShown = ShownPrices();
    EXPECT_EQ(lShown.value(u"BK6701"_s), Expected(lMehrFormel, 120.80));
    EXPECT_EQ(lShown.value(u"EK5001"_s), Expected(lStandardFormel, 11.70));

    // Written and read back, the model keeps formulas and assignments.
    auto lReloaded = TVyn6FormelSimple::Create();
    lReloaded->SetVyn6Dataobject(&DocumentAccess::root(fDoc).Vyn6Dataobject());
    lReloaded->LoadFromBytes(fModel->SaveToBytes());
    EXPECT_EQ(lReloaded->GlasFormelEingeschaftenliste()->GlasformelNameFromEdvCode(u"BK5001"_s), u"Mehrstärken"_s);
    EXPECT_DOUBLE_EQ(lReloaded->GlasFormeln()->FormelFromId(lMehrFormel.FormelId())->Konstante1(), 11);

    // Renamed and then deleted: the lenses go back to the standard formula.
    named<MultiRowTabWidget>(fPage, "PageControl")->setCurrentWidget(lMehr->parentWidget());
    fAnswers.Then([](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).EditInput->setText(u"Bifokal"_s);
        return int(kvMrOk);
    });
    named<QAction>(fPage, "MiFormelnameAendern")->trigger();
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->GlasformelNameFromEdvCode(u"BK5001"_s), u"Bifokal"_s);
    fAnswers.ThenAnswer(kvMrYes).ThenAnswer(kvMrOk);
    named<QAction>(fPage, "MiFormelLoeschen")->trigger();
    EXPECT_EQ(fReported, 8);
    lShown = ShownPrices();
    EXPECT_EQ(lShown.value(u"BK5001"_s), Expected(lStandardFormel, 44.60));
}
