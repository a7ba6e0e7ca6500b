#pragma once
// TZorDILine: a rule along one side of its frame (top, bottom, left or
// right), the four sides of the frame, or one of its diagonals, in one colour
// and one width in cm. Horizontal and vertical rules are drawn as filled bars
// so that they reach into the bleed at the page edge. A top or left line is
// drawn along the longer side of its frame (a top line in a tall, narrow
// frame is drawn as a left line); the stored type stays as it is.
//
// Record (own part, version 2): version, line width in cm, colour (name
// resolved), line type code (0 top, 1 left, 2 bottom, 3 right, 4 frame,
// 5 rising diagonal, 6 falling diagonal; other codes read as top), colour
// name (v2).

#include "layout_engine/zor_draw_item.h"

class TZorDILine : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDILine)

public:
    static constexpr int LineRecordVersion = 2;

    TZorDILine();

    double LineWidth() const { return FLineWidth; }
    void SetLineWidth(double aValue) { FLineWidth = aValue; }
    // The colour of the colour name through the page when a name is set (and
    // the item has a page), else the colour field. Changes nothing.
    TColor GetColor() const;
    TColor Color() const { return GetColor(); }
    void SetColor(TColor aValue) { Fcolor = aValue; }
    const QString& Colorname() const { return FcolorName; }
    void SetColorname(const QString& aValue) { FcolorName = aValue; }
    TZorLineType LineType() const { return FLineType; }
    void SetLineType(TZorLineType aValue) { FLineType = aValue; }
    // The type the line is drawn as: a top or left line follows the longer
    // side of its frame.
    TZorLineType DrawnLineType();

    // The thinnest line that is drawn (0.001 cm from start-up).
    static double GetMinLineWidth();
    static void SetMinLineWidth(double aValue);
    double MinLineWidthToDraw() const;
    // A top or bottom line gets the line width as height, a left or right
    // line as width; other types stay.
    void AjustSizeToLineWidth();

    // Stream codes: left and bottom are swapped against the type order.
    static int LineTypeToCode(TZorLineType aType);
    static TZorLineType LineTypeFromCode(int aCode);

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
    double FLineWidth = 0.1;
    TColor Fcolor = clZorBlack;
    TZorLineType FLineType = LtTopLine;
    QString FcolorName;
};
