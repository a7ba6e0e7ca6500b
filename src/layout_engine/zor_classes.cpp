/*
 * Keeps one process-wide registry of class descriptors, so a class can be looked up by its name
 * and then instantiated through its factory. Names are compared without regard to case through an
 * upper-case key, while an exact-name table is tried first on lookup. Registration order is kept
 * for listing. A class must be registered before GetClass can find it.
 */
#include "layout_engine/zor_classes.h"

#include <QHash>

namespace {

struct TRegistry {
    // Duplicate detection uses this table, so two classes whose names differ only in case clash.
    QHash<QString, const TZorClass*> ByName;      // key: upper-case name
    QHash<QString, const TZorClass*> ByExactName; // the name as registered (readers meet it so)
    QList<const TZorClass*> InOrder;
};

TRegistry& Registry()
{
    // Function-local static: built on the first call, whichever translation unit registers first.
    static TRegistry lRegistry;
    return lRegistry;
}

QString Key(const QString& aClassName)
{
    return aClassName.toUpper();
}

} // namespace

const TZorClass& TZorPersistent::StaticClass()
{
    static const TZorClass lClass("TPersistent", nullptr, nullptr);
    return lClass;
}

bool TZorClass::InheritsFrom(const TZorClass& aClass) const
{
    // The walk starts at the class itself, so every class inherits from itself.
    for (const TZorClass* c = this; c != nullptr; c = c->FParent)
        if (c == &aClass)
            return true;
    return false;
}

std::unique_ptr<TZorPersistent> TZorClass::CreateInstance() const
{
    // A descriptor without a factory is abstract and cannot be instantiated.
    if (FFactory == nullptr)
        throw EFilerError(QStringLiteral("Abstrakte Klasse ") + FClassName
                          + QStringLiteral(" kann nicht erzeugt werden"));
    return FFactory();
}

void RegisterClass(const TZorClass& aClass)
{
    TRegistry& lRegistry = Registry();
    const QString lKey = Key(aClass.ClassName());
    const auto lFound = lRegistry.ByName.constFind(lKey);
    if (lFound != lRegistry.ByName.cend()) {
        // Registering the same descriptor again is ignored; a different one under that name in any
        // case raises.
        if (lFound.value() == &aClass)
            return;
        throw EFilerError(QStringLiteral("Klasse mit der Bezeichnung %1 existiert bereits")
                              .arg(aClass.ClassName()));
    }
    lRegistry.ByName.insert(lKey, &aClass);
    lRegistry.ByExactName.insert(aClass.ClassName(), &aClass);
    lRegistry.InOrder.append(&aClass);
}

void RegisterClasses(const QList<const TZorClass*>& aClasses)
{
    for (const TZorClass* lClass : aClasses)
        RegisterClass(*lClass);
}

void UnRegisterClass(const TZorClass& aClass)
{
    TRegistry& lRegistry = Registry();
    const QString lKey = Key(aClass.ClassName());
    const auto lFound = lRegistry.ByName.constFind(lKey);
    // Unknown classes, or another descriptor holding the name, are ignored.
    if (lFound == lRegistry.ByName.cend() || lFound.value() != &aClass)
        return;
    lRegistry.ByName.remove(lKey);
    lRegistry.ByExactName.remove(aClass.ClassName());
    lRegistry.InOrder.removeOne(&aClass);
}

const TZorClass* GetClass(const QString& aClassName)
{
    const TRegistry& lRegistry = Registry();
    // For example, "tfoo" misses the exact table but finds "TFoo" through the key "TFOO".
    if (const TZorClass* lClass = lRegistry.ByExactName.value(aClassName, nullptr))
        return lClass;
    return lRegistry.ByName.value(Key(aClassName), nullptr);
}

QList<const TZorClass*> RegisteredClasses()
{
    return Registry().InOrder;
}
