#pragma once
// The document's named colours. A colour is stored as CMYK percentages
// only; red, green and blue are derived each time through the engine's
// conversions (CMYKToRGB, RGBToCMYK: nearest integer, halves to even).
// Colour values are Windows colour values: red in the low byte, green in
// the second, blue in the third.
//
// Colour record, after the base record: 1 (version), M, C, K, Y (that
// order), name. List record: that of TCustomVyn6DesiObjectList.

#include "document/records/desi_object.h"

#include <QString>
#include <QtGlobal>

class TStringList;

class TVyn6DesignerFarbe : public TCustomVyn6DesiObject {
    ZOR_DECLARE_CLASS(TVyn6DesignerFarbe)

public:
    static constexpr int RecordVersion = 1;

    TVyn6DesignerFarbe() = default;

    int C() const { return fC; }
    int M() const { return fM; }
    int Y() const { return fY; }
    int K() const { return fK; }
    void SetC(int aValue) { fC = aValue; }
    void SetM(int aValue) { fM = aValue; }
    void SetY(int aValue) { fY = aValue; }
    void SetK(int aValue) { fK = aValue; }

    // Derived from CMYK; setting one channel converts it with the other
    // two (as they are derived now) back to CMYK.
    int R() const;
    int G() const;
    int B() const;
    void SetR(int aValue);
    void SetG(int aValue);
    void SetB(int aValue);
    quint32 Color() const;
    void SetColor(quint32 aValue);

    const QString& Farbname() const { return FFarbname; }
    // A colour that had a name tells every draw item of the document to
    // replace the old name by the new one; then the name is stored.
    void SetFarbname(const QString& aValue);

    // "R:r G:g B:b   C:c M:m Y:y K:k".
    QString FarbWerteString() const;
    // The value equals Color, or its CMYK conversion equals C, M, Y, K.
    bool IsThisColor(quint32 aColor) const;

    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;

private:
    void SetRGB(int aR, int aG, int aB);

    int fM = 0;
    int fC = 0;
    int fK = 0;
    int fY = 0;
    QString FFarbname;
};

class TVyn6DesignerFarbenliste : public TCustomVyn6DesiObjectList {
    ZOR_DECLARE_CLASS(TVyn6DesignerFarbenliste)

public:
    static constexpr quint32 White = 16777215;
    static constexpr quint32 Black = 0;

    const TZorClass& ItemClass() const override { return TVyn6DesignerFarbe::StaticClass(); }

    // Nil outside the list.
    TVyn6DesignerFarbe* FarbeFromIndex(int aIndex) const;
    // White outside the list; setting outside the list is ignored.
    quint32 getColor(int aIndex) const;
    void SetColor(int aIndex, quint32 aValue);
    // Empty outside the list; setting outside the list is ignored.
    QString GetFarbname(int aIndex) const;
    void SetFarbname(int aIndex, const QString& aValue);
    // The name of the first colour of that value; empty when none.
    QString FarbnameFromColor(quint32 aColor) const;
    // The first index whose colour equals the value taken to CMYK and back;
    // -1 when none.
    int IndexFromColor(quint32 aColor) const;
    // Case-insensitive, first match; -1 when none.
    int IndexFromFarbname(const QString& aFarbname) const;
    // Black for a name not in the list.
    quint32 ColorFromFarbname(const QString& aFarbname) const;
    int IndexFromObject(const TVyn6DesignerFarbe* aFarbe) const { return IndexOfObject(aFarbe); }
    // Appends a white colour of that name.
    TVyn6DesignerFarbe* FarbeEinfuegen(const QString& aFarbname);
    // Appends a copy of name, M, C, K and Y.
    TVyn6DesignerFarbe* FarbeEinfuegen(const TVyn6DesignerFarbe& aFarbe);
    // A new colour of that value named by its FarbWerteString; nil for a
    // value already in the list, and with aExceptBlackWhite for black and
    // white.
    TVyn6DesignerFarbe* AddNewColor(quint32 aColor, bool aExceptBlackWhite);
    void DeleteByObject(const TVyn6DesignerFarbe* aFarbe) { DeleteItem(aFarbe); }
    // Appends every name in list order.
    void AlleFarbnamenToStrings(TStringList& aStrings) const;
};
