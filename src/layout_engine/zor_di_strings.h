#pragma once
// TZorDIStrings: a block of text lines on a page, drawn as scaled strings in
// one font, size, style, colour, alignment, letter and line spacing, stretch
// and an optional limit of characters per line. The lines are drawn as they
// are (no display pipeline). With AutoSize off the item's frame limits the
// block: lines wrap at the frame width and lines below its height stay empty.
//
// Record (own part, version 5, after the common record): version, the lines
// (list begin, one string per line, list end), angle (written 0), font name,
// style code, auto size, alignment code, colour (name resolved), line height
// in cm, spacing (v2), colour name (v3), characters per line (v4), line
// spacing (v5).

#include "base/string_list.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_scaled_text.h"

#include <memory>

class TZorDIStrings : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIStrings)

public:
    static constexpr int StringsRecordVersion = 5;

    TZorDIStrings();
    ~TZorDIStrings() override;

    // The lines as edited; every change goes to the scaled strings.
    TStringList& Lines() { return *FStrings; }
    double TextHight() const { return fScaledStrings->LineHeightCm(); }
    void SetTextHight(double aValue) { fScaledStrings->SetLineHeightCm(aValue); }
    double TextHightPT() const { return fScaledStrings->FontSize(); }
    void SetTextHightPT(double aValue) { fScaledStrings->SetFontSize(aValue); }
    double Spacing() const { return fScaledStrings->Spacing(); }
    void SetSpacing(double aValue) { fScaledStrings->SetSpacing(aValue); }
    double LineSpacing() const { return fScaledStrings->LineSpacing(); }
    void SetLineSpacing(double aValue) { fScaledStrings->SetLineSpacing(aValue); }
    double Stretch() const { return fScaledStrings->Stretch(); }
    void SetStretch(double aValue) { fScaledStrings->SetStretch(aValue); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool aValue) { FAutoSize = aValue; }
    TAlignment Alignment() const { return fScaledStrings->Alignment(); }
    void SetAlignment(TAlignment aValue) { fScaledStrings->SetAlignment(aValue); }
    int FontStyle() const { return FFontStyle; }
    void SetFontStyle(int aValue);
    virtual QString GetFontName() const { return fScaledStrings->FontName(); }
    // Sets the font only: the point size is not kept across the change.
    virtual void SetFontName(const QString& Value) { fScaledStrings->SetFontName(Value); }
    QString FontName() const { return GetFontName(); }
    QString DrawFontName() const { return GetFontErsatz(GetFontName()); }
    // The lines are always horizontal.
    int TextAngel() const { return 0; }
    void SetTextAngel(int) {}
    // The colour of the colour name through the page when a name is set (and
    // the item has a page), else the font colour. Changes nothing.
    TColor GetColor() const;
    TColor Color() const { return GetColor(); }
    void SetColor(TColor aValue) { fScaledStrings->SetFontColor(aValue); }
    const QString& Colorname() const { return FcolorName; }
    void SetColorname(const QString& aValue) { FcolorName = aValue; }
    int MaxZeichenProZeile() const { return fMaxZeichenProZeile; }
    void SetMaxZeichenProZeile(int aValue) { fMaxZeichenProZeile = aValue; }

    TZorScaledStrings& ScaledStrings() { return *fScaledStrings; }

    // The older way of drawing the item with the canvas's font (not used by
    // page painting): lines wrapped at the characters per line and at the
    // frame width, drawn one line height apart while they fit the frame.
    void DrawOld(PaintCanvas& aCanvas, const TZorPaintContext& aContext);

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
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    void RefreshWidthFromContent(PaintCanvas& aCanvas) override;
    void RefreshHeighFromContent(PaintCanvas& aCanvas) override;
    void GetStringLinesField(const QString& aFieldName, TStringList& aValue) override;
    void SetStringLinesField(const QString& aFieldName, const TStringList& aValue) override;
    void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) override;
    bool IsMultiLineTextItem() const override { return true; }

private:
    void LinesChanged();

    std::unique_ptr<TZorScaledStrings> fScaledStrings;
    std::unique_ptr<TStringList> FStrings;
    bool FAutoSize = true;
    int FFontStyle = 0;
    QString FcolorName;
    int fMaxZeichenProZeile = 0;
};
