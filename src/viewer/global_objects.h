#pragma once
// The two objects that live for the whole run of the viewer - the settings
// object and the price-list document root - and the small start-up helpers
// around them: the copy of the document's edition tests into the settings
// object, the edition marker file and the write test of the data directory.
//
// The objects are owned by one ViewerGlobalObjects that the application owns
// (made a child of the QCoreApplication by the program's main), not by
// statics: the settings object is made first and the document root right
// after it; they are freed in the reverse order. Tests make their own.

#include <QObject>
#include <QString>

#include <memory>

class PriceListDocument;
class TVyn6ViewerIni;

class ViewerGlobalObjects : public QObject {
    Q_OBJECT
public:
    // aDataDir: the data directory when known (the settings file lies there);
    // start-up sets it later otherwise.
    explicit ViewerGlobalObjects(const QString& aDataDir = QString(), QObject* aParent = nullptr);
    ~ViewerGlobalObjects() override;

    TVyn6ViewerIni& GlobalViewerIni() const { return *FGlobalViewerIni; }
    PriceListDocument& Document() const { return *FDocument; }

private:
    // Declared in the order of creation; the destructor frees the document first.
    std::unique_ptr<TVyn6ViewerIni> FGlobalViewerIni;
    std::unique_ptr<PriceListDocument> FDocument;
};

// The name of the edition marker file and of the alternative splash picture.
inline QString EditionMarkerFileName()
{
    return QStringLiteral("hvkv.dat");
}
inline QString AltSplashFileName()
{
    return QStringLiteral("vyn6ViewerAltSplash.bmp");
}

// Sets the twelve in-memory edition flags of the settings object from the
// document's edition tests (nothing is written to the settings file).
void CopyEditionFlagsToViewerIni(const PriceListDocument& aDocument, TVyn6ViewerIni& aIni);

// Whether "hvkv.dat" exists in the data directory; only its presence counts.
bool EditionMarkerFileExists(const QString& aDataDir);

// Whether a file can be created in the data directory: a temporary file is
// made there and removed again. Reports failure only by its result.
bool DataFolderIsWritable(const QString& aDataDir);
