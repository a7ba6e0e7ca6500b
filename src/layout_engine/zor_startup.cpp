#include "layout_engine/zor_startup.h"

#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_language.h"

namespace {
bool gInitialized = false;

TZorAppliedDPISource& AppliedDPISource()
{
    static TZorAppliedDPISource lSource;
    return lSource;
}
} // namespace

void SetAppliedDPISource(TZorAppliedDPISource aSource)
{
    AppliedDPISource() = std::move(aSource);
}

void SetDefaultAppliedDPI()
{
    int lValue = 96;
    if (const TZorAppliedDPISource& lSource = AppliedDPISource()) {
        const std::optional<int> lRead = lSource();
        if (lRead && *lRead > 0)
            lValue = *lRead;
    }
    ZorEngineGlobals().AppliedDPI = lValue;
}

void SetAppliedDPI(int aValue)
{
    ZorEngineGlobals().AppliedDPI = aValue;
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
    return {&TZorContainer::StaticClass(),     &TZorDIRectangle::StaticClass(),
            &TZorDICircle::StaticClass(),      &TZorDILine::StaticClass(),
            &TZorDIText::StaticClass(),        &TZorDIStrings::StaticClass(),
            &TZorDIVYNTriangle::StaticClass()};
}

void ZorEngineInitialization()
{
    if (gInitialized)
        return;
    ZorLanguageObject();
    ZorEngineGlobals() = TZorEngineGlobals();
    SetDefaultAppliedDPI();
    RegisterClasses(ZorEngineClasses());
    gInitialized = true;
}

bool ZorEngineInitialized()
{
    return gInitialized;
}
