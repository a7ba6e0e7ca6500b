/*
 * Writes the document's data model as an RM2 ZIP. It builds the RM2 member texts in memory from
 * the model, the first address and the five designation ids. It can then replace the price field
 * types in the head member. Finally it opens the archive, writes the RM2 members and then the
 * caller's extra members, and closes it. Progress goes out as 0 at the start, 0.2 once the lines
 * exist, and then the archive's own write progress mapped into 0.2..1.
 */
#include "document/app/order_export_zip.h"

#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "document/app/document_access.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"

#include <QFileInfo>

bool WriteOrderZip(PriceListDocument& aDocument, const QString& aZipPath,
                   const OrderZipContent& aContent, const OrderZipProgress& aProgress)
{
    // Without a callback every step goes on; with one, a false answer ends the export at that
    // step.
    const auto lGoOn = [&aProgress](double aDone) { return !aProgress || aProgress(aDone); };
    if (!lGoOn(0))
        return false;
    Tvyn6Dataobject& lModel = DocumentAccess::dataModel(aDocument);
    // Null when the model has no address list; index 0 is the first address.
    Tvyn6DataAdresse* lAdresse =
        lModel.Adressliste() ? lModel.Adressliste()->AdresseObjectByIndex(0) : nullptr;
    // An empty Uid takes the file name alone, e.g. "/data/export.zip" gives "export.zip".
    const QString lUid = aContent.Uid.isEmpty() ? QFileInfo(aZipPath).fileName() : aContent.Uid;
    const std::array<int, 5>& lIds = aContent.DesignationIds;
    const TRm2Files::TSaveOptionsRec lOptions = TRm2Files::TSaveOptionsRec::Create(
        lAdresse, false, 1, TBezeichnung123Order::No1, lIds[0], lIds[1], lIds[2], lIds[3], lIds[4],
        aContent.SoftwareId, lUid, false, false, aContent.Rm2Version, TkvTextEncoding::Ansi);

    // The members are made in memory, "head.dat" is rewritten there, and
    // the archive is written once.
    TRm2Files lFiles;
    lFiles.DataObjectToRm2Strings(lModel, lOptions);
    // The head is changed in the member strings before anything reaches the archive, so the
    // written head.dat already carries the caller's five types.
    if (aContent.RewriteHead) {
        TRm2DataHead lHead;
        lHead.LoadFromStrings(lFiles.HeadDat);
        lHead.Preisfeldtyp = aContent.Head;
        lHead.SaveToStrings(lFiles.HeadDat);
    }
    // Making the lines takes about a fifth of the export, encoding and
    // compressing them the rest (the RM2 export benchmark).
    constexpr double kLinesPart = 0.2;
    if (!lGoOn(kLinesPart))
        return false;
    TZipFile lZip;
    lZip.Open(aZipPath, TZipMode::zmWrite);
    if (aProgress)
        lZip.SetWriteProgress([&aProgress](double aDone) {
            // Maps the archive's 0..1 onto the rest of the scale, e.g. a write half done reports
            // 0.2 + 0.8 × 0.5 = 0.6.
            return aProgress(kLinesPart + (1 - kLinesPart) * aDone);
        });
    try {
        lFiles.SaveRm2StringsToZip(lZip);
        for (const OrderZipMember& lMember : aContent.Extra)
            lZip.Add(lMember.Bytes, lMember.Name);
        lZip.Close();
    } catch (...) {
        if (lZip.IsOpen())
            lZip.Discard();
        if (lZip.WriteCancelled())
            return false;
        throw;
    }
    return true;
}
