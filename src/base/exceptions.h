#pragma once
// The library's exception classes, the raise routines with their fixed message
// layout, and the argument checks called at the top of routines.

#include <QString>
#include <exception>
#include <string>
#include <typeinfo>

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

// The runtime's input/output error: a file that cannot be created, written,
// read, moved or deleted, carrying the operating system's message. Every I/O
// failure (files, ZIP archives, streams) raises this one class.
class EInOutError : public Exception {
public:
    using Exception::Exception;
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
