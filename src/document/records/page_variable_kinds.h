/*
 * Declares three enumerations that name what a page variable shows (its kind, its detail and, for
 * lenses, its price combination), plus functions that convert each between enumeration value,
 * stream code and caption. Each value is the row index of a table built once in
 * page_variable_kinds.cpp, whose rows are appended in the order declared here. Inserting, removing
 * or moving a member here without the same change there shifts the code and caption of every later
 * value. Each count constant must equal its table's row count, since the list builders loop up to
 * it.
 */
#pragma once
// The kinds, details and price combinations by which items name a page
// variable (the lenses 1..30 and surcharges 1..28 of a page, free texts and
// page properties), with their stable codes in the document's streams,
// their German captions and the choice lists of the details that belong
// to a kind. Streams hold codes, never the members' order; a code or a
// caption that no member has reads as the first member.
//
// Detail codes follow the layout of the members: GlasPreisS{s}C{c} is
// 1100 + 10 s + c, FreitextS{s}Z{z} 3000 + 10 s + z, and so on; a price
// combination's code is the digits of the surcharges it adds (0 for none,
// 12345 for all).

#include "base/enum_set.h"
#include "catalogue_types/code_tables.h"

#include <QString>

// Forward declaration: the functions take the list only by reference.
class TStringList;

// Kind of a page variable: values 0..29 are lenses 1..30 and 30..57 are surcharges 1..28, the
// ranges that IsLensKind and IsSurchargeKind test.
enum TZorVYNSeitenvariableAnzeigetyp : int {
    // Code 101; lens n has code 100 + n.
    ZorVYNSVATGlas1, // 0
    ZorVYNSVATGlas2, // 1
    ZorVYNSVATGlas3, // 2
    ZorVYNSVATGlas4, // 3
    ZorVYNSVATGlas5, // 4
    ZorVYNSVATGlas6, // 5
    ZorVYNSVATGlas7, // 6
    ZorVYNSVATGlas8, // 7
    ZorVYNSVATGlas9, // 8
    ZorVYNSVATGlas10, // 9
    ZorVYNSVATGlas11, // 10
    ZorVYNSVATGlas12, // 11
    ZorVYNSVATGlas13, // 12
    ZorVYNSVATGlas14, // 13
    ZorVYNSVATGlas15, // 14
    ZorVYNSVATGlas16, // 15
    ZorVYNSVATGlas17, // 16
    ZorVYNSVATGlas18, // 17
    ZorVYNSVATGlas19, // 18
    ZorVYNSVATGlas20, // 19
    ZorVYNSVATGlas21, // 20
    ZorVYNSVATGlas22, // 21
    ZorVYNSVATGlas23, // 22
    ZorVYNSVATGlas24, // 23
    ZorVYNSVATGlas25, // 24
    ZorVYNSVATGlas26, // 25
    ZorVYNSVATGlas27, // 26
    ZorVYNSVATGlas28, // 27
    ZorVYNSVATGlas29, // 28
    // Code 130, the last value IsLensKind accepts.
    ZorVYNSVATGlas30, // 29
    // Code 201; surcharge n has code 200 + n.
    ZorVYNSVATZuschlag1, // 30
    ZorVYNSVATZuschlag2, // 31
    ZorVYNSVATZuschlag3, // 32
    ZorVYNSVATZuschlag4, // 33
    ZorVYNSVATZuschlag5, // 34
    ZorVYNSVATZuschlag6, // 35
    ZorVYNSVATZuschlag7, // 36
    ZorVYNSVATZuschlag8, // 37
    ZorVYNSVATZuschlag9, // 38
    ZorVYNSVATZuschlag10, // 39
    ZorVYNSVATZuschlag11, // 40
    ZorVYNSVATZuschlag12, // 41
    ZorVYNSVATZuschlag13, // 42
    ZorVYNSVATZuschlag14, // 43
    ZorVYNSVATZuschlag15, // 44
    ZorVYNSVATZuschlag16, // 45
    ZorVYNSVATZuschlag17, // 46
    ZorVYNSVATZuschlag18, // 47
    ZorVYNSVATZuschlag19, // 48
    ZorVYNSVATZuschlag20, // 49
    ZorVYNSVATZuschlag21, // 50
    ZorVYNSVATZuschlag22, // 51
    ZorVYNSVATZuschlag23, // 52
    ZorVYNSVATZuschlag24, // 53
    ZorVYNSVATZuschlag25, // 54
    ZorVYNSVATZuschlag26, // 55
    ZorVYNSVATZuschlag27, // 56
    // Code 228, the last value IsSurchargeKind accepts.
    ZorVYNSVATZuschlag28, // 57
    // Code 300; its details are the 45 free-text cells FreitextS1Z1..S5Z9.
    ZorVYNSVATFreitext, // 58
    // Code 400; its details are the two page-number details.
    ZorVYNSVATSeitenEigenschaften, // 59
};
// Must equal the 60 rows of the kind table: 30 lenses, 28 surcharges and the two single kinds.
constexpr int ZorVYNSVATCount = 60;

// Detail of a page variable, in groups: values 1..163 are lens details, 164..168 surcharge
// details, 169..201 information lines, 202..246 free-text cells and 247..248 page properties.
// ZorVYNSVATZToStrings and ZorVYNSVATZInformationFieldType depend on these bounds.
enum TZorVYNSeitenvariableAnzeigetypZusatz : int {
    // Code 0; the fallback for unknown codes and names, and the last entry of every detail choice
    // list.
    ZorVYNSVATZNichtDefiniert, // 0
    // Code 1001; titles 1..9 run 1001..1009.
    ZorVYNSVATZGlasTitel1, // 1
    ZorVYNSVATZGlasTitel2, // 2
    ZorVYNSVATZGlasTitel3, // 3
    ZorVYNSVATZGlasTitel4, // 4
    ZorVYNSVATZGlasTitel5, // 5
    ZorVYNSVATZGlasTitel6, // 6
    ZorVYNSVATZGlasTitel7, // 7
    ZorVYNSVATZGlasTitel8, // 8
    ZorVYNSVATZGlasTitel9, // 9
    // Code 1510, and title 11 is 1511, out of step with titles 1..9 because 1010 is GlasName's
    // code.
    ZorVYNSVATZGlasTitel10, // 10
    ZorVYNSVATZGlasTitel11, // 11
    // Codes 1010, 1015, 1016, 1017 and 1020 for this member and the next four.
    ZorVYNSVATZGlasName, // 12
    ZorVYNSVATZGlasEDV, // 13
    ZorVYNSVATZGlasEDV123, // 14
    ZorVYNSVATZGlasEDV456, // 15
    ZorVYNSVATZGlasDurchmesser, // 16
    // Codes 1030 and 1031 for name 1 and Edv 1; each later pair adds 2, so name 5 and Edv 5 are
    // 1038 and 1039.
    ZorVYNSVATZGlasZuschlagname1, // 17
    ZorVYNSVATZGlasZuschlagEdv1, // 18
    ZorVYNSVATZGlasZuschlagname2, // 19
    ZorVYNSVATZGlasZuschlagEdv2, // 20
    ZorVYNSVATZGlasZuschlagname3, // 21
    ZorVYNSVATZGlasZuschlagEdv3, // 22
    ZorVYNSVATZGlasZuschlagname4, // 23
    ZorVYNSVATZGlasZuschlagEdv4, // 24
    ZorVYNSVATZGlasZuschlagname5, // 25
    ZorVYNSVATZGlasZuschlagEdv5, // 26
    // Price rows run sphere label outer, cylinder label inner, at value 27 + 4(s-1) + (c-1); so
    // S5C2 is 44, with code 1152.
    ZorVYNSVATZGlasPreisS1C1, // 27
    ZorVYNSVATZGlasPreisS1C2, // 28
    ZorVYNSVATZGlasPreisS1C3, // 29
    ZorVYNSVATZGlasPreisS1C4, // 30
    ZorVYNSVATZGlasPreisS2C1, // 31
    ZorVYNSVATZGlasPreisS2C2, // 32
    ZorVYNSVATZGlasPreisS2C3, // 33
    ZorVYNSVATZGlasPreisS2C4, // 34
    ZorVYNSVATZGlasPreisS3C1, // 35
    ZorVYNSVATZGlasPreisS3C2, // 36
    ZorVYNSVATZGlasPreisS3C3, // 37
    ZorVYNSVATZGlasPreisS3C4, // 38
    ZorVYNSVATZGlasPreisS4C1, // 39
    ZorVYNSVATZGlasPreisS4C2, // 40
    ZorVYNSVATZGlasPreisS4C3, // 41
    ZorVYNSVATZGlasPreisS4C4, // 42
    ZorVYNSVATZGlasPreisS5C1, // 43
    ZorVYNSVATZGlasPreisS5C2, // 44
    ZorVYNSVATZGlasPreisS5C3, // 45
    ZorVYNSVATZGlasPreisS5C4, // 46
    ZorVYNSVATZGlasPreisS6C1, // 47
    ZorVYNSVATZGlasPreisS6C2, // 48
    ZorVYNSVATZGlasPreisS6C3, // 49
    ZorVYNSVATZGlasPreisS6C4, // 50
    ZorVYNSVATZGlasPreisS7C1, // 51
    ZorVYNSVATZGlasPreisS7C2, // 52
    ZorVYNSVATZGlasPreisS7C3, // 53
    ZorVYNSVATZGlasPreisS7C4, // 54
    ZorVYNSVATZGlasPreisS8C1, // 55
    ZorVYNSVATZGlasPreisS8C2, // 56
    ZorVYNSVATZGlasPreisS8C3, // 57
    ZorVYNSVATZGlasPreisS8C4, // 58
    // Codes 1201..1208 for the sphere labels, then 1241..1244 for the cylinder labels.
    ZorVYNSVATZGlasSphS1, // 59
    ZorVYNSVATZGlasSphS2, // 60
    ZorVYNSVATZGlasSphS3, // 61
    ZorVYNSVATZGlasSphS4, // 62
    ZorVYNSVATZGlasSphS5, // 63
    ZorVYNSVATZGlasSphS6, // 64
    ZorVYNSVATZGlasSphS7, // 65
    ZorVYNSVATZGlasSphS8, // 66
    ZorVYNSVATZGlasCylC1, // 67
    ZorVYNSVATZGlasCylC2, // 68
    ZorVYNSVATZGlasCylC3, // 69
    ZorVYNSVATZGlasCylC4, // 70
    // Eleven runs of eight follow, each code being base + n: Durchmesser 1251.., ElliptischText
    // 1361.., SphVon 1261.., SphBis 1271.., CylBis 1401.., AddVon 1411.., AddBis 1421..,
    // WirkungSphVonBis 1301.., WirkungSphVon 1311.., WirkungSphBis 1321.., WirkungDM 1351... The
    // runs keep this enumeration order, not code order.
    ZorVYNSVATZGlasDurchmesser1, // 71
    ZorVYNSVATZGlasDurchmesser2, // 72
    ZorVYNSVATZGlasDurchmesser3, // 73
    ZorVYNSVATZGlasDurchmesser4, // 74
    ZorVYNSVATZGlasDurchmesser5, // 75
    ZorVYNSVATZGlasDurchmesser6, // 76
    ZorVYNSVATZGlasDurchmesser7, // 77
    ZorVYNSVATZGlasDurchmesser8, // 78
    ZorVYNSVATZGlasDurchmesserElliptischText1, // 79
    ZorVYNSVATZGlasDurchmesserElliptischText2, // 80
    ZorVYNSVATZGlasDurchmesserElliptischText3, // 81
    ZorVYNSVATZGlasDurchmesserElliptischText4, // 82
    ZorVYNSVATZGlasDurchmesserElliptischText5, // 83
    ZorVYNSVATZGlasDurchmesserElliptischText6, // 84
    ZorVYNSVATZGlasDurchmesserElliptischText7, // 85
    ZorVYNSVATZGlasDurchmesserElliptischText8, // 86
    ZorVYNSVATZGlasDurchmesserSphVon1, // 87
    ZorVYNSVATZGlasDurchmesserSphVon2, // 88
    ZorVYNSVATZGlasDurchmesserSphVon3, // 89
    ZorVYNSVATZGlasDurchmesserSphVon4, // 90
    ZorVYNSVATZGlasDurchmesserSphVon5, // 91
    ZorVYNSVATZGlasDurchmesserSphVon6, // 92
    ZorVYNSVATZGlasDurchmesserSphVon7, // 93
    ZorVYNSVATZGlasDurchmesserSphVon8, // 94
    ZorVYNSVATZGlasDurchmesserSphBis1, // 95
    ZorVYNSVATZGlasDurchmesserSphBis2, // 96
    ZorVYNSVATZGlasDurchmesserSphBis3, // 97
    ZorVYNSVATZGlasDurchmesserSphBis4, // 98
    ZorVYNSVATZGlasDurchmesserSphBis5, // 99
    ZorVYNSVATZGlasDurchmesserSphBis6, // 100
    ZorVYNSVATZGlasDurchmesserSphBis7, // 101
    ZorVYNSVATZGlasDurchmesserSphBis8, // 102
    ZorVYNSVATZGlasDurchmesserCylBis1, // 103
    ZorVYNSVATZGlasDurchmesserCylBis2, // 104
    ZorVYNSVATZGlasDurchmesserCylBis3, // 105
    ZorVYNSVATZGlasDurchmesserCylBis4, // 106
    ZorVYNSVATZGlasDurchmesserCylBis5, // 107
    ZorVYNSVATZGlasDurchmesserCylBis6, // 108
    ZorVYNSVATZGlasDurchmesserCylBis7, // 109
    ZorVYNSVATZGlasDurchmesserCylBis8, // 110
    ZorVYNSVATZGlasDurchmesserAddVon1, // 111
    ZorVYNSVATZGlasDurchmesserAddVon2, // 112
    ZorVYNSVATZGlasDurchmesserAddVon3, // 113
    ZorVYNSVATZGlasDurchmesserAddVon4, // 114
    ZorVYNSVATZGlasDurchmesserAddVon5, // 115
    ZorVYNSVATZGlasDurchmesserAddVon6, // 116
    ZorVYNSVATZGlasDurchmesserAddVon7, // 117
    ZorVYNSVATZGlasDurchmesserAddVon8, // 118
    ZorVYNSVATZGlasDurchmesserAddBis1, // 119
    ZorVYNSVATZGlasDurchmesserAddBis2, // 120
    ZorVYNSVATZGlasDurchmesserAddBis3, // 121
    ZorVYNSVATZGlasDurchmesserAddBis4, // 122
    ZorVYNSVATZGlasDurchmesserAddBis5, // 123
    ZorVYNSVATZGlasDurchmesserAddBis6, // 124
    ZorVYNSVATZGlasDurchmesserAddBis7, // 125
    ZorVYNSVATZGlasDurchmesserAddBis8, // 126
    ZorVYNSVATZGlasWirkungSphVonBis1, // 127
    ZorVYNSVATZGlasWirkungSphVonBis2, // 128
    ZorVYNSVATZGlasWirkungSphVonBis3, // 129
    ZorVYNSVATZGlasWirkungSphVonBis4, // 130
    ZorVYNSVATZGlasWirkungSphVonBis5, // 131
    ZorVYNSVATZGlasWirkungSphVonBis6, // 132
    ZorVYNSVATZGlasWirkungSphVonBis7, // 133
    ZorVYNSVATZGlasWirkungSphVonBis8, // 134
    ZorVYNSVATZGlasWirkungSphVon1, // 135
    ZorVYNSVATZGlasWirkungSphVon2, // 136
    ZorVYNSVATZGlasWirkungSphVon3, // 137
    ZorVYNSVATZGlasWirkungSphVon4, // 138
    ZorVYNSVATZGlasWirkungSphVon5, // 139
    ZorVYNSVATZGlasWirkungSphVon6, // 140
    ZorVYNSVATZGlasWirkungSphVon7, // 141
    ZorVYNSVATZGlasWirkungSphVon8, // 142
    ZorVYNSVATZGlasWirkungSphBis1, // 143
    ZorVYNSVATZGlasWirkungSphBis2, // 144
    ZorVYNSVATZGlasWirkungSphBis3, // 145
    ZorVYNSVATZGlasWirkungSphBis4, // 146
    ZorVYNSVATZGlasWirkungSphBis5, // 147
    ZorVYNSVATZGlasWirkungSphBis6, // 148
    ZorVYNSVATZGlasWirkungSphBis7, // 149
    ZorVYNSVATZGlasWirkungSphBis8, // 150
    ZorVYNSVATZGlasWirkungDM1, // 151
    ZorVYNSVATZGlasWirkungDM2, // 152
    ZorVYNSVATZGlasWirkungDM3, // 153
    ZorVYNSVATZGlasWirkungDM4, // 154
    ZorVYNSVATZGlasWirkungDM5, // 155
    ZorVYNSVATZGlasWirkungDM6, // 156
    ZorVYNSVATZGlasWirkungDM7, // 157
    ZorVYNSVATZGlasWirkungDM8, // 158
    // Codes 1050..1054; UVKante at 163 is the last lens detail.
    ZorVYNSVATZGlasEigenschaftBrechungsIndex, // 159
    ZorVYNSVATZGlasEigenschaftAbbe, // 160
    ZorVYNSVATZGlasEigenschaftDichte, // 161
    ZorVYNSVATZGlasEigenschaftUVA, // 162
    ZorVYNSVATZGlasEigenschaftUVKante, // 163
    // Codes 2000, 2010, 2100, 2201 and 2202 for the five surcharge details.
    ZorVYNSVATZZuschlagName, // 164
    ZorVYNSVATZZuschlagEDV, // 165
    ZorVYNSVATZZuschlagPreis, // 166
    ZorVYNSVATZZuschlagTitel1, // 167
    ZorVYNSVATZZuschlagTitel2, // 168
    ZorVYNSVATZInfozeileTechnischeProduktbeschreibung, // 169
    ZorVYNSVATZInfozeileMarketingBeschreibung, // 170
    ZorVYNSVATZInfozeileBestellinformationen, // 171
    ZorVYNSVATZInfozeileLieferhinweise, // 172
    ZorVYNSVATZInfozeileLieferbereichsergaenzungen, // 173
    ZorVYNSVATZInfozeileMPGHinweise, // 174
    ZorVYNSVATZInfozeileUrlImage, // 175
    ZorVYNSVATZInfozeileUrlTechnischeProduktbeschreibung, // 176
    ZorVYNSVATZInfozeileUrlMarketingBeschreibung, // 177
    ZorVYNSVATZInfozeileUrlBestellinformationen, // 178
    ZorVYNSVATZInfozeileUrlLieferhinweise, // 179
    ZorVYNSVATZInfozeileUrlLieferbereichsergaenzungen, // 180
    ZorVYNSVATZInfozeileUrlMPGHinweise, // 181
    // Codes 4080..4099; member InternNN has code 4000 + NN.
    ZorVYNSVATZInfozeileIntern80, // 182
    ZorVYNSVATZInfozeileIntern81, // 183
    ZorVYNSVATZInfozeileIntern82, // 184
    ZorVYNSVATZInfozeileIntern83, // 185
    ZorVYNSVATZInfozeileIntern84, // 186
    ZorVYNSVATZInfozeileIntern85, // 187
    ZorVYNSVATZInfozeileIntern86, // 188
    ZorVYNSVATZInfozeileIntern87, // 189
    ZorVYNSVATZInfozeileIntern88, // 190
    ZorVYNSVATZInfozeileIntern89, // 191
    ZorVYNSVATZInfozeileIntern90, // 192
    ZorVYNSVATZInfozeileIntern91, // 193
    ZorVYNSVATZInfozeileIntern92, // 194
    ZorVYNSVATZInfozeileIntern93, // 195
    ZorVYNSVATZInfozeileIntern94, // 196
    ZorVYNSVATZInfozeileIntern95, // 197
    ZorVYNSVATZInfozeileIntern96, // 198
    ZorVYNSVATZInfozeileIntern97, // 199
    ZorVYNSVATZInfozeileIntern98, // 200
    ZorVYNSVATZInfozeileIntern99, // 201
    // Free-text cells run column outer, row inner, at value 202 + 9(s-1) + (z-1) and code 3000 +
    // 10 s + z; so S4Z7 is 235, with code 3047.
    ZorVYNSVATZFreitextS1Z1, // 202
    ZorVYNSVATZFreitextS1Z2, // 203
    ZorVYNSVATZFreitextS1Z3, // 204
    ZorVYNSVATZFreitextS1Z4, // 205
    ZorVYNSVATZFreitextS1Z5, // 206
    ZorVYNSVATZFreitextS1Z6, // 207
    ZorVYNSVATZFreitextS1Z7, // 208
    ZorVYNSVATZFreitextS1Z8, // 209
    ZorVYNSVATZFreitextS1Z9, // 210
    ZorVYNSVATZFreitextS2Z1, // 211
    ZorVYNSVATZFreitextS2Z2, // 212
    ZorVYNSVATZFreitextS2Z3, // 213
    ZorVYNSVATZFreitextS2Z4, // 214
    ZorVYNSVATZFreitextS2Z5, // 215
    ZorVYNSVATZFreitextS2Z6, // 216
    ZorVYNSVATZFreitextS2Z7, // 217
    ZorVYNSVATZFreitextS2Z8, // 218
    ZorVYNSVATZFreitextS2Z9, // 219
    ZorVYNSVATZFreitextS3Z1, // 220
    ZorVYNSVATZFreitextS3Z2, // 221
    ZorVYNSVATZFreitextS3Z3, // 222
    ZorVYNSVATZFreitextS3Z4, // 223
    ZorVYNSVATZFreitextS3Z5, // 224
    ZorVYNSVATZFreitextS3Z6, // 225
    ZorVYNSVATZFreitextS3Z7, // 226
    ZorVYNSVATZFreitextS3Z8, // 227
    ZorVYNSVATZFreitextS3Z9, // 228
    ZorVYNSVATZFreitextS4Z1, // 229
    ZorVYNSVATZFreitextS4Z2, // 230
    ZorVYNSVATZFreitextS4Z3, // 231
    ZorVYNSVATZFreitextS4Z4, // 232
    ZorVYNSVATZFreitextS4Z5, // 233
    ZorVYNSVATZFreitextS4Z6, // 234
    ZorVYNSVATZFreitextS4Z7, // 235
    ZorVYNSVATZFreitextS4Z8, // 236
    ZorVYNSVATZFreitextS4Z9, // 237
    ZorVYNSVATZFreitextS5Z1, // 238
    ZorVYNSVATZFreitextS5Z2, // 239
    ZorVYNSVATZFreitextS5Z3, // 240
    ZorVYNSVATZFreitextS5Z4, // 241
    ZorVYNSVATZFreitextS5Z5, // 242
    ZorVYNSVATZFreitextS5Z6, // 243
    ZorVYNSVATZFreitextS5Z7, // 244
    ZorVYNSVATZFreitextS5Z8, // 245
    ZorVYNSVATZFreitextS5Z9, // 246
    // Codes 3100 and 3101.
    ZorVYNSVATZSeitenEigenschaftSeitennummer, // 247
    ZorVYNSVATZSeitenEigenschaftSeitennummerZusatz, // 248
};
// Must equal the 249 rows of the detail table.
constexpr int ZorVYNSVATZCount = 249;

// Price combination of a lens variable: all surcharges, then none, then the 30 other increasing
// sequences of surcharges 1..5 in text order of their digits, so "1235" comes before "124" and
// "15" before "2".
enum TZorVYNSeitenvariableAnzeigetypPreiskombination : int {
    // Code 12345.
    ZorVYNSVATPKGlasAlleZuschlaege, // 0
    // Code 0.
    ZorVYNSVATPKGlasOhneZuschlaege, // 1
    // Code 1; from here on each member's code is the digits in its name, e.g.
    // ZorVYNSVATPKGlasZuschlag245 has code 245.
    ZorVYNSVATPKGlasZuschlag1, // 2
    ZorVYNSVATPKGlasZuschlag12, // 3
    ZorVYNSVATPKGlasZuschlag123, // 4
    ZorVYNSVATPKGlasZuschlag1234, // 5
    ZorVYNSVATPKGlasZuschlag1235, // 6
    ZorVYNSVATPKGlasZuschlag124, // 7
    ZorVYNSVATPKGlasZuschlag1245, // 8
    ZorVYNSVATPKGlasZuschlag125, // 9
    ZorVYNSVATPKGlasZuschlag13, // 10
    ZorVYNSVATPKGlasZuschlag134, // 11
    ZorVYNSVATPKGlasZuschlag1345, // 12
    ZorVYNSVATPKGlasZuschlag135, // 13
    ZorVYNSVATPKGlasZuschlag14, // 14
    ZorVYNSVATPKGlasZuschlag145, // 15
    ZorVYNSVATPKGlasZuschlag15, // 16
    ZorVYNSVATPKGlasZuschlag2, // 17
    ZorVYNSVATPKGlasZuschlag23, // 18
    ZorVYNSVATPKGlasZuschlag234, // 19
    ZorVYNSVATPKGlasZuschlag2345, // 20
    ZorVYNSVATPKGlasZuschlag235, // 21
    ZorVYNSVATPKGlasZuschlag24, // 22
    ZorVYNSVATPKGlasZuschlag245, // 23
    ZorVYNSVATPKGlasZuschlag25, // 24
    ZorVYNSVATPKGlasZuschlag3, // 25
    ZorVYNSVATPKGlasZuschlag34, // 26
    ZorVYNSVATPKGlasZuschlag345, // 27
    ZorVYNSVATPKGlasZuschlag35, // 28
    ZorVYNSVATPKGlasZuschlag4, // 29
    ZorVYNSVATPKGlasZuschlag45, // 30
    ZorVYNSVATPKGlasZuschlag5, // 31
};
// Must equal the 32 rows of the combination table: 2 fixed rows and 30 sequences.
constexpr int ZorVYNSVATPKCount = 32;

using TZorVYNSeitenvariableAnzeigetypSet = EnumSet<TZorVYNSeitenvariableAnzeigetyp, ZorVYNSVATCount>;
using TZorVYNSeitenvariableAnzeigetypZusatzSet = EnumSet<TZorVYNSeitenvariableAnzeigetypZusatz, ZorVYNSVATZCount>;

// --- kinds ----------------------------------------------------------------
int ZorVYNSVATIndexFromTyp(TZorVYNSeitenvariableAnzeigetyp aTyp);
// An unknown code reads as ZorVYNSVATGlas1, so code 101 and a code that no kind has give the same
// value.
TZorVYNSeitenvariableAnzeigetyp ZorVYNSVATTypFromIndex(int aCode);
// The German caption, e.g. "Zuschlag 7" for ZorVYNSVATZuschlag7; an out-of-range value reads "Glas
// 1".
QString ZorVYNSVATNameFromTyp(TZorVYNSeitenvariableAnzeigetyp aTyp);
// Ignoring case (A-Z).
TZorVYNSeitenvariableAnzeigetyp ZorVYNSVATTypFromName(const QString& aName);
// All 60 captions, after clearing the list.
void ZorVYNSVATToStrings(TStringList& aStrings);
// Captions of the kinds in the set, in enumeration order, after clearing the list.
void ZorVYNSVATSetToStrings(const TZorVYNSeitenvariableAnzeigetypSet& aSet, TStringList& aStrings);
// True for values 0..29.
bool IsLensKind(TZorVYNSeitenvariableAnzeigetyp aTyp);
// True for values 30..57.
bool IsSurchargeKind(TZorVYNSeitenvariableAnzeigetyp aTyp);

// --- details --------------------------------------------------------------
int ZorVYNSVATZIndexFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz aTyp);
// An unknown code reads as ZorVYNSVATZNichtDefiniert, the same value that code 0 gives.
TZorVYNSeitenvariableAnzeigetypZusatz ZorVYNSVATZTypFromIndex(int aCode);
// E.g. "Glaspreis S2 C3" for ZorVYNSVATZGlasPreisS2C3; an out-of-range value reads "Nicht
// definiert".
QString ZorVYNSVATZNameFromTyp(TZorVYNSeitenvariableAnzeigetypZusatz aTyp);
// Ignoring case (A-Z); an unknown caption reads as ZorVYNSVATZNichtDefiniert.
TZorVYNSeitenvariableAnzeigetypZusatz ZorVYNSVATZTypFromName(const QString& aName);
// The captions of the details that belong to the kind, "Nicht definiert"
// last, after clearing the list.
void ZorVYNSVATZToStrings(TZorVYNSeitenvariableAnzeigetyp aTyp, TStringList& aStrings);
// Captions of the details in the set, in enumeration order, after clearing the list.
void ZorVYNSVATZSetToStrings(const TZorVYNSeitenvariableAnzeigetypZusatzSet& aSet, TStringList& aStrings);
// The information field type of an information-line detail; iftNichtDefiniert
// for every other detail.
Tvyn6InformationFieldType ZorVYNSVATZInformationFieldType(TZorVYNSeitenvariableAnzeigetypZusatz aTyp);

// --- price combinations ---------------------------------------------------
int ZorVYNSVATPKIndexFromTyp(TZorVYNSeitenvariableAnzeigetypPreiskombination aTyp);
// An unknown code reads as ZorVYNSVATPKGlasAlleZuschlaege, while code 0 finds
// ZorVYNSVATPKGlasOhneZuschlaege.
TZorVYNSeitenvariableAnzeigetypPreiskombination ZorVYNSVATPKTypFromIndex(int aCode);
// E.g. "Glas + Zuschlag 134" for ZorVYNSVATPKGlasZuschlag134.
QString ZorVYNSVATPKNameFromTyp(TZorVYNSeitenvariableAnzeigetypPreiskombination aTyp);
// Ignoring case (A-Z); an unknown caption reads as ZorVYNSVATPKGlasAlleZuschlaege.
TZorVYNSeitenvariableAnzeigetypPreiskombination ZorVYNSVATPKTypFromName(const QString& aName);
// The 32 captions for a lens kind, none for other kinds, after clearing.
void ZorVYNSVATPKToStrings(TZorVYNSeitenvariableAnzeigetyp aTyp, TStringList& aStrings);
