#pragma once
// Three item kinds without drawing content of their own:
//
// TZorDIAction: a named clickable area of a page. In preview it is invisible
// unless highlighted (ShowActionRect: a red outline 3 pixels wide); in design
// mode every action shows a thin black outline.
//
// TZorDIObjektGruppe: an object group, a reference by id to a group page of
// the document's object-group list (the ObjektList of the item's page). The
// group page is drawn at the item's position, so one designed group can
// appear on many pages. A group that leads back to itself through its group
// pages is drawn as the green no-content frame; its reference is kept.
//
// TZorDiDummy: the stand-in page painting uses for an item on a switched-off
// layer; never stored and not registered.
//
// Action record (own part, version 1): version, action name.
// Object-group record (own part, version 2): version, group id, the group
// page's GUID (v2), by which an item already on a page finds its group page
// again after the group pages were renumbered.

#include "layout_engine/zor_draw_item.h"

class TZorContainerList;

class TZorDIAction : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIAction)

public:
    static constexpr int ActionRecordVersion = 1;

    TZorDIAction();

    const QString& ActionName() const { return FActionName; }
    void SetActionName(const QString& aValue) { FActionName = aValue; }
    bool ShowActionRect() const { return FshowActionRect; }
    void SetShowActionRect(bool aValue) { FshowActionRect = aValue; }

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    void ChangeColorName(const QString&, const QString&) override {}

private:
    QString FActionName;
    bool FshowActionRect = false;
};

class TZorDIObjektGruppe : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDIObjektGruppe)

public:
    static constexpr int GroupRecordVersion = 2;

    TZorDIObjektGruppe();

    // The object-group list of the item's page; nil without a page.
    TZorContainerList* ZorContainerList() const;
    int ObjektgruppeId() const { return fObjektgruppeId; }
    // Stores the id and takes the size of the group page.
    void SetObjektgruppeId(int aValue);
    // The group page's name; empty without one.
    QString ObjektGruppeName() const;
    // The id of the last page of that name (case ignored); 0 when none.
    void SetObjektGruppeName(const QString& aValue);
    // The group page: nil for an id of 0 or less or without a list.
    TZorContainer* ZorContainer() const;
    QString ObjektgruppeGuId() const;
    // The group page leads back to itself through the group pages its items
    // show (a group page met again on the way is not searched again, and
    // one group used twice is no recursion).
    bool ObjektgruppeRecursionVorhanden() const;
    // Empties the reference when ObjektgruppeRecursionVorhanden.
    void ClearObjektgruppeRecursion();

    // The bleed setters give the value to the group page too.
    void SetSchnittmarkenueberhang(TSchnittmarkenueberhangSet aValue) override;
    void SetSchnittmarkenueberhangWert(double aValue) override;
    void SetSchnittmarkeErweitern(bool aValue) override;
    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    // Width and height become the group page's largest right and bottom.
    void RefreshContentWidth() override;
    void RefreshContentHeight() override;
    // Handed to the group page.
    void ChangeColorName(const QString& aOldColorName, const QString& aNewColorName) override;
    bool ChangeObjektGruppeId(int aOldId, int aNewId) override;
    TZorContainer* ObjektGruppeContainer() const override { return ZorContainer(); }

private:
    int fObjektgruppeId = 0;
    bool fChangingColorName = false;
};

class TZorDiDummy : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorDiDummy)

public:
    TZorDiDummy() = default;
    // Left, top, width and height as the item's are now.
    void TakeFrameOf(TZorDrawItem& aItem);
    void ChangeColorName(const QString&, const QString&) override {}
};
