/*
 * Builds, compares and converts the three-part address key. Each getter and setter runs
 * CheckDataLength, so a field over 3 characters raises on the next access to any field, not just
 * its own. AsFixedString and SetAsFixedString convert between the fields and the 8-character form
 * used as a key elsewhere.
 */
#include "catalogue_types/address_code.h"
#include "base/text_compare.h"

#include "base/conversions.h"
#include "base/exceptions.h"

TvynxAdressCodeRec TvynxAdressCodeRec::create(const QString& aAdressCode,
                                              const QString& aAdressSubCode, const QString& aLand)
{
    // Each setter checks the lengths, so an over-long argument raises here, after the earlier
    // fields are stored.
    TvynxAdressCodeRec r;
    r.SetAdressCode(aAdressCode);
    r.SetAdressSubCode(aAdressSubCode);
    r.SetLand(aLand);
    return r;
}

TvynxAdressCodeRec TvynxAdressCodeRec::createFromFixedString(const QString& aValue)
{
    TvynxAdressCodeRec r;
    r.SetAsFixedString(aValue);
    return r;
}

void TvynxAdressCodeRec::Clear()
{
    fAdressCode.clear();
    fAdressSubCode.clear();
    fLand.clear();
}

bool TvynxAdressCodeRec::IsEmpty() const
{
    return fAdressCode.isEmpty() && fAdressSubCode.isEmpty() && fLand.isEmpty();
}

bool TvynxAdressCodeRec::IsSame(const TvynxAdressCodeRec& aValue) const
{
    // Goes through the getters, so a record holding an over-long field raises instead of
    // comparing.
    return SameTextAscii(AdressCode(), aValue.AdressCode())
           && SameTextAscii(AdressSubCode(), aValue.AdressSubCode())
           && SameTextAscii(Land(), aValue.Land());
}

QString TvynxAdressCodeRec::AsFixedString() const
{
    const QChar blank(u' ');
    // Example: code "AB", sub code "" and country "D" give "AB " + "   " + "D ", that is "AB    D
    // " with 8 characters.
    return AdressCode().leftJustified(3, blank) + AdressSubCode().leftJustified(3, blank)
           + Land().leftJustified(2, blank);
}

void TvynxAdressCodeRec::SetAsFixedString(const QString& aValue)
{
    // The empty text is the one accepted length other than 8; it gives the cleared record.
    if (aValue.isEmpty()) {
        Clear();
        return;
    }
    if (aValue.length() != 8)
        RaiseKvException(QStringLiteral("TvynxAdressCodeRec.SetAsFixedString"),
                         QStringLiteral("String muss 8 Zeichen sein: 8<>")
                             + QString::number(aValue.length()));
    // Fields sit at fixed offsets 0, 3 and 6. Only trailing blanks are trimmed, so "AB    D "
    // gives "AB", "" and "D", while leading blanks stay part of a field.
    SetAdressCode(TrimRightBlanks(aValue.mid(0, 3)));
    SetAdressSubCode(TrimRightBlanks(aValue.mid(3, 3)));
    SetLand(TrimRightBlanks(aValue.mid(6, 2)));
}

void TvynxAdressCodeRec::CheckDataLength() const
{
    const QString routine = QStringLiteral("TvynxAdressCodeRec.CheckDataLength");
    // The fields are checked in order (code, sub code, country); only the first over-long field is
    // reported.
    if (fAdressCode.length() > 3)
        RaiseKvException(routine, QStringLiteral("fAdressCode.Length>3: ") + fAdressCode);
    if (fAdressSubCode.length() > 3)
        RaiseKvException(routine, QStringLiteral("fAdressSubCode.Length>3: ") + fAdressSubCode);
    if (fLand.length() > 3)
        RaiseKvException(routine, QStringLiteral("fLand.Length>3: ") + fLand);
}

QString TvynxAdressCodeRec::AdressCode() const
{
    CheckDataLength();
    return fAdressCode;
}

QString TvynxAdressCodeRec::AdressSubCode() const
{
    CheckDataLength();
    return fAdressSubCode;
}

QString TvynxAdressCodeRec::Land() const
{
    CheckDataLength();
    return fLand;
}

void TvynxAdressCodeRec::SetAdressCode(const QString& aValue)
{
    fAdressCode = aValue;
    CheckDataLength();
}

void TvynxAdressCodeRec::SetAdressSubCode(const QString& aValue)
{
    fAdressSubCode = aValue;
    CheckDataLength();
}

void TvynxAdressCodeRec::SetLand(const QString& aValue)
{
    fLand = aValue;
    CheckDataLength();
}
