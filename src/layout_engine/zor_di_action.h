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
// pages, or whose group pages nest deeper or draw more than the bounds
// below, is drawn as the green no-content frame; its reference is kept.
//
// TZorDiDummy: the stand-in page painting uses for an item on a switched-off
// layer; never stored and not registered.
//
// Action record (own part, version 1): version, action name.
// Object-group record (own part, version 2): version, group id, the group
// page's GUID (v2), by which an item already on a page finds its group page
// again after the group pages were renumbered.

#include "layout_engine/zor_draw_item.h"

#include <limits>

class TZorContainerList;

// Bounds of object groups inside one another. Painting and every walk
// through group pages (the document's refreshes ask
// ObjektgruppeRecursionVorhanden) stop there, so that no document makes
// painting a page endless or deep enough to overflow the stack:
//  - cZorMaxGroupDepth: group pages inside one another. Documents nest two
//    or three; a chain of 20,000 groups, each showing the next (a 770 KB
//    file), kept page 1 busy beyond 600 s.
//  - cZorMaxGroupPages: the group pages one group item draws in all,
//    through its nested groups; a group page showing the next one twice,
//    thirty deep, would draw 2^30 pages.
//  - cZorMaxGroupWork: what the painting of one page spends on its object
//    groups in all, counted as the group pages drawn and the items on them
//    (each group page counts 1 and 1 for each of its items). Without it,
//    the bounds of each group would still let a page of many groups, or a
//    group whose few pages show one page of many items thousands of times,
//    draw without end: the work grew with the product of the groups and
//    what each draws. The outermost group item of a painting pays what its
//    search looked at and, when it is drawn, what it draws; a group beyond
//    what is left shows the no-content frame.
constexpr int cZorMaxGroupDepth = 32;
constexpr int cZorMaxGroupPages = 10000;
constexpr qint64 cZorMaxGroupWork = 100000;

// What a page's painting has left to spend on object groups
// (TZorPaintContext::GroupBudget).
struct GroupPaintBudget {
    qint64 Left = cZorMaxGroupWork;
};

// What drawing the group page aStart comes to, through the groups its items
// show and theirs.
enum class TZorGroupReach {
    Drawable,
    LeadsBack, // a group page on the way shows aStart again
    TooDeep,   // more than cZorMaxGroupDepth group pages inside one another
    TooMany    // more than cZorMaxGroupPages group pages drawn, or more
               // work than aMaxWork
};
// Walks each group page reachable from aStart once (a page met again adds
// what it drew the first time), and stops as soon as a bound is passed:
// the work is bounded by the group pages the drawing would show, never by
// the length of a chain beyond the bounds. The work of a drawing is that of
// cZorMaxGroupWork, aStart included; aWork, when given, receives it when
// the group is drawable, otherwise the work of the pages the walk looked
// at (never more than aMaxWork and one page).
TZorGroupReach ZorGroupReach(const TZorContainer& aStart, qint64 aMaxWork = std::numeric_limits<qint64>::max(),
                             qint64* aWork = nullptr);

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
    // The group cannot be drawn: its group page leads back to itself through
    // the group pages its items show (one group used twice is no
    // recursion), or they pass a bound above (ZorGroupReach).
    bool ObjektgruppeRecursionVorhanden() const;
    // Empties the reference when the group page leads back to itself.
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
