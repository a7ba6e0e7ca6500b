#pragma once
// Persistent classes of the value stream and the process-wide registry of
// classes by name. A reader meets a class name in the stream, looks the class
// up (GetClass) and creates the object with the class's virtual constructor
// (TZorClass::CreateInstance); the object then reads the rest of its record.
// The class names of stored kinds are part of the file format.
//
// Declaring a persistent class:
//
//   class TZorDIText : public TZorDrawItem {
//       ZOR_DECLARE_CLASS(TZorDIText)
//   public: ...
//   };
//   ZOR_IMPLEMENT_CLASS(TZorDIText, TZorDrawItem)     // in the .cpp
//   ZOR_IMPLEMENT_ABSTRACT_CLASS(TZorDrawItem, TZorPersistent) // abstract bases
//
// A class is registered from anywhere (the engine at start-up, the document
// for its own pages and items):   RegisterClass(TZorDIText::StaticClass());

#include "layout_engine/zor_stream.h"

#include <QList>
#include <QString>
#include <memory>

class TZorPersistent;

// A class reference: its name, its base class and its virtual constructor.
// One static instance exists per class; references compare by address.
class TZorClass {
public:
    using TFactory = std::unique_ptr<TZorPersistent> (*)();

    TZorClass(const char* aClassName, const TZorClass* aParent, TFactory aFactory)
        : FClassName(QString::fromLatin1(aClassName)), FParent(aParent), FFactory(aFactory)
    {
    }
    TZorClass(const TZorClass&) = delete;
    TZorClass& operator=(const TZorClass&) = delete;

    const QString& ClassName() const { return FClassName; }
    const TZorClass* ClassParent() const { return FParent; }
    bool IsAbstract() const { return FFactory == nullptr; }
    // True for this class and every class derived from aClass.
    bool InheritsFrom(const TZorClass& aClass) const;
    // A new object of this class; raises for an abstract class.
    std::unique_ptr<TZorPersistent> CreateInstance() const;

private:
    QString FClassName;
    const TZorClass* FParent;
    TFactory FFactory;
};

// The root of every class the value stream can name.
class TZorPersistent {
public:
    virtual ~TZorPersistent() = default;
    static const TZorClass& StaticClass();
    virtual const TZorClass& ClassType() const { return StaticClass(); }
    const QString& ClassName() const { return ClassType().ClassName(); }
    bool InheritsFrom(const TZorClass& aClass) const { return ClassType().InheritsFrom(aClass); }
};

#define ZOR_DECLARE_CLASS(aClass)                                                                  \
public:                                                                                            \
    static const TZorClass& StaticClass();                                                         \
    const TZorClass& ClassType() const override { return StaticClass(); }                          \
                                                                                                   \
private:

#define ZOR_IMPLEMENT_CLASS(aClass, aParent)                                                       \
    const TZorClass& aClass::StaticClass()                                                         \
    {                                                                                              \
        static const TZorClass lClass(                                                             \
            #aClass, &aParent::StaticClass(),                                                      \
            []() -> std::unique_ptr<TZorPersistent> { return std::make_unique<aClass>(); });       \
        return lClass;                                                                             \
    }

#define ZOR_IMPLEMENT_ABSTRACT_CLASS(aClass, aParent)                                              \
    const TZorClass& aClass::StaticClass()                                                         \
    {                                                                                              \
        static const TZorClass lClass(#aClass, &aParent::StaticClass(), nullptr);                  \
        return lClass;                                                                             \
    }

// Registers aClass under its class name. The same class again does nothing;
// another class under a registered name raises EFilerError
// "Klasse mit der Bezeichnung <name> existiert bereits".
void RegisterClass(const TZorClass& aClass);
void RegisterClasses(const QList<const TZorClass*>& aClasses);
// Removes the class (nothing when it is not registered).
void UnRegisterClass(const TZorClass& aClass);
// The registered class of that name (letter case ignored), or nullptr.
const TZorClass* GetClass(const QString& aClassName);
// All registered classes in registration order.
QList<const TZorClass*> RegisteredClasses();

// Creates an object of the registered class aClassName that derives from T:
// nullptr when no class of that name is registered or it is no T.
template <class T>
std::unique_ptr<T> CreateRegisteredObject(const QString& aClassName)
{
    const TZorClass* lClass = GetClass(aClassName);
    if (lClass == nullptr || lClass->IsAbstract() || !lClass->InheritsFrom(T::StaticClass()))
        return nullptr;
    std::unique_ptr<TZorPersistent> lObject = lClass->CreateInstance();
    return std::unique_ptr<T>(static_cast<T*>(lObject.release()));
}
