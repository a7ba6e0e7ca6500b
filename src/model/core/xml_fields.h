#pragma once
// Tables of the field elements an object reads: the element name and the
// member it sets, with the data-model conversions of element texts (numbers
// with either decimal separator, integers that are 0 when malformed,
// booleans "1", "true", "yes", "ja", "wahr").

#include "base/conversions.h"
#include "model/core/vynx_object.h"

#include <cstddef>

template <class TObject, class TValue>
struct XmlFieldOf {
    const char* Tag;
    TValue TObject::*Field;
};

inline void XmlFieldFromText(const QString& aText, double& aValue)
{
    aValue = StrToFloatAnySeparator(aText);
}
inline void XmlFieldFromText(const QString& aText, int& aValue)
{
    aValue = StrToIntOrZero(aText);
}
inline void XmlFieldFromText(const QString& aText, bool& aValue)
{
    aValue = StrToBooleanExt(aText);
}
inline void XmlFieldFromText(const QString& aText, QString& aValue)
{
    aValue = aText;
}

// Sets the member of the entry whose element name equals aElement (without
// regard to case); false when no entry has it.
template <class TObject, class TValue, std::size_t N>
bool ReadXmlField(TObject& aObject, const QString& aElement, const QString& aValue,
                  const XmlFieldOf<TObject, TValue> (&aFields)[N])
{
    for (const XmlFieldOf<TObject, TValue>& field : aFields)
        if (vynxSameTag(aElement, QLatin1StringView(field.Tag))) {
            XmlFieldFromText(aValue, aObject.*field.Field);
            return true;
        }
    return false;
}

// The same for members that take the text through aConvert (enumerations
// from their codes).
template <class TObject, class TValue, std::size_t N, class TConvert>
bool ReadXmlField(TObject& aObject, const QString& aElement, const QString& aValue,
                  const XmlFieldOf<TObject, TValue> (&aFields)[N], TConvert aConvert)
{
    for (const XmlFieldOf<TObject, TValue>& field : aFields)
        if (vynxSameTag(aElement, QLatin1StringView(field.Tag))) {
            aObject.*field.Field = aConvert(aValue);
            return true;
        }
    return false;
}
