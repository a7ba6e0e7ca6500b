// The text item: the display pipeline, values that cannot be shown, its
// record in old and new versions, its fields, colours and painting.
#include "layout_engine/zor_di_text.h"

#include "base/date_tools.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_startup.h"
#include "support/test_print.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// A page with document colours.
class TColourPage : public TZorContainer {
public:
    // Gives the page two colour names, with an empty entry appended when the caller asks for one.
    void FillFarbnamen(TStringList& aStrings, bool aAddEmptyLine) override
    {
        aStrings.Add(QStringLiteral("Blau"));
        aStrings.Add(QStringLiteral("Rot"));
        if (aAddEmptyLine)
            aStrings.Add(QString());
    }
    // Matches the name without regard to case and answers 0 for any other name. TColor keeps red
    // in the low byte, as the painting rows below show 0x0000FF drawn as red, so "Blau" maps to
    // 0xFF0000 and "Rot" to 0x0000FF.
    TColor ColorRGBFromFarbname(const QString& aName) override
    {
        if (aName.compare(QStringLiteral("Blau"), Qt::CaseInsensitive) == 0)
            return 0xFF0000;
        if (aName.compare(QStringLiteral("Rot"), Qt::CaseInsensitive) == 0)
            return 0x0000FF;
        return 0;
    }
};

class ZorDIText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZorEngineInitialization();
        // Font lookups in these tests see only the family Arial; TearDown sets the source back to
        // nullptr so the replacement does not reach other tests.
        SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial")}; });
    }
    void TearDown() override { SetZorFontFamiliesSource(nullptr); }

    // Sets the raw text before the page takes ownership of the item; the returned pointer stays
    // valid as long as aPage lives.
    TZorDIText* AddText(TZorContainer& aPage, const QString& aName, const QString& aRaw)
    {
        auto lItem = std::make_unique<TZorDIText>();
        TZorDIText* lText = lItem.get();
        lItem->SetText(aRaw);
        aPage.AddDrawItemX(std::move(lItem), aName);
        return lText;
    }
};

TEST_F(ZorDIText, NewItemDefaults)
{
    TZorDIText lText;
    EXPECT_EQ(lText.Name(), QStringLiteral("Text"));
    EXPECT_EQ(lText.text(), QStringLiteral("Text"));
    EXPECT_EQ(lText.FontName(), QStringLiteral("Arial"));
    EXPECT_NEAR(lText.TextHight(), 0.5, 1e-12);
    EXPECT_EQ(lText.Height().GetSimpleValue(), 0.5);
    EXPECT_TRUE(lText.AutoSize());
    EXPECT_EQ(lText.Alignment(), taLeftJustify);
    EXPECT_EQ(lText.Spacing(), 1);
    EXPECT_EQ(lText.Stretch(), 1);
    EXPECT_EQ(lText.Color(), clZorBlack);
    EXPECT_EQ(lText.ScaledText().Caption(), QStringLiteral("Text"));
}

// One case of the display pipeline; designated initialisers set only the fields a row tests, and
// every other field keeps the neutral default given here.
struct TPipelineRow {
    const char* raw = "";
    const char* expected = "";
    QString formel = QString();
    double aufschlag = 0;
    int nachkomma = 0;
    bool null = false;
    QString praefix = QString();
    QString suffix = QString();
    bool addSpace = false;
    TAlignment alignment = taLeftJustify;
    bool comma = true;
    bool invalid = false;
};

TEST_F(ZorDIText, DisplayPipeline)
{
    const QString S = QStringLiteral("%1");
    auto q = [](const char* s) { return QString::fromUtf8(s); };
    // Decimals follow the raw text: "10,00" keeps two, "7,5" minus 2,5 gives "5,0", and "5" plus
    // 2.5 gives 7.5, shown without decimals as "8". The operand accepts point and comma, and the
    // page's comma setting decides the separator shown, "20,00" or "20.00". Division by zero and
    // the unknown operator "x" show nothing and mark the value invalid.
    const TPipelineRow kRows[] = {
        // formula
        {.raw = "10,00", .expected = "20,00", .formel = q("*2")},
        {.raw = "10,00", .expected = "20.00", .formel = q("*2"), .comma = false},
        {.raw = "5", .expected = "8", .formel = q("+2.5")},
        {.raw = "7,5", .expected = "5,0", .formel = q("-2,5")},
        {.raw = "9", .expected = "3", .formel = q("/3")},
        {.raw = "5", .expected = "", .formel = q("/0"), .invalid = true},
        {.raw = "5", .expected = "", .formel = q("x3"), .invalid = true},
        {.raw = "10,00", .expected = "10", .formel = q("*1"), .nachkomma = 1},
        // amount added to a number or a date
        {.raw = "12,50", .expected = "13,50", .aufschlag = 1},
        {.raw = "+2", .expected = "+3", .aufschlag = 1},
        {.raw = "1.234,50", .expected = "1.234,50", .aufschlag = 1},
        {.raw = "12a", .expected = "12a", .aufschlag = 1},
        {.raw = "0,00", .expected = "1,00", .aufschlag = 1},
        {.raw = "24.12.2024", .expected = "31.12.2024", .aufschlag = 7},
        {.raw = "31.12.2024", .expected = "01.01.2025", .aufschlag = 1},
        {.raw = "32.13.2024", .expected = "", .aufschlag = 1, .invalid = true},
        // zero decimals, zero values
        {.raw = "12,00", .expected = "12", .nachkomma = 1},
        {.raw = "12,05", .expected = "12,05", .nachkomma = 1},
        {.raw = "12", .expected = "12", .nachkomma = 1},
        {.raw = "7.", .expected = "7", .nachkomma = 1},
        {.raw = "0,00", .expected = "", .null = true},
        {.raw = "0,00 %", .expected = "", .null = true},
        {.raw = "-0.0 %", .expected = "", .null = true},
        {.raw = "+,0", .expected = "", .null = true},
        {.raw = "0,01", .expected = "0,01", .null = true},
        {.raw = "0", .expected = "", .null = true, .praefix = q("ab "), .suffix = q(" €"), .addSpace = true},
        // prefix, suffix and the blank
        {.raw = "5", .expected = "ab 5 €", .praefix = q("ab "), .suffix = q(" €")},
        {.raw = "", .expected = "", .praefix = q("ab "), .suffix = q(" €")},
        {.raw = "12", .expected = "12 ", .addSpace = true, .alignment = taLeftJustify},
        {.raw = "12", .expected = " 12", .addSpace = true, .alignment = taRightJustify},
        {.raw = "12", .expected = "12", .addSpace = true, .alignment = taCenter},
    };
    // Each row gets a fresh page, so neither the comma setting nor an invalid mark carries over.
    // In the amount rows a sign survives ("+2" becomes "+3"), text with a thousands point or
    // letters passes through unchanged and unmarked, and a date gains days across the year end,
    // while an impossible date shows nothing and is marked.
    for (const TPipelineRow& r : kRows) {
        SCOPED_TRACE(std::string(r.raw) + " " + r.formel.toStdString());
        TZorContainer lPage;
        lPage.SetKommaSeparatorKommaStattPunkt(r.comma);
        TZorDIText* lText = AddText(lPage, S, QString());
        lText->SetAlignment(r.alignment);
        lText->SetFormel(r.formel);
        lText->SetZahlAufschlag(r.aufschlag);
        // Hiding decimals removes only all-zero decimals: "12,00" and "7." lose them, "12,05"
        // keeps them.
        lText->SetNachkommastellenAusblenden(r.nachkomma);
        // Hidden zeros include zero with a percent sign, a minus sign or no leading digit, while
        // "0,01" stays; a hidden zero also drops prefix, suffix and blank, and an empty raw text
        // gets no prefix or suffix either.
        lText->SetNullAusblenden(r.null);
        lText->SetPraefix(r.praefix);
        lText->SetSuffix(r.suffix);
        // The blank goes after the text for left alignment, before it for right alignment and
        // nowhere when centred.
        lText->SetTextAddSpace(r.addSpace);
        // The raw text is set last, after every setting, and the expected text must come out both
        // from GetDrawText and as the scaled copy's caption.
        lText->SetText(QString::fromUtf8(r.raw));
        EXPECT_EQ(lText->GetDrawText(), QString::fromUtf8(r.expected));
        EXPECT_EQ(lText->ScaledText().Caption(), QString::fromUtf8(r.expected));
        EXPECT_EQ(lText->ShowsInvalidValue(), r.invalid);
        // A value that cannot be shown marks the item on its page.
        EXPECT_EQ(lPage.DrawItemUidError().contains(lText->Uid()), r.invalid);
    }
}

TEST_F(ZorDIText, DatesKeepTheirFormWhateverTheMachineLocale)
{
    // Copies the current default locale so it can be restored at the end; the US locale set next
    // has another date order, which must not change the form of the date.
    const QLocale lSaved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // ResetKvFormatSettings follows each change of default locale, both here and after restoring
    // it.
    ResetKvFormatSettings();
    TZorDIText lText;
    lText.SetZahlAufschlag(-1);
    lText.SetText(QStringLiteral("01.03.2024"));
    // 2024 is a leap year, so one day before 1 March is 29 February.
    EXPECT_EQ(lText.GetDrawText(), QStringLiteral("29.02.2024"));
    QLocale::setDefault(lSaved);
    ResetKvFormatSettings();
}

TEST_F(ZorDIText, AMarkedValueIsUnmarkedWhenItCanBeShownAgain)
{
    TZorContainer lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("Preis"), QStringLiteral("10"));
    lText->SetFormel(QStringLiteral("/0"));
    // Dividing by zero marks the item in the page's error map under its uid, flagged as an invalid
    // value and carrying the name "Preis" it was added under.
    ASSERT_TRUE(lPage.DrawItemUidError().contains(lText->Uid()));
    EXPECT_TRUE(lPage.DrawItemUidError().value(lText->Uid()).InvalidValue);
    EXPECT_EQ(lPage.DrawItemUidError().value(lText->Uid()).ParentName, QStringLiteral("Preis"));
    lText->SetFormel(QStringLiteral("/2"));
    // 10 divided by 2 shows "5" with no decimals, as the raw text had none, and the mark is
    // removed.
    EXPECT_EQ(lText->GetDrawText(), QStringLiteral("5"));
    EXPECT_FALSE(lPage.DrawItemUidError().contains(lText->Uid()));
}

TEST_F(ZorDIText, ReferenceElementEmptiesTheShownText)
{
    TZorContainer lPage;
    TZorDIText* lReference = AddText(lPage, QStringLiteral("Ref"), QString());
    // The page takes ownership of the raw pointer through the unique pointer built here.
    auto* lLine = new TZorDILine;
    lPage.AddDrawItemX(std::unique_ptr<TZorDrawItem>(lLine), QStringLiteral("Linie"));
    TZorDIText* lText = AddText(lPage, QStringLiteral("Preis"), QStringLiteral("12"));
    lText->SetAusblendenBezugsElement(QStringLiteral("Ref"));
    // An empty reference text empties this item's shown text; "0,00" in the reference lets "12"
    // show, and once the reference hides its own zero it shows nothing and this text goes empty
    // again. The reference's shown text, after its own settings, is what counts.
    EXPECT_EQ(lText->GetDrawText(), QString());
    lReference->SetText(QStringLiteral("0,00"));
    EXPECT_EQ(lText->GetDrawText(), QStringLiteral("12"));
    lReference->SetNullAusblenden(true);
    EXPECT_EQ(lText->GetDrawText(), QString());
    // A text item is never hidden as a whole by its reference element.
    EXPECT_FALSE(lText->AusgeblendetwegenBezugsElement());
    // Another kind of item as reference hides nothing.
    lText->SetAusblendenBezugsElement(QStringLiteral("Linie"));
    EXPECT_EQ(lText->GetDrawText(), QStringLiteral("12"));
}

TEST_F(ZorDIText, SameRawTextKeepsTheCaptionWhileASettingRecomputesIt)
{
    TZorContainer lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("Preis"), QStringLiteral("10,00"));
    lText->SetFormel(QStringLiteral("*2"));
    // The page's comma setting is off by default, so the doubled value shows with a point.
    EXPECT_EQ(lText->ScaledText().Caption(), QStringLiteral("20.00"));
    lPage.SetKommaSeparatorKommaStattPunkt(true);
    // Setting the same raw text again leaves the caption as it was, even though the comma setting
    // changed in between; setting the prefix to the empty value it already had recomputes the
    // caption with a comma.
    lText->SetText(QStringLiteral("10,00"));
    EXPECT_EQ(lText->ScaledText().Caption(), QStringLiteral("20.00"));
    lText->SetPraefix(QString());
    EXPECT_EQ(lText->ScaledText().Caption(), QStringLiteral("20,00"));
}

TEST_F(ZorDIText, FontChangeKeepsThePointSize)
{
    TZorDIText lText;
    lText.SetTextHightPT(11);
    // The point size stays 11 across the font change, while the height in cm may move with the
    // font.
    lText.SetFontName(QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(lText.TextHightPT(), 11);
    lText.SetFontName(QStringLiteral("times new roman")); // same name: nothing
    EXPECT_EQ(lText.FontName(), QStringLiteral("Times New Roman"));
    lText.SetTextHightPT(9.97);
    // The argument works as a distance to the nearest whole point size: 9.97 lies 0.03 from 10,
    // within 0.05, and becomes 10.
    lText.TextHightPTRoundToNearest(0.05);
    EXPECT_DOUBLE_EQ(lText.TextHightPT(), 10);
}

TEST_F(ZorDIText, ColourNameIsResolvedWithoutChangingTheStoredColour)
{
    TColourPage lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("T"), QStringLiteral("x"));
    lText->SetColor(0x00FF00);
    // The page matches the name without regard to case: GetColor answers "blau" as 0xFF0000, while
    // the colour field and the scaled copy keep the stored 0x00FF00.
    lText->SetColorname(QStringLiteral("blau"));
    EXPECT_EQ(lText->GetColor(), 0xFF0000u);
    EXPECT_EQ(lText->GetColorField(LanguageItemText(kvLng_cZorDiColor)), 0x00FF00u);
    EXPECT_EQ(lText->ScaledText().FontColor(), 0x00FF00u);
    // Without a page the stored colour answers.
    TZorDIText lFree;
    lFree.SetColor(0x00FF00);
    lFree.SetColorname(QStringLiteral("Blau"));
    EXPECT_EQ(lFree.GetColor(), 0x00FF00u);
}

// --- record ------------------------------------------------------------

TEST_F(ZorDIText, RecordVersion13KeepsEverySetting)
{
    // A colour page, so the colour name "Rot" set below resolves when the item is written.
    TColourPage lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("Preis"), QStringLiteral("129,50"));
    lText->SetTextAngel(90);
    lText->SetFontName(QStringLiteral("Times New Roman"));
    lText->SetFontStyle(5);
    lText->SetAutoSize(false);
    lText->SetFixedTextHight(true);
    lText->SetAlignment(taCenter);
    lText->SetColor(0x123456);
    lText->SetTextHightPT(12);
    lText->SetSpacing(1.2);
    lText->SetTextAddSpace(true);
    lText->SetNullAusblenden(true);
    lText->SetAusblendenBezugsElement(QStringLiteral("Ref"));
    lText->SetPraefix(QStringLiteral("ab "));
    lText->SetSuffix(QStringLiteral(" €"));
    lText->SetFormel(QStringLiteral("*1.19"));
    lText->SetColorname(QStringLiteral("Rot"));
    lText->SetNachkommastellenAusblenden(1);
    lText->SetZahlAufschlag(2.5);
    lText->SetStretch(0.9);

    TZorDIText lCopy;
    // lCopy is read without a page, so every getter below reports what the record holds.
    ReadItem(lCopy, ItemBytes(*lText));
    EXPECT_EQ(lCopy.text(), QStringLiteral("129,50"));
    EXPECT_EQ(lCopy.TextAngel(), 90);
    EXPECT_EQ(lCopy.FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(lCopy.FontStyle(), 5);
    EXPECT_FALSE(lCopy.AutoSize());
    EXPECT_TRUE(lCopy.FixedTextHight());
    EXPECT_EQ(lCopy.Alignment(), taCenter);
    EXPECT_EQ(lCopy.GetColorField(LanguageItemText(kvLng_cZorDiColor)), 0x0000FFu); // resolved when written
    EXPECT_NEAR(lCopy.TextHightPT(), 12, 1e-9);
    EXPECT_DOUBLE_EQ(lCopy.Spacing(), 1.2);
    EXPECT_TRUE(lCopy.TextAddSpace());
    EXPECT_TRUE(lCopy.NullAusblenden());
    EXPECT_EQ(lCopy.AusblendenBezugsElement(), QStringLiteral("Ref"));
    EXPECT_EQ(lCopy.Praefix(), QStringLiteral("ab "));
    EXPECT_EQ(lCopy.Suffix(), QStringLiteral(" €"));
    EXPECT_EQ(lCopy.Formel(), QStringLiteral("*1.19"));
    EXPECT_EQ(lCopy.Colorname(), QStringLiteral("Rot"));
    EXPECT_EQ(lCopy.NachkommastellenAusblenden(), 1);
    EXPECT_DOUBLE_EQ(lCopy.ZahlAufschlag(), 2.5);
    EXPECT_DOUBLE_EQ(lCopy.Stretch(), 0.9);
    // Put on a page of its own the copy takes the stored uid: the same bytes.
    auto lOwned = std::make_unique<TZorDIText>();
    TZorDIText* lSecond = lOwned.get();
    ReadItem(*lSecond, ItemBytes(*lText));
    TColourPage lOther;
    lOther.AddDrawItemX(std::move(lOwned), QStringLiteral("Preis"));
    // lOther is a colour page too, so "Rot" resolves to the same 0x0000FF when the second item is
    // written; the bytes match only because both the uid and that colour agree.
    EXPECT_EQ(ItemBytes(*lSecond), ItemBytes(*lText));
}

// The own part of an older record after the common record of aBase.
QByteArray OldRecord(TZorDIText& aBase, int aVersion, double aHeightCm, double aSpacing = 1)
{
    // Later versions insert values in place: version 2 adds an integer after the raw text, version
    // 3 a boolean after the first boolean, and version 4 the spacing after the height in cm.
    // Nothing after the spacing is written for any version.
    return WrittenBytes([&](TZorWriter& w) {
        aBase.TZorDrawItem::WriteData(w);
        w.WriteInteger(aVersion);
        w.WriteString(QStringLiteral("0,50"));
        if (aVersion >= 2)
            w.WriteInteger(0);
        w.WriteString(QStringLiteral("Arial"));
        w.WriteInteger(1);
        w.WriteBoolean(true);
        if (aVersion >= 3)
            w.WriteBoolean(false);
        w.WriteInteger(7); // not an alignment: left
        w.WriteInteger(0x0000FF);
        w.WriteFloat(aHeightCm);
        if (aVersion >= 4)
            w.WriteFloat(aSpacing);
    });
}

TEST_F(ZorDIText, OlderRecordsReadWithDefaults)
{
    TZorDIText lBase;
    TZorDIText lText;
    // A version-3 record resets these non-default settings to the defaults of a new item, so
    // reading replaces them rather than keeping them.
    lText.SetPraefix(QStringLiteral("x"));
    lText.SetFormel(QStringLiteral("*2"));
    lText.SetNachkommastellenAusblenden(1);
    lText.SetStretch(2);
    ReadItem(lText, OldRecord(lBase, 3, 0.5));
    EXPECT_EQ(lText.text(), QStringLiteral("0,50"));
    EXPECT_EQ(lText.Spacing(), 1);
    EXPECT_EQ(lText.Stretch(), 1);
    EXPECT_EQ(lText.Praefix(), QString());
    EXPECT_EQ(lText.Formel(), QString());
    EXPECT_EQ(lText.NachkommastellenAusblenden(), 0);
    EXPECT_EQ(lText.Alignment(), taLeftJustify);
    EXPECT_EQ(lText.FontStyle(), 1);

    // The faulty spacing 0.954 and a zero spacing read as 1.
    for (const double lSpacing : {0.954, 0.0}) {
        ReadItem(lText, OldRecord(lBase, 4, 0.5, lSpacing));
        EXPECT_EQ(lText.Spacing(), 1);
    }
    // 0.96 is kept, so only the two values above are replaced by 1.
    ReadItem(lText, OldRecord(lBase, 4, 0.5, 0.96));
    EXPECT_DOUBLE_EQ(lText.Spacing(), 0.96);

    // Point sizes close to a whole number are snapped to it.
    TZorDIText lMeasure;
    // Style 1 matches the record, so the cm height measured here corresponds to the points asked
    // for when the record is read.
    lMeasure.SetFontStyle(1);
    for (const auto& [lPoints, lExpected] :
         {std::pair{10.04, 10.0}, std::pair{10.06, 10.06}, std::pair{9.97, 10.0}}) {
        lMeasure.SetTextHightPT(lPoints);
        // 10.04 and 9.97 lie within 0.04 of 10 and read as 10; 10.06 lies 0.06 away and keeps its
        // value.
        ReadItem(lText, OldRecord(lBase, 4, lMeasure.TextHight()));
        EXPECT_NEAR(lText.TextHightPT(), lExpected, 1e-9) << lPoints;
    }
}

TEST_F(ZorDIText, PageOfTextItemsSurvivesSavingAndLoading)
{
    TZorContainer lPage;
    AddText(lPage, QStringLiteral("Preis"), QStringLiteral("129,50"))->SetFormel(QStringLiteral("*2"));
    const QByteArray lBytes = PageBytes(lPage);
    TZorContainer lLoaded;
    // LoadPage must answer 1 for this page of one item; the loaded item shows 129,50 doubled with
    // the page's default point as "259.00", and saving it again gives the same bytes.
    ASSERT_EQ(LoadPage(lLoaded, lBytes), 1);
    auto* lText = dynamic_cast<TZorDIText*>(lLoaded.DrawItemByName(QStringLiteral("Preis")));
    ASSERT_NE(lText, nullptr);
    EXPECT_EQ(lText->GetDrawText(), QStringLiteral("259.00"));
    EXPECT_EQ(PageBytes(lLoaded), lBytes);
}

// --- fields ------------------------------------------------------------

TEST_F(ZorDIText, FieldsByName)
{
    TColourPage lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("T"), QStringLiteral("5"));
    TStringList lNames;
    lText->GetFieldNames(lNames);
    // The text item's own fields are the last 20 names after the common ones, from "Farbe" to
    // "Formel", with "Text" at index 5 among them.
    const QStringList lOwn = lNames.ToQStringList().mid(lNames.Count() - 20);
    EXPECT_EQ(lOwn.first(), QStringLiteral("Farbe"));
    EXPECT_EQ(lOwn.last(), QStringLiteral("Formel"));
    EXPECT_EQ(lOwn.indexOf(QStringLiteral("Text")), 5);

    const QString lStyle = LanguageItemText(kvLng_cZorDiFontStyle);
    // Style names match without regard to case and come back in their stored spelling; style 3
    // draws bold and italic.
    lText->SetStringField(lStyle, QStringLiteral("fett-kursiv"));
    EXPECT_EQ(lText->FontStyle(), 3);
    EXPECT_EQ(lText->GetStringField(lStyle), QStringLiteral("Fett-Kursiv"));
    EXPECT_EQ(lText->ScaledText().FontStyle(), (TFontStyles{fsBold, fsItalic}));
    lText->SetStringField(lStyle, QStringLiteral("schräg")); // unknown: unchanged
    EXPECT_EQ(lText->FontStyle(), 3);
    lText->SetStringField(lStyle, QString());
    EXPECT_EQ(lText->FontStyle(), 0);
    lText->SetFontStyle(9); // outside 0..7: stored, plain text
    EXPECT_EQ(lText->ScaledText().FontStyle(), TFontStyles());

    const QString lAlignment = LanguageItemText(kvLng_cZorDiAlignment);
    // Alignment names behave the same way; "oben" is no alignment and leaves right alignment in
    // place.
    lText->SetStringField(lAlignment, QStringLiteral("rechts"));
    EXPECT_EQ(lText->Alignment(), taRightJustify);
    EXPECT_EQ(lText->GetStringField(lAlignment), QStringLiteral("Rechts"));
    lText->SetStringField(lAlignment, QStringLiteral("oben"));
    EXPECT_EQ(lText->Alignment(), taRightJustify);

    const QString lDecimals = LanguageItemText(kvLng_cZorDiNachkommastellenAusblenden);
    EXPECT_EQ(lText->GetFieldNameType(lDecimals), FtBoolean);
    // NachkommastellenAusblenden is an integer but offered as a boolean field; true stores 1,
    // after which "7,00" shows as "7".
    lText->SetBooleanField(lDecimals, true);
    EXPECT_EQ(lText->NachkommastellenAusblenden(), 1);
    lText->SetStringField(LanguageItemText(kvLng_cZorDiText), QStringLiteral("7,00"));
    EXPECT_EQ(lText->GetDrawText(), QStringLiteral("7"));
    EXPECT_EQ(lText->GetStandardFieldName(), QStringLiteral("Text"));

    TStringList lChoices;
    // Nine choices for the font style, with an empty entry at index 1, "Fett" at 2 and the
    // three-part name at 8.
    lText->GetStringFieldVorgaben(lStyle, lChoices);
    EXPECT_EQ(lChoices.Count(), 9);
    EXPECT_EQ(lChoices[1], QString());
    EXPECT_EQ(lChoices[2], QStringLiteral("Fett"));
    EXPECT_EQ(lChoices[8], QStringLiteral("Fett-Kursiv-Unterstrichen"));
    // The same list is reused, and the call replaces its nine entries: the page's two names sit
    // between two empty entries.
    lText->GetStringFieldVorgaben(LanguageItemText(kvLng_cZorDiColorname), lChoices);
    EXPECT_EQ(lChoices.ToQStringList(),
              (QStringList{QString(), QStringLiteral("Blau"), QStringLiteral("Rot"), QString()}));
    // Font names are offered as a fixed list, the prefix without any choices.
    EXPECT_EQ(lText->HasStringFieldVorgaben(LanguageItemText(kvLng_cZorDiFontName)), ZorVorgabenListOnly);
    EXPECT_EQ(lText->HasStringFieldVorgaben(LanguageItemText(kvLng_cZorDiPraefix)), ZorVorgabenNone);
}

TEST_F(ZorDIText, ScalingScalesTheTextHeight)
{
    TZorDIText lText;
    lText.SetTextHight(0.4);
    // The third argument acts as the factor here: 0.4 cm times 1.5 gives 0.6 cm.
    lText.DoScaleBy(0, 0, 1.5);
    EXPECT_NEAR(lText.TextHight(), 0.6, 1e-12);
    // ClearContent empties the raw text, whereas a new item holds "Text".
    lText.ClearContent();
    EXPECT_EQ(lText.text(), QString());
}

// --- painting ----------------------------------------------------------

TEST_F(ZorDIText, PaintsAtTheAlignedEdgeInTheColourOfThePaintMode)
{
    TZorContainer lPage;
    TZorDIText* lText = AddText(lPage, QStringLiteral("T"), QStringLiteral("129,50"));
    lText->SetAutoSize(false);
    // At 96 dpi 1 cm is about 37.8 pixels, so the 1 cm left and top edges land on pixel 38, the
    // right frame edge at 6 cm on about 227, and the centre at 3.5 cm on about 132.
    lText->Left().SetSimpleValue(1);
    lText->Width().SetSimpleValue(5);
    lText->Top().SetSimpleValue(1);
    struct Row {
        TAlignment alignment;
        TColor colour;
        TZorDrawType type;
        bool painted;
        QColor expected;
    };
    // ZorDtAll paints the stored colour; ZorDtOnlyColor leaves black text out, paints grey as
    // white and keeps red; ZorDtOnlyBlackRestWhite turns red white and keeps grey;
    // ZorDtAusgeblendet paints grey whatever the colour.
    const Row kRows[] = {
        {taLeftJustify, 0x000000, ZorDtAll, true, QColor(0, 0, 0)},
        {taRightJustify, 0x0000FF, ZorDtAll, true, QColor(255, 0, 0)},
        {taCenter, 0x808080, ZorDtOnlyColor, true, QColor(255, 255, 255)},
        {taLeftJustify, 0x000000, ZorDtOnlyColor, false, {}},
        {taLeftJustify, 0x0000FF, ZorDtOnlyColor, true, QColor(255, 0, 0)},
        {taLeftJustify, 0x0000FF, ZorDtOnlyBlackRestWhite, true, QColor(255, 255, 255)},
        {taLeftJustify, 0x808080, ZorDtOnlyBlackRestWhite, true, QColor(128, 128, 128)},
        {taLeftJustify, 0x0000FF, ZorDtAusgeblendet, true, QColor(128, 128, 128)},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        lText->SetAlignment(r.alignment);
        lText->SetColor(r.colour);
        // A fresh canvas for each row, so each row sees only the records of its own draw.
        RecordingCanvas lCanvas(QSize(300, 100), 96);
        TZorPaintContext lContext;
        lContext.DrawType = r.type;
        lText->Draw(lCanvas, lContext);
        const auto lTexts = lCanvas.RecordsOf(CanvasOp::Text);
        // ASSERT ends the test on a wrong count, before lTexts[0] is read.
        ASSERT_EQ(lTexts.size(), r.painted ? 1u : 0u);
        if (!r.painted)
            continue;
        EXPECT_EQ(lTexts[0].TextColor, r.expected);
        EXPECT_EQ(lTexts[0].Top(), 38);
        const int lWidth = lTexts[0].Rect.width();
        if (r.alignment == taLeftJustify)
            EXPECT_EQ(lTexts[0].Left(), 38);
        else if (r.alignment == taRightJustify)
            EXPECT_NEAR(lTexts[0].Right(), 227, 1); // 6 cm
        else
            EXPECT_NEAR(lTexts[0].Left() + lWidth / 2, 132, 1); // 3.5 cm
    }
    // The paint modes leave the stored colour alone: GetColor still answers the last row's
    // 0x0000FF.
    EXPECT_EQ(lText->GetColor(), 0x0000FFu);

    // An empty raw text paints nothing, even with a prefix.
    lText->SetPraefix(QStringLiteral("ab "));
    lText->SetText(QString());
    RecordingCanvas lCanvas(QSize(300, 100), 96);
    lText->Draw(lCanvas, TZorPaintContext());
    EXPECT_TRUE(lCanvas.RecordsOf(CanvasOp::Text).empty());
}

} // namespace
