#pragma once
// The date-period text table: names of relative date periods ("Heute",
// "Nächste Woche" ...).

#include "base/texts/language_base.h"

enum class TkvLanguageItems_DateTimeTools : int {
    kvLng_kvdtpNichtDefiniert,
    kvLng_kvdtpDayThis,
    kvLng_kvdtpDayNext,
    kvLng_kvdtpDayNextNext,
    kvLng_kvdtpDayBefore,
    kvLng_kvdtpDayBeforeBefore,
    kvLng_kvdtpWeekThis,
    kvLng_kvdtpWeekNext,
    kvLng_kvdtpWeekNextNext,
    kvLng_kvdtpWeekBefore,
    kvLng_kvdtpWeekBeforeBefore,
    kvLng_kvdtpMonthThis,
    kvLng_kvdtpMonthNext,
    kvLng_kvdtpMonthNextNext,
    kvLng_kvdtpMonthBefore,
    kvLng_kvdtpMonthBeforeBefore,
    kvLng_kvdtpYearThis,
    kvLng_kvdtpYearNext,
    kvLng_kvdtpYearNextNext,
    kvLng_kvdtpYearBefore,
    kvLng_kvdtpYearBeforeBefore,
};

class TkvLanguageObjectDateTimeTools : public TkvLanguageTypedObject<TkvLanguageItems_DateTimeTools> {
public:
    TkvLanguageObjectDateTimeTools();
};

namespace kvLanguageDataDateTimeTools {
// The table's global instance, created on first use and freed at program end.
TkvLanguageObjectDateTimeTools& kvLanguageObject();
} // namespace kvLanguageDataDateTimeTools
