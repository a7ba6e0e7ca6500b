// Action areas and object groups: outlines in preview and design mode,
// group pages drawn at the item's place, the size of a group, names and the
// repair of ids by GUID, groups that lead back to themselves, and what the
// group passes on to its page.
#include "layout_engine/zor_di_action.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// An object group that counts how often its group page is asked for by
// painting and by the walks through group pages: their work.
class CountingGroup : public TZorDIObjektGruppe {
public:
    TZorContainer* ObjektGruppeContainer() const override
    {
        ++sAsked;
        return TZorDIObjektGruppe::ObjektGruppeContainer();
    }
    static inline int sAsked = 0;
};

class ZorDiAction : public ZorEngineTest {
protected:
    void SetUp() override
    {
        ZorEngineTest::SetUp();
        FGroups.SetObjektList(&FGroups);
        FPages.SetObjektList(&FGroups);
        FPage = AddPage(FPages, QStringLiteral("Seite"));
    }
    static TZorContainer* AddPage(TZorContainerList& aList, const QString& aName)
    {
        TZorContainer* lPage = aList.AddCont(std::make_unique<TZorContainer>());
        lPage->SetContainerName(aName);
        return lPage;
    }
    template <class T>
    static T& Add(TZorContainer& aPage, double aLeft, double aTop, double aWidth, double aHeight)
    {
        auto lItem = std::make_unique<T>();
        T& lRef = *lItem;
        lItem->Width().SetSimpleValue(aWidth);
        lItem->Height().SetSimpleValue(aHeight);
        lItem->Left().SetSimpleValue(aLeft);
        lItem->Top().SetSimpleValue(aTop);
        aPage.AddDrawItemX(std::move(lItem), lRef.Name());
        return lRef;
    }
    static TZorDIObjektGruppe& Group(TZorContainer& aPage, const QString& aShows, double aLeft = 0,
                                     double aTop = 0)
    {
        auto& lGroup = Add<TZorDIObjektGruppe>(aPage, aLeft, aTop, 1, 1);
        lGroup.SetObjektGruppeName(aShows);
        return lGroup;
    }

    static CountingGroup& CountingGroupOn(TZorContainer& aPage, const TZorContainer& aShows)
    {
        auto& lGroup = Add<CountingGroup>(aPage, 0, 0, 1, 1);
        lGroup.SetObjektgruppeId(aShows.ContainerId());
        return lGroup;
    }
    // aCount group pages, each with an action (its outline marks the page
    // drawn) and aShowsNext groups showing the next page (the last one
    // none); the page shows the first. The group pages in order.
    std::vector<TZorContainer*> Nested(int aCount, int aShowsNext = 1)
    {
        std::vector<TZorContainer*> lPages;
        for (int i = 1; i <= aCount; ++i) {
            lPages.push_back(AddPage(FGroups, QStringLiteral("G") + QString::number(i)));
            Add<TZorDIAction>(*lPages.back(), 0, 0, 1, 1);
        }
        for (int i = 0; i + 1 < aCount; ++i)
            for (int n = 0; n < aShowsNext; ++n)
                CountingGroupOn(*lPages[size_t(i)], *lPages[size_t(i) + 1]);
        FTop = &CountingGroupOn(*FPage, *lPages.front());
        return lPages;
    }

    TZorContainerList FGroups;
    TZorContainerList FPages;
    TZorContainer* FPage = nullptr;
    CountingGroup* FTop = nullptr;
};

// The action outlines drawn.
int DrawnMarks(const RecordingCanvas& aCanvas)
{
    return int(aCanvas.RecordsOf(CanvasOp::Polyline).size());
}

std::vector<CanvasRecord> GreenBoxes(const RecordingCanvas& aCanvas)
{
    std::vector<CanvasRecord> lBoxes;
    for (const CanvasRecord& r : aCanvas.RecordsOf(CanvasOp::Rectangle))
        if (r.Brush.Color == QColor(0, 128, 0) && r.Pen.Color == QColor(0, 128, 0))
            lBoxes.push_back(r);
    return lBoxes;
}

} // namespace

TEST_F(ZorDiAction, ActionOutlines)
{
    auto& lAction = Add<TZorDIAction>(*FPage, 1, 1, 2, 1);
    EXPECT_EQ(lAction.Name(), QStringLiteral("Action"));
    struct Case {
        bool preview;
        bool highlighted;
        int width; // 0: nothing drawn
        QColor colour;
    } kCases[] = {
        {false, false, 1, Qt::black},
        {false, true, 1, Qt::black},
        {true, false, 0, QColor()},
        {true, true, 3, QColor(255, 0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.preview * 2 + c.highlighted);
        FPage->SetIsPreview(c.preview);
        lAction.SetShowActionRect(c.highlighted);
        RecordingCanvas lCanvas(QSize(200, 200), 96);
        FPage->Draw(lCanvas, TZorPaintContext());
        const auto lLines = lCanvas.RecordsOf(CanvasOp::Polyline);
        if (c.width == 0) {
            EXPECT_TRUE(lLines.empty());
            continue;
        }
        ASSERT_EQ(lLines.size(), 1u);
        EXPECT_EQ(lLines[0].Pen.Width, c.width);
        EXPECT_EQ(lLines[0].Pen.Color, c.colour);
        EXPECT_EQ(lLines[0].Points, QPolygon({QPoint(38, 38), QPoint(114, 38), QPoint(114, 76),
                                              QPoint(38, 76), QPoint(38, 38)}));
    }
    lAction.SetStringField(QStringLiteral("aktionsbezeichnung"), QStringLiteral("zumIndex"));
    TZorDIAction lRead;
    ReadItem(lRead, ItemBytes(lAction));
    EXPECT_EQ(lRead.ActionName(), QStringLiteral("zumIndex"));
    EXPECT_EQ(lRead.GetFieldNameType(LanguageItemText(kvLng_cZorDiActionName)), FtString);
}

TEST_F(ZorDiAction, GroupPageDrawnAtTheItemsPlace)
{
    TZorContainer* lHead = AddPage(FGroups, QStringLiteral("Kopf"));
    auto& lRed = Add<TZorDIRectangle>(*lHead, 1, 1, 1, 2);
    lRed.SetColor(0x0000FF);
    lRed.SetBorderWidth(0);
    auto& lGroup = Group(*FPage, QStringLiteral("KOPF"), 2, 3);
    EXPECT_EQ(lGroup.ObjektgruppeId(), lHead->ContainerId());
    EXPECT_EQ(lGroup.ObjektGruppeName(), QStringLiteral("Kopf"));
    // the size of the group page's content
    EXPECT_DOUBLE_EQ(lGroup.Width().GetSimpleValue(), 2);
    EXPECT_DOUBLE_EQ(lGroup.Height().GetSimpleValue(), 3);

    RecordingCanvas lCanvas(QSize(300, 300), 96);
    FPage->Draw(lCanvas, TZorPaintContext());
    const QImage& lImage = lCanvas.Image();
    const auto At = [&](double x, double y) {
        return lImage.pixelColor(CmToPixelX(lCanvas, x, 1), CmToPixelY(lCanvas, y, 1));
    };
    EXPECT_EQ(At(3.5, 5), QColor(Qt::red));
    EXPECT_EQ(At(1.5, 2), QColor(Qt::white));
    EXPECT_TRUE(GreenBoxes(lCanvas).empty());

    TStringList lChoices;
    EXPECT_EQ(lGroup.HasStringFieldVorgaben(QStringLiteral("Objektname")), ZorVorgabenListOnly);
    AddPage(FGroups, QStringLiteral("Fuss"));
    lGroup.GetStringFieldVorgaben(QStringLiteral("Objektname"), lChoices);
    EXPECT_EQ(lChoices.ToQStringList(), (QStringList{QStringLiteral("Kopf"), QStringLiteral("Fuss"), QString()}));

    // a name no group page has, and id 0: the green no-content frame
    lGroup.SetStringField(QStringLiteral("Objektname"), QStringLiteral("fehlt"));
    EXPECT_EQ(lGroup.ObjektgruppeId(), 0);
    RecordingCanvas lEmpty(QSize(300, 300), 96);
    FPage->Draw(lEmpty, TZorPaintContext());
    ASSERT_EQ(GreenBoxes(lEmpty).size(), 1u);
    EXPECT_EQ(GreenBoxes(lEmpty)[0].Rect,
              lGroup.DrawRectPx(lEmpty, 1, 0, 0));

    FPages.CangeZorObjektGruppeIdInZorDrawItem(0, lHead->ContainerId());
    EXPECT_EQ(lGroup.ZorContainer(), lHead);
}

// An item on a page finds its group page again by the GUID after the group
// pages were renumbered; an item read before it is on a page keeps its id.
TEST_F(ZorDiAction, GroupIdsRepairedByGuid)
{
    TZorContainer* lFive = AddPage(FGroups, QStringLiteral("fuenf"));
    TZorContainer* lEight = AddPage(FGroups, QStringLiteral("acht"));
    lFive->SetContainerId(5);
    lEight->SetContainerId(8);
    auto& lGroup = Group(*FPage, QStringLiteral("acht"));
    const QByteArray lRecord = ItemBytes(lGroup); // id 8 and the GUID of "acht"
    lFive->SetContainerId(8);
    lEight->SetContainerId(5);

    lGroup.SetObjektgruppeId(0);
    ReadItem(lGroup, lRecord);
    EXPECT_EQ(lGroup.ObjektgruppeId(), 5);
    EXPECT_EQ(lGroup.ZorContainer(), lEight);
    TZorDIObjektGruppe lLoose;
    ReadItem(lLoose, lRecord);
    EXPECT_EQ(lLoose.ObjektgruppeId(), 8);
}

// Groups that lead back to themselves are drawn as the green frame and keep
// their reference; painting ends. One group used twice is no recursion.
TEST_F(ZorDiAction, GroupsLeadingBackToThemselves)
{
    TZorContainer* a = AddPage(FGroups, QStringLiteral("A"));
    TZorContainer* b = AddPage(FGroups, QStringLiteral("B"));
    TZorContainer* c = AddPage(FGroups, QStringLiteral("C"));
    TZorContainer* d = AddPage(FGroups, QStringLiteral("D"));
    Group(*a, QStringLiteral("B"));
    Group(*b, QStringLiteral("C"));
    auto& lCtoB = Group(*c, QStringLiteral("B")); // B -> C -> B, a cycle that avoids A
    auto& lSelf = Group(*d, QStringLiteral("D"));
    auto& lShowsA = Group(*FPage, QStringLiteral("A"));
    auto& lShowsD = Group(*FPage, QStringLiteral("D"), 3);
    EXPECT_FALSE(lShowsA.ObjektgruppeRecursionVorhanden());
    EXPECT_TRUE(lCtoB.ObjektgruppeRecursionVorhanden());
    EXPECT_TRUE(lShowsD.ObjektgruppeRecursionVorhanden());
    EXPECT_TRUE(lSelf.ObjektgruppeRecursionVorhanden());

    RecordingCanvas lCanvas(QSize(300, 300), 96);
    FPage->Draw(lCanvas, TZorPaintContext());
    EXPECT_FALSE(GreenBoxes(lCanvas).empty());
    EXPECT_EQ(lShowsA.ObjektGruppeName(), QStringLiteral("A"));
    EXPECT_EQ(lShowsD.ObjektGruppeName(), QStringLiteral("D"));
    EXPECT_EQ(lCtoB.ObjektGruppeName(), QStringLiteral("B"));

    // the same group twice inside another, without a cycle
    TZorContainer* e = AddPage(FGroups, QStringLiteral("E"));
    Add<TZorDIRectangle>(*e, 0, 0, 1, 1);
    TZorContainer* f = AddPage(FGroups, QStringLiteral("F"));
    Group(*f, QStringLiteral("E"));
    Group(*f, QStringLiteral("E"), 2);
    auto& lShowsF = Group(*FPage, QStringLiteral("F"), 6);
    EXPECT_FALSE(lShowsF.ObjektgruppeRecursionVorhanden());

    // asked for explicitly, the reference of a recursive group is cleared
    lShowsD.ClearObjektgruppeRecursion();
    EXPECT_EQ(lShowsD.ObjektgruppeId(), 0);
    lShowsF.ClearObjektgruppeRecursion();
    EXPECT_EQ(lShowsF.ZorContainer(), f);
}

TEST_F(ZorDiAction, WhatTheGroupPassesToItsPage)
{
    TZorContainer* lHead = AddPage(FGroups, QStringLiteral("Kopf"));
    auto& lBox = Add<TZorDIRectangle>(*lHead, 0, 0, 1, 1);
    lBox.SetColorname(QStringLiteral("blau"));
    Group(*lHead, QStringLiteral("Kopf")); // the page shows itself too
    auto& lGroup = Group(*FPage, QStringLiteral("Kopf"));

    lGroup.SetSchnittmarkenueberhang({zorsuhLeft});
    lGroup.SetSchnittmarkenueberhangWert(0.3);
    lGroup.SetSchnittmarkeErweitern(true);
    EXPECT_EQ(lHead->Schnittmarkenueberhang(), TSchnittmarkenueberhangSet({zorsuhLeft}));
    EXPECT_EQ(lHead->SchnittmarkenueberhangWert(), 0.3);
    EXPECT_TRUE(lHead->SchnittmarkeErweitern());

    FPage->ChangeColorName(QStringLiteral("Blau"), QStringLiteral("Marine"));
    EXPECT_EQ(lBox.Colorname(), QStringLiteral("Marine"));

    FPage->SetEnabledLayer(4, false);
    EXPECT_FALSE(lHead->GetEnabledLayer(4));
}

// Groups inside groups are drawn as deep as cZorMaxGroupDepth group pages; a
// group nesting deeper shows the green frame and nothing of its pages. The
// work is bounded by what is drawn, however long the chain: painting asks
// for a few group pages per level drawn, the layer switch reaches the pages
// that can be drawn, and the document's refreshes, asking
// ObjektgruppeRecursionVorhanden, stop at the same group.
TEST_F(ZorDiAction, NestedGroupsAreDrawnToABoundedDepth)
{
    constexpr int D = cZorMaxGroupDepth;
    struct Case {
        int groups;
        int marks;   // group pages drawn
        int asked;   // group pages asked for at most
    } kCases[] = {
        {D, D, 4 * D * D},
        {D + 1, 0, 4 * D},
        {300, 0, 4 * D},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.groups);
        FPage->Clear();
        FGroups.Clear();
        const std::vector<TZorContainer*> lPages = Nested(c.groups);
        CountingGroup::sAsked = 0;
        RecordingCanvas lCanvas(QSize(100, 100), 96);
        FPage->Draw(lCanvas, TZorPaintContext());
        EXPECT_EQ(DrawnMarks(lCanvas), c.marks);
        EXPECT_EQ(GreenBoxes(lCanvas).size(), c.marks == 0 ? 1u : 0u);
        EXPECT_LE(CountingGroup::sAsked, c.asked);
        EXPECT_EQ(FTop->ObjektgruppeRecursionVorhanden(), c.marks == 0);
        EXPECT_EQ(FTop->ZorContainer(), lPages.front()); // the reference stays

        CountingGroup::sAsked = 0;
        FPage->SetEnabledLayer(3, false);
        EXPECT_LE(CountingGroup::sAsked, D + 1);
        for (int i = 0; i < c.groups; ++i)
            ASSERT_EQ(lPages[size_t(i)]->GetEnabledLayer(3), i >= D) << i;

        // Several layers at once reach the same pages in one walk.
        CountingGroup::sAsked = 0;
        const std::array<bool, 5> lLayers{true, true, false, true, false};
        FPage->SetEnabledLayers(lLayers);
        EXPECT_LE(CountingGroup::sAsked, D + 1);
        EXPECT_FALSE(FPage->GetEnabledLayer(4));
        for (int i = 0; i < c.groups; ++i) {
            ASSERT_EQ(lPages[size_t(i)]->GetEnabledLayer(2), i >= D) << i;
            ASSERT_TRUE(lPages[size_t(i)]->GetEnabledLayer(3)) << i;
        }
    }
}

// A group whose nested groups would draw more than cZorMaxGroupPages group
// pages (each page showing the next one twice doubles them) is refused the
// same way, after a search that meets each page once.
TEST_F(ZorDiAction, GroupsDrawingTooManyPagesAreRefused)
{
    Nested(10, 2);
    RecordingCanvas lFew(QSize(100, 100), 96);
    FPage->Draw(lFew, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lFew), 1023); // 1 + 2 + 4 + ... + 512
    EXPECT_TRUE(GreenBoxes(lFew).empty());

    FPage->Clear();
    FGroups.Clear();
    Nested(15, 2); // 2^15 - 1 group pages
    CountingGroup::sAsked = 0;
    RecordingCanvas lMany(QSize(100, 100), 96);
    FPage->Draw(lMany, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lMany), 0);
    EXPECT_EQ(GreenBoxes(lMany).size(), 1u);
    EXPECT_LE(CountingGroup::sAsked, 4 * 15 * 2);
    EXPECT_TRUE(FTop->ObjektgruppeRecursionVorhanden());
}

// The painting of a page spends at most cZorMaxGroupWork on its object
// groups in all (each group page drawn counts 1 and 1 for each of its
// items): groups within their own bounds, but many on a page, or showing one
// page of many items thousands of times, draw as far as it goes, and the
// groups beyond show the green frame. The work of the groups refused does
// not grow with what they would draw.
TEST_F(ZorDiAction, APagesGroupsShareOneBound)
{
    // 8,191 group pages of an action and two groups each (the last of an
    // action): 24,572 a group, four of them fit.
    const std::vector<TZorContainer*> lPages = Nested(13, 2);
    for (int i = 1; i < 10; ++i)
        CountingGroupOn(*FPage, *lPages.front());
    CountingGroup::sAsked = 0;
    RecordingCanvas lTen(QSize(100, 100), 96);
    FPage->Draw(lTen, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lTen), 4 * 8191);
    EXPECT_EQ(GreenBoxes(lTen).size(), 6u);
    const int lAskedForTen = CountingGroup::sAsked;

    for (int i = 0; i < 1000; ++i)
        CountingGroupOn(*FPage, *lPages.front());
    CountingGroup::sAsked = 0;
    RecordingCanvas lMany(QSize(100, 100), 96);
    FPage->Draw(lMany, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lMany), 4 * 8191);
    EXPECT_EQ(GreenBoxes(lMany).size(), 1006u);
    EXPECT_LE(CountingGroup::sAsked - lAskedForTen, 3 * 1000);

    // Each painting has the whole bound: the next one draws the same.
    RecordingCanvas lAgain(QSize(100, 100), 96);
    FPage->Draw(lAgain, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lAgain), 4 * 8191);

    // One group of 13 pages whose last page, of 30 items, is drawn 4,096
    // times: 143,356 in all.
    FPage->Clear();
    FGroups.Clear();
    const std::vector<TZorContainer*> lHeavy = Nested(13, 2);
    for (int i = 1; i < 30; ++i)
        Add<TZorDIAction>(*lHeavy.back(), 0, 0, 1, 1);
    RecordingCanvas lOne(QSize(100, 100), 96);
    FPage->Draw(lOne, TZorPaintContext());
    EXPECT_EQ(DrawnMarks(lOne), 0);
    EXPECT_EQ(GreenBoxes(lOne).size(), 1u);
    // Within the bounds of a group alone; the bound is the page's.
    EXPECT_FALSE(FTop->ObjektgruppeRecursionVorhanden());
}
