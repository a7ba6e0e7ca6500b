#pragma once
// Tests reach a window's controls by their object names, never by their
// place among the window's children, so that a changed layout does not
// break them.

#include <QObject>
#include <QString>

#include <stdexcept>

namespace testsupport {

// The control named aName inside aParent (at any depth). A missing control
// throws, so the test fails with the name instead of crashing.
template <class T>
T* named(const QObject& aParent, const QString& aName)
{
    T* lChild = aParent.findChild<T*>(aName);
    if (lChild == nullptr)
        throw std::runtime_error("no control named \"" + aName.toStdString() + "\" in \""
                                 + aParent.objectName().toStdString() + "\"");
    return lChild;
}

template <class T>
T* named(const QObject& aParent, const char* aName)
{
    return named<T>(aParent, QString::fromLatin1(aName));
}

} // namespace testsupport
