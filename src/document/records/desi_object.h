#pragma once
// The streamed base object of the document's small named objects (colours,
// variables, registers) and the owning list that stores them as a record of
// the layout engine's value stream.
//
// Object record: class name, 1 (version of the base record), then the
// fields of the subclass. List record: class name of the list, 1, list
// begin, one object record per item, "ZORContainerListEnd", list end.
//
// Reading is bounded and all or nothing: every value is checked by the
// value stream against what is left of it, each item of a list consumes at
// least its class name, and a list accepts only records of its own item
// class, so a record cannot nest lists deeper than the classes do (a main
// register holds one sub-register list, a sub-register none). The items are
// read into a fresh list that replaces the list's items only when the whole
// record was read. A class name that is not registered is reported through
// the engine's notifier (the program shows it as a warning; the model opens
// no dialog) and fails the reading with a read error.
//
// Stream members of the document file hold the class name of the list that
// wrote them (read and ignored) followed by the list record:
// LoadFromMemberBytes and MemberBytes read and write that form.

#include "layout_engine/zor_classes.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DocumentContext;
class TZorReader;
class TZorWriter;

// Registers the document's object classes (colour, variable, main and sub
// register) with the engine's class registry, so the list reader can create
// them by name. Repeating it does nothing.
void RegisterDocumentRecordClasses();

class TCustomVyn6DesiObject : public TZorPersistent {
    ZOR_DECLARE_CLASS(TCustomVyn6DesiObject)

public:
    static constexpr int BaseRecordVersion = 1;

    TCustomVyn6DesiObject() = default;
    ~TCustomVyn6DesiObject() override = default;
    TCustomVyn6DesiObject(const TCustomVyn6DesiObject&) = delete;
    TCustomVyn6DesiObject& operator=(const TCustomVyn6DesiObject&) = delete;

    DocumentContext* RootObject() const { return FRootObject; }
    virtual void SetRootObject(DocumentContext* aValue) { FRootObject = aValue; }

    // The record after its class name (which the list reader has read):
    // the base reads its version.
    virtual void ReadData(TZorReader& aReader);
    // The whole record: class name, base version, then the subclass's fields.
    virtual void WriteData(TZorWriter& aWriter);

protected:
    DocumentContext* FRootObject = nullptr;
};

class TCustomVyn6DesiObjectList : public TZorPersistent {
    ZOR_DECLARE_CLASS(TCustomVyn6DesiObjectList)

public:
    static constexpr int RecordVersion = 1;

    TCustomVyn6DesiObjectList() = default;
    ~TCustomVyn6DesiObjectList() override;
    TCustomVyn6DesiObjectList(const TCustomVyn6DesiObjectList&) = delete;
    TCustomVyn6DesiObjectList& operator=(const TCustomVyn6DesiObjectList&) = delete;

    int Count() const { return int(fItems.size()); }
    void Clear();
    // Moves the object by aDelta places, clamped to the first and the last
    // place; an object not in the list changes nothing.
    void MoveItem(const TCustomVyn6DesiObject* aObject, int aDelta);
    // -1 when the object is not in the list.
    int IndexOfObject(const TCustomVyn6DesiObject* aObject) const;
    // Nil outside the list.
    TCustomVyn6DesiObject* ObjectByIndex(int aIndex) const;

    // The record after its class name (which the caller has read).
    virtual void ReadData(TZorReader& aReader);
    // The whole record, class name first.
    virtual void WriteData(TZorWriter& aWriter);

    // The stream member: the class name of the list, then its record.
    void LoadFromMemberBytes(const QByteArray& aBytes);
    QByteArray MemberBytes();

    DocumentContext* RootObject() const { return FRootObject; }
    void SetRootObject(DocumentContext* aValue);
    void SetRootObjectsToAllItems();

    // The class the list's items are of (or derive from).
    virtual const TZorClass& ItemClass() const = 0;

protected:
    // Appends an item and gives it the list's document.
    TCustomVyn6DesiObject* AddItem(std::unique_ptr<TCustomVyn6DesiObject> aItem);
    // Removes and frees the item; false when it is not in the list.
    bool DeleteItem(const TCustomVyn6DesiObject* aItem);

    DocumentContext* FRootObject = nullptr;
    std::vector<std::unique_ptr<TCustomVyn6DesiObject>> fItems;
};

// Reads a stream member (class name, then what aRead reads) from its bytes.
// An empty member is a read error, as any member cut short.
void ReadStreamMember(const QByteArray& aBytes, const std::function<void(TZorReader&)>& aRead);
// The bytes that aWrite writes.
QByteArray WriteStreamMember(const std::function<void(TZorWriter&)>& aWrite);
