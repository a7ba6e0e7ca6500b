#pragma once
// Power-range bars: up to five sph ranges of a lens drawn on a dioptre axis,
// the part below zero in the minus colours and the part above zero in the
// plus colours; ranges beyond the axis are clipped and the item is then
// framed in red. Horizontal bars have the minimum on the left, vertical bars
// the maximum at the top.
//
// TZorDIVYNRangeBarCustom holds and draws the ranges (never stored by
// itself); TZorDIVYNRangeBar takes them from a fixed lens and diameter;
// TZorDIVYNSeitenVariableRangeBar from a lens of the page variables, with
// the page's range limits as its axis.
//
// An axis whose end does not lie above its start has no dioptre scale: the
// bar then draws nothing and CmProDpt / CmProDptToDraw answer 0.

#include "document/pages/desi_container.h"
#include "document/records/page_variable_kinds.h"
#include "layout_engine/zor_draw_item.h"

#include <array>

class TVyn6DesignerBaseObject;

enum TVYNRangeBarOrientation { rboHorizontal, rboVertical };

class TZorDIVYNRangeBarCustom : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIVYNRangeBarCustom)

public:
    TZorDIVYNRangeBarCustom();

    TColor BorderColorMinus() const { return FBorderColorMinus; }
    void SetBorderColorMinus(TColor aValue) { FBorderColorMinus = aValue; }
    TColor ColorMinus() const { return FcolorMinus; }
    void SetColorMinus(TColor aValue) { FcolorMinus = aValue; }
    TColor BorderColorPlus() const { return FBorderColorPlus; }
    void SetBorderColorPlus(TColor aValue) { FBorderColorPlus = aValue; }
    TColor ColorPlus() const { return FcolorPlus; }
    void SetColorPlus(TColor aValue) { FcolorPlus = aValue; }
    double BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(double aValue) { FBorderWidth = aValue; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double aValue) { FMinValue = aValue; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double aValue) { FMaxValue = aValue; }
    double MinValueTmp() const { return FMinValueTmp; }
    void SetMinValueTmp(double aValue) { FMinValueTmp = aValue; }
    double MaxValueTmp() const { return FMaxValueTmp; }
    void SetMaxValueTmp(double aValue) { FMaxValueTmp = aValue; }
    double CmProDpt() const;
    void SetCmProDpt(double aValue);
    TVYNRangeBarOrientation Orientation() const { return FOrientation; }
    // A new value first swaps the item's width and height.
    void SetOrientation(TVYNRangeBarOrientation aValue);

    double GetSphVon(int aIndex) const;
    double GetSphBis(int aIndex) const;
    void SetSphVon(int aIndex, double aValue);
    void SetSphBis(int aIndex, double aValue);
    double MinValueToDraw() const;
    double MaxValueToDraw() const;
    double CmProDptToDraw() const;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    double GetFloatField(const QString& aFieldName) override;
    void SetFloatField(const QString& aFieldName, double aValue) override;
    TColor GetColorField(const QString& aFieldName) override;
    void SetColorField(const QString& aFieldName, TColor aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    void ChangeColorName(const QString&, const QString&) override {}

protected:
    double Length() const;
    void ClearRanges();

private:
    TColor FcolorPlus = 0x800000;
    double FMinValue = -10.0;
    TColor FBorderColorMinus = 0x008000;
    TColor FcolorMinus = 0x008000;
    TColor FBorderColorPlus = 0x800000;
    double FMaxValue = 10.0;
    TVYNRangeBarOrientation FOrientation = rboHorizontal;
    double FBorderWidth = 0;
    std::array<double, 5> FSphBis{5.0, 0, 0, 0, 0};
    std::array<double, 5> FSphVon{-5.0, 0, 0, 0, 0};
    double FMaxValueTmp = 0;
    double FMinValueTmp = 0;
};

class TZorDIVYNRangeBar : public TZorDIVYNRangeBarCustom, public VynDocumentItem {
    ZOR_DECLARE_CLASS(TZorDIVYNRangeBar)

public:
    TZorDIVYNRangeBar();

    TVyn6DesignerBaseObject* Vyn6DesignerBaseObject() const { return fVyn6DesignerBaseObject; }
    void SetVyn6DesignerBaseObject(TVyn6DesignerBaseObject* aValue) { fVyn6DesignerBaseObject = aValue; }
    const QString& Glascode() const { return FGlascode; }
    void SetGlascode(const QString& aValue) { FGlascode = aValue; }
    const QString& DMSlash() const { return FDMSlash; }
    void SetDMSlash(const QString& aValue) { FDMSlash = aValue; }

    // The ranges of the lens's power ranges of the diameter.
    void UpdateData();
    void VynAktualisieren(const VynRefresh& aRefresh) override;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;

private:
    QString FDMSlash;
    QString FGlascode;
    TVyn6DesignerBaseObject* fVyn6DesignerBaseObject = nullptr;
};

class TZorDIVYNSeitenVariableRangeBar : public TZorDIVYNRangeBarCustom, public PageVariableItem {
    ZOR_DECLARE_CLASS(TZorDIVYNSeitenVariableRangeBar)

public:
    TZorDIVYNSeitenVariableRangeBar();

    TZorVYNSeitenvariableAnzeigetyp AnzeigeTyp() const { return FAnzeigetyp; }
    void SetAnzeigeTyp(TZorVYNSeitenvariableAnzeigetyp aValue) { FAnzeigetyp = aValue; }
    TZorVYNSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return FAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TZorVYNSeitenvariableAnzeigetypZusatz aValue) { FAnzeigetypZusatz = aValue; }

    void UpdateData(TVyn6DesignerSeitenVariablenObject& aVariablen);
    void SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject& aVariablen) override
    {
        UpdateData(aVariablen);
    }

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;

private:
    TZorVYNSeitenvariableAnzeigetyp FAnzeigetyp = ZorVYNSVATGlas1;
    TZorVYNSeitenvariableAnzeigetypZusatz FAnzeigetypZusatz = ZorVYNSVATZGlasWirkungSphVonBis1;
};
