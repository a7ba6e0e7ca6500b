// The register entries of the page viewer: a main register without a
// caption in the user language is offered under its German caption, and
// choosing that caption lists its pages.
#include "viewer/register_list.h"

#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

TEST(RegisterEntries, MainRegisterWithoutUserLanguageCaptionIsFoundByItsGermanCaption)
{
    testsupport::TempDir lDir;
    DemoDocumentOptions o;
    o.Pages = 4;
    BuildDemoDocument(o, lDir.file(QStringLiteral("demo.kvg")));
    PriceListDocument lDoc;
    ASSERT_TRUE(lDoc.open(lDir.file(QStringLiteral("demo.kvg"))));
    TVyn6EvynHauptregister* lMain =
        DocumentAccess::root(lDoc).EvynHauptregisterListe().HauptregisterObjectByIndex(1);
    lMain->SetBezeichnung(kvLtFr, QString());
    lMain->SetFarbgruppe(3);

    const TkvLanguageType lWas = GlobalActiveLanguage;
    GlobalActiveLanguage = kvLtFr;
    TStringList lFilter;
    DocumentAccess::root(lDoc).EvynHauptregisterListe().AddHauptregisterNamesToStrings(lFilter, 1);
    ASSERT_GE(lFilter.IndexOf(QStringLiteral("Mehrstärken")), 0);

    RegisterSelection s;
    s.FilterIndex = 3;
    s.FilterText = QStringLiteral("Mehrstärken");
    s.SprachNr = 2;
    const RegisterEntries lEntries = CollectRegisterEntries(lDoc.registers(), s, {});
    GlobalActiveLanguage = lWas;
    ASSERT_EQ(lEntries.Entries.size(), 1);
    EXPECT_EQ(lEntries.Entries[0]->Bezeichnung(2), QStringLiteral("Page 2"));
    EXPECT_EQ(lEntries.Farbgruppe, 3);
}
