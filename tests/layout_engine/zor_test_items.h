/*
 * Shared helpers for the page-model tests: a plain box kind, and a text kind that answers its
 * fields by name and writes its text after the base record. The ZorEngineTest fixture initialises
 * the engine, registers the container and both kinds, and leaves font lookup with no families. Its
 * tear-down clears that font lookup again. Further helpers write item records and whole pages into
 * byte arrays and read them back through buffers. Two more find the bounding box of drawn pixels
 * in a rendered image, so tests can check where items were drawn.
 */
#pragma once
// Item kinds for the page-model tests: a plain box, and a single-line text
// kind that answers the text fields through the field protocol and extends
// the record (as the engine's and the document's kinds do). Everything here
// is inline: the files of a test folder share one program.
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_startup.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <functional>
#include <gtest/gtest.h>

namespace zortest {

class TTestBox : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestBox)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
inline ZOR_IMPLEMENT_CLASS(TTestBox, TZorDrawItem)

class TTestText : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestText)
public:
    QString Text = QStringLiteral("Text");
    double HeightPt = 10;
    QString Font = QStringLiteral("Arial");
    QString Style;
    double Spacing = 1;
    double Stretch = 1;
    // When set, ReferenceElementShowsNothing treats texts made only of zeros and separators like
    // empty ones.
    bool NullAusblenden = false;

    void ChangeColorName(const QString&, const QString&) override {}
    bool IsSingleLineTextItem() const override { return true; }
    bool ReferenceElementShowsNothing() override
    {
        // Counts '0', ',' and '.'. "0,00" has 3 + 1 = 4 of them out of 4 characters, so it counts
        // as zero. "10" has 1 of 2, so it does not.
        const bool lZero = !Text.isEmpty()
                           && Text.count(QLatin1Char('0')) + Text.count(QLatin1Char(','))
                                      + Text.count(QLatin1Char('.'))
                                  == Text.size();
        return Text.isEmpty() || (NullAusblenden && lZero);
    }

    void GetFieldNames(TStringList& aNames) override
    {
        TZorDrawItem::GetFieldNames(aNames);
        // The text field is listed after all the base item's names.
        aNames.Add(LanguageItemText(TkvLanguageItems_Zor::kvLng_cZorDiText));
    }
    TZorFieldtype GetFieldNameType(const QString& aName) override
    {
        using enum TkvLanguageItems_Zor;
        // Only this kind's own names are typed here; every other name gets the base item's answer.
        if (FieldNameIsOneOf(aName, {kvLng_cZorDiText, kvLng_cZorDiFontName, kvLng_cZorDiFontStyle}))
            return FtString;
        if (FieldNameIsOneOf(aName, {kvLng_cZorDiTextHeightPoint, kvLng_cZorDiTextHeight,
                                     kvLng_cZorDiSpacing, kvLng_cZorDiStretch}))
            return Ftfloat;
        return TZorDrawItem::GetFieldNameType(aName);
    }
    QString GetStringField(const QString& aName) override
    {
        using enum TkvLanguageItems_Zor;
        // The base value is taken first, so names the base item owns keep its answer and only this
        // kind's names override it.
        QString lValue = TZorDrawItem::GetStringField(aName);
        if (IsFieldName(aName, kvLng_cZorDiText))
            lValue = Text;
        else if (IsFieldName(aName, kvLng_cZorDiFontName))
            lValue = Font;
        else if (IsFieldName(aName, kvLng_cZorDiFontStyle))
            lValue = Style;
        return lValue;
    }
    void SetStringField(const QString& aName, const QString& aValue) override
    {
        using enum TkvLanguageItems_Zor;
        // The base setter always runs first, then this kind's own field if the name matches one.
        TZorDrawItem::SetStringField(aName, aValue);
        if (IsFieldName(aName, kvLng_cZorDiText))
            Text = aValue;
        else if (IsFieldName(aName, kvLng_cZorDiFontName))
            Font = aValue;
        else if (IsFieldName(aName, kvLng_cZorDiFontStyle))
            Style = aValue;
    }
    double GetFloatField(const QString& aName) override
    {
        using enum TkvLanguageItems_Zor;
        double lValue = TZorDrawItem::GetFloatField(aName);
        if (IsFieldName(aName, kvLng_cZorDiTextHeightPoint))
            lValue = HeightPt;
        else if (IsFieldName(aName, kvLng_cZorDiTextHeight))
            lValue = HeightPt * 2.54 / 72;
        else if (IsFieldName(aName, kvLng_cZorDiSpacing))
            lValue = Spacing;
        else if (IsFieldName(aName, kvLng_cZorDiStretch))
            lValue = Stretch;
        return lValue;
    }
    void SetFloatField(const QString& aName, double aValue) override
    {
        using enum TkvLanguageItems_Zor;
        TZorDrawItem::SetFloatField(aName, aValue);
        if (IsFieldName(aName, kvLng_cZorDiTextHeightPoint))
            HeightPt = aValue;
        else if (IsFieldName(aName, kvLng_cZorDiSpacing))
            Spacing = aValue;
        else if (IsFieldName(aName, kvLng_cZorDiStretch))
            Stretch = aValue;
    }

    // The record extension: own version 1, the text.
    void WriteData(TZorWriter& aWriter) override
    {
        // Order of the record: base record, then this kind's version 1, then the text. ReadData
        // must read the values back in the same order.
        TZorDrawItem::WriteData(aWriter);
        aWriter.WriteInteger(1);
        aWriter.WriteString(Text);
    }
    void ReadData(TZorReader& aReader) override
    {
        TZorDrawItem::ReadData(aReader);
        // The version is read and not checked.
        aReader.ReadInteger();
        Text = aReader.ReadString();
    }
};
inline ZOR_IMPLEMENT_CLASS(TTestText, TZorDrawItem)

inline void RegisterTestKinds()
{
    // The container is registered beside the test kinds so that pages and their items can be
    // created by class name when loaded.
    RegisterClasses({&TZorContainer::StaticClass(), &TTestBox::StaticClass(),
                     &TTestText::StaticClass()});
}

// The engine started with the test kinds registered and no installed fonts
// (names fall back as on a machine without them).
class ZorEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Initialization runs before registration, and the font source returns no families, so
        // font names fall back.
        ZorEngineInitialization();
        RegisterTestKinds();
        SetZorFontFamiliesSource([] { return QStringList(); });
    }
    // Clearing the source keeps the empty font list from leaking into other tests.
    void TearDown() override { SetZorFontFamiliesSource(nullptr); }
};

inline QByteArray WrittenBytes(const std::function<void(TZorWriter&)>& aWrite)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    TZorWriter lWriter(lBuffer, 4096);
    aWrite(lWriter);
    // Close writes the buffered bytes into lBytes before they are returned.
    lWriter.Close();
    return lBytes;
}

// An item's record as it writes it, and reading such a record into an item
// (the class name first, as the page reads it).
inline QByteArray ItemBytes(TZorDrawItem& aItem)
{
    return WrittenBytes([&](TZorWriter& w) { aItem.WriteData(w); });
}

inline void ReadItem(TZorDrawItem& aItem, const QByteArray& aBytes)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 1024);
    // The leading string is read and dropped, so aItem's own ReadData decides how the rest is
    // read.
    lReader.ReadString();
    aItem.ReadData(lReader);
}

// The bounding box of the pixels of one colour, and of those that are not white.
inline QRect ColourBox(const QImage& aImage, QRgb aColour)
{
    // The box starts null, and each pixel unites a 1x1 rect into it, so an image with no matching
    // pixel gives a null QRect.
    QRect lBox;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) == aColour)
                lBox |= QRect(x, y, 1, 1);
    return lBox;
}

inline QRect InkBox(const QImage& aImage)
{
    QRect lBox;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) != qRgb(255, 255, 255))
                lBox |= QRect(x, y, 1, 1);
    return lBox;
}

inline QByteArray PageBytes(TZorContainer& aPage)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aPage.SaveToStream(lBuffer);
    return lBytes;
}

inline int LoadPage(TZorContainer& aPage, const QByteArray& aBytes)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    // Returns LoadFromStream's result unchanged.
    return aPage.LoadFromStream(lBuffer, false);
}

// Adds a new box at the given place; returns it.
inline TTestBox* AddBox(TZorContainer& aPage, const QString& aName, double aLeft, double aTop,
                        double aWidth, double aHeight)
{
    auto lBox = std::make_unique<TTestBox>();
    // The pointer is taken before the move, because lBox is empty afterwards. The page holds the
    // item from then on.
    TTestBox* lResult = lBox.get();
    lBox->Width().Set_f_SimpleValueVariable(aWidth);
    lBox->Height().Set_f_SimpleValueVariable(aHeight);
    lBox->Left().Set_f_SimpleValueVariable(aLeft);
    lBox->Top().Set_f_SimpleValueVariable(aTop);
    aPage.AddDrawItemX(std::move(lBox), aName);
    return lResult;
}

} // namespace zortest
