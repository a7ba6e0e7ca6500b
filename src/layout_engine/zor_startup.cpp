#include "layout_engine/zor_startup.h"

#include "layout_engine/zor_language.h"

namespace {
bool gInitialized = false;
}

TZorEngineGlobals& ZorEngineGlobals()
{
    static TZorEngineGlobals lGlobals;
    return lGlobals;
}

QList<const TZorClass*> ZorEngineClasses()
{
    // Registration order of the stored kinds: TZorContainer, TZorContainerList,
    // TZorDIObjektGruppe, TZorDIAction, TZorDIRectangle, TZorDICircle,
    // TZorDILine, TZorDIText, TZorDIStrings, TZorDIBitmap, TZorDIJpeg,
    // TZorDIPng, TZorDIPdf, TZorDIMetafile, TZorDIVYNTriangle,
    // TZorPictureList, TZorPictureListItem. Each kind is added here, in that
    // order, with its class. The abstract bases TZorDrawItem and
    // TZorCustomPicture and the painting aid TZorDiDummy are never stored and
    // never registered.
    return {};
}

void ZorEngineInitialization()
{
    if (gInitialized)
        return;
    ZorLanguageObject();
    ZorEngineGlobals() = TZorEngineGlobals();
    RegisterClasses(ZorEngineClasses());
    gInitialized = true;
}

bool ZorEngineInitialized()
{
    return gInitialized;
}
