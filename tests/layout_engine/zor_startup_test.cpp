// Engine start-up: state start values, the text table, and registration that
// the document side can extend.
#include "layout_engine/zor_startup.h"

#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_language.h"

#include <gtest/gtest.h>

namespace {

// A document-side kind with no behaviour of its own. It exists only to show that a kind registered
// outside the engine can be created by name.
class TTestDocumentItem : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TTestDocumentItem)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TTestDocumentItem, TZorDrawItem)

TEST(ZorStartup, InitialisesOnceWithTheStartValues)
{
    // The first call sets the globals checked below. These globals are reachable from every test
    // in the program, so whatever this test leaves behind is what later tests see.
    ZorEngineInitialization();
    EXPECT_TRUE(ZorEngineInitialized());
    const TZorEngineGlobals& g = ZorEngineGlobals();
    EXPECT_EQ(g.MetafilePoolLimit, 2000);
    EXPECT_EQ(g.AppliedDPI, 96);
    EXPECT_EQ(g.GlobalLetterRatioCorrection, 1.0);
    EXPECT_EQ(g.MinLineWidthCm, 0.001);
    EXPECT_EQ(g.MinBorderWidthCm, 0.001);
    EXPECT_EQ(g.LiveDrawItemCount, 0);
    EXPECT_EQ(ZorLanguageObject().LanguageItemCount(), 125);
    QStringList lNames;
    for (const TZorClass* c : ZorEngineClasses())
        lNames.append(c->ClassName());
    // Joining the names into one string checks the registration order as well as the set of names.
    EXPECT_EQ(lNames.join(QLatin1Char(' ')),
              QStringLiteral("TZorContainer TZorContainerList TZorDIObjektGruppe TZorDIAction "
                             "TZorDIRectangle TZorDICircle TZorDILine TZorDIText TZorDIStrings "
                             "TZorDIBitmap TZorDIJpeg TZorDIPng TZorDIPdf TZorDIMetafile "
                             "TZorDIVYNTriangle TZorPictureList TZorPictureListItem"));
    // Names that were never registered resolve to nullptr, not to some fallback class.
    EXPECT_EQ(GetClass(QStringLiteral("TZorDiDummy")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TZorCustomPicture")), nullptr);
    for (const TZorClass* c : ZorEngineClasses()) {
        EXPECT_EQ(GetClass(c->ClassName()), c);
        EXPECT_FALSE(c->IsAbstract());
    }

    // A non-zero count makes it visible whether the second call resets state. The count is put
    // back to 0 afterwards.
    ZorEngineGlobals().LiveDrawItemCount = 3;
    ZorEngineInitialization(); // a second call changes nothing
    EXPECT_EQ(ZorEngineGlobals().LiveDrawItemCount, 3);
    ZorEngineGlobals().LiveDrawItemCount = 0;

    // the document registers its kinds beside the engine's
    RegisterClass(TTestDocumentItem::StaticClass());
    // Once registered, the document's kind is created by name like the engine's own. Registering
    // it does not make unrelated names resolve.
    EXPECT_NE(CreateRegisteredObject<TZorDrawItem>("TTestDocumentItem"), nullptr);
    EXPECT_EQ(GetClass("TZorDiDummy"), nullptr);
}

TEST(ZorStartup, AppliedDPIFromTheDesktopElse96)
{
    struct Row {
        const char* name;
        TZorAppliedDPISource source;
        int expected;
    };
    // Only a positive value from the source is taken, e.g. 120 from a scaled desktop. A missing
    // source, an empty optional, zero and negative values all fall back to 96.
    const Row kRows[] = {
        {"no source", nullptr, 96},
        {"source without a value", [] { return std::optional<int>(); }, 96},
        {"scaled desktop", [] { return std::optional<int>(120); }, 120},
        {"zero would divide by zero", [] { return std::optional<int>(0); }, 96},
        {"negative", [] { return std::optional<int>(-5); }, 96},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        SetAppliedDPISource(r.source);
        SetDefaultAppliedDPI();
        EXPECT_EQ(ZorEngineGlobals().AppliedDPI, r.expected);
    }
    // Clearing the source and recomputing restores 96, so the test's DPI does not carry over into
    // other tests.
    SetAppliedDPISource(nullptr);
    SetDefaultAppliedDPI();
    EXPECT_EQ(ZorEngineGlobals().AppliedDPI, 96);
}

} // namespace
