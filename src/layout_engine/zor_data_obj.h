#pragma once
// A data source with a record cursor, by which a page used as a form is
// filled: each item names a data field (Datenfeld1), and the source gives
// texts, pictures and line lists by field name for the current record. The
// engine defines the abstract source only; the page operations that fill
// items from it are in zor_container.h.

#include "base/string_list.h"

#include <QString>

class ZorRasterPicture;

// Which part of a report a field belongs to.
enum TZorDobDataType { ZorDobDtKopf, ZorDobDtDetail, ZorDobDtFuss };

class TZorDataObj {
public:
    // An empty source is at its beginning and at its end.
    TZorDataObj() = default;
    virtual ~TZorDataObj() = default;
    TZorDataObj(const TZorDataObj&) = delete;
    TZorDataObj& operator=(const TZorDataObj&) = delete;

    // The names of the source's text, picture and line-list fields.
    virtual void FillZorDataNameListeString(TStringList&, TZorDobDataType) {}
    virtual void FillZorDataNameListeBitmap(TStringList&, TZorDobDataType) {}
    virtual void FillZorDataNameListeStrings(TStringList&, TZorDobDataType) {}
    virtual QString GetString(const QString&, TZorDobDataType) { return QString(); }
    virtual void FillBitmap(const QString&, ZorRasterPicture&, TZorDobDataType) {}
    virtual void FillStrings(const QString&, TStringList& aStrings, TZorDobDataType) { aStrings.Clear(); }
    // The moves of a concrete source; true when they succeeded.
    virtual bool GotoNext() { return true; }
    virtual bool GotoPrior() { return true; }
    virtual bool GotoFirst() { return true; }
    virtual bool GotoLast() { return true; }
    virtual int RecordCount() { return 0; }
    virtual int RecordNumber() { return 0; }

    bool eof() const { return FEof; }
    bool bof() const { return FBof; }
    // The cursor moves. A source without records is at both ends afterwards.
    // Next, First and Last return true when the move succeeded; Prior
    // returns true when it failed (it returns the new bof).
    bool Next();
    bool Prior();
    bool First();
    bool Last();

private:
    bool FEof = true;
    bool FBof = true;
};
