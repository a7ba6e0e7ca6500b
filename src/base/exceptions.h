#pragma once
// The library's exception classes, the raise routines with their fixed message
// layout, and the argument checks called at the top of routines.

#include <QString>
#include <exception>
#include <string>
#include <typeinfo>

// The program's errors are exceptions of one family, every class carrying
// one message text:
//
//   Exception                              base of every error of the program
//   |- EArgumentException                  the runtime's argument errors
//   |  |- EArgumentNilException
//   |  |  '- EkvArgumentNilException       CheckArgumentNotNil
//   |  '- EArgumentOutOfRangeException
//   |     '- EkvArgumentOutOfRangeException  CheckIndexInRange, RaiseIndexOutOfRange
//   |- EkvException                        the library's general error (RaiseKvException
//   |  |                                   and the routines that raise it directly):
//   |  |                                   violated preconditions, unknown case items,
//   |  |                                   consistency errors
//   |  |- EStringListError                 misuse of a string list (string_list.h)
//   |  |- EkvDivisionByZero, EkvIntegerOverflow  sparse-array arithmetic (sparse_array.h)
//   |  '- ERm2FieldTooWide                 a number too wide for its RM2 column
//   |                                      (catalogue_types/rm2/rm2_line_layout.h)
//   '- EInOutError                         every failure to read or write a file, an
//      |                                   archive or a stream, damaged input included:
//      |                                   a caller that loads or saves catches this one
//      |- EZipException                    the ZIP layer: an archive that cannot be
//      |                                   opened, read or written, a damaged member
//      |- EFilerError                      the binary value stream
//      |  |- EReadError                    a value of the wrong kind, a stream that ends
//      |  |                                inside a value, a damaged text
//      |  '- EWriteError                   a device that does not take the bytes
//      '- EkvXmlParseError                 malformed XML (with line and column)
//
// The classes are declared here, except those of the general error's kinds,
// which stand beside the code that raises them (files named above).

// The general exception class: every exception of the program derives from it
// and carries one message text.
class Exception : public std::exception {
public:
    explicit Exception(QString aMessage);
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// The runtime's argument exceptions that the library's own classes derive from.
class EArgumentException : public Exception {
public:
    using Exception::Exception;
};
class EArgumentNilException : public EArgumentException {
public:
    using EArgumentException::EArgumentException;
};
class EArgumentOutOfRangeException : public EArgumentException {
public:
    using EArgumentException::EArgumentException;
};

class EkvException : public Exception {
public:
    using Exception::Exception;
};
class EkvArgumentNilException : public EArgumentNilException {
public:
    using EArgumentNilException::EArgumentNilException;
};
class EkvArgumentOutOfRangeException : public EArgumentOutOfRangeException {
public:
    using EArgumentOutOfRangeException::EArgumentOutOfRangeException;
};

// The runtime's input/output error: a file, an archive or a stream that
// cannot be created, read, written, moved or deleted, or whose content turns
// out damaged while it is read. The message names the file (or the record)
// and the cause.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// Errors of the ZIP layer: an archive that cannot be opened, read or written,
// a damaged or oversized member, an entry name that would leave the target
// folder, misuse of a closed archive.
class EZipException : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// An archive refused at open because it states more entries than the
// limit allows ("zu viele Einträge").
class EZipTooManyEntries : public EZipException {
public:
    using EZipException::EZipException;
};

// The runtime's filer errors of the binary value stream.
class EFilerError : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// EReadError carries the fixed text of the fault ("Ungültiger
// Eigenschaftswert" for a value of the wrong kind or a damaged value,
// "Stream-Lesefehler" for a stream that ends inside a value) and, in the
// message, the record being read and the stream position.
class EReadError : public EFilerError {
public:
    EReadError(const QString& aBaseText, const QString& aRecordName, qint64 aPosition);
    const QString& BaseText() const { return FBaseText; }
    const QString& RecordName() const { return FRecordName; }
    qint64 Position() const { return FPosition; }

private:
    QString FBaseText;
    QString FRecordName;
    qint64 FPosition;
};

class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// Malformed XML. Line and column (both from 1) point at the fault.
class EkvXmlParseError : public EInOutError {
public:
    EkvXmlParseError(const QString& aDetail, int aLine, int aColumn);
    const QString& Detail() const { return FDetail; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }

private:
    QString FDetail;
    int FLine;
    int FColumn;
};

// Readable class name of a polymorphic object or a type (demangled).
QString ClassNameOfType(const std::type_info& aType);
template <class T>
QString ClassNameOf(const T& aObject)
{
    return ClassNameOfType(typeid(aObject));
}

[[noreturn]] void RaiseKvException(const QString& aRoutine, const QString& aMessage);
[[noreturn]] void RaiseNotImplemented(const QString& aRoutine);
[[noreturn]] void RaiseUnhandledCaseItem(const QString& aRoutine, const QString& aItem);
[[noreturn]] void RaiseUnhandledCaseItem(const QString& aRoutine, long long aItem);
void CheckStringNotEmpty(const QString& aRoutine, const QString& aName, const QString& aValue);
void CheckArgumentNotNil(const void* aObject, const QString& aRoutine, const QString& aArgumentName);
void CheckIndexInRange(int aIndex, int aMinValue, int aMaxValue, const QString& aRoutine);
[[noreturn]] void RaiseIndexOutOfRange(int aIndex, const QString& aRoutine, const QString& aName);

// Is aObject an instance of TClass or of a class derived from it?
// A nil object raises "aObject = nil" when aRaiseIfNil is set; an object of
// another class raises "Klasse X nicht vom Type Y" when aRaiseIfWrongClass is set.
template <class TClass, class TObject>
bool ObjectIsClass(const TObject* aObject, const QString& aRoutine, bool aRaiseIfNil,
                   bool aRaiseIfWrongClass)
{
    if (aObject == nullptr) {
        if (aRaiseIfNil)
            RaiseKvException(aRoutine, QStringLiteral("aObject = nil"));
        return false;
    }
    if (dynamic_cast<const TClass*>(aObject) != nullptr)
        return true;
    if (aRaiseIfWrongClass)
        RaiseKvException(aRoutine, QStringLiteral("Klasse ") + ClassNameOf(*aObject)
                                       + QStringLiteral(" nicht vom Type ")
                                       + ClassNameOfType(typeid(TClass)));
    return false;
}

template <class TClass, class TObject>
bool CheckObjectIsClass(const TObject* aObject, const QString& aRoutine)
{
    return ObjectIsClass<TClass>(aObject, aRoutine, true, true);
}
