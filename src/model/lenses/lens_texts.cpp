// The text forms of a lens's features for the editor and the printed list.

#include "base/conversions.h"
#include "model/core/edv_codes.h"
#include "model/lenses/lens.h"

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

// Every translated label in these texts comes from the static language lookup of TCustomVynxObject
// for the given item, so the words follow the active language.
QString LensText(Item aItem)
{
    return TCustomVynxObject::LanguageItemText(aItem);
}

// The unit is appended directly with no blank in between: the value "85" with the unit "%" gives
// "85%" when aMitEinheit is true, and "85" alone when it is false.
QString WithUnit(const QString& aValue, bool aMitEinheit, const QString& aUnit)
{
    return aMitEinheit ? aValue + aUnit : aValue;
}

} // namespace

// Each flag text hands the lens's flag, the caller's jn and a label to FlagStr, so how jn and the
// flag shape the result is decided there and is the same for every flag.
QString Tvyn6DataGlas::AusgleichStr(bool jn) const
{
    return FlagStr(Ausgleich, jn, LensText(Item::vyn6Lng000_AusgleichsglasVerfuegbar));
}

QString Tvyn6DataGlas::LentiGlasStr(bool jn) const
{
    return FlagStr(LentiGlas, jn, LensText(Item::vyn6Lng000_LentiGlas));
}

// Unlike the other flag texts, this label is a fixed German literal rather than a language item,
// so it stays the same in every language.
QString Tvyn6DataGlas::HauptschnittInklAddStr(bool jn) const
{
    return FlagStr(fHauptschnittInklAdd, jn, u"Hauptschnitt inkl. Add."_s);
}

QString Tvyn6DataGlas::WellenfrontOptimierungInklStr(bool jn) const
{
    return FlagStr(WellenfrontOptimierungInkl, jn, LensText(Item::vyn6Lng000_WellenfrontoptimierungInkl));
}

QString Tvyn6DataGlas::BlaulichtfilterInklStr(bool jn) const
{
    return FlagStr(BlaulichtfilterInkl, jn, LensText(Item::vyn6Lng000_BlaulichtfilterInkl));
}

QString Tvyn6DataGlas::PhototropStr(bool jn) const
{
    return FlagStr(Phototrop, jn, LensText(Item::vyn6Lng000_Phototrop));
}

QString Tvyn6DataGlas::UVStr(bool jn) const
{
    return FlagStr(UV, jn, LensText(Item::vyn6Lng000_UV));
}

QString Tvyn6DataGlas::VerspiegeltStr(bool jn) const
{
    return FlagStr(Verspiegelt, jn, LensText(Item::vyn6Lng000_Verspiegeltinkl));
}

QString Tvyn6DataGlas::MDMStr(bool jn) const
{
    return FlagStr(MDM, jn, LensText(Item::vyn6Lng000_MDM));
}

QString Tvyn6DataGlas::AbweichendeDickeStr(bool jn) const
{
    return FlagStr(AbweichendeDicke, jn, LensText(Item::vyn6Lng000_AbweichendeDicke));
}

QString Tvyn6DataGlas::VersicherungStr(bool jn) const
{
    return FlagStr(Versicherung, jn, LensText(Item::vyn6Lng000_Vericherunginkl));
}

QString Tvyn6DataGlas::PrismaInklStr(bool jn) const
{
    return FlagStr(fPrismaInkl, jn, LensText(Item::vyn6Lng000_PrismaInkl));
}

QString Tvyn6DataGlas::ErweiterteGarantieStr(bool jn) const
{
    return FlagStr(ErweiterteGarantie, jn, LensText(Item::vyn6Lng000_ErweiterteGarantie));
}

QString Tvyn6DataGlas::TravelerServiceStr(bool jn) const
{
    return FlagStr(TravelerService, jn, LensText(Item::vyn6Lng000_TravelerService));
}

QString Tvyn6DataGlas::PolarisierendStr(bool jn) const
{
    return FlagStr(Polarisierend, jn, LensText(Item::vyn6Lng000_Polarisierend));
}

QString Tvyn6DataGlas::KontraststeigerndStr(bool jn) const
{
    return FlagStr(Kontraststeigernd, jn, LensText(Item::vyn6Lng000_Kontraststeigernd));
}

// The focal type and material are read through their accessor methods, while the other name texts
// pass the stored field straight to its name function.
QString Tvyn6DataGlas::EinMehrstaerkenStr() const
{
    return vyn6EinmehrstaerkenNameFromTyp(EinMehrstaerken());
}

QString Tvyn6DataGlas::MaterialStr() const
{
    return vyn6MaterialNameFromTyp(Material());
}

QString Tvyn6DataGlas::MarkeEcoStr() const
{
    return vyn6MarkeEcoNameFromTyp(MarkeEco);
}

QString Tvyn6DataGlas::AsphaerischStr() const
{
    return vyn6AsphaerischNameFromTyp(Asphaerisch);
}

QString Tvyn6DataGlas::EntspiegelungStr() const
{
    return vyn6EntspiegelungNameFromTyp(Entspiegelung);
}

QString Tvyn6DataGlas::FarbeStr() const
{
    return vyn6FarbeNameFromTyp(Farbe);
}

QString Tvyn6DataGlas::HartStr() const
{
    return vyn6HartschichtNameFromTyp(Hart);
}

QString Tvyn6DataGlas::CleanStr() const
{
    return vyn6CleanschichtNameFromTyp(Clean);
}

QString Tvyn6DataGlas::AbweichendeDMStr() const
{
    return vyn6AbweichendeDMNameFromTyp(AbweichendeDM);
}

QString Tvyn6DataGlas::StvEinschraenkungStr() const
{
    return vyn6StrasseneinschraenkungNameFromTyp(StvEinschraenkung);
}

QString Tvyn6DataGlas::EinzelglasbestellungStr() const
{
    return vyn6EinzelglasbestellungNameFromTyp(Einzelglasbestellung);
}

QString Tvyn6DataGlas::OfficeGlasAddDegStr() const
{
    return vyn6OfficeGlasAddDegNameFromTyp(OfficeGlasAddDeg);
}

// The caller chooses the number of decimals; the same formatting is used for the Abbe number and
// the density below.
QString Tvyn6DataGlas::BrechungsindexStr(int aNachkommastellen) const
{
    return FloatToDecimalText(aNachkommastellen, false, false, BrechungsIndex());
}

QString Tvyn6DataGlas::abbeStr(int aNachkommastellen) const
{
    return FloatToDecimalText(aNachkommastellen, false, false, abbe());
}

QString Tvyn6DataGlas::DichteStr(bool MitEinheit, int aNachkommastellen) const
{
    // The density unit is g/cm³ and is added only when MitEinheit is set.
    return WithUnit(FloatToDecimalText(aNachkommastellen, false, false, Dichte()), MitEinheit, u"g/cm³"_s);
}

QString Tvyn6DataGlas::UVAStr(bool MitEinheit, int aNachkommastellen) const
{
    return WithUnit(FloatToDecimalText(aNachkommastellen, false, false, UVA), MitEinheit, u"%"_s);
}

QString Tvyn6DataGlas::UVBStr(bool MitEinheit, int aNachkommastellen) const
{
    return WithUnit(FloatToDecimalText(aNachkommastellen, false, false, UVB), MitEinheit, u"%"_s);
}

// The UV edge is always formatted with 0 decimals, so only whole nanometres appear.
QString Tvyn6DataGlas::UVKanteStr(bool MitEinheit) const
{
    return WithUnit(FloatToDecimalText(0, false, false, UVKante), MitEinheit, u"nm"_s);
}

QString Tvyn6DataGlas::KleinsterMoeglicherDurchesserStr(bool MitEinheit) const
{
    return WithUnit(u"0"_s, MitEinheit, u"mm"_s);
}

// Both compensation conditions use plain QString::number rather than the decimal formatting, so
// the caller has no control over decimals; their unit is percent.
QString Tvyn6DataGlas::AusgleichKonditionGlasStr(bool MitEinheit) const
{
    return WithUnit(QString::number(AusgleichKonditionGlas), MitEinheit, u"%"_s);
}

QString Tvyn6DataGlas::AusgleichKonditionBeschStr(bool MitEinheit) const
{
    return WithUnit(QString::number(AusgleichKonditionBesch), MitEinheit, u"%"_s);
}

// The filter category and its exposed category are given as bare numbers with no unit or label.
QString Tvyn6DataGlas::FilterkategorieStr() const
{
    return QString::number(Filterkategorie);
}

QString Tvyn6DataGlas::FilterkategorieBelichtetStr() const
{
    return QString::number(FilterkategorieBelichtet);
}

// DatumOderText gets the date together with the text of the item "sofort" as its alternative; the
// end date below gets "OhneBegrenzung" instead.
QString Tvyn6DataGlas::LieferbarAbStr() const
{
    return DatumOderText(LieferbarAb, LensText(Item::vyn6Lng000_sofort));
}

QString Tvyn6DataGlas::LieferbarBisStr() const
{
    return DatumOderText(LieferbarBis, LensText(Item::vyn6Lng000_OhneBegrenzung));
}

// Both halves are built by their own methods, so each keeps its own alternative text, for example
// "A - B" from the texts A and B.
QString Tvyn6DataGlas::LieferbarAbBisStr() const
{
    return LieferbarAbStr() + u" - "_s + LieferbarBisStr();
}
