/*
 * Holds the engine's process-wide counters and settings, the source of the text-scaling resolution
 * and the list of engine classes to register. ZorEngineInitialization creates the language object
 * first, then resets the globals to their start values, then sets the resolution, and registers
 * the classes last. The static locals are created on first use, so their order does not depend on
 * the order in which files are initialised.
 */
#include "layout_engine/zor_startup.h"

#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_pdf.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_picture_list.h"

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
    // The source is stored only. It takes effect at the next SetDefaultAppliedDPI, including the
    // one that ZorEngineInitialization runs.
    AppliedDPISource() = std::move(aSource);
}

void SetDefaultAppliedDPI()
{
    int lValue = 96;
    // An empty std::function tests false, so with no source the value stays 96.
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
    // The abstract bases TZorDrawItem and TZorCustomPicture and the painting
    // aid TZorDiDummy are never stored and never registered.
    return {&TZorContainer::StaticClass(),      &TZorContainerList::StaticClass(),
            &TZorDIObjektGruppe::StaticClass(), &TZorDIAction::StaticClass(),
            &TZorDIRectangle::StaticClass(),    &TZorDICircle::StaticClass(),
            &TZorDILine::StaticClass(),         &TZorDIText::StaticClass(),
            &TZorDIStrings::StaticClass(),      &TZorDIBitmap::StaticClass(),
            &TZorDIJpeg::StaticClass(),         &TZorDIPng::StaticClass(),
            &TZorDIPdf::StaticClass(),          &TZorDIMetafile::StaticClass(),
            &TZorDIVYNTriangle::StaticClass(),  &TZorPictureList::StaticClass(),
            &TZorPictureListItem::StaticClass()};
}

void ZorEngineInitialization()
{
    if (gInitialized)
        return;
    ZorLanguageObject();
    // The reset must come before SetDefaultAppliedDPI, or it would overwrite the resolution that
    // was just read with 96.
    ZorEngineGlobals() = TZorEngineGlobals();
    SetDefaultAppliedDPI();
    RegisterClasses(ZorEngineClasses());
    // The flag is set only after registration returns, so if RegisterClasses throws, a later call
    // runs the whole start-up again.
    gInitialized = true;
}

bool ZorEngineInitialized()
{
    return gInitialized;
}
