#pragma once
// TVyn6DesignerBaseObject: the price-list document. It owns the data model of
// one manufacturer together with everything designed around it: pages, page
// templates, object groups, colours, variables, the picture store, the price
// assignment and print settings, registers, page links, document settings and
// presets. The document file (".kvg") is a ZIP archive of members: the RM2
// members of the data model, value streams of the layout engine and line
// members (see document_members.h).
//
// Loading reads into a fresh document and takes its parts over only when the
// whole file was read: a failed load leaves the document exactly as it was
// and raises EInOutError naming the member. Saving writes a temporary file
// and renames it over the target after the old file was moved to its backup
// name. Merging reads the second file into a fresh document too.
//
// The document records (colours, variables, registers, presets, price
// assignment, print settings, document settings, page links) are read into
// their objects at load and written from them at save. The records ask the
// document through DocumentContext (Context()): colour names resolve,
// variables give their values, prices use the presets' decimals and comma,
// and a price field maps through the price assignment to its designation.
//
// The document and its model are used on the GUI thread only.

#include "base/string_list.h"
#include "document/records/document_context.h"
#include "document/records/picture_store.h"
#include "layout_engine/zor_draw_item.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCustomVyn6DesiZorContainer;
class TVyn6DesiObjektGruppeListe;

class TVyn6DesiSeitenListe;
class TVyn6DesiSeitenVorlagenListe;
class TVyn6DesignerFarbenliste;
class Tvyn6DesignerPresetObject;
class TVyn6DesignerVariablenListe;
class TVyn6EvynHauptregisterListe;
class TZipFile;
class TZorContainer;
class Tvyn6DesiDruckeinstellungen;
class Tvyn6DesiPreiszuordnung;
class Tvyn6Dataobject;
class Tvyn6EvynSeitenverknuepfung;
class Tvyn6EvynVorgaben;
class TZorPictureList;


// Told the step of a long load or save ("RM2-Daten laden", "Bilder laden", ...).
using DocumentProgress = std::function<void(const QString& aStep)>;

class TVyn6DesignerBaseObject {
public:
    // The largest member the loader unpacks, and the most lines of a line member.
    static constexpr qint64 MemberSizeLimit = qint64(256) * 1024 * 1024;
    static constexpr int StreamBufferSize = 200000;

    TVyn6DesignerBaseObject();
    ~TVyn6DesignerBaseObject();
    TVyn6DesignerBaseObject(const TVyn6DesignerBaseObject&) = delete;
    TVyn6DesignerBaseObject& operator=(const TVyn6DesignerBaseObject&) = delete;

    // --- parts --------------------------------------------------------------
    // The alternative data model when one is set, else the document's own.
    Tvyn6Dataobject& Vyn6Dataobject() const;
    Tvyn6Dataobject& EigenesVyn6Dataobject() const { return *fVyn6Dataobject; }
    void SetVyn6DataobjectAlternativ(Tvyn6Dataobject* aValue) { fVyn6DataobjectAlternativ = aValue; }
    TVyn6DesiSeitenVorlagenListe& SeitenVorlagenListe() const { return *fSeitenVorlagenListe; }
    TVyn6DesiSeitenListe& Seitenliste() const { return *fSeitenliste; }
    TVyn6DesiObjektGruppeListe& ZorObjektGruppeListe() const { return *fZorObjektGruppeListe; }
    TVyn6DesiPictureList* PictureListe() const { return fPictureListe.get(); }
    Tvyn6DesignerPresetObject& EvynPreset() const { return *fEvynPreset; }
    TVyn6DesignerFarbenliste& Farbenliste() const { return *fFarbenliste; }
    TVyn6DesignerVariablenListe& VariablenListe() const { return *fVariablenListe; }
    Tvyn6DesiPreiszuordnung& Preiszuordnung() const { return *fPreiszuordnung; }
    Tvyn6DesiDruckeinstellungen& Druckeinstellungen() const { return *fDruckeinstellungen; }
    TVyn6EvynHauptregisterListe& EvynHauptregisterListe() const { return *fVyn6EvynHauptregisterListe; }
    Tvyn6EvynVorgaben& EvynVorgaben() const { return *fvyn6EvynVorgaben; }
    Tvyn6EvynSeitenverknuepfung& EvynSeitenverknuepfung() const { return *fEvynSeitenverknuepfung; }
    // What the records ask of this document.
    DocumentContext& Context() const { return *fContext; }
    // The formula preset members found ("vyn6viewerhkkb_KundeA.dat" .. F), in order.
    const std::vector<QByteArray>& FormelvorgabenList() const { return fFormelvorgabenList; }
    const QString& ActualkvgFilename() const { return fActualkvgFilename; }

    bool AlternativePreiseVerwendet() const { return FAlternativePreiseVerwendet; }
    bool LowMemViewerVersion() const { return FLowMemViewerVersion; }
    void SetLowMemViewerVersion(bool aValue) { FLowMemViewerVersion = aValue; }
    // Clamped to 1..3.
    int AktiveSprachNr() const;
    void SetAktiveSprachNr(int aValue) { FAktiveSprachNr = aValue; }
    bool HilightBackgroundEnabled() const { return FHilightBackgroundEnabled; }
    void SetHilightBackgroundEnabled(bool aValue);
    bool ShowHiddenAsWatermark() const { return FShowHiddenAsWatermark; }
    void SetShowHiddenAsWatermark(bool aValue);

    // --- what pages and page variables ask of the document ----------------
    void FarbnamenToStrings(TStringList& aStrings) const;
    TColor ColorRGBFromFarbname(const QString& aFarbname) const;
    QString WertByIdOderEvynVariable(const QString& aId) const;
    bool KommaStattPunkt() const;
    int Nachkommastellen() const;
    bool PlusCylZeigen() const;
    bool DurchmesserreihenfolgeGrossNachKlein() const;
    QString UpdateKommaseparator(const QString& aText) const;
    // The data model's designation id of price field k under the active price
    // kind (0 for k outside 1..5 or without such a designation).
    int PreisbezeichnungsIdFromPreiszuordnungsNr(int aNr) const;

    // --- loading -----------------------------------------------------------
    void SetProgress(DocumentProgress aProgress) { fProgress = std::move(aProgress); }
    // Loads the document file (see the file comment). Returns 0; raises.
    int LoadFromFile(const QString& aFilename, bool aReduzierteDpi = true,
                     const QString& aAltRm2File = QString(), bool aAltRm2FileOnlyProceLoad = false);
    // Registers the font members "1.cfn".."5.cfn" of the document file with
    // the application's font database, from memory. True when one could not
    // be registered. aTempDir is not used: nothing is written for fonts.
    bool LoadFontRessourceFromFile(const QString& aFilename, const QString& aTempDir = QString());
    // "fontersatz.dat" of the file as font substitution of all pages.
    int LoadFontErsatzZuordnung(const QString& aFilename);
    // Extracts "1.cfn".."5.cfn" of the file into aDestDir (missing ones skipped).
    static void UnzipFontFiles(const QString& aKvgFilename, const QString& aDestDir);
    // The font families registered by LoadFontRessourceFromFile.
    const QStringList& RegisteredFontFamilies() const { return fRegisteredFontFamilies; }
    // The application-font ids it registered, in order.
    const QList<int>& RegisteredFontIds() const { return fRegisteredFontIds; }
    // Removes those of the registered fonts from the application's font
    // database; the families are then those of the fonts left.
    void RemoveRegisteredFonts(const QList<int>& aIds);

    // --- saving and merging --------------------------------------------------
    // Writes the document file; returns 0, raises. The previous file is kept
    // as "<file>.bak<yyyymmddhhnnss>".
    int SaveToFile(const QString& aFilename, bool avynViewerZusaetzeSpeichern = false);
    // The clock of the backup stamp (tests set it).
    void SetClock(std::function<QDateTime()> aClock) { fClock = std::move(aClock); }
    static void CopyFontFilesInZip(const QString& aSourceZipFilename, const QString& aDestZipFilename);
    // Adds pictures, colours, object groups, templates and pages of another
    // document file (names prefixed "Neu-", "*" while still equal, new ids).
    int LoadAndAddFromFile(const QString& aFilename);
    void AddPraefixToNames(const QString& aPraefix, const TVyn6DesignerBaseObject& aBaseObjectWithExistingNames);
    void RenameDoubleNamesExistingInSource(const TVyn6DesignerBaseObject& aSource, TStringList& aProtokoll);
    void ChangeIdExistingInSource(const TVyn6DesignerBaseObject& aSource, TStringList& aProtokoll);

    // --- editions ------------------------------------------------------------
    bool CheckHerstellerCodeLand(const QString& aHerstellerCode, const QString& aLand) const;
    bool IsTandrelDePreisliste() const;
    bool IsTandrelATPreisliste() const;
    bool IsTandrelChPreisliste() const;
    bool IsWolkrathPreisliste() const;
    bool IsWolkrathDEPreisliste() const;
    bool IsWolkrathATPreisliste() const;
    bool IsWolkrathChPreisliste() const;
    bool IsNuvikPreisliste() const;
    bool IsSorbelPreisliste() const;
    bool isAstrevPreisliste() const;
    bool IsParceloPreisliste() const;
    bool IsQXPreisliste() const;

    // --- whole-document queries ------------------------------------------------
    void GetAllDrawItems(TZorDrawItemSimpleList& aItems) const;
    void AllZorContainerToList(QList<TZorContainer*>& aList) const;
    void AllDesiZorContainerToList(QList<TCustomVyn6DesiZorContainer*>& aList) const;
    void AllUsedFontsToStrings(TStringList& aStrings) const;
    void FillMissingFonts(const TStringList& aAvailableFonts, TStringList& aMissingFonts) const;
    QString MissingFonts(const TStringList& aAvailableFonts) const;
    static QString SpeedSchalterBitmapName(int n, int j);
    // The code replacement of the page classes on every page, template and
    // object group; the number of codes replaced.
    int GlasEdvCodeErsetzen();
    int BeschEdvCodeErsetzen();

private:
    void Progress(const QString& aStep) const;
    // The steps of LoadFromFile on this (fresh) document.
    void ReadFromArchive(TZipFile& aZip, bool aReduzierteDpi, const QString& aAltRm2File,
                         bool aAltRm2FileOnlyProceLoad);
    // Takes every part of the other document over (and gives it this one's).
    void SwapContents(TVyn6DesignerBaseObject& aOther);
    // Hands this document to every part it owns.
    void SetRootObjectToParts();
    QByteArray BuildArchive(bool aExtras);
    void AddFromDocument(TVyn6DesignerBaseObject& aSource);
    // The data model's prism and cylinder surcharges take their bonus
    // eligibility from the document settings.
    void ApplyBonusfaehigkeit();

    std::unique_ptr<Tvyn6Dataobject> fVyn6Dataobject;
    Tvyn6Dataobject* fVyn6DataobjectAlternativ = nullptr;
    std::unique_ptr<TVyn6DesiSeitenVorlagenListe> fSeitenVorlagenListe;
    std::unique_ptr<TVyn6DesiSeitenListe> fSeitenliste;
    std::unique_ptr<TVyn6DesiObjektGruppeListe> fZorObjektGruppeListe;
    std::unique_ptr<TVyn6DesiPictureList> fPictureListe;
    std::unique_ptr<Tvyn6DesignerPresetObject> fEvynPreset;
    std::unique_ptr<Tvyn6DesiPreiszuordnung> fPreiszuordnung;
    std::unique_ptr<Tvyn6DesiDruckeinstellungen> fDruckeinstellungen;
    std::unique_ptr<TVyn6EvynHauptregisterListe> fVyn6EvynHauptregisterListe;
    std::unique_ptr<Tvyn6EvynVorgaben> fvyn6EvynVorgaben;
    std::unique_ptr<TVyn6DesignerFarbenliste> fFarbenliste;
    std::unique_ptr<TVyn6DesignerVariablenListe> fVariablenListe;
    std::unique_ptr<Tvyn6EvynSeitenverknuepfung> fEvynSeitenverknuepfung;
    // The DocumentContext of this document (the names of the root's own
    // accessors differ from the interface's, so it is a small adapter).
    std::unique_ptr<DocumentContext> fContext;
    bool FLowMemViewerVersion = false;
    bool FAlternativePreiseVerwendet = false;
    std::vector<QByteArray> fFormelvorgabenList;
    bool FHilightBackgroundEnabled = false;
    int FAktiveSprachNr = 1;
    bool FShowHiddenAsWatermark = false;
    QString fActualkvgFilename;
    QStringList fRegisteredFontFamilies;
    QList<int> fRegisteredFontIds;
    DocumentProgress fProgress;
    std::function<QDateTime()> fClock;
};

// Registers the document's classes (registers, colours, variables, object
// groups, pages, templates and the page lists) with the layout engine's class
// registry so that its readers create them by name. Runs the engine's start-up
// first; later calls do nothing.
void registerDocumentClasses();
