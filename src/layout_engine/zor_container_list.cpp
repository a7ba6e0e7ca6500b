/*
 * Keeps an owned, ordered vector of pages and answers look-ups by index and name by scanning it,
 * and by id and GUID through hash tables in fKeys that are built on the first look-up after a
 * change. Append extends tables that are already built, while Clear, deletion and moves discard
 * them so that the next IdKeys or GuidKeys call rebuilds them from fItems. Reading a record
 * collects the pages in a local vector, checked against the pages already known through TPageSet.
 * Only after the end marker and the subclass extension are read are those pages appended, given
 * missing ids and cleared of duplicate ids. The clipboard methods run the same write and read
 * paths through an in-memory buffer.
 */
#include "layout_engine/zor_container_list.h"

#include "base/clipboard.h"
#include "base/text_compare.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QSet>
#include <algorithm>

ZOR_IMPLEMENT_CLASS(TZorContainerList, TZorPersistent)

const QString cZorContainerListEnd = QStringLiteral("ZORContainerListEnd");

namespace {

// The pages a page read into the list is compared with (their ids and
// names do not change while the list is read). Ids are counted as pages are
// added: a list of 20,000 pages is read in linear time.
class TPageSet {
public:
    // Each read page is added after its id and name are settled, so later pages of the same record
    // are also checked against it.
    void Add(const TZorContainer* aPage)
    {
        FPages.append(aPage);
        FIds.insert(aPage->ContainerId());
        FMaxId = std::max(FMaxId, aPage->ContainerId());
    }
    int NextFreeId() const { return FMaxId + 1; }
    bool HasName(const QString& aName) const
    {
        for (const TZorContainer* lPage : FPages)
            if (SameTextAscii(lPage->ContainerName(), aName))
                return true;
        return false;
    }
    bool HasId(int aId) const { return FIds.contains(aId); }

private:
    QList<const TZorContainer*> FPages;
    QSet<int> FIds;
    // Starting at 0 makes NextFreeId at least 1, even for an empty set or for pages whose ids are
    // all 0 or below.
    int FMaxId = 0;
};

} // namespace

TZorContainerList::TZorContainerList() = default;

TZorContainerList::~TZorContainerList() = default;

// Resetting fKeys clears both valid flags, so the next look-up by id or GUID rebuilds its table
// instead of returning pointers to freed pages.
void TZorContainerList::Clear()
{
    fItems.clear();
    fKeys = TPageKeys();
}

const TZorContainerList::TPageKeys& TZorContainerList::IdKeys() const
{
    // Built only when needed and kept until a change discards it; the method is const because
    // fKeys is mutable.
    if (!fKeys.IdsValid) {
        fKeys.ById.clear();
        fKeys.ById.reserve(qsizetype(fItems.size()));
        fKeys.MaxId = 0;
        // From the last page to the first: the first page with an id is
        // the one kept.
        for (auto it = fItems.rbegin(); it != fItems.rend(); ++it) {
            // QHash::insert replaces an existing entry, so walking backwards leaves the earliest
            // page. For example, ids [7, 7] first map 7 to page 1, then to page 0.
            fKeys.ById.insert((*it)->ContainerId(), it->get());
            // MaxId starts at 0, so negative ids never lower it and NextFreeContainerId stays at
            // least 1.
            fKeys.MaxId = std::max(fKeys.MaxId, (*it)->ContainerId());
        }
        fKeys.IdsValid = true;
    }
    return fKeys;
}

const TZorContainerList::TPageKeys& TZorContainerList::GuidKeys() const
{
    if (!fKeys.GuidsValid) {
        fKeys.ByGuid.clear();
        fKeys.ByGuid.reserve(qsizetype(fItems.size()));
        for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
            fKeys.ByGuid.insert(AsciiCaseKey((*it)->ContainerGUID()), it->get());
        fKeys.GuidsValid = true;
    }
    return fKeys;
}

void TZorContainerList::Append(std::unique_ptr<TZorContainer> aPage)
{
    TZorContainer* lPage = aPage.get();
    fItems.push_back(std::move(aPage));
    // A page behind the others is the first with its id or GUID only when
    // no other has it.
    if (fKeys.IdsValid) {
        // The new page is the last one, so it may only fill an id no earlier page has; overwriting
        // would break the first-page rule of IdKeys.
        if (!fKeys.ById.contains(lPage->ContainerId()))
            fKeys.ById.insert(lPage->ContainerId(), lPage);
        fKeys.MaxId = std::max(fKeys.MaxId, lPage->ContainerId());
    }
    // When a table is not built, it is left alone; the next look-up builds it with this page
    // included.
    if (fKeys.GuidsValid) {
        const QString lKey = AsciiCaseKey(lPage->ContainerGUID());
        if (!fKeys.ByGuid.contains(lKey))
            fKeys.ByGuid.insert(lKey, lPage);
    }
}

int TZorContainerList::IndexOf(const TZorContainer* aPage) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aPage)
            return int(i);
    return -1;
}

TZorContainer* TZorContainerList::ContObjectByIndex(int aIndex) const
{
    // Out-of-range indexes, negative ones included, give nullptr rather than raising.
    return aIndex >= 0 && aIndex < Count() ? fItems[size_t(aIndex)].get() : nullptr;
}

QString TZorContainerList::ContNameByIndex(int aIndex) const
{
    const TZorContainer* lPage = ContObjectByIndex(aIndex);
    return lPage != nullptr ? lPage->ContainerName() : QString();
}

int TZorContainerList::ContIndexByObject(const TZorContainer* aobject) const
{
    return IndexOf(aobject);
}

TZorContainer* TZorContainerList::ContObjectByName(const QString& aname) const
{
    // Searching from the back returns the last page with the name. This differs from the id and
    // GUID look-ups, which return the first.
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if (SameTextAscii((*it)->ContainerName(), aname))
            return it->get();
    return nullptr;
}

int TZorContainerList::ContIdByName(const QString& aname) const
{
    const TZorContainer* lPage = ContObjectByName(aname);
    // 0 both when no page has the name and when the page found has id 0.
    return lPage != nullptr ? lPage->ContainerId() : 0;
}

TZorContainer* TZorContainerList::ContObjectByID(int aId) const
{
    const QHash<int, TZorContainer*>& lById = IdKeys().ById;
    const auto lFound = lById.constFind(aId);
    // A miss gives nullptr; the table already resolved duplicates to the first page.
    TZorContainer* lPage = lFound != lById.cend() ? *lFound : nullptr;
#ifdef LPL_CHECK_CACHES
    TZorContainer* lSearched = nullptr;
    for (const auto& lEach : fItems)
        if (lEach->ContainerId() == aId) {
            lSearched = lEach.get();
            break;
        }
    // With LPL_CHECK_CACHES, the first page a plain scan finds must be the one the table gives;
    // any difference stops the program.
    if (lSearched != lPage)
        qFatal("TZorContainerList: the page found by id differs from a search of the list");
#endif
    return lPage;
}

QString TZorContainerList::ContNameById(int aId) const
{
    const TZorContainer* lPage = ContObjectByID(aId);
    return lPage != nullptr ? lPage->ContainerName() : QString();
}

TZorContainer* TZorContainerList::ContObjectByGUID(const QString& aGUId) const
{
    const QHash<QString, TZorContainer*>& lByGuid = GuidKeys().ByGuid;
    const auto lFound = lByGuid.constFind(AsciiCaseKey(aGUId));
    TZorContainer* lPage = lFound != lByGuid.cend() ? *lFound : nullptr;
#ifdef LPL_CHECK_CACHES
    TZorContainer* lSearched = nullptr;
    for (const auto& lEach : fItems)
        if (SameTextAscii(lEach->ContainerGUID(), aGUId)) {
            lSearched = lEach.get();
            break;
        }
    if (lSearched != lPage)
        qFatal("TZorContainerList: the page found by GUID differs from a search of the list");
#endif
    return lPage;
}

void TZorContainerList::ContNamesToStrings(TStringList& aStrings, bool aInsertBlank) const
{
    // BeginUpdate and EndUpdate bracket the clear and the adds, and aStrings is emptied first, so
    // it holds only the names.
    aStrings.BeginUpdate();
    aStrings.Clear();
    if (aInsertBlank)
        aStrings.Add(QString());
    for (const auto& lPage : fItems)
        aStrings.Add(lPage->ContainerName());
    aStrings.EndUpdate();
}

TZorContainer* TZorContainerList::AddCont(std::unique_ptr<TZorContainer> aZorContainer, bool)
{
    CheckArgumentNotNil(aZorContainer.get(), QStringLiteral("TZorContainerList.AddCont"),
                        QStringLiteral("aZorContainer"));
    TZorContainer* lPage = aZorContainer.get();
    // The next free id with the page in the list: its own id counts too.
    lPage->SetContainerId(std::max(NextFreeContainerId(), lPage->ContainerId() + 1));
    lPage->SetContainerGUID(TZorContainer::CreateGuid());
    // The page is told its list before Append adds it to the id and GUID tables that are built.
    lPage->SetParentZorContainerList(this);
    Append(std::move(aZorContainer));
    return lPage;
}

int TZorContainerList::NextFreeContainerId() const
{
    const int lMax = IdKeys().MaxId;
#ifdef LPL_CHECK_CACHES
    int lSearched = 0;
    for (const auto& lPage : fItems)
        lSearched = std::max(lSearched, lPage->ContainerId());
    if (lSearched != lMax)
        qFatal("TZorContainerList: the highest id kept differs from a search of the list");
#endif
    return lMax + 1;
}

QString TZorContainerList::NextFreeContainerName(const QString& aVorgabe) const
{
    // Scans every page for each candidate name, ignoring ASCII case.
    const auto lUsed = [this](const QString& aName) {
        return std::any_of(fItems.begin(), fItems.end(), [&](const auto& aPage) {
            return SameTextAscii(aPage->ContainerName(), aName);
        });
    };
    if (!lUsed(aVorgabe))
        return aVorgabe;
    // If "Seite" and "Seite1" are taken, this returns "Seite2". The loop ends at the first free
    // candidate, since the list is finite.
    for (int n = 1;; ++n) {
        const QString lName = aVorgabe + QString::number(n);
        if (!lUsed(lName))
            return lName;
    }
}

void TZorContainerList::DeleteByObject(TZorContainer* aZorContainer)
{
    const int lIndex = IndexOf(aZorContainer);
    if (lIndex >= 0)
        fItems.erase(fItems.begin() + lIndex);
    // The tables are discarded even when the page was not in the list.
    fKeys = TPageKeys();
}

void TZorContainerList::MoveContAbsolutIndex(TZorContainer* aZorContainer, int aNewIndex)
{
    const int lIndex = IndexOf(aZorContainer);
    if (lIndex < 0 || fItems.empty())
        return;
    // The target is clamped into the list. For example, with 5 pages an index of 9 becomes 4 and
    // -2 becomes 0, so a move never fails for its index.
    const int lTarget = std::clamp(aNewIndex, 0, Count() - 1);
    std::unique_ptr<TZorContainer> lPage = std::move(fItems[size_t(lIndex)]);
    fItems.erase(fItems.begin() + lIndex);
    // After the erase the vector holds Count()-1 entries, so inserting at Count()-1 puts the page
    // at the end.
    fItems.insert(fItems.begin() + lTarget, std::move(lPage));
    fKeys = TPageKeys();
}

void TZorContainerList::MoveCont(TZorContainer* aZorContainer, int aDelta)
{
    const int lIndex = IndexOf(aZorContainer);
    if (lIndex >= 0)
        MoveContAbsolutIndex(aZorContainer, lIndex + aDelta);
}

bool TZorContainerList::CangePictureListItemIdInZorDrawItem(int aOldId, int aNewId)
{
    for (const auto& lPage : fItems)
        lPage->CangePictureListItemIdInZorDrawItem(aOldId, aNewId);
    // Returns true whatever the pages did.
    return true;
}

bool TZorContainerList::CangeZorObjektGruppeIdInZorDrawItem(int aOldId, int aNewId)
{
    for (const auto& lPage : fItems)
        lPage->CangeZorObjektGruppeIdInZorDrawItem(aOldId, aNewId);
    return true;
}

void TZorContainerList::SetFontersatzToPages(const TStringList& aSlFontersatz)
{
    const QString lSeparator = QStringLiteral("=");
    for (const auto& lPage : fItems) {
        // Substitution is switched on for every page exactly when there is at least one line, and
        // off when aSlFontersatz is empty.
        lPage->SetFontErsatzAktiv(aSlFontersatz.Count() > 0);
        for (int i = 0; i < aSlFontersatz.Count(); ++i) {
            // Pair numbers start at 1: line i gives pair i+1, its first token being the source and
            // its second the replacement.
            lPage->SetFontErsatzQuelle(i + 1, GetToken(aSlFontersatz[i], lSeparator, 1));
            lPage->SetFontErsatzErsetzenMit(i + 1, GetToken(aSlFontersatz[i], lSeparator, 2));
        }
    }
}

void TZorContainerList::GetAllDrawItems(TZorDrawItemSimpleList& aItems) const
{
    // Cleared first, then filled page by page in document order.
    aItems.clear();
    for (const auto& lPage : fItems)
        aItems.append(lPage->Itemlist());
}

void TZorContainerList::MarkierungAlleEntfernen()
{
    for (const auto& lPage : fItems)
        lPage->SetMarkiert(false);
}

void TZorContainerList::UnbenutzteIdVerteilen()
{
    // Taken once, so the pages with id 0 get consecutive ids. For example, ids [5, 0, 0] become
    // [5, 6, 7].
    int lNext = NextFreeContainerId();
    for (const auto& lPage : fItems)
        if (lPage->ContainerId() == 0)
            lPage->SetContainerId(lNext++);
}

void TZorContainerList::DoppelteIdToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    QSet<int> lSeen;
    for (const auto& lPage : fItems) {
        const int lId = lPage->ContainerId();
        // Only the second and later uses of an id are listed. For example, [3, 3, 3, 4, 4] yields
        // "3", "3", "4".
        if (lSeen.contains(lId))
            aStrings.Add(QString::number(lId));
        else
            lSeen.insert(lId);
    }
}

void TZorContainerList::RepairDuplicateIds()
{
    TStringList lDuplicates;
    DoppelteIdToStrings(lDuplicates);
    if (lDuplicates.Count() == 0)
        return;
    QString lText = QStringLiteral("Doppelte ID");
    for (int i = 0; i < lDuplicates.Count(); ++i)
        lText += lDuplicates[i] + QLatin1Char('\n');
    ZorNotify(TZorNoticeKind::Information, lText);
    // From the last page to the first: the first page with an id keeps it,
    // the others get ids from the highest plus 1.
    QHash<int, int> lToRenumber;
    for (int i = 0; i < lDuplicates.Count(); ++i)
        ++lToRenumber[lDuplicates[i].toInt()];
    int lNext = NextFreeContainerId();
    for (int i = Count() - 1; i >= 0; --i) {
        TZorContainer& lPage = *fItems[size_t(i)];
        const auto lFound = lToRenumber.find(lPage.ContainerId());
        // A page is skipped when its id is not duplicated, or when all its extra uses are used up.
        // Walking from the back leaves the front-most page of each id unchanged.
        if (lFound == lToRenumber.end() || *lFound == 0)
            continue;
        --*lFound;
        // With ids [3, 3, 3] the next free id is 4: page 2 becomes 4, page 1 becomes 5, and page 0
        // keeps 3.
        lPage.SetContainerId(lNext++);
    }
}

void TZorContainerList::ReadContainerListData(TZorReader& aReader, bool aVorhandeneSeitenEntfernen)
{
    const QString lRoutine = QStringLiteral("TZorContainerList.ReadContainerListData");
    TZorRecordScope lScope(aReader, ClassName());
    // The record version is read and not used.
    aReader.ReadInteger();
    aReader.ReadListBegin();

    TPageSet lKnown;
    // When the pages read replace the list's pages, the existing pages are not compared, and ids
    // and names are checked only among the pages read.
    if (!aVorhandeneSeitenEntfernen)
        for (const auto& lPage : fItems)
            lKnown.Add(lPage.get());
    std::vector<std::unique_ptr<TZorContainer>> lRead;
    QString lClassName;
    // Stops at cZorContainerListEnd. Each other string read here is the class name of a page
    // record.
    while (ReadNextClassName(aReader, cZorContainerListEnd, lClassName)) {
        aReader.ReadString(); // the page record's "ZORContainerBegin"
        std::unique_ptr<TZorContainer> lPage = CreateRegisteredObject<TZorContainer>(lClassName);
        if (!lPage) {
            ZorNotify(TZorNoticeKind::Warning,
                      lClassName + QStringLiteral(" wurde nicht registriert.\nDas Laden der Datei wurde unterbrochen"));
            // A throw here leaves fItems and fKeys unchanged; the pages already read are freed
            // with lRead.
            throw EFilerError(lRoutine + QStringLiteral(": ") + lClassName
                              + QStringLiteral(" wurde nicht registriert."));
        }
        // As if appended: the next free id (a record from version 3 on
        // brings its own) and a new GUID (a record from version 5 on too).
        lPage->SetContainerId(lKnown.NextFreeId());
        lPage->SetContainerGUID(TZorContainer::CreateGuid());
        lPage->ReadContainerData(aReader);
        if (!aVorhandeneSeitenEntfernen) {
            if (lKnown.HasId(lPage->ContainerId()))
                lPage->SetContainerId(0);
            const QString lName = lPage->ContainerName();
            if (lKnown.HasName(lName)) {
                QString lNewName;
                for (int n = 1;; ++n) {
                    // "Seite" taken gives "Seite (1)", and "Seite (2)" if that is taken as well.
                    lNewName = lName + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
                    if (!lKnown.HasName(lNewName))
                        break;
                }
                lPage->SetContainerName(lNewName);
            }
        }
        lKnown.Add(lPage.get());
        lRead.push_back(std::move(lPage));
    }
    aReader.ReadListEnd();
    // Read before any page joins, so a failure in the extension also leaves the list as it was.
    ReadListExtension(aReader);

    // The whole record is read: the pages join the list.
    if (aVorhandeneSeitenEntfernen)
        Clear();
    for (auto& lPage : lRead) {
        TZorContainer* lAdded = lPage.get();
        lAdded->SetParentZorContainerList(this);
        Append(std::move(lPage));
        // Called once per page, after that page has joined the list.
        ZorContainerGeladen(lAdded);
    }
    UnbenutzteIdVerteilen();
    // Runs after ids were assigned, so the pages that were given id 0 earlier cannot become
    // duplicates of each other.
    RepairDuplicateIds();
}

void TZorContainerList::WriteContainerListData(TZorWriter& aWriter,
                                               const QList<TZorContainer*>* aMarkierteSeiten)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteListBegin();
    for (const auto& lPage : fItems) {
        // A page list is searched once for each page; with no list, every page is written.
        if (aMarkierteSeiten != nullptr && !aMarkierteSeiten->contains(lPage.get()))
            continue;
        aWriter.WriteString(lPage->ClassName());
        lPage->WriteContainerData(aWriter);
    }
    aWriter.WriteString(cZorContainerListEnd);
    aWriter.WriteListEnd();
    WriteListExtension(aWriter);
}

void TZorContainerList::ZorContainerGeladen(TZorContainer*) {}

QString TZorContainerList::ClipBoardFormatName() const
{
    return QStringLiteral("TZORDesignBoardSeitenliste");
}

void TZorContainerList::SaveToClipBoard(const QList<TZorContainer*>* aMarkierteSeiten)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadWrite);
    {
        TZorWriter lWriter(lBuffer, ClipboardBufferSize);
        WriteContainerListData(lWriter, aMarkierteSeiten);
        lWriter.Close();
    }
    CopyStreamToClipboard(ClipBoardFormatName(), lBuffer);
}

void TZorContainerList::LoadFromClipBoard()
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadWrite);
    CopyStreamFromClipboard(ClipBoardFormatName(), lBuffer);
    // Returns early when the clipboard has no data in this format.
    if (lBytes.isEmpty())
        return;
    lBuffer.seek(0);
    TZorReader lReader(lBuffer, ClipboardBufferSize);
    // The class name is compared ignoring ASCII case. A record of another class is left unread,
    // and the pages read are added to the existing ones.
    if (SameTextAscii(lReader.ReadString(), ClassName()))
        ReadContainerListData(lReader, false);
}

bool TZorContainerList::IsClipboardAvaliable() const
{
    return ClipboardHasFormat(ClipBoardFormatName());
}
