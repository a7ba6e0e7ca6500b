/*
 * Answers page-list and register questions by reading the document root's page list, its page-link
 * record, the settings and the registers anew at each call. Nothing is cached, so each answer
 * shows the document as it is at that moment. One helper turns page objects into PageFacts. The id
 * lists are built from the pointer lists that the root and the registers fill.
 */
#include "document/app/page_directory.h"

#include "base/string_list.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/records/document_settings.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"

namespace {

// Fetched on every call instead of being stored, so the directory follows whatever root the
// document holds after a reload.
const TVyn6DesiSeitenListe& Pages(const PriceListDocument& aDocument)
{
    return DocumentAccess::root(aDocument).Seitenliste();
}

PageFacts FactsOf(const TVyn6DesiSeite* aPage)
{
    PageFacts f;
    // A null page gives the default facts with Found false, e.g. page() of an unknown id.
    if (aPage == nullptr)
        return f;
    f.Found = true;
    f.Id = aPage->ContainerId();
    f.Nummer = aPage->Seitennummer();
    f.Name = aPage->ContainerName();
    f.Druckname = aPage->DrucknameOderContainername();
    f.RechtsLinks = aPage->RechtsLinks();
    f.Druckbar = aPage->Druckbar();
    return f;
}

} // namespace

QList<PageFacts> PageDirectory::pages() const
{
    const TVyn6DesiSeitenListe& lPages = Pages(fDocument);
    QList<PageFacts> lFacts;
    // One entry per index: an index whose page comes back null still yields an entry, with Found
    // false.
    lFacts.reserve(lPages.Count());
    for (int i = 0; i < lPages.Count(); ++i)
        lFacts << FactsOf(lPages.DesiSeiteFromIndex(i));
    return lFacts;
}

PageFacts PageDirectory::page(int aId) const
{
    return FactsOf(Pages(fDocument).DesiSeiteFromId(aId));
}

QString PageDirectory::pageName(int aId) const
{
    return Pages(fDocument).SeitenNameFromId(aId);
}

bool PageDirectory::hasChapters() const
{
    return Pages(fDocument).KapitelVorhanden();
}

QStringList PageDirectory::printChapters() const
{
    return fDocument.settings().DruckKapitel().ToQStringList();
}

QList<int> PageDirectory::chapterPageIds(const QStringList& aChapters) const
{
    // The chapter names are converted to the library's string list, and the page pointers it
    // returns are reduced to their container ids.
    TStringList lChapters;
    lChapters.Assign(aChapters);
    QList<TVyn6DesiSeite*> lPages;
    Pages(fDocument).KapitelSeitenToList(lPages, lChapters);
    QList<int> lIds;
    for (const TVyn6DesiSeite* p : lPages)
        lIds << p->ContainerId();
    return lIds;
}

QStringList PageDirectory::linkedPageIds(int aId) const
{
    QStringList lLinked;
    // The page id goes in as decimal text (42 becomes "42"), and the linked ids come back as text
    // too.
    DocumentAccess::root(fDocument).EvynSeitenverknuepfung().GetVerknuepfteSeiten(QString::number(aId), lLinked);
    return lLinked;
}

bool PageDirectory::hasScreenPages() const
{
    return fDocument.registers().BildschirmoptimierteSeitenVorhanden();
}

QStringList PageDirectory::mainRegisterNames(int aVariante) const
{
    TStringList lNames;
    fDocument.registers().AddHauptregisterNamesToStrings(lNames, aVariante);
    return lNames.ToQStringList();
}

QString PageDirectory::mainRegisterName(int aIndex, TkvLanguageType aLanguage) const
{
    return fDocument.registers().HauptregisterNameByIndex(aIndex, aLanguage);
}

TVyn6EvynUnterregister* PageDirectory::registerOfPage(int aId) const
{
    // The pointer belongs to the registers; it is not owned here and is not kept past a reload.
    return fDocument.registers().UnterregisterByDesiseitenId(aId);
}

QList<int> PageDirectory::linkedRegisterPageIds(int aId) const
{
    QList<TVyn6EvynUnterregister*> lLinked;
    fDocument.registers().AlleSeitenVerknuepftenUnterregisterToList(aId, lLinked);
    QList<int> lIds;
    // Each linked sub-register stands for the page it shows.
    for (const TVyn6EvynUnterregister* r : lLinked)
        lIds << r->DesiSeiteId();
    return lIds;
}
