/*
 * Keeps the schema text of each TJ9 enumeration in a table indexed by enumerator value, and
 * defines the helper methods declared in tj9_enums.h on top of two lookups. SchemaString maps a
 * number to its text after a range check. IndexFromSchemaString maps a text back to a position by
 * a linear, exact search. A macro stamps out DefaultValue, SchemaStringFromType and
 * TypeFromSchemaString for six enumerations, and turns a failed text search into that
 * enumeration's default. The order options get only the forward method, written by hand.
 */
#include "catalogue_types/tj9/tj9_enums.h"

#include "base/exceptions.h"

#include <iterator>
#include <span>

namespace {

// Texts must stay in enumerator order, because the enum value is the index; moving an entry
// changes which value a text reads as.
constexpr const char16_t* kAntireflexTexts[] = {u"NONE", u"SINGLE", u"MULTIPLE", u"SUPER", u"BACK"};
constexpr const char16_t* kColorTexts[] = {u"None",
                                      u"FILTER",
                                      u"COLOR",
                                      u"GRADIENT_SINGLE",
                                      u"GRADIENT_DOUBLE",
                                      u"GRADIENT_TRIPLE",
                                      u"INDIVIDUAL_FILTER",
                                      u"INDIVIDUAL_COLOR",
                                      u"INDIVIDUAL_GRADIENT_SINGLE",
                                      u"INDIVIDUAL_GRADIENT_DOUBLE",
                                      u"INDIVIDUAL_GRADIENT_TRIPLE",
                                      u"SAMPLE_COLOR",
                                      u"SAMPLE_GRADIENT"};
constexpr const char16_t* kFocalTexts[] = {u"SINGLEVISION", u"SINGLEVISIONEXTENDED", u"BIFOCALS",
                                      u"TRIFOCALS",    u"PROGRESSIVE",          u"OFFICE"};
constexpr const char16_t* kHardTexts[] = {u"NONE", u"NORMAL", u"SUPER"};
constexpr const char16_t* kMaterialsTexts[] = {u"GLASS", u"PLASTIC", u"POLYCARBONATE", u"TRIVEX"};
// These texts are the step widths themselves, so rs0250 writes and reads "0.25".
constexpr const char16_t* kRefractionStepTexts[] = {u"1.0", u"0.5", u"0.25", u"0.125", u"0.01"};
// Position 0 pairs with oropNone; the other entries follow TB2BCatalogOrderOptionsEnum one for
// one.
constexpr const char16_t* kOrderOptionsTexts[] = {
    u"",
    u"BACK_VERTEX_DISTANCE",
    u"BACK_VERTEX_DISTANCE_REFRACTION",
    u"INTERPUPILLARY_DISTANCE",
    u"AXIS_GRADIENT_COLOR",
    u"MONOCUOLAR_CENTRATION_DISTANCE_FAR",
    u"MONOCUOLAR_CENTRATION_DISTANCE_NEAR",
    u"REFRACTION_FAR",
    u"REFRACTION_NEAR",
    u"PANTOSCOPIC_ANGLE_DEG",
    u"PANTOSCOPIC_ANGLE_MM",
    u"FRAME_WRAP_ANGLE",
    u"BASE_CURVE",
    u"BASE_CURVE_FLAT",
    u"BASE_CURVE_MORE_CURVED",
    u"BASE_CURVE_DEMO_LENS",
    u"BOX_WIDTH",
    u"BOX_HEIGHT",
    u"DISTANCE_BETWEEN_LENSES",
    u"FITTING_HEIGHT",
    u"INSET",
    u"HEAD_TILT",
    u"HEAD_TILT_MAGNITUDE",
    u"HEAD_CAPE",
    u"EYE_ROTATION_CENTER_DISTANCE_FRAME",
    u"EYE_ROTATION_CENTER_DISTANCE_CORNEA",
    u"FIRST_NAME",
    u"LAST_NAME",
    u"BIRTHDATE",
    u"CRAFTSMANMODE",
    u"APPLIANCE_WEIGHT",
    u"APPLIANCE_WEIGHT_FAR_PERCENT",
    u"APPLIANCE_WEIGHT_MIDDLE_PERCENT",
    u"APPLIANCE_WEIGHT_NEAR_PERCENT",
    u"DOMINANT_EYE",
    u"PROGRESSION_LENGTH",
    u"PROGRESSION_LENGTH_FRAMEFIT",
    u"PROGRESSION_LENGTH_CCODE",
    u"PROGRESSION_FAR_VISION_SHIFT_DISTANCE",
    u"PROGRESSION_MIDDLE_VISION_SHIFT_DISTANCE",
    u"PROGRESSION_NEAR_VISION_SHIFT_DISTANCE",
    u"HEAD_EYEMOVER_QUOTIENT",
    u"STABILITY_COEFFICIENT",
    u"ADDITION_REFRACTION_METHOD",
    u"SHAPE_EXPLICIT",
    u"SHAPE_TRACERDATA",
    u"SHAPE_SHAPEID_CATALOG",
    u"THICKNESS_EDGE",
    u"THICKNESS_CENTER",
    u"THICKNESS_DRILLHOLE",
    u"DESIGNTYPE",
    u"BRANDING",
    u"BRANDING_POSITION_POLAR",
    u"BRANDING_POSITION_CARTESIAN",
    u"ENGRAVING_TEXT",
    u"REFRACTION_DISTANCE_NEAR",
    u"DECENTRATION_HORIZONTAL",
    u"PROGRESSION_ZONE_CALCULATION_TYPE",
    u"OBJECT_DISTANCE_NEAR",
    u"OBJECT_DISTANCE_MIDDLE",
    u"OBJECT_DISTANCE_FAR",
    u"WAVEFRONTOPTIMISATION",
    u"HANDEDNESS",
    u"THINNINGPRISM_AUTO",
    u"THINNINGPRISM_VALUE",
    u"COLOR_NAME",
    u"REMARK",
    u"PUPIL_DIAMETER",
    u"ILLUMINANCE",
    u"NEAR_VISION_BEHAVIOUR",
    u"BODYHEIGHT",
    u"SENSITIVITY_FARVISION",
    u"SENSITIVITY_NEARVISION",
    u"SENSITIVITY_PREVIOUSDESIGN",
    u"INSURANCE_DURATION",
    u"BIOMETRIC_AXIAL_LENGTH",
    u"BIOMETRIC_CENTRAL_CORNEA_THICKNESS",
    u"BIOMETRIC_ANTERIOR_CHAMBER_DEPTH",
    u"BIOMETRIC_CRYSTALLINE_LENS_THICKNESS",
    u"ADDITION2",
    u"ATORIC_OPTIMISATION",
};

// A table shorter or longer than its enumeration fails the build here instead of being misindexed
// at run time.
static_assert(std::size(kAntireflexTexts) == arBACK + 1);
static_assert(std::size(kColorTexts) == cotSAMPLE_GRADIENT + 1);
static_assert(std::size(kFocalTexts) == ftOFFICE + 1);
static_assert(std::size(kHardTexts) == htSUPER + 1);
static_assert(std::size(kMaterialsTexts) == matTRIVEX + 1);
static_assert(std::size(kRefractionStepTexts) == rs0010 + 1);
// Order options are checked against a fixed count, because both the table and the enumeration end
// at ATORIC_OPTIMISATION: 81 texts for the values 0 to 80.
static_assert(std::size(kOrderOptionsTexts) == 81 && oropATORIC_OPTIMISATION == 80);

// Takes a span so that one function serves every table; for hard coats, an out-of-range value
// raises under "TB2BCatalogHardTypesEnumHelper.SchemaStringFromType".
QString SchemaString(std::span<const char16_t* const> aStrings, int aValue, const char* aHelper)
{
    if (aValue < 0 || aValue >= int(aStrings.size()))
        RaiseUnhandledCaseItem(QString::fromLatin1(aHelper) + QStringLiteral(".SchemaStringFromType"),
                               QStringLiteral("aValue"));
    // fromUtf16 reads the null-terminated char16_t literal, so no length is passed.
    return QString::fromUtf16(aStrings[aValue]);
}

int IndexFromSchemaString(std::span<const char16_t* const> aStrings, const QString& aText)
{
    // Example: "BIFOCALS" matches kFocalTexts at 2 and yields ftBIFOCALS, while "bifocals" or "
    // BIFOCALS" matches nothing and gives -1.
    for (int i = 0; i < int(aStrings.size()); ++i) {
        if (aText == QStringView(aStrings[i]))
            return i;
    }
    return -1;
}

} // namespace

// #TEnum "Helper" joins into one literal such as "TB2BCatalogMaterialsEnumHelper", and the array
// argument converts to the span that both lookups take.
#define TJ9_DEFINE_ENUM_HELPER(TEnum, kStrings, kDefault)                                 \
    TEnum TEnum##Helper::DefaultValue()                                                   \
    {                                                                                     \
        return kDefault;                                                                  \
    }                                                                                     \
    QString TEnum##Helper::SchemaStringFromType(TEnum aValue)                             \
    {                                                                                     \
        return SchemaString(kStrings, int(aValue), #TEnum "Helper");                      \
    }                                                                                     \
    TEnum TEnum##Helper::TypeFromSchemaString(const QString& aText)                       \
    {                                                                                     \
        const int lIndex = IndexFromSchemaString(kStrings, aText);                        \
        return lIndex < 0 ? DefaultValue() : static_cast<TEnum>(lIndex);                  \
    }

// For colours the default differs from the first entry: the text "None" reads as cotNone, but an
// unrecognised text reads as cotFILTER.
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogAntireflexTypesEnum, kAntireflexTexts, arNONE)
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogColorTypesEnum, kColorTexts, cotFILTER)
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogFocalTypesEnum, kFocalTexts, ftSINGLEVISION)
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogHardTypesEnum, kHardTexts, htNONE)
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogMaterialsEnum, kMaterialsTexts, matGLASS)
TJ9_DEFINE_ENUM_HELPER(TB2BCatalogRefractionStepEnum, kRefractionStepTexts, rs1000)

#undef TJ9_DEFINE_ENUM_HELPER

QString TB2BCatalogOrderOptionsEnumHelper::SchemaStringFromType(TB2BCatalogOrderOptionsEnum aValue)
{
    // The helper name is written out here because the macro does not produce this helper; an
    // out-of-range value raises under that name.
    return SchemaString(kOrderOptionsTexts, int(aValue), "TB2BCatalogOrderOptionsEnumHelper");
}
