#pragma once
// The head member "Head.dat" of an RM2 file: key/value lines (key in columns
// 1-30 padded with blanks, value from column 31), and the member-level text
// conversion of RM2 members (Windows-1252, CR LF lines).

#include "base/date_tools.h"
#include "catalogue_types/price_field_types.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

class TStringList;

struct TRm2DataHead {
    QString Version;
    QString SoftwareID;
    QString Comment;
    QString uidmanufacturer;
    QString uidpostedit;
    TDateTime GueltigAb = 0;
    TDateTime GueltigBis = 0;
    QString Land;
    QString SprachVersion;
    QString HerstellerCode;
    QString HerstellerSubCode;
    QString Herstellername;
    QString HerstellerSubname;
    QString Herstellername1;  // no head line: stays empty on reading, not written
    QString Herstellername2;  // likewise
    QString Strasse;
    QString PLZ;
    QString Ort;
    QString PlzPf;
    QString Postfach;
    QString TelefonZentrale;
    QString FaxZentrale;
    QString TelefonBestellannahme;
    QString FaxBestellannahme;
    QString HerstellerMailTo;
    QString HerstellerUrl;
    bool PreisdefinitionCylinderPlus = false;  // cylinder prices defined for plus cylinders
    int ZB = 0;   // cylinder group base
    int ZG1 = 0;  // cylinder group limits
    int ZG2 = 0;
    int PG1 = 0;  // prism group limits
    int PG2 = 0;
    int PG3 = 0;
    int PG4 = 0;
    int PG5 = 0;
    QString WaehrungVorKomma;   // currency name
    QString WaehrungnachKomma;  // name of its decimal unit
    Tvyn6PricefieldDecimals PriceFieldDecimals = pfdTwoDecimals;
    std::array<Tvyn6PreisFeldTyp, 5> Preisfeldtyp = {pftNichtGefuellt, pftNichtGefuellt,
                                                     pftNichtGefuellt, pftNichtGefuellt,
                                                     pftNichtGefuellt};
    std::array<QString, 5> PreisfeldBezeichnung;
    int Zeichensatz = 0;  // character-set number
    QString XfdfPdfFilename;
    QString XfdfFilename;

    // Reads the key/value lines: keys compared ignoring case, the later of
    // two equal keys wins, unknown keys are ignored, fields without a line
    // keep their value. Never raises: bad numbers read as 0, bad dates as no
    // date, codes outside a table as the table's first value.
    void LoadFromStrings(const QStringList& aStrings);
    void LoadFromStrings(const TStringList& aStrings);
    // Clears the list and adds the 49 key/value lines in the order of the keys.
    // Values are not padded; a control character in a value is written as a
    // blank.
    void SaveToStrings(QStringList& aStrings) const;
    void SaveToStrings(TStringList& aStrings) const;

    // Which price fields are in use (a type other than pftNichtGefuellt).
    std::array<bool, 5> PreisfelderInUse() const;
    // The file version number of Version (Rm2FileVersionNumber).
    int FileVersionNumber() const;
};

// The lines of an RM2 member from its Windows-1252 bytes: split at CR LF, LF
// or CR; the empty piece after a final line break is no line.
QStringList Rm2MemberBytesToLines(QByteArrayView aBytes);
// The Windows-1252 bytes of the lines, each followed by CR LF. A character
// that Windows-1252 has no byte for becomes "?"; *aAllEncodable (when given)
// tells whether every character could be encoded.
QByteArray Rm2LinesToMemberBytes(const QStringList& aLines, bool* aAllEncodable = nullptr);
