#pragma once
// The registers by which the price list is navigated (member
// "EvynRegister.dat": the main-register list) and the page links (member
// "EvynSeitenVerknuepfung.dat").
//
// Main register record, after the base record: version (5 as written),
// German caption; from version 2 French and Italian captions; from 3 shown
// on all pages (1 or 0, read: greater than 0); from 4 colour group; from 5
// three Booleans, member of variant 1, 2, 3; always the sub-register list
// (its class name, then its record).
// Sub-register record, after the base record: version (2 as written),
// caption 1, page id; from version 2 captions 2 and 3.
//
// A main register without any variant flag belongs to variant 1.

#include "base/string_list.h"
#include "base/texts/language_types.h"
#include "document/records/desi_object.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class TVyn6EvynUnterregister;

class TVyn6EvynUnterregisterListe : public TCustomVyn6DesiObjectList {
    ZOR_DECLARE_CLASS(TVyn6EvynUnterregisterListe)

public:
    const TZorClass& ItemClass() const override;

    TVyn6EvynUnterregister* NeuesUnterregister();
    // Removes and frees the register; true when it was in the list.
    bool RegisterObjectLoeschen(const TVyn6EvynUnterregister* aRegister);
    // Nil outside the list.
    TVyn6EvynUnterregister* UnterregisterObjectByIndex(int aIndex) const;
    int UnterregisterIndexByObject(const TVyn6EvynUnterregister* aRegister) const;
    // Appends the sub-registers in order, after clearing when asked.
    void AlleUnterregisterToList(QList<TVyn6EvynUnterregister*>& aList, bool aClearList) const;
};

class TVyn6EvynUnterregister : public TCustomVyn6DesiObject {
    ZOR_DECLARE_CLASS(TVyn6EvynUnterregister)

public:
    static constexpr int RecordVersion = 2;
    static constexpr int CaptionCount = 3;

    // Language index 1..3 (argument-range error otherwise).
    QString Bezeichnung(int aSprachIndex) const;
    void SetBezeichnung(int aSprachIndex, const QString& aValue);
    // Caption n, or caption 1 when caption n is empty.
    QString Bezeichnung123(int aSprachIndex) const;
    // Every CR LF of the caption replaced by " - ".
    QString BezeichnungOhneCr(int aSprachIndex) const;

    int DesiSeiteId() const { return FDesiSeiteId; }
    void SetDesiSeiteId(int aValue) { FDesiSeiteId = aValue; }
    // The name of the page the register opens (empty without document or
    // page); setting takes the id of the page of that name when there is
    // one, and changes nothing otherwise.
    QString DesiSeiteName() const;
    void SetDesiSeiteName(const QString& aValue);
    // The page exists and is screen-optimised / a sticker page.
    bool IsBildschirmseite() const;
    bool IsAufkleber() const;

    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;

private:
    std::array<QString, CaptionCount> FBezeichnung;
    int FDesiSeiteId = 0;
};

class TVyn6EvynHauptregister : public TCustomVyn6DesiObject {
    ZOR_DECLARE_CLASS(TVyn6EvynHauptregister)

public:
    static constexpr int RecordVersion = 5;
    static constexpr int VariantCount = 3;

    TVyn6EvynHauptregister();
    ~TVyn6EvynHauptregister() override;

    // By viewer language: German, French, Italian; another language reads
    // empty and is not set.
    QString Bezeichnung(TkvLanguageType aLanguage) const;
    void SetBezeichnung(TkvLanguageType aLanguage, const QString& aValue);
    // The caption of the language, or the German one when that is empty.
    QString Bezeichnung123(TkvLanguageType aLanguage) const;

    bool InAlleSeitenAnzeigen() const { return FInAlleSeitenAnzeigen; }
    void SetInAlleSeitenAnzeigen(bool aValue) { FInAlleSeitenAnzeigen = aValue; }
    int Farbgruppe() const { return FFarbgruppe; }
    void SetFarbgruppe(int aValue) { FFarbgruppe = aValue; }
    // Variant 1: its flag, or no flag set at all; 2 and 3: their flag.
    // Another variant is no member and is not set.
    bool EvynVariante(int aVariante) const;
    void SetEvynVariante(int aVariante, bool aValue);

    TVyn6EvynUnterregisterListe& UnterregisterListe() const { return *fUnterregisterListe; }

    void SetRootObject(DocumentContext* aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;

private:
    std::unique_ptr<TVyn6EvynUnterregisterListe> fUnterregisterListe;
    QString FBezeichnungDeutsch;
    QString FBezeichnungFranzoesisch;
    QString FBezeichnungItaliaenisch;
    bool FInAlleSeitenAnzeigen = false;
    int FFarbgruppe = 1;
    std::array<bool, VariantCount> FEvynVariante{};
};

class TVyn6EvynHauptregisterListe : public TCustomVyn6DesiObjectList {
    ZOR_DECLARE_CLASS(TVyn6EvynHauptregisterListe)

public:
    const TZorClass& ItemClass() const override { return TVyn6EvynHauptregister::StaticClass(); }

    TVyn6EvynHauptregister* NeuesHauptregister();
    bool RegisterObjectLoeschen(const TVyn6EvynHauptregister* aRegister) { return DeleteItem(aRegister); }
    // Nil outside the list.
    TVyn6EvynHauptregister* HauptregisterObjectByIndex(int aIndex) const;
    // The first register whose caption in that language equals the name
    // ignoring case; nil for an empty name or none.
    TVyn6EvynHauptregister* HauptregisterObjectByName(const QString& aName, TkvLanguageType aVieverLanguage) const;
    // Empty outside the list.
    QString HauptregisterNameByIndex(int aIndex, TkvLanguageType aVieverLanguage) const;
    QString HauptregisterNameByIndex123(int aIndex, TkvLanguageType aVieverLanguage) const;
    int HauptregisterIndexByObject(const TVyn6EvynHauptregister* aRegister) const { return IndexOfObject(aRegister); }
    // Clears the list, then appends the sub-registers of every main register
    // shown on all pages, or of every main register with aAusAllenSeiten.
    void AlleUnterregisterToList(QList<TVyn6EvynUnterregister*>& aList, bool aAusAllenSeiten) const;
    // The first sub-register of any main register that opens the page; nil
    // when none.
    TVyn6EvynUnterregister* UnterregisterByDesiseitenId(int aDesiSeiteId) const;
    // Clears the list; then, for each page linked to the page (in line
    // order), the sub-register that opens it, when there is one.
    void AlleSeitenVerknuepftenUnterregisterToList(int aDesiSeiteId, QList<TVyn6EvynUnterregister*>& aList) const;
    // Some sub-register opens a screen-optimised page.
    bool BildschirmoptimierteSeitenVorhanden() const;
    // Appends Bezeichnung123 in the current user language of every main
    // register of the variant; Fill... clears the strings first.
    void AddHauptregisterNamesToStrings(TStringList& aStrings, int aVariante) const;
    void FillHauptregisterNamesToStrings(TStringList& aStrings, int aVariante) const;
};

// The page links: one line per linking page, the page id and a tab and a
// linked page id for each linked page.
class Tvyn6EvynSeitenverknuepfung {
public:
    Tvyn6EvynSeitenverknuepfung();

    DocumentContext* RootObject() const { return FRootObject; }
    void SetRootObject(DocumentContext* aValue) { FRootObject = aValue; }

    TStringList& DatenSl() { return fVerknuepfungsSl; }
    const TStringList& DatenSl() const { return fVerknuepfungsSl; }
    // The further fields of the first line whose first field equals the id
    // (ignoring case); the result is replaced, empty without such a line.
    void GetVerknuepfteSeiten(const QString& aDesiSeiteId, QStringList& aResult) const;
    // Removes every line of the id, then appends one line of the id and
    // the given ids.
    void SetVerknuepfteSeiten(const QString& aDesiSeiteId, const QStringList& aIds);

    // The member: Windows-1252 lines with CR LF.
    void LoadFromMemberBytes(const QByteArray& aBytes);
    QByteArray MemberBytes() const;

private:
    TStringList fVerknuepfungsSl;
    DocumentContext* FRootObject = nullptr;
};
