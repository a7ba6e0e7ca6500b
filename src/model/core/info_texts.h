#pragma once
// Pictures attached to info texts, the two file names of the XFDF export, and
// the info texts of a lens or coating: 34 kinds of text (descriptions, order
// and delivery hints, URLs, internal fields) for each of the ten designation
// numbers, with a manufacturer-specific record view of the internal fields.

#include "catalogue_types/code_tables.h"
#include "catalogue_types/designation_sets.h"
#include "model/core/vynx_object.h"

#include <array>
#include <vector>

class CoatingRecordView;
class Rm2SharedTexts;
class LensRecordView;

// A picture ("DIM"). The file name is kept as given (callers that open the
// file check it).
class Tvyn6DataImage : public TCustomVynxObject {
public:
    Tvyn6DataImage(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("DIM"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& aValue) { FFileName = aValue; }
    const QString& Bildbeschreibung() const { return FBildbeschreibung; }
    void SetBildbeschreibung(const QString& aValue) { FBildbeschreibung = aValue; }

private:
    QString FFileName;
    QString FBildbeschreibung;
};

// "DIL".
class Tvyn6DataImageListe : public TVynxObjectListOf<Tvyn6DataImage> {
public:
    Tvyn6DataImageListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("DIL"); }
    QString ItemTagName() const override { return QStringLiteral("DIM"); }

    Tvyn6DataImage* AddImage() { return static_cast<Tvyn6DataImage*>(AddItem()); }
    Tvyn6DataImage* DataImageFromIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // The last image with that file name (without regard to case).
    Tvyn6DataImage* DataImageFromFilename(const QString& aFilename) const;
    // Nothing outside the list.
    void DeleteDataImage(int aIndex);
};

// The PDF price list and the XFDF file name of the XFDF export ("XFDF").
// Both names are kept as given; the export checks them before use.
class Tvyn6DataXFDF : public TCustomVynxObject {
public:
    Tvyn6DataXFDF(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("XFDF"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    const QString& PdfFilename() const { return fPdfFilename; }
    void SetPdfFilename(const QString& aValue) { fPdfFilename = aValue; }
    const QString& XfdfFilename() const { return fXfdfFilename; }
    void SetXfdfFilename(const QString& aValue) { fXfdfFilename = aValue; }

private:
    QString fPdfFilename;
    QString fXfdfFilename;
};

// The record view of the internal fields 81 to 99 of one designation number.
struct Tvyn6DataInfoWolkrathValueRec {
    // iftIntern81
    QString R_81_1_Glascode, R_81_1_Oberflaeche, R_81_1_Farbe, R_81_1_Rest;
    QString R_81_2_Farbcode, R_81_2_Rest;
    QString R_81_3_Oberfaechencode, R_81_3_Rest;
    double R_81_4_OfficeAddition = 0;
    QString R_81_4_Rest;
    QString R_81_5_NOTP, R_81_5_Rest;
    QString R_81_6_Rest;
    TDateTime R_81_7_LieferbarAb = 0;
    QString R_81_7_Rest;
    TDateTime R_81_8_LieferbarBis = 0;
    QString R_81_8_Rest;
    // R_81_9_Rest .. R_81_30_Rest, index 0 = line 9.
    std::array<QString, 22> R_81_Rest_9_30;
    // iftIntern82
    QString R_82_1_Fielmanncode, R_82_2_ApolloCode, R_82_3_PearleCode, R_82_4_Instrumentarium;
    // R_82_5_Hersteller .. R_82_8_Hersteller
    std::array<QString, 4> R_82_Hersteller_5_8;
    // R_82_9_Rest .. R_82_13_Rest
    std::array<QString, 5> R_82_Rest_9_13;
    // R_82_100_InputCode .. R_82_103_InputCode
    std::array<QString, 4> R_82_InputCode_100_103;
    // iftIntern83
    QString R_83_1_BezeichnungTableau, R_83_2_BezeichnungLieferschein, R_83_3_BezeichnungRechnung,
        R_83_4_BezeichnungGlastuete;
    // R_83_5_Rest .. R_83_10_Rest
    std::array<QString, 6> R_83_Rest_5_10;
    // iftIntern84 .. iftIntern99, whole texts; index 0 = 84.
    std::array<QString, 16> R_84_99;
};

// The info texts of a lens or a coating ("DINFO").
class Tvyn6DataInfo : public TCustomVynxObject {
public:
    static constexpr int FieldTypeCount = 34;

    Tvyn6DataInfo(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("DINFO"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Names the lens or coating that owns the info.
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    // The owner when it is a lens / a coating, else nullptr.
    const LensRecordView* ParentGlas() const;
    const CoatingRecordView* ParentBeschichtung() const;

    // Numbers outside 1..10 read empty and are ignored on writing.
    QString GetInfotext(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType) const;
    void SetInfotext(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                     const QString& Value);
    QString InfoText123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts,
                        Tvyn6InformationFieldType aInformationFieldType) const;
    // Line aRow (from 1); empty when the text has fewer lines.
    QString GetInfotextRow(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                           int aRow) const;
    // Rows 1..999: the text is padded with empty lines up to the row, the row
    // replaced, and the text stored as lines each ended by CR LF. A row
    // below the last one (texts are read row by row) is appended to the text
    // where it is kept, without copying it.
    void SetInfotextRow(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                        int aRow, const QString& Value);
    // Each text held that equals one the pool holds becomes that one; the
    // others go into the pool, without room to spare (a reader calls it once
    // the rows of the info are set: only whole texts go into the pool).
    void ShareTexts(Rm2SharedTexts& aSharedTexts);

    // Made when first asked for: most infos never hold an image.
    Tvyn6DataImageListe* ImageListe() const;

    void WolkrathInfotextToRec(int aBezeichnungsNr, Tvyn6DataInfoWolkrathValueRec& aRec) const;
    void WolkrathRecToInfotext(int aBezeichnungsNr, const Tvyn6DataInfoWolkrathValueRec& aRec);

    // The element name of a text ("TEC1", "II9910", ...).
    static QString ElementName(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType);

private:
    // The texts of a kind (empty texts while the object holds none).
    const TBezeichnungData& Texts(Tvyn6InformationFieldType aInformationFieldType) const;
    TBezeichnungData& MutableTexts(Tvyn6InformationFieldType aInformationFieldType);

    // The texts of each kind that was written, in the order of the first
    // write: most lenses and coatings have none, and those that have texts
    // use a few of the 34 kinds. Once a kind is written, all kinds are
    // written to the XML.
    struct KindTexts {
        int Kind = 0;
        TBezeichnungData Texts;
    };
    std::vector<KindTexts> fInfotext;
    mutable std::unique_ptr<Tvyn6DataImageListe> fImageListe;
};

// Sets rows of info texts one after another as SetInfotextRow does. The
// rows of one text (one info, designation number and kind) mostly come in
// ascending order, as a reader reads them: each such row is appended to the
// text kept here, which goes into the info at Flush or when a row of
// another text comes; so a text of n rows is not looked through n times.
// Any other row goes through SetInfotextRow. The info must stay while its
// text is kept.
class InfotextRowWriter {
public:
    void SetRow(Tvyn6DataInfo& aInfo, int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                int aRow, const QString& aValue);
    // The text kept goes into its info.
    void Flush();

private:
    // The text of the info as it stands now, with its number of lines.
    void Take(Tvyn6DataInfo& aInfo, int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType);

    Tvyn6DataInfo* fInfo = nullptr;
    int fNr = 0;
    Tvyn6InformationFieldType fKind = iftNichtDefiniert;
    QString fText;
    int fLines = -1;  // of fText when each ends with CR LF and holds no other break, else -1
    bool fChanged = false;
};
