/*
 * Builds the message texts of the exception classes declared in the header and supplies the raise
 * and check routines that throw them. Each routine composes one string from the routine name and a
 * fixed German text, so callers pass only names and values. The general error (EkvException) puts
 * the routine and the message between blank lines. The argument checks throw the argument
 * exception classes instead.
 */
#include "base/exceptions.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace {
// Two CR-LF pairs, a blank line in the message text, set between the routine name and the detail.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
}

// FUtf8 is initialised from FMessage, which works because FMessage is declared first; what() hands
// out a pointer into FUtf8, so that copy lives as long as the exception.
Exception::Exception(QString aMessage)
    : FMessage(std::move(aMessage)), FUtf8(FMessage.toStdString())
{
}

namespace {
// Example: base text "Stream-Lesefehler", record "Kopf" and position 12 give "Stream-Lesefehler
// (Datensatz Kopf, Position 12)"; an empty record name drops the record part, giving
// "Stream-Lesefehler (Position 12)".
QString ReadErrorMessage(const QString& aBaseText, const QString& aRecordName, qint64 aPosition)
{
    QString lMessage = aBaseText + QStringLiteral(" (");
    if (!aRecordName.isEmpty())
        lMessage += QStringLiteral("Datensatz ") + aRecordName + QStringLiteral(", ");
    lMessage += QStringLiteral("Position ") + QString::number(aPosition) + QStringLiteral(")");
    return lMessage;
}
} // namespace

EReadError::EReadError(const QString& aBaseText, const QString& aRecordName, qint64 aPosition)
    : EFilerError(ReadErrorMessage(aBaseText, aRecordName, aPosition)), FBaseText(aBaseText),
      FRecordName(aRecordName), FPosition(aPosition)
{
}

EkvXmlParseError::EkvXmlParseError(const QString& aDetail, int aLine, int aColumn)
    : EInOutError(QStringLiteral("XML-Fehler in Zeile %1, Spalte %2: %3")
                      .arg(aLine)
                      .arg(aColumn)
                      .arg(aDetail)),
      FDetail(aDetail), FLine(aLine), FColumn(aColumn)
{
}

QString ClassNameOfType(const std::type_info& aType)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr frees it with std::free; on
    // failure (a status other than 0) the raw mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return QString::fromLatin1(demangled.get());
    return QString::fromLatin1(aType.name());
}

void RaiseKvException(const QString& aRoutine, const QString& aMessage)
{
    throw EkvException(kCrLf2 + aRoutine + kCrLf2 + aMessage + kCrLf2);
}

void RaiseNotImplemented(const QString& aRoutine)
{
    RaiseKvException(aRoutine, QStringLiteral("Funktion nicht vollständig implementiert"));
}

void RaiseUnhandledCaseItem(const QString& aRoutine, const QString& aItem)
{
    RaiseKvException(aRoutine, QStringLiteral("Case-Item nicht berücksichtigt -> ") + aItem);
}

void RaiseUnhandledCaseItem(const QString& aRoutine, long long aItem)
{
    RaiseUnhandledCaseItem(aRoutine, QString::number(aItem));
}

void CheckStringNotEmpty(const QString& aRoutine, const QString& aName, const QString& aValue)
{
    if (aValue.isEmpty())
        RaiseKvException(aRoutine, QStringLiteral("String ") + aName
                                       + QStringLiteral(" enthält keine Daten"));
}

void CheckArgumentNotNil(const void* aObject, const QString& aRoutine, const QString& aArgumentName)
{
    if (aObject == nullptr)
        throw EkvArgumentNilException(aRoutine + kCrLf2 + aArgumentName + QStringLiteral(" = NIL"));
}

void CheckIndexInRange(int aIndex, int aMinValue, int aMaxValue, const QString& aRoutine)
{
    // Both bounds are inclusive: index 5 with range 0..4 throws, while index 4 passes.
    if (aMinValue <= aIndex && aIndex <= aMaxValue)
        return;
    throw EkvArgumentOutOfRangeException(
        aRoutine + QStringLiteral(" -> Index out of Range ") + kCrLf2 + QStringLiteral(" Index:")
        + QString::number(aIndex) + QStringLiteral(" MinValue:") + QString::number(aMinValue)
        + QStringLiteral(" MaxValue:") + QString::number(aMaxValue));
}

void RaiseIndexOutOfRange(int aIndex, const QString& aRoutine, const QString& aName)
{
    throw EkvArgumentOutOfRangeException(aRoutine + QStringLiteral(" -> Index out of Range ")
                                         + kCrLf2 + aName + QStringLiteral(":")
                                         + QString::number(aIndex));
}
