/*
 * Reads test settings from LPL_TEST_-prefixed environment variables, as trimmed text or a positive
 * number.
 */
#include "services/test_overrides.h"

#include <QByteArray>

QString TestOverride(const char* aName)
{
    return QString::fromLocal8Bit(qgetenv((QByteArray("LPL_TEST_") + aName).constData())).trimmed();
}

qint64 TestOverrideNumber(const char* aName, qint64 aDefault)
{
    bool lOk = false;
    const qint64 lValue = TestOverride(aName).toLongLong(&lOk);
    // Unset, non-numeric, zero or negative values all give aDefault.
    return lOk && lValue > 0 ? lValue : aDefault;
}
