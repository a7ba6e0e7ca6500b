#pragma once
// Small sets owned by larger model objects, each with its own XML element:
// a set of strings, a set of numbers and an ordered list of ids. The owner
// names the element and the entry element.
//
// Every change of a set's entries counts a lookup change (lookup_changes.h):
// the coating price lookups keep what the code and id sets of matchings and
// lenses give.
//
// Enumeration order: the string set enumerates (and writes) its entries in
// ascending code-point order, so its XML does not depend on hashing; readers
// treat the entries as a set.

#include "base/text_hash.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <set>

class TStringList;

// A set whose element name and entry element name its owner sets.
class NamedValueSet : public TCustomVynxObject {
public:
    NamedValueSet(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId,
                  const QString& aXmlSubTagName = QString());

    // Raises "fXmlTagname nicht gesetzt. Parent:" + the owner's class when
    // no name is set.
    QString xmlTagName() const override;
    void SetXmlTagname(const QString& aTagname) { fXmlTagname = aTagname; }
    void SetXmlSubTagName(const QString& aName) { FXmlSubTagName = aName; }
    // Raises "FXmlSubTagName nicht gesetzt. Parent:" when no name is set.
    QString GetXmlSubTagName() const;

protected:
    // A text arrived for an entry element.
    bool IsEntry(TPartType PartType, const QString& aElement) const;
    // Counts a lookup change.
    void Changed();

private:
    QString fXmlTagname;
    QString FXmlSubTagName;
};

class Tvyn6DataStringDictionary : public NamedValueSet {
public:
    Tvyn6DataStringDictionary(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                              bool CreateObjectId);

    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    int Count() const { return static_cast<int>(fDict.size()); }
    void Clear()
    {
        fDict.clear();
        Changed();
    }
    // A present value stays once (exact case).
    void Add(const QString& aValue)
    {
        fDict.insert(aValue);
        Changed();
    }
    void AddStrings(const TStringList& aStrings);
    void AddStrings(const QStringList& aStrings);
    void SetStrings(const TStringList& aStrings);
    void SetStrings(const QStringList& aStrings);
    void Delete(const QString& aValue)
    {
        fDict.remove(aValue);
        Changed();
    }
    bool Exists(const QString& aValue) const { return fDict.contains(aValue); }
    // The entries in enumeration order.
    QStringList ToStringArray() const;
    // Ascending, ignoring ASCII case.
    QStringList ToSortedStringArray() const;
    // The sorted entries joined by the separator.
    QString AsString(const QString& aSeparator) const;

private:
    TextKeySet fDict;
};

class Tvyn6DataFloatValueDictionary : public NamedValueSet {
public:
    Tvyn6DataFloatValueDictionary(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                  bool CreateObjectId);

    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    int Count() const { return static_cast<int>(fDict.size()); }
    void Clear()
    {
        fDict.clear();
        Changed();
    }
    // Exact values; NaN is not taken.
    void Add(double aValue);
    void AddValues(const QList<double>& aValues);
    void SetValues(const QList<double>& aValues);
    // Each text read as a number with "," or "." as decimal separator.
    void SetValues(const QStringList& aValues);
    void Delete(double aValue)
    {
        fDict.erase(aValue);
        Changed();
    }
    bool Exists(double aValue) const { return fDict.count(aValue) > 0; }
    // Ascending.
    QList<double> ToDoubleArray() const;
    // Ascending, general format with up to 15 digits.
    QStringList ToStringArray() const;
    QString AsString(const QString& aSeparator) const;

private:
    std::set<double> fDict;
};

// Entries "ID" (the entry name is fixed).
class Tvyn6DataIdList : public NamedValueSet {
public:
    Tvyn6DataIdList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                    bool CreateObjectId);

    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    int Count() const { return static_cast<int>(fIds.size()); }
    // Duplicates allowed; 0 is not written.
    const QList<int>& IdList() const { return fIds; }
    QList<int> AsArray() const { return fIds; }
    void SetAsArray(const QList<int>& aIds)
    {
        fIds = aIds;
        Changed();
    }
    void Append(int aId)
    {
        fIds.append(aId);
        Changed();
    }
    // Removes every entry of the id.
    void RemoveAll(int aId)
    {
        fIds.removeAll(aId);
        Changed();
    }

private:
    QList<int> fIds;
};
