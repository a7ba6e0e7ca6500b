/*
 * Implements the document's named colours, stored as CMYK percentages only, and the list that
 * holds them. Each read of R, G, B or Color converts the four stored percentages to RGB, and each
 * write of RGB converts back to CMYK, so a value set and then read can come back different.
 * Renaming a colour that already had a name first passes the rename to the objects of the page
 * lists. The list looks colours up by index, value or name, takes the first match, and answers
 * white, black, empty or -1 when nothing matches.
 */
#include "document/records/colours.h"

#include "base/colors.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "document/records/document_context.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ZOR_IMPLEMENT_CLASS(TVyn6DesignerFarbe, TCustomVyn6DesiObject)
ZOR_IMPLEMENT_CLASS(TVyn6DesignerFarbenliste, TCustomVyn6DesiObjectList)

namespace {

// A stored percentage outside 0..100 (only a damaged record has one) is
// taken at the nearest end, so the conversion stays within its integers.
int Percent(int aValue)
{
    return std::clamp(aValue, 0, 100);
}

struct Rgb {
    int R = 0;
    int G = 0;
    int B = 0;
};

Rgb RgbOf(int aC, int aM, int aY, int aK)
{
    Rgb lRgb;
    // Each percentage is clamped before conversion, so a stored C of 130 converts as 100 while the
    // field itself keeps 130.
    CMYKToRGB(Percent(aC), Percent(aM), Percent(aY), Percent(aK), lRgb.R, lRgb.G, lRgb.B);
    return lRgb;
}

// The colour value taken to CMYK and back.
quint32 ThroughCmyk(quint32 aColor)
{
    int c = 0, m = 0, y = 0, k = 0;
    // The result is exactly what Color reports after SetColor with the same value, because both
    // clamp and convert the same way. This lets IndexFromColor find a colour that AddNewColor made
    // from that value.
    RGBToCMYK(GetRed(aColor), GetGreen(aColor), GetBlue(aColor), c, m, y, k);
    const Rgb lRgb = RgbOf(c, m, y, k);
    return PackRGB(lRgb.R, lRgb.G, lRgb.B);
}

} // namespace

// --- TVyn6DesignerFarbe -----------------------------------------------------

int TVyn6DesignerFarbe::R() const
{
    return RgbOf(fC, fM, fY, fK).R;
}

int TVyn6DesignerFarbe::G() const
{
    return RgbOf(fC, fM, fY, fK).G;
}

int TVyn6DesignerFarbe::B() const
{
    return RgbOf(fC, fM, fY, fK).B;
}

void TVyn6DesignerFarbe::SetRGB(int aR, int aG, int aB)
{
    // Each channel is clamped to 0..255, so SetR(300) stores the same as SetR(255). All four
    // percentages are overwritten.
    RGBToCMYK(std::clamp(aR, 0, 255), std::clamp(aG, 0, 255), std::clamp(aB, 0, 255), fC, fM, fY, fK);
}

void TVyn6DesignerFarbe::SetR(int aValue)
{
    // G and B are the values derived now, so the whole colour is converted to CMYK again and not
    // just one channel.
    SetRGB(aValue, G(), B());
}

void TVyn6DesignerFarbe::SetG(int aValue)
{
    SetRGB(R(), aValue, B());
}

void TVyn6DesignerFarbe::SetB(int aValue)
{
    SetRGB(R(), G(), aValue);
}

quint32 TVyn6DesignerFarbe::Color() const
{
    const Rgb lRgb = RgbOf(fC, fM, fY, fK);
    return PackRGB(lRgb.R, lRgb.G, lRgb.B);
}

void TVyn6DesignerFarbe::SetColor(quint32 aValue)
{
    SetRGB(GetRed(aValue), GetGreen(aValue), GetBlue(aValue));
}

void TVyn6DesignerFarbe::SetFarbname(const QString& aValue)
{
    // The rename only spreads when the colour already had a name and has a document.
    // FarbeEinfuegen names its new colour before AddItem gives it a root, so that first naming
    // only stores the name.
    if (!FFarbname.isEmpty() && FRootObject != nullptr) {
        for (TZorContainerList* lList : FRootObject->AllPageLists()) {
            if (lList == nullptr)
                continue;
            // FFarbname still holds the old name here, which is why it is replaced only after the
            // loop.
            for (int i = 0; i < lList->Count(); ++i)
                lList->ContObjectByIndex(i)->ChangeColorName(FFarbname, aValue);
        }
    }
    FFarbname = aValue;
}

QString TVyn6DesignerFarbe::FarbWerteString() const
{
    const Rgb lRgb = RgbOf(fC, fM, fY, fK);
    return u"R:"_s + QString::number(lRgb.R) + u" G:"_s + QString::number(lRgb.G) + u" B:"_s
        + QString::number(lRgb.B) + u"   C:"_s + QString::number(fC) + u" M:"_s
        + QString::number(fM) + u" Y:"_s + QString::number(fY) + u" K:"_s + QString::number(fK);
}

bool TVyn6DesignerFarbe::IsThisColor(quint32 aColor) const
{
    // This also matches when the RGB differs from Color but converts to the same four percentages.
    if ((aColor & 0xFFFFFFu) == Color())
        return true;
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(GetRed(aColor), GetGreen(aColor), GetBlue(aColor), c, m, y, k);
    return c == fC && m == fM && y == fY && k == fK;
}

void TVyn6DesignerFarbe::ReadData(TZorReader& aReader)
{
    TCustomVyn6DesiObject::ReadData(aReader);
    // The version is not checked. Every version is read as M, C, K, Y, name, the same order
    // WriteData writes.
    aReader.ReadInteger(); // version of the colour record
    fM = aReader.ReadInteger();
    fC = aReader.ReadInteger();
    fK = aReader.ReadInteger();
    fY = aReader.ReadInteger();
    FFarbname = aReader.ReadString();
}

void TVyn6DesignerFarbe::WriteData(TZorWriter& aWriter)
{
    TCustomVyn6DesiObject::WriteData(aWriter);
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteInteger(fM);
    aWriter.WriteInteger(fC);
    aWriter.WriteInteger(fK);
    aWriter.WriteInteger(fY);
    aWriter.WriteString(FFarbname);
}

// --- TVyn6DesignerFarbenliste -----------------------------------------------

TVyn6DesignerFarbe* TVyn6DesignerFarbenliste::FarbeFromIndex(int aIndex) const
{
    return static_cast<TVyn6DesignerFarbe*>(ObjectByIndex(aIndex));
}

quint32 TVyn6DesignerFarbenliste::getColor(int aIndex) const
{
    const TVyn6DesignerFarbe* lFarbe = FarbeFromIndex(aIndex);
    return lFarbe != nullptr ? lFarbe->Color() : White;
}

void TVyn6DesignerFarbenliste::SetColor(int aIndex, quint32 aValue)
{
    if (TVyn6DesignerFarbe* lFarbe = FarbeFromIndex(aIndex))
        lFarbe->SetColor(aValue);
}

QString TVyn6DesignerFarbenliste::GetFarbname(int aIndex) const
{
    const TVyn6DesignerFarbe* lFarbe = FarbeFromIndex(aIndex);
    return lFarbe != nullptr ? lFarbe->Farbname() : QString();
}

void TVyn6DesignerFarbenliste::SetFarbname(int aIndex, const QString& aValue)
{
    if (TVyn6DesignerFarbe* lFarbe = FarbeFromIndex(aIndex))
        lFarbe->SetFarbname(aValue);
}

QString TVyn6DesignerFarbenliste::FarbnameFromColor(quint32 aColor) const
{
    // The value is compared as given, without the CMYK round trip IndexFromColor uses.
    for (int i = 0; i < Count(); ++i)
        if (FarbeFromIndex(i)->Color() == aColor)
            return FarbeFromIndex(i)->Farbname();
    return QString();
}

int TVyn6DesignerFarbenliste::IndexFromColor(quint32 aColor) const
{
    const quint32 lColor = ThroughCmyk(aColor);
    for (int i = 0; i < Count(); ++i)
        if (FarbeFromIndex(i)->Color() == lColor)
            return i;
    return -1;
}

int TVyn6DesignerFarbenliste::IndexFromFarbname(const QString& aFarbname) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(FarbeFromIndex(i)->Farbname(), aFarbname))
            return i;
    return -1;
}

quint32 TVyn6DesignerFarbenliste::ColorFromFarbname(const QString& aFarbname) const
{
    const int lIndex = IndexFromFarbname(aFarbname);
    return lIndex >= 0 ? FarbeFromIndex(lIndex)->Color() : Black;
}

TVyn6DesignerFarbe* TVyn6DesignerFarbenliste::FarbeEinfuegen(const QString& aFarbname)
{
    // A new colour has all percentages at 0, which is why FarbeEinfuegen by name gives white.
    auto lFarbe = std::make_unique<TVyn6DesignerFarbe>();
    lFarbe->SetFarbname(aFarbname);
    return static_cast<TVyn6DesignerFarbe*>(AddItem(std::move(lFarbe)));
}

TVyn6DesignerFarbe* TVyn6DesignerFarbenliste::FarbeEinfuegen(const TVyn6DesignerFarbe& aFarbe)
{
    auto lFarbe = std::make_unique<TVyn6DesignerFarbe>();
    lFarbe->SetFarbname(aFarbe.Farbname());
    // The percentages are copied directly and not through RGB, so the copy keeps C, M, Y and K
    // exactly.
    lFarbe->SetM(aFarbe.M());
    lFarbe->SetC(aFarbe.C());
    lFarbe->SetK(aFarbe.K());
    lFarbe->SetY(aFarbe.Y());
    return static_cast<TVyn6DesignerFarbe*>(AddItem(std::move(lFarbe)));
}

TVyn6DesignerFarbe* TVyn6DesignerFarbenliste::AddNewColor(quint32 aColor, bool aExceptBlackWhite)
{
    // Only exact black 0 and white 16777215 are refused here.
    if (aExceptBlackWhite && (aColor == Black || aColor == White))
        return nullptr;
    // A value that converts to the same RGB as an existing colour counts as already present.
    if (IndexFromColor(aColor) >= 0)
        return nullptr;
    auto lFarbe = std::make_unique<TVyn6DesignerFarbe>();
    lFarbe->SetColor(aColor);
    lFarbe->SetFarbname(lFarbe->FarbWerteString());
    return static_cast<TVyn6DesignerFarbe*>(AddItem(std::move(lFarbe)));
}

void TVyn6DesignerFarbenliste::AlleFarbnamenToStrings(TStringList& aStrings) const
{
    // aStrings is not cleared, so the names are added after whatever it already holds.
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(FarbeFromIndex(i)->Farbname());
}
