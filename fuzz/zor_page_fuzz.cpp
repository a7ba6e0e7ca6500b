// Fuzz target of the page reader, with the item kinds that need no fonts:
// any input must load or fail with an exception of the program, never crash,
// hang or exhaust the stack; a loaded page must evaluate all its positions
// (cycles and broken references included) and what it writes must load again.
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_draw_item.h"

#include <QBuffer>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// A plain item kind, as the document registers its own.
class TZorFuzzItem : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorFuzzItem)
public:
    void ChangeColorName(const QString&, const QString&) override {}
};
ZOR_IMPLEMENT_CLASS(TZorFuzzItem, TZorDrawItem)

void Check(bool aCondition)
{
    if (!aCondition)
        std::abort();
}

QByteArray Saved(TZorContainer& aPage)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    aPage.SaveToStream(lBuffer);
    return lBytes;
}

bool Load(TZorContainer& aPage, const QByteArray& aBytes)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    try {
        aPage.LoadFromStream(lBuffer, false);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    static const bool lRegistered = [] {
        // The document's kind and the engine's kinds that need no fonts.
        RegisterClasses({&TZorContainer::StaticClass(), &TZorFuzzItem::StaticClass(),
                         &TZorDIRectangle::StaticClass(), &TZorDICircle::StaticClass(),
                         &TZorDILine::StaticClass(), &TZorDIVYNTriangle::StaticClass()});
        SetZorFontFamiliesSource([] { return QStringList(); });
        return true;
    }();
    (void)lRegistered;

    const QByteArray lInput(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TZorContainer lPage;
    if (!Load(lPage, lInput))
        return 0;
    Check(!lPage.IsLoading());
    QByteArray lWritten;
    try {
        lPage.AdjustPositionsFromAllItems();
        for (int i = 0; i < lPage.DrawItemCount(); ++i)
            lPage.DrawItemByIndex(i)->PositionAnchorSideData(true);
        lWritten = Saved(lPage);
    } catch (const Exception&) {
        // a computed width or height below zero is refused
        return 0;
    }
    // Finite values read can still add up beyond the range of a double; a
    // page whose values overflowed is not expected to load again.
    for (int i = 0; i < lPage.DrawItemCount(); ++i)
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
            if (!std::isfinite(lPage.DrawItemByIndex(i)->PositionByAnchorSide(lSide).StoredValue()))
                return 0;
    TZorContainer lAgain;
    Check(Load(lAgain, lWritten));
    Check(lAgain.DrawItemCount() == lPage.DrawItemCount());
    return 0;
}
