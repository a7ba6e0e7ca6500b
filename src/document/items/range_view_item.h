#pragma once
// TZorDIVYNRangeView: a delivery-range chart: a grid of equal cells in one
// colour with a border colour, whose top and bottom edges can be cut
// diagonally. It takes no data from the data model; the designer sets its
// grid, and the item always takes the size of its grid when painted.

#include "layout_engine/zor_draw_item.h"

class TZorDIVYNRangeView : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIVYNRangeView)

public:
    static constexpr int RangeViewRecordVersion = 2;

    TZorDIVYNRangeView();

    // Resolved from the colour name through the page when a name is set
    // (the field then takes that value).
    TColor BorderColor();
    void SetBorderColor(TColor aValue) { FBorderColor = aValue; }
    TColor Color();
    void SetColor(TColor aValue) { Fcolor = aValue; }
    const QString& BorderColorName() const { return fBorderColorName; }
    void SetBorderColorName(const QString& aValue) { fBorderColorName = aValue; }
    const QString& Colorname() const { return Fcolorname; }
    void SetColorname(const QString& aValue) { Fcolorname = aValue; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double aValue) { FBorderWidth = aValue; }
    double ItemHeight() const { return FItemHeight; }
    void SetItemHeight(double aValue) { FItemHeight = aValue; }
    double ItemWidth() const { return FItemWidth; }
    void SetItemWidth(double aValue) { FItemWidth = aValue; }
    int ItemCountHor() const { return FItemCountHor; }
    void SetItemCountHor(int aValue) { FItemCountHor = aValue; }
    int ItemCountVer() const { return FItemCountVer; }
    void SetItemCountVer(int aValue) { FItemCountVer = aValue; }
    int SlopeTop() const { return fSlopeTop; }
    void SetSlopeTop(int aValue) { fSlopeTop = aValue; }
    int SlopeBottom() const { return fSlopeBottom; }
    void SetSlopeBottom(int aValue) { fSlopeBottom = aValue; }

    // Whether the cell of column a and row r (both 1-based, row 1 at the
    // top) is drawn.
    bool CellDrawn(int a, int r) const;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
    int GetIntegerField(const QString& aFieldName) override;
    void SetIntegerField(const QString& aFieldName, int aValue) override;
    TColor GetColorField(const QString& aFieldName) override;
    void SetColorField(const QString& aFieldName, TColor aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) override;

    // "ansteigend" -1, "kein" 0, "abfallend" 1.
    static QString SlopeText(int aSlope);
    static bool SlopeFromText(const QString& aText, int& aSlope);

private:
    TColor FBorderColor = 0xFFFFFF;
    double FBorderWidth = 0.005;
    TColor Fcolor = 0x008000;
    double FItemHeight = 0.2;
    double FItemWidth = 0.2;
    int FItemCountHor = 9;
    int FItemCountVer = 20;
    int fSlopeTop = 1;
    int fSlopeBottom = 1;
    QString fBorderColorName;
    QString Fcolorname;
};
