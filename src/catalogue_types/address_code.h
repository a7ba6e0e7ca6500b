#pragma once
// The key of a manufacturer's sales unit: EDV code, sub code and country,
// each at most 3 characters; fixed form of 8 characters (3 + 3 + 2).

#include <QString>

class TvynxAdressCodeRec {
public:
    TvynxAdressCodeRec() = default;

    static TvynxAdressCodeRec create(const QString& aAdressCode, const QString& aAdressSubCode,
                                     const QString& aLand);
    // Raises like SetAsFixedString.
    static TvynxAdressCodeRec createFromFixedString(const QString& aValue);
    static TvynxAdressCodeRec Cleared() { return TvynxAdressCodeRec(); }

    void Clear();
    // All three empty (blanks count as content).
    bool IsEmpty() const;
    // The three fields equal ignoring case.
    bool IsSame(const TvynxAdressCodeRec& aValue) const;
    // Code, sub code and country padded with blanks to 3, 3 and 2 (a longer
    // value is not cut).
    QString AsFixedString() const;
    // Empty text clears; a text of other than 8 characters raises
    // "String muss 8 Zeichen sein: 8<>" + length; fields are trimmed right.
    void SetAsFixedString(const QString& aValue);
    // Raises "fAdressCode.Length>3: " ... for the first field longer than 3.
    void CheckDataLength() const;

    // Getters check the lengths first; setters store, then check (an
    // over-long value stays stored when they raise).
    QString AdressCode() const;
    QString AdressSubCode() const;
    QString Land() const;
    void SetAdressCode(const QString& aValue);
    void SetAdressSubCode(const QString& aValue);
    void SetLand(const QString& aValue);

private:
    QString fAdressCode;
    QString fAdressSubCode;
    QString fLand;
};
