#pragma once
// A program version a.b.c.d compared as four numbers in order (any size of
// each), never packed into one number.

#include <QString>

#include <array>
#include <compare>

struct ProgramVersion {
    std::array<qint64, 4> Parts{0, 0, 0, 0};

    // Missing or non-numeric components count as 0.
    static ProgramVersion FromText(const QString& aText);
    bool IsZero() const { return Parts == std::array<qint64, 4>{0, 0, 0, 0}; }
    QString Text() const;
    auto operator<=>(const ProgramVersion&) const = default;
};
