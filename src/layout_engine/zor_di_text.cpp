/*
 * Implements a single-line text item whose raw text becomes a shown caption through DisplayText.
 * In order, DisplayText applies a formula, adds an amount to a number or date, drops zero
 * decimals, hides a zero, hides the text after a reference item, and adds a prefix, suffix and
 * outer blank. Each setter that affects the result calls RefreshCaption, which pushes the shown
 * text into a scaled-text object that measures and paints it with font, size, colour, angle,
 * spacing and stretch. Building the shown text also adds or removes an invalid-value mark in the
 * page's error map under the item's uid. A versioned record and the field protocol go through the
 * same setters.
 */
#include "layout_engine/zor_di_text.h"

#include "base/conversions.h"
#include "base/date_tools.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <cmath>
#include <exception>

ZOR_IMPLEMENT_CLASS(TZorDIText, TZorDrawItem)

using enum TkvLanguageItems_Zor;

namespace {

// The own fields in the order of the field list, with their kinds.
constexpr TZorOwnField kTextFields[] = {
    {kvLng_cZorDiColor, FtColor},
    {kvLng_cZorDiColorname, FtString},
    {kvLng_cZorDiTextHeight, Ftfloat},
    {kvLng_cZorDiTextHeightPoint, Ftfloat},
    {kvLng_cZorDiFixedTextHight, FtBoolean},
    {kvLng_cZorDiText, FtString},
    {kvLng_cZorDiTextAddSpace, FtBoolean},
    {kvLng_cZorDiAngel, FtInteger},
    {kvLng_cZorDiFontName, FtString},
    {kvLng_cZorDiFontStyle, FtString},
    {kvLng_cZorDiAutosize, FtBoolean},
    {kvLng_cZorDiAlignment, FtString},
    {kvLng_cZorDiSpacing, Ftfloat},
    {kvLng_cZorDiStretch, Ftfloat},
    {kvLng_cZorDiNullAusblenden, FtBoolean},
    {kvLng_cZorDiNachkommastellenAusblenden, FtBoolean},
    {kvLng_cZorDiZahlaufschlag, Ftfloat},
    {kvLng_cZorDiPraefix, FtString},
    {kvLng_cZorDiSuffix, FtString},
    {kvLng_cZorDiFormel, FtString},
};

// Dates in the texts of price lists: day, month and year with "." between
// them, read and written in that form whatever the machine's settings are.
const TkvFormatSettings& PriceListDateSettings()
{
    // A default-constructed settings object, built once on first use and shared by every date read
    // and write in this file.
    static const TkvFormatSettings lSettings;
    return lSettings;
}


} // namespace

TZorDIText::TZorDIText() : fScaledText(std::make_unique<TZorScaledText>())
{
    // All defaults are set inside one update bracket on the scaled text, including the text
    // height. The frame height of 0.5 matches the 0.5 cm text height.
    TZorScaledTextUpdate lBracket(*fScaledText);
    SetName(QStringLiteral("Text"));
    SetText(QStringLiteral("Text"));
    SetColor(clZorBlack);
    SetFontName(QStringLiteral("Arial"));
    SetTextHight(0.5);
    SetTextAngel(0);
    SetSpacing(1);
    SetStretch(1);
    SetFontStyle(0);
    FAutoSize = true;
    FFixedTextHight = false;
    FAlignment = taLeftJustify;
    Height().SetSimpleValue(0.5);
    // Each display setter calls RefreshCaption, so the caption is rebuilt several times while the
    // defaults are set.
    SetTextAddSpace(false);
    SetNullAusblenden(false);
    SetNachkommastellenAusblenden(0);
    SetZahlAufschlag(0);
    SetPraefix(QString());
    SetSuffix(QString());
    SetFormel(QString());
}

TZorDIText::~TZorDIText() = default;

// ---------------------------------------------------------------------------
// Raw text and shown text

void TZorDIText::SetText(const QString& Value)
{
    // Setting the same text again skips the caption refresh.
    if (Value == FText)
        return;
    FText = Value;
    RefreshCaption();
}

void TZorDIText::RefreshCaption()
{
    // The scaled text always holds the shown text, never the raw text.
    fScaledText->SetCaption(GetDrawText());
}

QString TZorDIText::GetDrawText()
{
    // DisplayText sets fInvalidValue, so the mark can be synced only after it has run.
    const QString lShown = DisplayText(GetText());
    SyncInvalidValueMark();
    return lShown;
}

void TZorDIText::SyncInvalidValueMark()
{
    // An item without a page has nowhere to record the mark, and the flag only lives on the item.
    TZorContainer* lPage = ParentContainer();
    if (lPage == nullptr)
        return;
    const auto& lErrors = lPage->DrawItemUidError();
    const auto lEntry = lErrors.constFind(Uid());
    // The item counts as marked only if its uid has an entry with InvalidValue set. The page is
    // touched only when that state and the flag disagree, and removal drops the uid's whole entry.
    const bool lMarked = lEntry != lErrors.constEnd() && lEntry->InvalidValue;
    if (fInvalidValue && !lMarked) {
        TPositionSourceItemErrorRec lError;
        lError.ParentName = Name();
        lError.InvalidValue = true;
        lPage->AddDrawItemUidError(Uid(), lError);
    } else if (!fInvalidValue && lMarked) {
        lPage->RemoveDrawItemUidError(Uid());
    }
}

QString TZorDIText::DisplayText(const QString& aRawText)
{
    // The flag is reset first, and any of the steps below may set it again.
    fInvalidValue = false;
    QString lText = aRawText;
    // 1. Formula.
    const QString& lFormel = Formel();
    if (!lFormel.isEmpty()) {
        // The decimal count comes from the raw text: points become commas and the size of token 2
        // is taken. For "12.50" that is "50", so 2 decimals; "12" gives 0.
        const int lDecimals = int(GetToken(PointToComma(lText), QStringLiteral(","), 2).size());
        const double lValue = ZorStrToFloat(lText);
        // The operand is everything after the first character, which is the operator. "+5" applied
        // to "10,25" gives 15.25, formatted with 2 decimals.
        const double lOperand = ZorStrToFloat(lFormel.mid(1, 10000));
        double lResult = 0;
        bool lValid = true;
        // The first character of the formula selects the operation.
        switch (lFormel.at(0).unicode()) {
        case '*':
            lResult = lValue * lOperand;
            break;
        case '+':
            lResult = lValue + lOperand;
            break;
        case '-':
            lResult = lValue - lOperand;
            break;
        case '/':
            // A division by zero has no value: nothing is shown.
            lValid = !IsZero(lOperand);
            if (lValid)
                lResult = lValue / lOperand;
            break;
        default:
            // An unknown operator has no value either.
            lValid = false;
            break;
        }
        if (!lValid) {
            fInvalidValue = true;
            lText.clear();
        } else {
            // Decimals are capped at 18, and the page then applies its own decimal separator to
            // the result.
            lText = FloatToDecimalText(std::min(lDecimals, 18), false, false, lResult);
            if (TZorContainer* lPage = ParentContainer())
                lText = lPage->UpdateKommaSeperator(lText);
        }
    }
    // 2. Amount.
    if (std::fabs(fZahlAufschlag) > 1e-12) {
        bool lInvalid = false;
        lText = ApplyZahlAufschlag(lText, fZahlAufschlag, lInvalid);
        if (lInvalid)
            fInvalidValue = true;
    }
    // 3. Zero decimals.
    if (fNachkommastellenAusblenden > 0)
        lText = RemoveZeroDecimals(lText);
    // 4. Zero value.
    if (fNullAusblenden && ZorIsNullText(lText))
        lText.clear();
    // 5. Reference element.
    if (!AusblendenBezugsElement().isEmpty()) {
        if (TZorContainer* lPage = ParentContainer()) {
            TZorDrawItem* lReference = lPage->DrawItemByName(AusblendenBezugsElement());
            // The text is hidden when the named item is a single-line text item that itself shows
            // nothing. That check looks at the other item's raw text, not its shown text.
            if (lReference != nullptr && lReference->IsSingleLineTextItem()
                && lReference->ReferenceElementShowsNothing())
                lText.clear();
        }
    }
    // 6. Prefix and suffix; 7. the blank on the outer side.
    if (!lText.isEmpty()) {
        // Prefix and suffix wrap only non-empty text, so a hidden value leaves no prefix or suffix
        // behind. The blank goes on the side away from the aligned edge, and centred text gets
        // none.
        lText = Praefix() + lText + Suffix();
        if (FTextAddSpace) {
            if (FAlignment == taLeftJustify)
                lText += QLatin1Char(' ');
            else if (FAlignment == taRightJustify)
                lText.prepend(QLatin1Char(' '));
        }
    }
    return lText;
}

bool TZorDIText::ReferenceElementShowsNothing()
{
    const QString lRaw = GetText();
    // Only the raw text and the zero setting count here; formula, amount and prefix are ignored.
    return lRaw.isEmpty() || (fNullAusblenden && ZorIsNullText(lRaw));
}

void TZorDIText::FillEmptyString(const QString& aString)
{
    const QString lRaw = GetText();
    // This uses the same test as ReferenceElementShowsNothing. SetText then rebuilds the caption.
    if (lRaw.isEmpty() || (fNullAusblenden && ZorIsNullText(lRaw)))
        SetText(aString);
}

bool TZorDIText::ZorIsNullText(const QString& aText)
{
    // Percent, minus and plus signs and blanks are trimmed in that order; what is left counts as
    // zero if it is only 0s, commas and points. "-0,00 %" becomes "0,00" and is zero, while a text
    // that trims to nothing, such as "%", is not.
    QString lText = TrimChar(aText, QLatin1Char('%'));
    lText = TrimChar(lText, QLatin1Char('-'));
    lText = TrimChar(lText, QLatin1Char('+'));
    lText = TrimBlanks(lText);
    if (lText.isEmpty())
        return false;
    for (const QChar c : lText)
        if (c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

QString TZorDIText::RemoveZeroDecimals(const QString& aText)
{
    // The position is used one-based: the scan starts just after the separator, and left(lPos - 1)
    // keeps what precedes it. "12,00" gives "12", while "12,50" comes back unchanged.
    const int lPos = LastDecimalSeparatorPos(aText);
    if (lPos <= 0)
        return aText;
    for (qsizetype i = lPos; i < aText.size(); ++i)
        if (aText.at(i) != QLatin1Char('0'))
            return aText;
    return aText.left(lPos - 1);
}

QString TZorDIText::ApplyZahlAufschlag(const QString& aText, double aAmount, bool& aInvalid)
{
    // The flag is reset first, and only a date that does not read sets it.
    aInvalid = false;
    if (aText.isEmpty())
        return aText;
    int lSeparators = 0;
    int lDecimals = 0;
    bool lSigned = false;
    bool lComma = false;
    bool lAllZero = true;
    // Any character other than digits, separators, plus and minus leaves the text unchanged.
    // Decimals count every character after the first separator.
    for (const QChar c : aText) {
        const bool lDigit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool lSeparator = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (!lDigit && !lSeparator && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return aText;
        if (lSeparators > 0)
            ++lDecimals;
        if (lSeparator)
            ++lSeparators;
        if (c == QLatin1Char('+'))
            lSigned = true;
        if (c == QLatin1Char(','))
            lComma = true;
        if (c != QLatin1Char('0') && c != QLatin1Char('+') && !lSeparator && c != QLatin1Char('-'))
            lAllZero = false;
    }
    const double lValue = ZorStrToFloat(aText);
    // A plain number has at most one separator and is either all zeros or non-zero when parsed. A
    // plus sign in the input asks for a sign in the output, and the input's separator style is
    // kept. "10,50" plus 2.5 gives 13 with 2 decimals, written with a comma.
    if (lSeparators <= 1 && (lAllZero || lValue != 0)) {
        const QString lResult = FloatToDecimalText(std::min(lDecimals, 18), lSigned, false, lValue + aAmount);
        return lComma ? PointToComma(lResult) : CommaToPoint(lResult);
    }
    // A text with points at indices 2 and 5 is read as a date in the fixed settings, and the
    // amount is added to its date value.
    if (aText.size() >= 6 && aText.at(2) == QLatin1Char('.') && aText.at(5) == QLatin1Char('.')) {
        TDateTime lDate = 0;
        // A date that does not read has no value: nothing is shown.
        if (!TryStrToDate(aText, lDate, PriceListDateSettings()) || lDate < 1) {
            aInvalid = true;
            return QString();
        }
        const TDateTime lResult = lDate + aAmount;
        // A result below 1 is shown as nothing but is not marked invalid.
        if (lResult < 1)
            return QString();
        return FormatDateTimeKv(PriceListDateSettings().ShortDateFormat, lResult,
                                PriceListDateSettings());
    }
    // Anything else, such as a number with two separators that is not date-shaped, is shown as it
    // is.
    return aText;
}

// ---------------------------------------------------------------------------
// Display settings

void TZorDIText::SetFormel(const QString& aValue)
{
    // The formula is stored in the affix set and the caption is rebuilt at once; prefix and suffix
    // below follow the same pattern.
    fAffixes.Set(&TAffixes::Formel, aValue);
    RefreshCaption();
}

void TZorDIText::SetPraefix(const QString& aValue)
{
    fAffixes.Set(&TAffixes::Praefix, aValue);
    RefreshCaption();
}

void TZorDIText::SetSuffix(const QString& aValue)
{
    fAffixes.Set(&TAffixes::Suffix, aValue);
    RefreshCaption();
}

void TZorDIText::SetNullAusblenden(bool aValue)
{
    fNullAusblenden = aValue;
    RefreshCaption();
}

void TZorDIText::SetNachkommastellenAusblenden(int aValue)
{
    fNachkommastellenAusblenden = aValue;
    RefreshCaption();
}

void TZorDIText::SetTextAddSpace(bool aValue)
{
    FTextAddSpace = aValue;
    RefreshCaption();
}

void TZorDIText::SetZahlAufschlag(double aValue)
{
    fZahlAufschlag = aValue;
    RefreshCaption();
}

// ---------------------------------------------------------------------------
// Font and layout

QString TZorDIText::GetFontName() const
{
    return fScaledText->FontName();
}

void TZorDIText::SetFontName(const QString& Value)
{
    // A name equal except for ASCII case changes nothing. Otherwise the point size is saved, the
    // font is swapped, and the same point size is set again.
    if (SameTextAscii(Value, GetFontName()))
        return;
    const double lPoints = TextHightPT();
    fScaledText->SetFontName(Value);
    SetTextHightPT(lPoints);
}

double TZorDIText::TextHight() const
{
    return fScaledText->HeightCm();
}

void TZorDIText::SetTextHight(double aValue)
{
    fScaledText->SetHeightCm(aValue);
}

double TZorDIText::TextHightPT() const
{
    return fScaledText->FontSize();
}

void TZorDIText::SetTextHightPT(double aValue)
{
    fScaledText->SetFontSize(aValue);
}

double TZorDIText::Spacing() const
{
    return fScaledText->Spacing();
}

void TZorDIText::SetSpacing(double aValue)
{
    fScaledText->SetSpacing(aValue);
}

double TZorDIText::Stretch() const
{
    return fScaledText->Stretch();
}

void TZorDIText::SetStretch(double aValue)
{
    fScaledText->SetStretch(aValue);
}

int TZorDIText::TextAngel() const
{
    // The scaled text keeps a floating angle, which is rounded to the nearest integer here.
    return static_cast<int>(std::nearbyint(fScaledText->Angel()));
}

void TZorDIText::SetTextAngel(int aValue)
{
    fScaledText->SetAngel(aValue);
}

void TZorDIText::SetFontStyle(int aValue)
{
    FFontStyle = aValue;
    fScaledText->SetFontStyle(ZorFontStylesFromCode(aValue));
}

void TZorDIText::TextHightPTRoundToNearest(double aMaxAbweichung)
{
    // A negative tolerance does nothing. With 0.05, a size of 10.03 pt becomes 10, while 10.2
    // stays.
    if (aMaxAbweichung < 0)
        return;
    const double lPoints = TextHightPT();
    const double lNearest = std::nearbyint(lPoints);
    if (std::fabs(lPoints - lNearest) < aMaxAbweichung)
        SetTextHightPT(lNearest);
}

double TZorDIText::ShownTextWidthCm()
{
    // An empty shown text gives 0 without measuring; otherwise the caption is set first so the
    // width matches the shown text.
    const QString lShown = GetDrawText();
    if (lShown.isEmpty())
        return 0;
    fScaledText->SetCaption(lShown);
    return fScaledText->WidthCm();
}

// ---------------------------------------------------------------------------
// Colour

TColor TZorDIText::GetColor() const
{
    // A set colour name resolved through the item wins; otherwise the stored font colour is used.
    return ZorResolvedColor(*this, Colorname(), fScaledText->FontColor());
}

void TZorDIText::SetColor(TColor aValue)
{
    fScaledText->SetFontColor(aValue);
}

void TZorDIText::ChangeColorName(const QString& aOldColorName, const QString& aNewColorName)
{
    if (SameTextAscii(Colorname(), aOldColorName))
        SetColorname(aNewColorName);
}

// ---------------------------------------------------------------------------
// Painting and size from content

void TZorDIText::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorDrawItem::Draw(aCanvas, aContext);
    // An empty raw text paints nothing and only refreshes the width. A non-empty raw text may
    // still show as empty, which gives a width of 0 below.
    if (GetText().isEmpty()) {
        RefreshContentWidth();
        return;
    }
    const QString lShown = GetDrawText();
    // The caption is reset only when the shown text has changed since it was last set.
    if (lShown != fScaledText->Caption())
        fScaledText->SetCaption(lShown);
    const double lWidthCm = lShown.isEmpty() ? 0 : fScaledText->WidthCm();
    const int w = CmToPixelX(aCanvas, lWidthCm, aContext.Scale);
    const int x = ZorAlignedX(aCanvas, *this, FAlignment, w, aContext);
    const std::optional<TColor> lDrawn = ZorTextColorForDrawType(GetColor(), aContext.DrawType);
    if (!lDrawn)
        return;
    const int y = CmToPixelY(aCanvas, Top().GetSimpleValue() - aContext.OffsetY, aContext.Scale);
    fScaledText->Paint(aCanvas, x, y, aContext.Scale, lDrawn);
}

void TZorDIText::RefreshWidthFromContent(PaintCanvas& aCanvas)
{
    TZorDrawItem::RefreshWidthFromContent(aCanvas);
    // Width is left alone when AutoSize is off, when it is a calculated value, or when more than
    // one horizontal anchor pins it.
    if (!FAutoSize || Width().IsCalcValue() || HorizontalAnchorCount() > 1)
        return;
    ZorFitWidthToContent(*this, ShownTextWidthCm(), FAlignment);
}

void TZorDIText::RefreshHeighFromContent(PaintCanvas& aCanvas)
{
    TZorDrawItem::RefreshHeighFromContent(aCanvas);
    // A shown text sets the frame to the text height. An empty one collapses it to 0 unless
    // FixedTextHight keeps the current height.
    if (!FAutoSize || Height().IsCalcValue() || VerticalAnchorCount() >= 2)
        return;
    if (!GetDrawText().isEmpty())
        Height().SetSimpleValue(TextHight());
    else if (!FFixedTextHight)
        Height().SetSimpleValue(0);
}

void TZorDIText::DoScaleBy(double relPointX, double RelPointy, double Value)
{
    TZorDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    // The text height scales by the same factor as the frame.
    SetTextHight(TextHight() * Value);
}

void TZorDIText::ClearContent()
{
    TZorDrawItem::ClearContent();
    // Clearing goes through SetText, so the caption is rebuilt as well.
    SetText(QString());
}

QString TZorDIText::GetStandardFieldName()
{
    return LanguageItemText(kvLng_cZorDiText);
}

// ---------------------------------------------------------------------------
// Record

void TZorDIText::ReadData(TZorReader& aReader)
{
    TZorDrawItem::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    {
        // Every field is applied through its setter inside one update bracket, and fields missing
        // from older versions get defaults.
        TZorScaledTextUpdate lBracket(*fScaledText);
        const int lVersion = aReader.ReadInteger();
        SetText(aReader.ReadString());
        if (lVersion >= 2)
            SetTextAngel(aReader.ReadInteger());
        SetFontName(aReader.ReadString());
        SetFontStyle(aReader.ReadInteger());
        FAutoSize = aReader.ReadBoolean();
        // Records before version 3 carry no value for this, so it becomes false.
        FFixedTextHight = lVersion >= 3 ? aReader.ReadBoolean() : false;
        FAlignment = ZorAlignmentFromCode(aReader.ReadInteger());
        SetColor(TColor(quint32(aReader.ReadInteger())));
        SetTextHight(aReader.ReadFloat());
        // Before version 4 there is no spacing and 1 is used. A stored 0 is also read as 1.
        double lSpacing = lVersion >= 4 ? aReader.ReadFloat() : 1.0;
        // A spacing of 0.954 was written by a faulty version: it means 1.
        if (std::fabs(lSpacing - 0.954) <= 1e-16 || std::fabs(lSpacing) <= 1e-12)
            lSpacing = 1;
        SetSpacing(lSpacing);
        SetTextAddSpace(lVersion >= 5 ? aReader.ReadBoolean() : false);
        SetNullAusblenden(lVersion >= 6 ? aReader.ReadBoolean() : false);
        // Unlike the other late fields, the reference element and the colour name keep their
        // current values when the record is too old to hold them.
        if (lVersion >= 7)
            SetAusblendenBezugsElement(aReader.ReadString());
        SetPraefix(lVersion >= 8 ? aReader.ReadString() : QString());
        SetSuffix(lVersion >= 8 ? aReader.ReadString() : QString());
        SetFormel(lVersion >= 9 ? aReader.ReadString() : QString());
        if (lVersion >= 10)
            SetColorname(aReader.ReadString());
        SetNachkommastellenAusblenden(lVersion >= 11 ? aReader.ReadInteger() : 0);
        SetZahlAufschlag(lVersion >= 12 ? aReader.ReadFloat() : 0.0);
        SetStretch(lVersion >= 13 ? aReader.ReadFloat() : 1.0);
    }
    // After reading, a point size within 0.05 of a whole number is rounded to it; 11.98 becomes
    // 12.
    TextHightPTRoundToNearest(0.05);
}

void TZorDIText::WriteData(TZorWriter& aWriter)
{
    TZorDrawItem::WriteData(aWriter);
    // Every field is written in the order ReadData reads them for the current version.
    aWriter.WriteInteger(TextRecordVersion);
    aWriter.WriteString(GetText());
    aWriter.WriteInteger(TextAngel());
    aWriter.WriteString(GetFontName());
    aWriter.WriteInteger(FFontStyle);
    aWriter.WriteBoolean(FAutoSize);
    aWriter.WriteBoolean(FFixedTextHight);
    aWriter.WriteInteger(static_cast<int>(FAlignment));
    // The resolved colour is written, so a named colour's current value is read back later as the
    // font colour.
    aWriter.WriteInteger(qint32(GetColor()));
    aWriter.WriteFloat(TextHight());
    aWriter.WriteFloat(Spacing());
    aWriter.WriteBoolean(FTextAddSpace);
    aWriter.WriteBoolean(fNullAusblenden);
    aWriter.WriteString(AusblendenBezugsElement());
    aWriter.WriteString(Praefix());
    aWriter.WriteString(Suffix());
    aWriter.WriteString(Formel());
    aWriter.WriteString(Colorname());
    aWriter.WriteInteger(fNachkommastellenAusblenden);
    aWriter.WriteFloat(fZahlAufschlag);
    aWriter.WriteFloat(Stretch());
}

// ---------------------------------------------------------------------------
// Field protocol

void TZorDIText::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kTextFields, aFieldnames);
}

TZorFieldtype TZorDIText::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kTextFields, aFieldName);
}

QString TZorDIText::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorDrawItem::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname))
        lValue = Colorname();
    else if (IsFieldName(aFieldName, kvLng_cZorDiText))
        lValue = GetText();
    else if (IsFieldName(aFieldName, kvLng_cZorDiFontName))
        lValue = GetFontName();
    else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle))
        lValue = ZorFontStyleWord(FFontStyle);
    else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment))
        lValue = ZorAlignmentWord(FAlignment);
    else if (IsFieldName(aFieldName, kvLng_cZorDiPraefix))
        lValue = Praefix();
    else if (IsFieldName(aFieldName, kvLng_cZorDiSuffix))
        lValue = Suffix();
    else if (IsFieldName(aFieldName, kvLng_cZorDiFormel))
        lValue = Formel();
    return lValue;
}

void TZorDIText::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorDrawItem::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        SetColorname(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiText)) {
        SetText(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontName)) {
        SetFontName(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle)) {
        int lCode = 0;
        if (ZorFontStyleCodeFromWord(aValue, lCode))
            SetFontStyle(lCode);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment)) {
        // The word is parsed straight into the alignment field rather than through a local value.
        ZorAlignmentFromWord(aValue, FAlignment);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiPraefix)) {
        SetPraefix(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiSuffix)) {
        SetSuffix(aValue);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFormel)) {
        SetFormel(aValue);
    }
}

double TZorDIText::GetFloatField(const QString& aFieldName)
{
    double lValue = TZorDrawItem::GetFloatField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiTextHeight))
        lValue = TextHight();
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextHeightPoint))
        lValue = TextHightPT();
    else if (IsFieldName(aFieldName, kvLng_cZorDiSpacing))
        lValue = Spacing();
    else if (IsFieldName(aFieldName, kvLng_cZorDiStretch))
        lValue = Stretch();
    else if (IsFieldName(aFieldName, kvLng_cZorDiZahlaufschlag))
        lValue = fZahlAufschlag;
    return lValue;
}

void TZorDIText::SetFloatField(const QString& aFieldName, double aValue)
{
    TZorDrawItem::SetFloatField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiTextHeight))
        SetTextHight(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextHeightPoint))
        SetTextHightPT(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiSpacing))
        SetSpacing(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiStretch))
        SetStretch(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiZahlaufschlag))
        SetZahlAufschlag(aValue);
}

int TZorDIText::GetIntegerField(const QString& aFieldName)
{
    const int lValue = TZorDrawItem::GetIntegerField(aFieldName);
    // The angle field returns the rounded angle; other names keep the base value.
    return IsFieldName(aFieldName, kvLng_cZorDiAngel) ? TextAngel() : lValue;
}

void TZorDIText::SetIntegerField(const QString& aFieldName, int aValue)
{
    TZorDrawItem::SetIntegerField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiAngel))
        SetTextAngel(aValue);
}

TColor TZorDIText::GetColorField(const QString& aFieldName)
{
    const TColor lValue = TZorDrawItem::GetColorField(aFieldName);
    // The stored font colour, the colour name not resolved.
    return IsFieldName(aFieldName, kvLng_cZorDiColor) ? fScaledText->FontColor() : lValue;
}

void TZorDIText::SetColorField(const QString& aFieldName, TColor aValue)
{
    TZorDrawItem::SetColorField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiColor))
        SetColor(aValue);
}

bool TZorDIText::GetBooleanField(const QString& aFieldName)
{
    bool lValue = TZorDrawItem::GetBooleanField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiFixedTextHight))
        lValue = FFixedTextHight;
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextAddSpace))
        lValue = FTextAddSpace;
    else if (IsFieldName(aFieldName, kvLng_cZorDiAutosize))
        lValue = FAutoSize;
    else if (IsFieldName(aFieldName, kvLng_cZorDiNullAusblenden))
        lValue = fNullAusblenden;
    else if (IsFieldName(aFieldName, kvLng_cZorDiNachkommastellenAusblenden))
        lValue = fNachkommastellenAusblenden > 0;
    return lValue;
}

void TZorDIText::SetBooleanField(const QString& aFieldName, bool aValue)
{
    TZorDrawItem::SetBooleanField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiFixedTextHight))
        FFixedTextHight = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiTextAddSpace))
        SetTextAddSpace(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiAutosize))
        FAutoSize = aValue;
    else if (IsFieldName(aFieldName, kvLng_cZorDiNullAusblenden))
        SetNullAusblenden(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiNachkommastellenAusblenden))
        SetNachkommastellenAusblenden(aValue ? 1 : 0);
}

int TZorDIText::HasStringFieldVorgaben(const QString& aFieldName)
{
    if (FieldNameIsOneOf(aFieldName, {kvLng_cZorDiFontName, kvLng_cZorDiFontStyle,
                                      kvLng_cZorDiAlignment, kvLng_cZorDiColorname}))
        return ZorVorgabenListOnly;
    return TZorDrawItem::HasStringFieldVorgaben(aFieldName);
}

void TZorDIText::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorDrawItem::GetStringFieldVorgaben(aFieldName, aVorgaben);
    TZorContainer* lPage = ParentContainer();
    if (IsFieldName(aFieldName, kvLng_cZorDiFontName)) {
        // Font choices come from the page's AllFontsMitDok list. Without a page, the list keeps
        // what the base class put there.
        if (lPage != nullptr)
            aVorgaben.Assign(lPage->AllFontsMitDok().ToQStringList());
    } else if (IsFieldName(aFieldName, kvLng_cZorDiFontStyle)) {
        ZorAddFontStyleWords(aVorgaben);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiAlignment)) {
        ZorAddAlignmentWords(aVorgaben);
    } else if (IsFieldName(aFieldName, kvLng_cZorDiColorname)) {
        ZorAddColourNameChoices(*this, aVorgaben);
    }
}
