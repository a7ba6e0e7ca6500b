/*
 * Builds and tears down the viewer's two long-lived objects: the settings object for the data
 * directory and the price-list document. It also supplies three start-up helpers: one copies the
 * document's edition tests into the settings, one looks for the edition marker file, and one
 * checks whether the data directory accepts a new file.
 */
#include "viewer/global_objects.h"

#include "document/app/price_list_document.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

ViewerGlobalObjects::ViewerGlobalObjects(const QString& aDataDir, QObject* aParent)
    : QObject(aParent), FGlobalViewerIni(std::make_unique<TVyn6ViewerIni>(aDataDir)),
      FDocument(std::make_unique<PriceListDocument>())
{
}

ViewerGlobalObjects::~ViewerGlobalObjects()
{
    // The document is freed before the settings object, the reverse of their construction order.
    FDocument.reset();
    FGlobalViewerIni.reset();
}

namespace {

// Each of the twelve edition fields goes to its own setter. A field added to DocumentEdition needs
// a line here and one in CopyEditionFlags in settings_preview.cpp.
void ApplyEdition(const DocumentEdition& e, TVyn6ViewerIni& aIni)
{
    aIni.SetIsNuvikPreisliste(e.Nuvik);
    aIni.SetIsTandrelDePreisliste(e.TandrelDe);
    aIni.SetIsTandrelAtPreisliste(e.TandrelAt);
    aIni.SetIsTandrelChPreisliste(e.TandrelCh);
    aIni.SetIsWolkrathPreisliste(e.Wolkrath);
    aIni.SetIsWolkrathCHPreisliste(e.WolkrathCh);
    aIni.SetIsWolkrathATPreisliste(e.WolkrathAt);
    aIni.SetIsWolkRathDePreisliste(e.WolkrathDe);
    aIni.SetIsAstrevPreisliste(e.Astrev);
    aIni.SetIsQXPreisliste(e.QX);
    aIni.SetIsSorbelPreisliste(e.Sorbel);
    aIni.SetIsParceloPreisliste(e.Parcelo);
}

} // namespace

void CopyEditionFlagsToViewerIni(const PriceListDocument& aDocument, TVyn6ViewerIni& aIni)
{
    ApplyEdition(aDocument.edition(), aIni);
}

bool EditionMarkerFileExists(const QString& aDataDir)
{
    return QFileInfo::exists(QDir(aDataDir).filePath(EditionMarkerFileName()));
}

bool DataFolderIsWritable(const QString& aDataDir)
{
    // An empty path, or a path that is not a directory, fails at once, before any file is
    // attempted.
    if (aDataDir.isEmpty() || !QFileInfo(aDataDir).isDir())
        return false;
    // A unique name in the folder, created exclusively and removed when the
    // object goes: nothing is left behind and no existing file is touched.
    QTemporaryFile lFile(QDir(aDataDir).filePath(QStringLiteral("XXXXXX.test")));
    if (!lFile.open())
        return false;
    // The result is true only with a positive byte count and a successful flush, so a folder that
    // takes the name but not the data still reports false.
    const bool lWritten = lFile.write("[test]\r\ntest=") > 0 && lFile.flush();
    return lWritten && QFileInfo::exists(lFile.fileName());
}
