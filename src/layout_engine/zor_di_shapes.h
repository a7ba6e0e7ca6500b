#pragma once
// Filled vector shapes of a page: TZorDIRectangle (a box with a border of a
// given width inside, outside or centred on the frame, optionally rounded
// corners and hidden sides), TZorDICircle (an ellipse in the frame; it keeps
// and stores every rectangle field but draws only fill, border colour and
// border width) and TZorDIVYNTriangle (a right-angled triangle filling half
// of the frame, the right angle in one of its corners). Colours are RGB
// values or names of document colours resolved through the page when drawn.
//
// Rectangle and circle record (own part, version 5): version, border colour,
// border width in cm, fill colour, the radii left-top, right-top,
// left-bottom, right-bottom (v2), colour name and border colour name (v3),
// border position code (v4), sides visible left, top, right, bottom (v5). A
// record of version 3 or older with a border below 0.001 cm reads as 0.001.
// Triangle record (own part, version 2): version, border colour, border
// width, fill colour, corner code, colour name (v2).

#include "layout_engine/zor_draw_item.h"

class TZorDIRectangle : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIRectangle)

public:
    static constexpr int RectangleRecordVersion = 5;

    TZorDIRectangle();

    // The colour of the colour name through the page when a name is set (and
    // the item has a page), else the colour field. Changes nothing.
    TColor GetColor() const;
    TColor Color() const { return GetColor(); }
    void SetColor(TColor aValue) { Fcolor = aValue; }
    const QString& Colorname() const { return FcolorName; }
    void SetColorname(const QString& aValue) { FcolorName = aValue; }
    TColor GetBorderColor() const;
    TColor BorderColor() const { return GetBorderColor(); }
    void SetBorderColor(TColor aValue) { FBorderColor = aValue; }
    const QString& BorderColorName() const { return FBorderColorName; }
    void SetBorderColorName(const QString& aValue) { FBorderColorName = aValue; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double aValue) { FBorderWidth = aValue; }
    TZorBorderPosition BorderPosition() const { return FBorderPosition; }
    void SetBorderPosition(TZorBorderPosition aValue) { FBorderPosition = aValue; }
    double RoundRecLT() const { return fRoundRecLT; }
    void SetRoundRecLT(double aValue) { fRoundRecLT = aValue; }
    double RoundRecRT() const { return fRoundRecRT; }
    void SetRoundRecRT(double aValue) { fRoundRecRT = aValue; }
    double RoundRecLB() const { return fRoundRecLB; }
    void SetRoundRecLB(double aValue) { fRoundRecLB = aValue; }
    double RoundRecRB() const { return fRoundRecRB; }
    void SetRoundRecRB(double aValue) { fRoundRecRB = aValue; }
    bool RandSichtbarLinks() const { return fRandSichtbarLinks; }
    void SetRandSichtbarLinks(bool aValue) { fRandSichtbarLinks = aValue; }
    bool RandSichtbarRechts() const { return fRandSichtbarRechts; }
    void SetRandSichtbarRechts(bool aValue) { fRandSichtbarRechts = aValue; }
    bool RandSichtbarOben() const { return fRandSichtbarOben; }
    void SetRandSichtbarOben(bool aValue) { fRandSichtbarOben = aValue; }
    bool RandSichtbarUnten() const { return fRandSichtbarUnten; }
    void SetRandSichtbarUnten(bool aValue) { fRandSichtbarUnten = aValue; }

    // The thinnest border that is drawn (0.001 cm from start-up).
    static double GetMinBorderWidth();
    static void SetMinBorderWidth(double aValue);
    // 0 for a border width of zero, else at least the minimum border width.
    double MinBorderWidthToDraw() const;
    // Any of the four radii is not zero.
    bool HasRoundRect() const;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
    TColor GetColorField(const QString& aFieldName) override;
    void SetColorField(const QString& aFieldName, TColor aValue) override;
    bool GetBooleanField(const QString& aFieldName) override;
    void SetBooleanField(const QString& aFieldName, bool aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void DoScaleBy(double relPointX, double RelPointy, double Value) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) override;

protected:
    // Fill and border as drawn in a paint mode; false when nothing is drawn.
    bool DrawColors(TZorDrawType aDrawType, TColor& aFill, TColor& aBorder) const;

private:
    TColor FBorderColor = clZorBlack;
    double FBorderWidth = 0.01;
    TColor Fcolor = clZorBlack;
    double fRoundRecLT = 0;
    double fRoundRecRT = 0;
    double fRoundRecLB = 0;
    double fRoundRecRB = 0;
    QString FBorderColorName;
    QString FcolorName;
    TZorBorderPosition FBorderPosition = bpcenter;
    bool fRandSichtbarUnten = true;
    bool fRandSichtbarOben = true;
    bool fRandSichtbarLinks = true;
    bool fRandSichtbarRechts = true;
};

class TZorDICircle : public TZorDIRectangle {
    ZOR_DECLARE_CLASS(TZorDICircle)

public:
    TZorDICircle();
    // No highlight background; fill and border only.
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
};

class TZorDIVYNTriangle : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIVYNTriangle)

public:
    static constexpr int TriangleRecordVersion = 2;

    TZorDIVYNTriangle();

    TColor GetColor() const;
    TColor Color() const { return GetColor(); }
    void SetColor(TColor aValue) { Fcolor = aValue; }
    const QString& Colorname() const { return FcolorName; }
    void SetColorname(const QString& aValue) { FcolorName = aValue; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor aValue) { FBorderColor = aValue; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double aValue) { FBorderWidth = aValue; }
    TZorDiVYNDTrianglePos ZorDiVYNDTrianglePos() const { return FZorDiVYNDTrianglePos; }
    void SetZorDiVYNDTrianglePos(TZorDiVYNDTrianglePos aValue) { FZorDiVYNDTrianglePos = aValue; }

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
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

private:
    TColor FBorderColor = clZorBlack;
    double FBorderWidth = 0.02;
    TColor Fcolor = clZorWhite;
    TZorDiVYNDTrianglePos FZorDiVYNDTrianglePos = ZorDiVYNDTrianglePosTopLeft;
    QString FcolorName;
};
