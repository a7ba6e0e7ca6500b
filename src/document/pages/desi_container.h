#pragma once
// The price-list document's pages: a page of the layout engine that knows the
// document it belongs to, so that its items can reach the document's data
// model, variables, colours and presets. Three kinds live in three lists of
// the document: the pages proper (TVyn6DesiSeite), the page templates drawn
// behind pages (TVyn6DesiSeitenVorlage) and the object groups that other pages
// place as a whole (TVyn6DesiObjektGruppe).
//
// Records: each page record is the engine's page record followed by the
// extension of its class (template: none; object group: Integer 1; page: the
// page extension, version 11, read back from every version 1..11). Each list
// record is the engine's list record followed by Integer 1.
//
// A page names its template by name in its record. The page is created by
// the list reader without its document, so the name is kept and resolved
// when the page joins its list and gets the document (templates are read
// before pages).
//
// Items that the document adds (price-list data, page-variable texts, range
// bars) plug into the refresh operations through the two small interfaces
// below. The code replacement and the text-item replacement, which work on
// the price-list data items themselves, sit in page_item_replacement.cpp.

#include "base/date_tools.h"
#include "base/string_list.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TVyn6DesignerBaseObject;
class TVyn6DesignerSeitenVariablenObject;
class TCustomVyn6DesiZorContainer;
class TZorDIText;
class ZorRasterPicture;

// An item that shows data of the document (price-list data, power-range bar
// of a fixed lens): VYNElementAktualisieren hands it the document and the
// page's hide-prices flag and it recomputes its text.
class VynDocumentItem {
public:
    virtual ~VynDocumentItem() = default;
    virtual void VynAktualisieren(TVyn6DesignerBaseObject* aRoot, bool aPreisdatenAusblenden) = 0;
    // The fill mode that shows placeholder text (price-list data items).
    virtual void SetVynTextMitXXFuellen(bool) {}
};

// An item that shows a page variable (page-variable text, page-variable
// range bar): it takes its text or data from the page variables.
class PageVariableItem {
public:
    virtual ~PageVariableItem() = default;
    virtual void SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject& aVariablen) = 0;
};

// The side of a page; the stream codes are not the order (see
// RechtsLinksToCode).
enum TVyn6DesignerRechtsLinks {
    vyn6DesigRechts,
    vyn6DesigLinks,
    vyn6DesigBildschirmoptimiertRechts,
    vyn6DesigBildschirmoptimiertLinks,
    vyn6DesigAufkleber
};
// 0 right, 1 left, 2 screen-optimised right, 22 screen-optimised left, 3
// sticker; any other code reads as right.
int RechtsLinksToCode(TVyn6DesignerRechtsLinks aValue);
TVyn6DesignerRechtsLinks RechtsLinksFromCode(int aCode);

class TCustomVyn6DesiZorContainer : public TZorContainer {
    ZOR_DECLARE_CLASS(TCustomVyn6DesiZorContainer)

public:
    TCustomVyn6DesiZorContainer();
    ~TCustomVyn6DesiZorContainer() override;

    TVyn6DesignerBaseObject* RootObject() const { return FRootObject; }
    // Stores the document and makes its picture store the page's.
    virtual void SetRootObject(TVyn6DesignerBaseObject* aRootObject);

    // The engine's insertion, then VYNElementAktualisieren on the new item.
    QString AddDrawItemX(std::unique_ptr<TZorDrawItem> aZorDrawItem, const QString& ItemName) override;

    // Document items get the document and the hide-prices flag; object-group
    // items whose group page is a document page pass the flag on and refresh
    // that page. An item whose refresh fails keeps the text it set so far;
    // its message ("item: message") goes to aErrors when given and the
    // other items are refreshed all the same.
    void VYNElementAktualisieren(TZorDrawItem* aItem, QStringList* aErrors = nullptr);
    // The page's comma switch takes the presets' comma setting (with a
    // document), then every item is refreshed in list order.
    void VYNElementeAktualisieren(QStringList* aErrors = nullptr);
    bool VYNTextMitXXFuellen() const { return FVYNTextMitXXFuellen; }
    void SetVYNTextMitXXFuellen(bool aValue);
    bool VYNPreisdatenAusblenden() const { return fVYNPreisdatenAusblenden; }
    void SetVYNPreisdatenAusblenden(bool aValue);

    // The document's colour names, then an empty line when asked.
    void FillFarbnamen(TStringList& aStrings, bool aAddEmptyLine) override;
    // The colour of that name from the document's colours; black when absent.
    TColor ColorRGBFromFarbname(const QString& aFarbname) override;

    // Document variables into text items with a data field (the template
    // first, object-group pages on the way).
    virtual void Datenfeld1Aktualisieren();
    // Page variables into the items: the hidden items become those of the
    // variables, page-variable items take their texts, object-group pages
    // the same. A failing item is skipped (its text stays as it was) and
    // its message added to aErrors when given; the others go on. Missing
    // variables raise the argument-nil error.
    void SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject* aVariablen,
                                      QStringList* aErrors = nullptr);
    // An object-group item of the page shows the group of that name.
    bool ContainsObjectgruppeByName(const QString& aName) const;

    // Codes the data model no longer has, replaced by its code
    // substitutions in the page's price-list data items (each changed item
    // is refreshed). A lens code that is no lens code of the model takes the
    // substitution's new code when it has one. A surcharge code that is no
    // coating code of the model takes the substitution's first new code; its
    // second and third new codes, when set and not on the item yet, go into
    // the item's first empty surcharge slots, one slot each (a coating split
    // into two or three). Returns the number of codes replaced.
    int GlasEdvCodeErsetzen();
    int BeschEdvCodeErsetzen();
    // Every item of the list that is exactly a text item (not a kind of
    // text item) is replaced on the page by a price-list data item and taken
    // out of the list; the list is walked from its end.
    void ReplaceTextItemsWithVynItems(TZorDrawItemSimpleList& aItems);
    // The text item is deleted; a new price-list data item with its
    // position, font, colour and number settings is added under "VYN"
    // followed by its name (the next free name) and refreshed. The text item
    // must lie on this page; else nothing happens and nullptr is returned.
    TZorDrawItem* ReplaceTextItemWithVynItem(TZorDIText* aItem);

private:
    void SeitenVariablenInItems(TZorContainer& aPage, TVyn6DesignerSeitenVariablenObject& aVariablen,
                                QStringList* aErrors, int aDepth);

    TVyn6DesignerBaseObject* FRootObject = nullptr;
    bool FVYNTextMitXXFuellen = false;
    bool fVYNPreisdatenAusblenden = false;
};

class TVyn6DesiSeitenVorlage : public TCustomVyn6DesiZorContainer {
    ZOR_DECLARE_CLASS(TVyn6DesiSeitenVorlage)

public:
    TVyn6DesiSeitenVorlage() = default;
    // The pages that use this template (list cleared first).
    void FillSeitenlisteWhereSeitenvorlageIsUsed(QList<TZorContainer*>& aList) const;
    bool UsedInPages() const;
};

class TVyn6DesiObjektGruppe : public TCustomVyn6DesiZorContainer {
    ZOR_DECLARE_CLASS(TVyn6DesiObjektGruppe)

public:
    static constexpr int ExtensionVersion = 1;
    TVyn6DesiObjektGruppe() = default;
    void ReadContainerData(TZorReader& aReader) override;
    void WriteContainerData(TZorWriter& aWriter) override;
    // Appends every page, template and object group of the document that
    // holds an object-group item of this group's name.
    void FillSeitenlisteWhereObjectGruppeIsUsed(QList<TZorContainer*>& aList) const;
    bool UsedInPages() const;
};

class TVyn6DesiSeite : public TCustomVyn6DesiZorContainer {
    ZOR_DECLARE_CLASS(TVyn6DesiSeite)

public:
    static constexpr int ExtensionVersion = 11;

    TVyn6DesiSeite();
    ~TVyn6DesiSeite() override;

    void SetRootObject(TVyn6DesignerBaseObject* aRootObject) override;
    void ReadContainerData(TZorReader& aReader) override;
    void WriteContainerData(TZorWriter& aWriter) override;
    // The engine copy, then the page fields (not chapters, page variables
    // and edit date); the template by the source's template name.
    void Assign(TZorPersistent& aSource) override;

    const QString& Seitennummer() const { return fSeitennummer; }
    void SetSeitennummer(const QString& aValue);
    const QString& SeitennummerZusatz() const { return fSeitennummerZusatz; }
    void SetSeitennummerZusatz(const QString& aValue);
    TVyn6DesignerRechtsLinks RechtsLinks() const { return FRechtsLinks; }
    void SetRechtsLinks(TVyn6DesignerRechtsLinks aValue) { FRechtsLinks = aValue; }
    int BildTechnischeZeichnungId() const { return FBildTechnischeZeichnungId; }
    void SetBildTechnischeZeichnungId(int aValue) { FBildTechnischeZeichnungId = aValue; }
    bool Druckbar() const { return FDruckbar; }
    void SetDruckbar(bool aValue) { FDruckbar = aValue; }
    TColor InfoFarbe() const { return FInfoFarbe; }
    void SetInfoFarbe(TColor aValue) { FInfoFarbe = aValue; }
    const QString& Notizen() const { return fNotizen; }
    void SetNotizen(const QString& aValue) { fNotizen = aValue; }
    TDateTime BearbeitetAm() const { return fBearbeitetAm; }
    void SetBearbeitetAm(TDateTime aValue) { fBearbeitetAm = aValue; }
    const QString& DruckName() const { return fDruckName; }
    void SetDruckName(const QString& aValue) { fDruckName = aValue; }
    TVyn6DesignerSeitenVariablenObject& SeitenVariablen() const { return *fSeitenVariablen; }
    TStringList& KapitelListe() const { return *fKapitelliste; }

    // The template (the page's background page) and its name.
    TVyn6DesiSeitenVorlage* SeitenVorlage() const;
    void SetSeitenVorlage(TVyn6DesiSeitenVorlage* aValue);
    QString SeitenVorlagenName() const;
    // Looks the template up in the document's template list; nothing without
    // a document (the name waits until the page gets one).
    void SetSeitenVorlagenName(const QString& aValue);

    // The bitmap of the picture of BildTechnischeZeichnungId; nullptr
    // without document or picture.
    ZorRasterPicture* BildTechnischeZeichnung() const;
    QString BildTechnischeZeichnungName() const;
    // "R", "L", "BR", "BL", "A"; another side raises.
    QString RechtsLinksListViewStr() const;
    QString DruckbarStr() const;
    QString DrucknameOderContainername() const;
    void KapitelnamenZufuegen(const TStringList& aList);
    void KapitelnamenEntfernen(const TStringList& aList);
    void SeitenVorlagenToStrings(TStringList& aStrings, bool aInsertBlank) const;
    // The page's own variables into the page and its template. Errors of
    // single items are collected (not swallowed) and returned; the texts set
    // so far stay.
    QStringList SeitenVariablenAktualisierenLokal();

private:
    QString fSeitennummer;
    TVyn6DesignerRechtsLinks FRechtsLinks = vyn6DesigRechts;
    int FBildTechnischeZeichnungId = 0;
    std::unique_ptr<TVyn6DesignerSeitenVariablenObject> fSeitenVariablen;
    bool FDruckbar = true;
    std::unique_ptr<TStringList> fKapitelliste;
    QString fSeitennummerZusatz;
    QString fNotizen;
    TColor FInfoFarbe = 16777215;
    TDateTime fBearbeitetAm = 0;
    QString fDruckName;
    // The template name read or set before the page had a document.
    QString fPendingVorlagenName;
};

// --- the three lists -----------------------------------------------------

class TCustomVyn6DesiZorContainerList : public TZorContainerList {
    ZOR_DECLARE_CLASS(TCustomVyn6DesiZorContainerList)

public:
    static constexpr int ExtensionVersion = 1;

    TVyn6DesignerBaseObject* RootObject() const { return FRootObject; }
    void SetRootObject(TVyn6DesignerBaseObject* aValue) { FRootObject = aValue; }

    // The engine's append (new id, GUID), and the page gets the document.
    TZorContainer* AddCont(std::unique_ptr<TZorContainer> aZorContainer,
                           bool aCreateContainerId = true) override;
    void SetRootObjectsToAllItems();
    void MarkierteContainerToList(QList<TZorContainer*>& aList) const;
    // The pages with a picture item of that picture id.
    void SeitenMitVerwendetenPictureListIdToList(QList<TZorContainer*>& aList, int aPictureId,
                                                 bool aClear) const;
    TCustomVyn6DesiZorContainer* DesiContainerFromIndex(int aIndex) const;

protected:
    void ZorContainerGeladen(TZorContainer* aZorContainer) override;
    void ReadListExtension(TZorReader& aReader) override;
    void WriteListExtension(TZorWriter& aWriter) override;
    // A new page of the list's kind named from aVorgabe, with the document
    // and a new id.
    TCustomVyn6DesiZorContainer* Einfuegen(std::unique_ptr<TCustomVyn6DesiZorContainer> aPage,
                                           const QString& aVorgabe);

private:
    TVyn6DesignerBaseObject* FRootObject = nullptr;
};

class TVyn6DesiSeitenListe : public TCustomVyn6DesiZorContainerList {
    ZOR_DECLARE_CLASS(TVyn6DesiSeitenListe)

public:
    QString ClipBoardFormatName() const override;
    TVyn6DesiSeite* SeiteEinfuegen(const QString& aVorgabe);
    TVyn6DesiSeite* DesiSeiteFromIndex(int aIndex) const;
    // Last match, case ignored.
    TVyn6DesiSeite* DesiSeiteFromName(const QString& aName) const;
    // First match.
    TVyn6DesiSeite* DesiSeiteFromId(int aId) const;
    QString SeitenNameFromIndex(int aIndex) const;
    QString SeitenNameFromId(int aId) const;
    QString SeitenNumerFromIndex(int aIndex) const;
    QString SeitenNummerZusatzFromIndex(int aIndex) const;
    // -1 when no page has that name.
    int SeitenIdFromName(const QString& aName) const;
    void SeitenNamenToStrings(TStringList& aStrings, bool aInsertBlank) const;
    void SeitenToList(QList<TVyn6DesiSeite*>& aList, bool aDruckseiten, bool aBildschirmseiten,
                      bool aAufkleber) const;
    void SeitenToListCheckSeitenVorlage(QList<TVyn6DesiSeite*>& aList, const QString& aName) const;
    void KapitelSeitenToList(QList<TVyn6DesiSeite*>& aList, const TStringList& aKapitel) const;
    bool KapitelVorhanden() const;
    void LoadAlleKapitelToStrings(TStringList& aStrings) const;
    void NotizenAufAllenSeitenLoeschen();
    void AlleNotienToStrings(TStringList& aStrings) const;
    QString AlleNotienToString() const;
};

class TVyn6DesiSeitenVorlagenListe : public TCustomVyn6DesiZorContainerList {
    ZOR_DECLARE_CLASS(TVyn6DesiSeitenVorlagenListe)

public:
    // New templates are 20 x 30 cm.
    static constexpr double NeueVorlageBreite = 20;
    static constexpr double NeueVorlageHoehe = 30;

    QString ClipBoardFormatName() const override;
    TVyn6DesiSeitenVorlage* SeitenVorlageEinfuegen(const QString& aVorgabe);
    TVyn6DesiSeitenVorlage* SeitenVorlageFromIndex(int aIndex) const;
    TVyn6DesiSeitenVorlage* SeitenVorlageFromName(const QString& aName) const;
    QString SeitenVorlageName(int aIndex) const;
    void VorlagenNamenToStrings(TStringList& aStrings, bool aInsertBlank) const;
    void FillToSeitenVorlagenListeSimple(QList<TVyn6DesiSeitenVorlage*>& aList,
                                         const QString& aSuchbegriff) const;
};

class TVyn6DesiObjektGruppeListe : public TCustomVyn6DesiZorContainerList {
    ZOR_DECLARE_CLASS(TVyn6DesiObjektGruppeListe)

public:
    QString ClipBoardFormatName() const override;
    TVyn6DesiObjektGruppe* ObjektGruppeEinfuegen(const QString& aVorgabe);
    TVyn6DesiObjektGruppe* ObjektGruppeFromIndex(int aIndex) const;
    TVyn6DesiObjektGruppe* ObjektGruppeFromName(const QString& aName) const;
    // Last match.
    TVyn6DesiObjektGruppe* ObjektGruppeFromID(int aId) const;
    QString ObjektGruppeName(int aIndex) const;
    // 0 when none.
    int ObjektGruppeIdFromName(const QString& aName) const;
    QString ObjektGruppeNameFromID(int aId) const;
    void ObjektGruppeNamenToStrings(TStringList& aStrings, bool aInsertBlank) const;
    void FillToObjektGruppeListeSimple(QList<TVyn6DesiObjektGruppe*>& aList,
                                       const QString& aSuchbegriff) const;
};

// The document's page, list and item classes of this file, in registration
// order (object group, page, template; the lists).
QList<const TZorClass*> DocumentPageClasses();
