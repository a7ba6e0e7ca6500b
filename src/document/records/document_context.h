#pragma once
// What the document's records ask of the document they belong to.
//
// The records (colours, variables, registers, price assignment, settings)
// are owned by the price-list document and reach back to it for a few
// things: the page lists whose items a colour rename reaches, the pages a
// sub-register opens, the data model's price designations, the edition and
// the active language. The document implements this interface; every
// operation has a neutral answer, so a record without a document (or a test
// with a small stand-in) works.

#include "catalogue_types/price_field_types.h"

#include <QList>
#include <QString>

class TZorContainer;
class TZorContainerList;
class Tvyn6EvynSeitenverknuepfung;

class DocumentContext {
public:
    virtual ~DocumentContext() = default;

    // Every page list whose items show document colours: pages, page
    // templates and object groups.
    virtual QList<TZorContainerList*> AllPageLists() const { return {}; }
    // The pages of the document alone (not templates, not object groups).
    virtual TZorContainerList* Seitenliste() const { return nullptr; }
    // Whether a page of the document is screen-optimised (right or left),
    // or a sticker page.
    virtual bool IsBildschirmseite(const TZorContainer&) const { return false; }
    virtual bool IsAufkleberseite(const TZorContainer&) const { return false; }
    // The page links of the document.
    virtual const Tvyn6EvynSeitenverknuepfung* Seitenverknuepfung() const { return nullptr; }
    // The id of the data model's first price designation of that type; 0
    // when none.
    virtual int PreisbezeichnungIdByPreisFeldtyp(Tvyn6PreisFeldTyp) const { return 0; }
    // The document belongs to the Sorbel edition.
    virtual bool IsSorbelPreisliste() const { return false; }
    // The document language chosen in the viewer (1..3).
    virtual int AktiveSprachNr() const { return 1; }
};
