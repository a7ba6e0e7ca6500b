#pragma once
// TZorDIText: the single-line text of a page. A raw text is turned into the
// shown text by the display pipeline - a formula applied to a number, an
// amount added to a number or a date, zero decimals and zero values hidden,
// hiding by a reference element, prefix and suffix, a blank on the outer side
// - and drawn as scaled text (it keeps its size and width on every device).
// It is the base of the price-list document's items that show names, codes
// and prices: they set the raw text (or override GetText/SetText) and the
// pipeline still applies; GetDrawText is virtual so that they can extend it.
//
// A raw text the pipeline cannot turn into a value (a formula with an
// unknown operator, a division by zero, a date that does not read) shows
// nothing, and the item is marked on its page like a broken reference (an
// entry of the page's DrawItemUidError with InvalidValue set), so that a
// wrong price is never printed.
//
// Record (own part, version 13, after the common record): version, raw text,
// angle (v2), font name, style code, auto size, fixed text height (v3),
// alignment code, colour (name resolved), text height in cm, spacing (v4),
// add blank (v5), hide zero (v6), reference element (v7), prefix and suffix
// (v8), formula (v9), colour name (v10), hide zero decimals (v11), amount
// (v12), stretch (v13).

#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_scaled_text.h"

#include <memory>

class TZorDIText : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIText)

public:
    static constexpr int TextRecordVersion = 13;

    TZorDIText();
    ~TZorDIText() override;

    // --- raw text and shown text ----------------------------------------
    virtual QString GetText() const { return FText; }
    // Nothing when the value equals the raw text (exactly); otherwise stores
    // it and the shown text becomes the caption.
    virtual void SetText(const QString& Value);
    QString text() const { return GetText(); }
    // The shown text (see the file comment). Marks or unmarks the item on
    // its page when the value cannot be shown.
    virtual QString GetDrawText();
    // The last shown text could not be computed from the raw text.
    bool ShowsInvalidValue() const { return fInvalidValue; }
    // When the raw text is empty, or zeros are hidden and it is a zero text,
    // the raw text becomes aString.
    void FillEmptyString(const QString& aString);

    // --- display settings (each setter recomputes the shown text) -------
    const QString& Formel() const { return fAffixes.Get(&TAffixes::Formel); }
    void SetFormel(const QString& aValue);
    const QString& Praefix() const { return fAffixes.Get(&TAffixes::Praefix); }
    void SetPraefix(const QString& aValue);
    const QString& Suffix() const { return fAffixes.Get(&TAffixes::Suffix); }
    void SetSuffix(const QString& aValue);
    bool NullAusblenden() const { return fNullAusblenden; }
    void SetNullAusblenden(bool aValue);
    int NachkommastellenAusblenden() const { return fNachkommastellenAusblenden; }
    void SetNachkommastellenAusblenden(int aValue);
    bool TextAddSpace() const { return FTextAddSpace; }
    void SetTextAddSpace(bool aValue);
    double ZahlAufschlag() const { return fZahlAufschlag; }
    void SetZahlAufschlag(double aValue);

    // --- font and layout ------------------------------------------------
    virtual QString GetFontName() const;
    // Nothing when the name equals the current one (case ignored); the
    // point size stays.
    virtual void SetFontName(const QString& Value);
    QString FontName() const { return GetFontName(); }
    // The font the page puts in place of the item's font.
    QString DrawFontName() const { return GetFontErsatz(GetFontName()); }
    double TextHight() const;
    void SetTextHight(double aValue);
    double TextHightPT() const;
    void SetTextHightPT(double aValue);
    double Spacing() const;
    void SetSpacing(double aValue);
    double Stretch() const;
    void SetStretch(double aValue);
    int TextAngel() const;
    void SetTextAngel(int aValue);
    int FontStyle() const { return FFontStyle; }
    void SetFontStyle(int aValue);
    bool FixedTextHight() const { return FFixedTextHight; }
    void SetFixedTextHight(bool aValue) { FFixedTextHight = aValue; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool aValue) { FAutoSize = aValue; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment aValue) { FAlignment = aValue; }
    // When aMaxAbweichung >= 0 and the point size lies closer than that to
    // its nearest whole number, it becomes that number.
    void TextHightPTRoundToNearest(double aMaxAbweichung);

    // --- colour ---------------------------------------------------------
    // The colour of the colour name through the page when a name is set (and
    // the item has a page), else the font colour. Changes nothing.
    TColor GetColor() const;
    TColor Color() const { return GetColor(); }
    void SetColor(TColor aValue);
    const QString& Colorname() const { return fAffixes.Get(&TAffixes::Colorname); }
    void SetColorname(const QString& aValue) { fAffixes.Set(&TAffixes::Colorname, aValue); }

    TZorScaledText& ScaledText() { return *fScaledText; }
    // Width in cm of the shown text: 0 when it is empty.
    double ShownTextWidthCm();

    // --- text rules of the pipeline -------------------------------------
    // After removing "%", "-", "+" and blanks at both ends (in that order),
    // not empty and only "0", "," and ".".
    static bool ZorIsNullText(const QString& aText);
    // Cuts a decimal part of zeros only (12,00 gives 12; 7. gives 7).
    static QString RemoveZeroDecimals(const QString& aText);
    // Adds an amount to a number text or days to a date text (dd.mm.yyyy);
    // other texts stay. aInvalid is set when a date text does not read.
    static QString ApplyZahlAufschlag(const QString& aText, double aAmount, bool& aInvalid);

    // --- draw item operations -------------------------------------------
    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
    int GetIntegerField(const QString& aFieldName) override;
    void SetIntegerField(const QString& aFieldName, int aValue) override;
    TColor GetColorField(const QString& aFieldName) override;
    void SetColorField(const QString& aFieldName, TColor aValue) override;
    bool GetBooleanField(const QString& aFieldName) override;
    void SetBooleanField(const QString& aFieldName, bool aValue) override;
    void ClearContent() override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    // A text item does not disappear through its reference element; it
    // empties its shown text instead.
    bool AusgeblendetwegenBezugsElement() override { return false; }
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    void RefreshWidthFromContent(PaintCanvas& aCanvas) override;
    void RefreshHeighFromContent(PaintCanvas& aCanvas) override;
    QString GetStandardFieldName() override;
    void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) override;
    bool IsSingleLineTextItem() const override { return true; }
    bool ReferenceElementShowsNothing() override;

protected:
    // The shown text of a raw text (the pipeline); sets fInvalidValue.
    virtual QString DisplayText(const QString& aRawText);
    // Makes the shown text the caption.
    void RefreshCaption();

private:
    void SyncInvalidValueMark();

    std::unique_ptr<TZorScaledText> fScaledText;
    QString FText;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FFixedTextHight = false;
    int FFontStyle = 0;
    bool FTextAddSpace = false;
    bool fNullAusblenden = false;
    // Texts most text items leave empty.
    struct TAffixes {
        QString Praefix;
        QString Suffix;
        QString Formel;
        QString Colorname;
    };
    TZorRareTexts<TAffixes> fAffixes;
    int fNachkommastellenAusblenden = 0;
    double fZahlAufschlag = 0;
    bool fInvalidValue = false;
};
