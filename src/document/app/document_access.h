#pragma once
// The way into the open document's root and data model, for the document
// layer itself (PageDirectory, PageRenderer, PriceQuery, LensCatalogue,
// PriceImport, OrderFormPrices, the order export) and for the tests that
// build or inspect a document's model. Windows, frames, services and the
// program's start use PriceListDocument and the other classes of this
// folder instead; scripts/check_includes.sh keeps them from including this
// header.
//
//   Tvyn6Dataobject& lModel = DocumentAccess::dataModel(doc);

class PriceListDocument;
class TVyn6DesignerBaseObject;
class Tvyn6Dataobject;

class DocumentAccess {
public:
    DocumentAccess() = delete;

    static TVyn6DesignerBaseObject& root(PriceListDocument& aDocument);
    static const TVyn6DesignerBaseObject& root(const PriceListDocument& aDocument);
    static Tvyn6Dataobject& dataModel(PriceListDocument& aDocument);
    static const Tvyn6Dataobject& dataModel(const PriceListDocument& aDocument);
};
