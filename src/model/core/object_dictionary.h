#pragma once
// The object-id registry of one data-model root: maps every registered data
// object to its signed 64-bit id and back, hands out new ids, resolves clashes
// (by raising, or while a file loads by giving the newcomer a new id and
// recording an error entry), renumbers all objects into a compact range and
// checks its own consistency.
//
// Id arithmetic is checked: an id beyond the signed 64-bit range raises
// instead of wrapping round.

#include "model/core/vynx_object.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class TCustomVynxObject;

class TvynxObjectDictionary {
public:
    enum TErrorInfoKind : quint8 { eikAddOrUpdate = 0, eikRemove = 1 };

    struct TErrorInfoRec {
        TErrorInfoKind fKind = eikAddOrUpdate;
        qint64 FObjectID = 0;
        QString fErrorString;

        static TErrorInfoRec create(TErrorInfoKind aKind, qint64 aObjectId,
                                    const QString& aErrorString);
        void SetData(TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString);
        TErrorInfoKind Kind() const { return fKind; }
        qint64 ObjectID() const { return FObjectID; }
        const QString& ErrorString() const { return fErrorString; }
    };

    TvynxObjectDictionary();
    // Checks that both maps agree in size and that no object is left (ids
    // only: no object is looked at); a fault is written to
    // the debug log (a destructor never raises).
    ~TvynxObjectDictionary();
    TvynxObjectDictionary(const TvynxObjectDictionary&) = delete;
    TvynxObjectDictionary& operator=(const TvynxObjectDictionary&) = delete;

    // LastObjectId + 1 (not reserved); raises when the id range is used up.
    qint64 NextObjectId() const;
    qint64 LastObjectId() const { return fLastObjectID; }
    // Raises the last id to the value when that is greater; never lowers it.
    void SetLastObjectId(qint64 aLastObjectId);

    // Registers or re-registers the object under its current ObjectID().
    void AddOrUpdate(TCustomVynxObject* aObject);
    // Unregisters the object; lost entries are recorded, never raised.
    void Remove(TCustomVynxObject* aObject);
    bool Exists(const TCustomVynxObject* aObject) const;

    bool ObjectFromId(qint64 aId, TCustomVynxObject*& aObject) const;
    TCustomVynxObject* ObjectFromId(qint64 aId) const;
    // The registered object when it is of class T, else nullptr (the lens
    // and coating forms: ObjectFromIdAs<Tvyn6DataGlas>(id) ...).
    template <class T>
    T* ObjectFromIdAs(qint64 aId) const
    {
        return dynamic_cast<T*>(ObjectFromId(aId));
    }

    // The object's id; nil raises EkvArgumentNilException.
    qint64 GetIdFromObject(const TCustomVynxObject* aObject) const;
    // Gives the object the id without registering it.
    void SetIdToObject(TCustomVynxObject* aObject, qint64 aId) const;

    // Registered objects; raises when the two maps differ in size.
    int Count() const;
    int RegisteredObjects() const { return static_cast<int>(fObjectIdDict.size()); }
    int IdUsedPercent() const;
    int IdRemainPercent() const { return 100 - IdUsedPercent(); }

    // Gives all registered objects the ids 1000, 1001, ... (in ascending
    // order of their old ids); the next id is then 11001 + number of objects.
    // Clears the error entries.
    void ReNumObjectIds();
    // CheckIntegrity, then empties the maps, last id 0, no error entries.
    void Clear();

    // At the end of a root load: every object whose id is still provisional
    // (handed out during the load and not replaced by an id from the file)
    // gets the lowest free id, in the order of the provisional ids; then the
    // last id becomes the greater of aLastIdFromFile and the highest id in
    // use. So a load followed by a save writes the ids and the "LOID" of the
    // file again, and ids stay unique.
    void CompactProvisionalIds(qint64 aLastIdFromFile);

    bool RaiseOnDuplicateObjectId() const { return FRaiseOnDuplicateObjectId; }
    void SetRaiseOnDuplicateObjectId(bool aValue) { FRaiseOnDuplicateObjectId = aValue; }

    // ---- error entries ----
    void AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString);
    int ErrorInfoCount() const { return static_cast<int>(fErrorInfoArray.size()); }
    const TErrorInfoRec& ErrorInfo(int aIndex) const { return fErrorInfoArray.at(static_cast<size_t>(aIndex)); }
    void ClearErrorInfo() { fErrorInfoArray.clear(); }
    // Every entry's text as a line (CR LF after each).
    QString ErrorInfoAsStringCR() const;
    // The first aLineCount entries at most.
    QString ErrorInfoAsStringCR(int aLineCount) const;

    // ---- integrity ----
    // True with an empty text when both maps have the same size; otherwise
    // false with the sizes and the ids that fail CheckIntegrityForObjectId.
    bool CheckIntegrity(QString& aErrorInfo) const;
    // Raising form: the text goes to the debug log and into the EkvException.
    void CheckIntegrity() const;
    bool CheckIntegrityForObjectId(qint64 aObjectId) const;
    bool CheckIntegrityObject(const TCustomVynxObject* aObject) const;

    // Every registered object (in no particular order).
    std::vector<TCustomVynxObject*> RegisteredObjectList() const;

    // For integrity tests only: records the object under the id in the
    // object map alone, as a damaged registry would hold it (id 0 takes the
    // entry away again).
    void PlantInconsistentEntryForTest(TCustomVynxObject* aObject, qint64 aId);

private:
    QHash<const TCustomVynxObject*, qint64> fObjectIdDict;
    QHash<qint64, TCustomVynxObject*> fIdObjectDict;
    qint64 fLastObjectID = 0;
    std::vector<TErrorInfoRec> fErrorInfoArray;
    bool FRaiseOnDuplicateObjectId = true;
};
