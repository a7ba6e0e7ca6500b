// Field access over a mixed selection and the input dialogs of the field
// editing.
#include "board_test_support.h"

#include "layout_engine/design_board/board_input_dialogs.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_language.h"
#include "support/scripted_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Resolves a language item to the field name text the board looks fields up by.
QString Field(TkvLanguageItems_Zor aItem)
{
    return LanguageItemText(aItem);
}

// Keeps the raw pointer before ownership of the text item moves to the page.
TZorDIText* AddText(TZorContainer& aPage, const QString& aName, const QString& aText)
{
    auto lText = std::make_unique<TZorDIText>();
    lText->SetText(aText);
    TZorDIText* lRaw = lText.get();
    aPage.AddDrawItemX(std::move(lText), aName);
    return lRaw;
}

// Selects every page item by name, in item-list order.
void SelectAll(BoardFixture& f)
{
    TStringList lNames;
    for (TZorDrawItem* i : f.Page.Itemlist())
        lNames.Add(i->Name());
    f.B().SelectDrawItems(lNames);
}

} // namespace

// A differing width gives 0, and so does a 0 among other widths, because a real 0 reads the same
// as "no common value". Equal widths, or a single item, give that width. Writing sets all of them
// whether or not they agreed.
TEST(DesignBoardFields, AValueIsShownOnlyWhenAllSelectedItemsAgree)
{
    const QString lWidth = Field(TkvLanguageItems_Zor::kvLng_cZorDiFrameWidth);
    struct Case {
        std::vector<double> Widths;
        double Shown;
    };
    const Case lCases[] = {{{2, 3}, 0}, {{2, 0, 3}, 0}, {{0, 2, 3}, 0}, {{2, 2, 2}, 2}, {{2.5}, 2.5}};
    for (const Case& c : lCases) {
        BoardFixture f;
        for (size_t i = 0; i < c.Widths.size(); ++i)
            AddBox(f.Page, QStringLiteral("B%1").arg(i), 0, 0, c.Widths[i], 1);
        SelectAll(f);
        EXPECT_DOUBLE_EQ(f.B().GetFloatField(lWidth), c.Shown) << c.Widths.size();
        f.B().SetFloatField(lWidth, 4);
        for (TZorDrawItem* i : f.Page.Itemlist())
            EXPECT_DOUBLE_EQ(i->Width().GetSimpleValue(), 4);
    }
}

// "Abc" and "ABC" count as agreeing. The result is lowered before the comparison because the test
// leaves open which spelling comes back. An empty text next to a non-empty one counts as a
// difference.
TEST(DesignBoardFields, TextsAgreeIgnoringCaseAndAnEmptyTextIsADifference)
{
    const QString lText = Field(TkvLanguageItems_Zor::kvLng_cZorDiText);
    struct Case {
        QStringList Texts;
        QString Shown; // compared ignoring case
    };
    const Case lCases[] = {
        {{QStringLiteral("Abc"), QStringLiteral("ABC")}, QStringLiteral("abc")},
        {{QStringLiteral("Abc"), QStringLiteral("Xyz")}, QString()},
        {{QStringLiteral("Abc"), QString()}, QString()},
        {{QStringLiteral("Abc"), QString(), QStringLiteral("Xyz")}, QString()},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Texts.join(QLatin1Char('|')).toStdString());
        BoardFixture f;
        for (int i = 0; i < c.Texts.size(); ++i)
            AddText(f.Page, QStringLiteral("T%1").arg(i), c.Texts[i]);
        SelectAll(f);
        EXPECT_EQ(f.B().GetStringField(lText).toLower(), c.Shown);
    }
}

TEST(DesignBoardFields, MixedSelectionRowsTypesAndNeutralValues)
{
    BoardFixture f;
    // With nothing selected, the colour field reads as white and the boolean read gives false,
    // even for a field that is not boolean.
    EXPECT_EQ(f.B().GetColorField(Field(TkvLanguageItems_Zor::kvLng_cZorDiColor)), clZorWhite);
    EXPECT_FALSE(f.B().GetBooleanField(Field(TkvLanguageItems_Zor::kvLng_cZorDiColor)));

    AddText(f.Page, QStringLiteral("T"), QStringLiteral("Preis"));
    AddBox(f.Page, QStringLiteral("R"), 0, 0, 2, 1);
    SelectAll(f);
    const QString lTextField = Field(TkvLanguageItems_Zor::kvLng_cZorDiText);
    // In a mixed selection the text field is a string field even though the rectangle has none. An
    // unknown name gives FtNone.
    EXPECT_EQ(f.B().GetFieldNameTypeFromSelectedDrawItems(lTextField), FtString);
    EXPECT_EQ(f.B().GetFieldNameTypeFromSelectedDrawItems(QStringLiteral("gibt es nicht")), FtNone);
    TStringList lRows;
    // Each row is a field name followed by a tab and more text. Only the part before the first tab
    // is compared.
    f.B().GetItemFieldNames(lRows);
    bool lHasText = false;
    for (int i = 0; i < lRows.Count(); ++i) {
        lHasText |= lRows[i].startsWith(lTextField + QLatin1Char('\t'));
        if (i > 0) { // sorted, each name once
            // A strictly ascending order, ignoring case, also proves that no name appears twice.
            EXPECT_LT(lRows[i - 1].section(QLatin1Char('\t'), 0, 0).compare(
                          lRows[i].section(QLatin1Char('\t'), 0, 0), Qt::CaseInsensitive),
                      0);
        }
    }
    EXPECT_TRUE(lHasText); // the union: the rectangle has no text field
}

TEST(DesignBoardFields, DataFieldOneChangesAreReportedPerItem)
{
    BoardFixture f;
    for (int i = 0; i < 3; ++i)
        AddText(f.Page, QStringLiteral("T%1").arg(i), QString());
    SelectAll(f);
    int lReported = 0;
    // Counts the change reports, which must come once for each selected item.
    f.B().OnDrawItemDataField1Changed = [&](TZORDesignBoard*, TZorDrawItem*) { ++lReported; };
    // The name is upper-cased, so the field lookup must ignore case.
    f.B().SetStringField(Field(TkvLanguageItems_Zor::kvLng_cZorDiDatafield1).toUpper(),
                         QStringLiteral("Preis1"));
    EXPECT_EQ(lReported, 3);
    for (TZorDrawItem* i : f.Page.Itemlist())
        EXPECT_EQ(i->Datenfeld1(), QStringLiteral("Preis1"));
}

TEST(DesignBoardFields, EditingAFloatFieldThroughTheTextDialog)
{
    BoardFixture f;
    // The two border widths differ (0.1 and 0.2), so the dialog has no common value to show.
    AddBox(f.Page, QStringLiteral("A"), 0, 0, 2, 1)->SetBorderWidth(0.1);
    AddBox(f.Page, QStringLiteral("B"), 0, 0, 3, 1)->SetBorderWidth(0.2);
    SelectAll(f);
    const QString lField = Field(TkvLanguageItems_Zor::kvLng_cZorDiBorderWidth);
    ASSERT_EQ(f.B().GetFieldNameTypeFromSelectedDrawItems(lField), Ftfloat);
    ScriptedDialogAnswerer lAnswers;
    QString lShown;
    // Builds an answer that records the text the dialog showed, types new text and returns the
    // given result code.
    auto lType = [&lShown](const QString& aText, int aCode) {
        return [&lShown, aText, aCode](QDialog& d) {
            auto& lForm = static_cast<TFormZORTextEingabe&>(d);
            lShown = lForm.EditText->text();
            lForm.EditText->setText(aText);
            return aCode;
        };
    };
    // The three answers are: cancel, accept a word that is no number, and accept 0.5.
    lAnswers.Then(lType(QStringLiteral("9"), QDialog::Rejected))
        .Then(lType(QStringLiteral("vier"), QDialog::Accepted))
        .Then(lType(QStringLiteral("0.5"), QDialog::Accepted));
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_FALSE(f.B().EditFieldOfSelection(lField)); // cancelled
    EXPECT_EQ(lShown, QStringLiteral("0"));           // no common value
    EXPECT_FALSE(f.B().EditFieldOfSelection(lField)); // not a number: kept
    // After the rejected number, A still holds 0.1.
    auto* a = static_cast<TZorDIRectangle*>(f.Page.DrawItemByName(QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(a->BorderWidth(), 0.1);
    EXPECT_TRUE(f.B().EditFieldOfSelection(lField));
    for (TZorDrawItem* i : f.Page.Itemlist())
        EXPECT_DOUBLE_EQ(static_cast<TZorDIRectangle*>(i)->BorderWidth(), 0.5);
}

TEST(DesignBoardDialogs, ChoicesCancelledLeaveTheTextAndOkTakesTheChoice)
{
    // The choice list holds "rot" and "grün", and "grün" is index 1.
    TStringList lChoices(QStringList{QStringLiteral("rot"), QStringLiteral("grün")});
    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(QDialog::Rejected)
        .Then([](QDialog& d) {
            static_cast<TFormZORTextEingabeCB&>(d).ComboText->setCurrentIndex(1);
            return int(QDialog::Accepted);
        })
        .Then([](QDialog& d) {
            // "lila" is not in the list, so the combo opens with no entry selected.
            EXPECT_EQ(static_cast<TFormZORTextEingabeCB&>(d).ComboText->currentIndex(), -1);
            return int(QDialog::Accepted);
        });
    ScopedDialogAnswerer lScope(lAnswers);
    QString lText = QStringLiteral("blau");
    // A cancelled dialog returns false and leaves the caller's text unchanged.
    EXPECT_FALSE(TFormZORTextEingabeCB::Execute(QStringLiteral("Farbe"), lText, lChoices, false));
    EXPECT_EQ(lText, QStringLiteral("blau"));
    EXPECT_TRUE(TFormZORTextEingabeCB::Execute(QStringLiteral("Farbe"), lText, lChoices, true));
    EXPECT_EQ(lText, QStringLiteral("grün"));
    lText = QStringLiteral("lila"); // not in the fixed list: nothing selected, empty answer
    EXPECT_TRUE(TFormZORTextEingabeCB::Execute(QStringLiteral("Farbe"), lText, lChoices, true));
    EXPECT_EQ(lText, QString());
}

TEST(DesignBoardDialogs, TheListFilterMatchesPartsIgnoringCase)
{
    // "Abc" appears twice, to check that the list shows a repeated value only once.
    TStringList lValues(QStringList{QStringLiteral("ba"), QStringLiteral("xAB"), QStringLiteral("Abc"),
                                    QStringLiteral("Abc")});
    ScriptedDialogAnswerer lAnswers;
    QStringList lShown;
    lAnswers.Then([&](QDialog& d) {
        auto& lForm = static_cast<TFormZORTextAuswahlLb&>(d);
        // OK stays disabled until a row is selected.
        EXPECT_FALSE(lForm.BtnOK->isEnabled());
        lForm.EditFilter->setText(QStringLiteral("ab"));
        for (int i = 0; i < lForm.LbValues->count(); ++i)
            lShown.append(lForm.LbValues->item(i)->text());
        // Row 1 of the filtered list is "xAB", and that becomes the answer.
        lForm.LbValues->item(1)->setSelected(true);
        EXPECT_TRUE(lForm.BtnOK->isEnabled());
        return int(QDialog::Accepted);
    });
    ScopedDialogAnswerer lScope(lAnswers);
    QString lText;
    EXPECT_TRUE(TFormZORTextAuswahlLb::Execute(QStringLiteral("Wahl"), lText, nullptr, lValues));
    EXPECT_EQ(lShown, QStringList({QStringLiteral("Abc"), QStringLiteral("xAB")}));
    EXPECT_EQ(lText, QStringLiteral("xAB"));
}

TEST(DesignBoardDialogs, LinesAndYesNo)
{
    ScriptedDialogAnswerer lAnswers;
    lAnswers
        .Then([](QDialog& d) {
            auto& lForm = static_cast<TFormZORTextZeilenEingabe&>(d);
            // The lines are shown joined by newlines, and three edited lines return as three
            // entries.
            EXPECT_EQ(lForm.MemoZeilen->toPlainText(), QStringLiteral("eins\nzwei"));
            lForm.MemoZeilen->setPlainText(QStringLiteral("a\nb\nc"));
            return int(QDialog::Accepted);
        })
        .Then([](QDialog& d) {
            // The box is checked but the dialog is rejected, so the result is false and the value
            // stays false.
            static_cast<TFormZORBooleanEingabe&>(d).CheckValue->setChecked(true);
            return int(QDialog::Rejected);
        });
    ScopedDialogAnswerer lScope(lAnswers);
    TStringList lLines(QStringList{QStringLiteral("eins"), QStringLiteral("zwei")});
    EXPECT_TRUE(TFormZORTextZeilenEingabe::Execute(QStringLiteral("Zeilen"), lLines));
    EXPECT_EQ(lLines.Count(), 3);
    bool lValue = false;
    EXPECT_FALSE(TFormZORBooleanEingabe::Execute(QStringLiteral("Fett"), lValue));
    EXPECT_FALSE(lValue);
}
