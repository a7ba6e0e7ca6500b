#pragma once
// A GUID text in the form the model gives new GUIDs (NewGuidString: 32
// upper-case hexadecimal digits), held as its 16 bytes. A text of any other
// form (lower case, braces, dashes, all zeros, anything else) is not packed:
// its owner keeps the text itself, so that it is written back as it came.

#include "base/text_hash.h"

#include <QString>
#include <QStringView>
#include <array>

class PackedGuid {
public:
    PackedGuid() = default;
    // The text in the form above, packed; false (and aGuid untouched) for
    // any other text.
    static bool FromText(QStringView aText, PackedGuid& aGuid);
    // 32 hexadecimal digits in any case, packed: what a text compares equal
    // to without regard to case.
    static bool FromTextAnyCase(QStringView aText, PackedGuid& aGuid);
    // Holds no GUID (all zeros; such a text is never packed).
    bool IsNull() const { return fBytes == std::array<quint8, 16>{}; }
    // The 32 upper-case digits; empty when null.
    QString Text() const;
    // Whether the text is this GUID's without regard to case (false when
    // null).
    bool SameText(QStringView aText) const;
    friend bool operator==(const PackedGuid&, const PackedGuid&) = default;
    friend size_t qHash(const PackedGuid& aGuid, size_t aSeed = 0) noexcept
    {
        return BytesHash(aGuid.fBytes.data(), aGuid.fBytes.size(), aSeed);
    }

private:
    std::array<quint8, 16> fBytes{};
};
